// The shared printout lookups: the contractor's e-mail, the document header, the company's
// address on a date and the contractor with its address on a date.

#include <string>
#include <vector>

#include "framework/printout/printout_lookups.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/record_buffers.h"
#include "tests/framework_printout/printout_fixture.h"

namespace qv::framework::testing {
namespace {

// Each test puts a few rows into the fixture's private database, calls one lookup and compares its
// result, the record buffer it fills, the statements it sent or the warnings it raised. The
// lookups work on shared state: the company record loaded by fetchFirma, the current company id in
// glo(), and the address and contractor buffers. A test that changes one of these therefore
// changes what the next lookup finds. Dates are day numbers: 81878 is 1 March 2025, so 81895, 17
// days later, is 18 March.
constexpr const char* kCompanies = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NAGLOWEK1, NAGLOWEK2, ID_ADRESU_DOMYSLNEGO)
values (1, 'Alfa', 'Hurtownia Alfa Sp. z o.o.', 'Hurtownia Alfa   ', ' tel. 89 527 31 00', 5),
       (2, 'Beta', 'Beta S.A.', '', '', 0);
-- Company 1: seats from 1 March 2025 and from 18 March 2025, a correspondence address before
-- them and a default address of its own; company 2 has a seat before all of them.
insert into ADRESY_FIRMY (ID_ADRESU, ID_FIRMY, DATA, RODZAJ_ADRESU, ULICA, NR_DOMU, NR_LOKALU,
                          KOD_POCZTOWY, MIEJSCOWOSC, SYM_KRAJU)
values (1, 1, 81878, 'S', 'ul. Długa', '5', '', '10-001', 'Olsztyn', 'PL'),
       (2, 1, 81895, 'S', 'ul. Krótka', '7', '2', '10-002', 'Olsztyn', 'PL'),
       (3, 1, 81819, 'K', 'ul. Pocztowa', '1', '', '10-003', 'Olsztyn', 'PL'),
       (4, 2, 81819, 'S', 'ul. Obca', '9', '', '00-001', 'Warszawa', 'PL'),
       (5, 1, 81000, 'K', 'ul. Domyślna', '1', '', '10-005', 'Olsztyn', 'PL'),
       (6, 3, 81000, 'S', 'ul. Bardzo Długiej Nazwy Ulicy Wojewódzkiej', '123', '45', '', '', '');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, NAGLOWEK)
values (1, 1, 'Magazyn główny', 'Magazyn Północ – Łódź, ul. Składowa 3'),
       (2, 1, 'Magazyn hurtowy', '   '),
       (3, 1, 'Magazyn bez nagłówka', NULL);
)sql";

class Lookups : public PrintoutTest {
  protected:
    // The base class has to create the schema and the current connection before rows can go in.
    // Company 1 is then loaded into the shared record, from which the header and default address
    // tests start; if that fails, the fatal assertion keeps the test body from running.
    void SetUp() override {
        PrintoutTest::SetUp();
        sql(kCompanies);
        ASSERT_TRUE(temba::fetchFirma(1));
    }
};

// ---- POBIERZEMAILKONTRAHENTA

TEST_F(Lookups, EmailComesFromTheContractorThenADefaultContactThenAnyContact) {
    // 110 letters plus the 8 of "@alfa.pl" make 118 characters. The expected result is the first
    // 99, all of them letters x, so the cut drops the domain as well.
    const std::string longAddress = std::string(110, 'x') + "@alfa.pl";
    sql("insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA, ADRES_EMAIL) values "
        "(10, 'Własny', 'biuro@alfa.pl   '), (11, 'Domyślne', '  '), (12, 'Inne', NULL), "
        "(13, 'Bez adresu', ''), (14, 'Długi', '" +
        longAddress + "');");
    // The rows are out of id order on purpose: 101 stands before 100 and 204 before 203, so taking
    // the first inserted row would give the wrong address. Contact 99 has the lowest id of
    // contractor 11 but is not a default one, and 201 is a default one with an empty address.
    sql(R"sql(
insert into KONTAKT (ID_KONTAKTU, ID_KONTRAHENTA, E_MAIL, DOMYSLNY) values
    (10, 10, 'kontakt@alfa.pl', 1),
    (99, 11, 'zwykly@x.pl', 0), (101, 11, 'drugi@x.pl', 1), (100, 11, 'pierwszy@x.pl', 1),
    (201, 12, '', 1), (202, 12, NULL, 0), (204, 12, 'pozniejszy@x.pl', 0),
    (203, 12, 'wczesniejszy@x.pl', 0),
    (301, 13, '', 1);
)sql");
    const struct {
        double id;
        std::string expected;
    } cases[] = {
        {10, "biuro@alfa.pl"},
        {11, "pierwszy@x.pl"},      // the default contact with the lower id
        {12, "wczesniejszy@x.pl"},  // no default one has an address: the lowest id with one
        {13, ""},
        {14, longAddress.substr(0, 99)},
        {999, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(POBIERZEMAILKONTRAHENTA(c.id), c.expected) << c.id;
    }
}

TEST_F(Lookups, EmailStatementsKeepTheirBlanks) {
    // Clearing the list drops the statements SetUp caused. Contractor 13 has no row in this test,
    // so the search finds nothing and goes through all three steps.
    connection_->statements.clear();
    EXPECT_EQ(POBIERZEMAILKONTRAHENTA(13), "");
    const std::vector<std::string> expected = {
        "select adres_email from kontrahent where  id_kontrahenta=13",
        "select e_mail from kontakt where  id_kontrahenta=13 and domyslny=1 and "
        "isnull(e_mail,'')<>'' order by id_kontaktu ",
        "select e_mail from kontakt where  id_kontrahenta=13 and isnull(e_mail,'')<>'' order by "
        "id_kontaktu ",
    };
    EXPECT_EQ(connection_->statements, expected);
}

TEST_F(Lookups, EmailOfAContractorWithItsOwnAddressAsksOnce) {
    sql("insert into KONTRAHENT (ID_KONTRAHENTA, ADRES_EMAIL) values (10, 'biuro@alfa.pl')");
    connection_->statements.clear();
    EXPECT_EQ(POBIERZEMAILKONTRAHENTA(10), "biuro@alfa.pl");
    // One statement means that the contacts are not queried once the contractor's own address is
    // found.
    EXPECT_EQ(connection_->statements.size(), 1u);
}

// ---- PODAJNAGLOWEKMAGAZYNU

TEST_F(Lookups, HeaderFromTheWarehouseOrTheCompany) {
    // NAGLOWEK1 ends in three blanks and NAGLOWEK2 starts with one; the joined header has a single
    // blank between them.
    const std::string company = "Hurtownia Alfa tel. 89 527 31 00";
    const std::string warehouse = "Magazyn Północ – Łódź, ul. Składowa 3";
    const struct {
        const char* nagDokMag;
        double warehouseId;
        std::string expected;
    } cases[] = {
        {"Tak", 1, warehouse}, {"Tak   ", 1, warehouse},  // trailing blanks do not count
        {"tak", 1, company},                              // only "Tak" switches it on
        {"Nie", 1, company},   {"", 1, company},         {"Tak", 0, company},  // no warehouse
        {"Tak", 2, company},   // a blank warehouse header
        {"Tak", 3, company},   // none at all
        {"Tak", 99, company},  // no such warehouse
    };
    for (const auto& c : cases) {
        setting("NagDokMag", c.nagDokMag);
        // The old text shows that the lookup replaces the caller's string in every case and does
        // not add to it.
        std::string header = "stary nagłówek";
        PODAJNAGLOWEKMAGAZYNU(c.warehouseId, header);
        EXPECT_EQ(header, c.expected) << '"' << c.nagDokMag << "\" " << c.warehouseId;
    }
}

TEST_F(Lookups, HeaderAsksTheWarehouseOnlyWhenSwitchedOn) {
    std::string header;
    setting("NagDokMag", "Nie");
    connection_->statements.clear();
    PODAJNAGLOWEKMAGAZYNU(1, header);
    // Other statements are allowed here, so the test looks for the table name instead of expecting
    // an empty list.
    for (const std::string& statement : connection_->statements) {
        EXPECT_EQ(statement.find("magazyn"), std::string::npos) << statement;
    }
    setting("NagDokMag", "Tak");
    connection_->statements.clear();
    PODAJNAGLOWEKMAGAZYNU(1, header);
    EXPECT_EQ(connection_->statements.back(), "select naglowek from magazyn where id_magazynu=1");
}

TEST_F(Lookups, HeaderOfACompanyWithoutHeaderTextsIsEmpty) {
    // This replaces the company record while glo().ID_FIRMY stays 1, so the header follows the
    // loaded record. Warehouse 2 has a blank header, which leads to company 2, whose two header
    // texts are empty.
    ASSERT_TRUE(temba::fetchFirma(2));
    setting("NagDokMag", "Tak");
    std::string header = "stary nagłówek";
    PODAJNAGLOWEKMAGAZYNU(2, header);
    EXPECT_EQ(header, "");
}

TEST_F(Lookups, HeaderIsCutToTheCallersSize) {
    setting("NagDokMag", "Tak");
    std::string header;
    // The limit counts characters, not bytes: "Magazyn Pó" is 10 characters but 11 bytes in UTF-8,
    // as ó takes two. One place of the 11 is not available for text.
    PODAJNAGLOWEKMAGAZYNU(1, header, 11);
    EXPECT_EQ(header, "Magazyn Pó") << "a CSTRING(11) holds 10 characters";
    PODAJNAGLOWEKMAGAZYNU(0, header, 11);
    EXPECT_EQ(header, "Hurtownia ");
}

TEST_F(Lookups, AFailedWarehouseStatementLeavesTheHeaderEmpty) {
    setting("NagDokMag", "Tak");
    // Renaming the table makes the statement itself fail. That differs from warehouse 99 above,
    // where the statement works, finds no row and the company header is used.
    sql("alter table MAGAZYN rename to MAGAZYN_STARY");
    std::string header = "stary nagłówek";
    PODAJNAGLOWEKMAGAZYNU(1, header);
    EXPECT_EQ(header, "") << "not the company header";
}

// ---- PODAJADRESFIRMY

TEST_F(Lookups, CompanyAddressValidOnTheDate) {
    const struct {
        std::int32_t date;
        std::string expected;
        double addressId;
    } cases[] = {
        {81878, "ul. Długa 5", 1},     // the day it starts
        {81894, "ul. Długa 5", 1},     // the day before the next one
        {81895, "ul. Krótka 7/2", 2},  // the next one
        {99999, "ul. Krótka 7/2", 2},
        // Before the first seat: neither the correspondence address nor the other company's
        // seat counts; the default address does.
        {81877, "ul. Domyślna 1", 5},
    };
    // The script has no answers, since none of these dates should raise a warning.
    auto screen = user();
    for (const auto& c : cases) {
        EXPECT_EQ(PODAJADRESFIRMY(c.date), c.expected) << c.date;
        // The id tells which row was used, and shows that the buffer holds the same address as the
        // returned line.
        EXPECT_EQ(temba::adresyFirmy().ID_ADRESU, c.addressId) << c.date;
    }
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(temba::adresyFirmy().MIEJSCOWOSC, "Olsztyn") << "the address stays in the buffer";
}

// With no seat on the date, the default address decides the outcome. For 0 and -1 there is just
// the final warning, while 77 names an address that does not exist and so raises two.
TEST_F(Lookups, CompanyAddressWarnings) {
    const struct {
        std::int32_t defaultAddress;
        std::vector<std::string> warnings;
    } cases[] = {
        {0, {"Nie znaleziono adres dla firmy!"}},
        {-1, {"Nie znaleziono adres dla firmy!"}},
        {77, {"Proszę określić domyślny adres dla firmy!", "Nie znaleziono adres dla firmy!"}},
    };
    for (const auto& c : cases) {
        // The default is changed in the loaded record, not in the database, so the lookup has to
        // take it from there.
        temba::firma().ID_ADRESU_DOMYSLNEGO = c.defaultAddress;
        // Two answers cover the longest case. A new screen for each case keeps warnings() from
        // returning the boxes of the one before.
        auto screen = user(2);
        EXPECT_EQ(PODAJADRESFIRMY(81877), "") << c.defaultAddress;
        EXPECT_EQ(warnings(), c.warnings) << c.defaultAddress;
        EXPECT_EQ(temba::adresyFirmy().ID_ADRESU, 0) << "the address record is cleared";
    }
}

TEST_F(Lookups, CompanyAddressIsCutTo39Characters) {
    // Company 3 has a seat but no FIRMA row, and the loaded record is still company 1. The seat is
    // therefore searched by glo().ID_FIRMY. The full line would go on with "kiej 123/45"; the cut
    // at 39 characters falls inside the street name.
    temba::glo().ID_FIRMY = 3;
    auto screen = user();
    const std::string line = PODAJADRESFIRMY(81892);
    EXPECT_EQ(line, "ul. Bardzo Długiej Nazwy Ulicy Wojewódz");
    EXPECT_TRUE(warnings().empty());
}

// ---- PodajAdresKontrahenta

class ContractorAddress : public Lookups {
  protected:
    // The contractor's own row and its dated address differ in all seven fields the lookup
    // overwrites, so each assertion can tell which of the two was used. The dated one starts on
    // 81892, 15 March 2025.
    void SetUp() override {
        Lookups::SetUp();
        sql(R"sql(
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, SYM_KRAJU,
                        KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, WOJEWODZTWO, KOD_KONTRAHENTA,
                        REGON, ID_PLATNIKA)
values (20, 1, 'Kowalski', 'Jan Kowalski Handel', '111-222-33-44', 'PL', '10-100', 'Olsztyn',
        'ul. Stara 1', 'warmińsko-mazurskie', 2001, '123456785', 21);
insert into ADRESY_KONTRAHENTA (ID_ADRESU, ID_KONTRAHENTA, DATA, NAZWA_PELNA, NIP, SYM_KRAJU,
                                KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, WOJEWODZTWO)
values (1, 20, 81892, 'Jan Kowalski Handel i Usługi', '111-222-33-45', 'DE', '80331',
        'München', 'Marienplatz 8', 'Bayern');
)sql");
    }
};

TEST_F(ContractorAddress, AddressValidOnTheDateOverwritesTheFetchedOne) {
    auto screen = user();
    connection_->statements.clear();
    EXPECT_EQ(PodajAdresKontrahenta(81892, 20), 0);
    EXPECT_EQ(connection_->statements.back(),
              "select nazwa_pelna,nip,SYM_KRAJU,KOD_POCZTOWY,MIEJSCOWOSC,ULICA_LOKAL,WOJEWODZTWO "
              "from dbo.QF_Func_AdresKontrahenta(20,81892)");
    // A reference to the shared buffer, so after the second call below the same name shows the
    // newly loaded values.
    const temba::KONTRAHENT& k = temba::kontrahent();
    EXPECT_EQ(k.NAZWA_PELNA, "Jan Kowalski Handel i Usługi");
    EXPECT_EQ(k.NIP, "111-222-33-45");
    EXPECT_EQ(k.SYM_KRAJU, "DE");
    EXPECT_EQ(k.KOD_POCZTOWY, "80331");
    EXPECT_EQ(k.MIEJSCOWOSC, "München");
    EXPECT_EQ(k.ULICA_LOKAL, "Marienplatz 8");
    EXPECT_EQ(k.WOJEWODZTWO, "Bayern");
    // The rest as fetched.
    EXPECT_EQ(k.ID_KONTRAHENTA, 20);
    EXPECT_EQ(k.NAZWA, "Kowalski");
    EXPECT_EQ(k.KOD_KONTRAHENTA, 2001);
    EXPECT_EQ(k.REGON, "123456785");
    EXPECT_EQ(k.ID_PLATNIKA, 21);

    // One day before the dated address starts. The contractor's own values have to come back over
    // the ones the first call left in the buffer.
    EXPECT_EQ(PodajAdresKontrahenta(81891, 20), 0);
    EXPECT_EQ(k.NAZWA_PELNA, "Jan Kowalski Handel") << "before the dated address: its own";
    EXPECT_EQ(k.ULICA_LOKAL, "ul. Stara 1");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(ContractorAddress, FieldsAreCutToTheirWidths) {
    // The values are plain ASCII, so size() counts characters. Six are longer than their fields,
    // for example 210 letters for a width of 200; the country code POL fills its 3 exactly and has
    // to survive whole.
    sql("update ADRESY_KONTRAHENTA set NAZWA_PELNA = '" + std::string(210, 'N') + "', NIP = '" +
        std::string(35, '1') + "', SYM_KRAJU = 'POL', KOD_POCZTOWY = '" + std::string(25, '9') +
        "', MIEJSCOWOSC = '" + std::string(60, 'M') + "', ULICA_LOKAL = '" + std::string(55, 'U') +
        "', WOJEWODZTWO = '" + std::string(40, 'W') + "'");
    auto screen = user();
    ASSERT_EQ(PodajAdresKontrahenta(81892, 20), 0);
    const temba::KONTRAHENT& k = temba::kontrahent();
    const struct {
        const char* field;
        std::string value;
        std::size_t width;
    } fields[] = {{"NAZWA_PELNA", k.NAZWA_PELNA, 200}, {"NIP", k.NIP, 30},
                  {"SYM_KRAJU", k.SYM_KRAJU, 3},       {"KOD_POCZTOWY", k.KOD_POCZTOWY, 20},
                  {"MIEJSCOWOSC", k.MIEJSCOWOSC, 50},  {"ULICA_LOKAL", k.ULICA_LOKAL, 50},
                  {"WOJEWODZTWO", k.WOJEWODZTWO, 30}};
    for (const auto& f : fields) {
        EXPECT_EQ(f.value.size(), f.width) << f.field;
    }
}

TEST_F(ContractorAddress, IdZeroChangesNothing) {
    temba::kontrahent() = temba::KONTRAHENT{};
    // A record chosen earlier has to survive: id 0 answers 0, the same as success, without sending
    // a statement or clearing the buffer.
    temba::kontrahent().NAZWA = "Wybrany wcześniej";
    auto screen = user();
    connection_->statements.clear();
    EXPECT_EQ(PodajAdresKontrahenta(81892, 0), 0);
    EXPECT_EQ(temba::kontrahent().NAZWA, "Wybrany wcześniej");
    EXPECT_TRUE(connection_->statements.empty());
}

TEST_F(ContractorAddress, FailuresWarnAndAnswerOne) {
    // One answer for each of the two failing calls.
    auto screen = user(2);
    EXPECT_EQ(PodajAdresKontrahenta(81892, 999), 1);
    // The table is dropped after the first call, so that one fails on the unknown contractor
    // alone. The second finds contractor 20 but cannot read its dated address, and the warning
    // carries the database's message with the table name.
    sql("drop table ADRESY_KONTRAHENTA");
    EXPECT_EQ(PodajAdresKontrahenta(81892, 20), 1);
    const std::vector<std::string> shown = warnings();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Nie znaleziono kontrahenta!");
    EXPECT_NE(shown[1].find("ADRESY_KONTRAHENTA"), std::string::npos) << shown[1];
}

}  // namespace
}  // namespace qv::framework::testing
