// The list of VAT-RR invoices on a small company: the exact statements of a catalogue and a
// list start, the kind of documents ("Rodzaj" 0/1/2), the registration-mode condition left out
// when the list's filter names the mode in any case, the contractor order, the fund blocks
// with their numbering and totals, a farmer's name wrapped at 50 or taken from the short name,
// a purchase without the right to purchase prices, no rows, no warehouse, the access filter
// in both starts, the subject, and the mended faults (no "where  and", no dangling ", " in the
// order, failed statements shown).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "farmer_eu_invoices/wykaz_fak_rr.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "tests/support/document_register_fixture.h"

namespace qv::farmer_eu_invoices {
namespace {

using temba::glo;
using Texts = std::vector<std::string>;

constexpr std::int32_t kOd = qv::testing::kRegisterRangeFrom;

// A name of 120 characters that wraps into lines of 49, 49 and 20.
const std::string kLongName =
    "Rolnikxyz Rolnikxyz Rolnikxyz Rolnikxyz Rolnikxyz Rolnikxyz "
    "Rolnikxyz Rolnikxyz Rolnikxyz Rolnikxyz Rolnikxyz RolnikxyzX";

// Company 1 "Alfa" with warehouse 1, company 2 "Beta". Two funds. Farmers: Kowalski with a
// full name over two lines, Nowak without a full name, Wiśniewski with a full name of 120
// characters. VAT-RR documents of company 1 in the range: FR 1/11 (both funds), FR 2/11, the
// correction FRK 1/11, FR 6/11, a sale-kind document FV 1/11; in registration modes 1, 4 and
// 10; after the range; not a trade document; and one of company 2.
const std::string kFirma = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa'), (2, 'Beta');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA) values (1, 1, 'MG', 'Magazyn główny');
insert into FUNDUSZ_PROMOCJI_ART_ROLNYCH (ID_FPROM, NAZWA, STAWKA)
values (1, 'Fundusz Promocji Mleka', 0.1), (2, 'Fundusz Promocji Mięsa', 0.2);
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA)
values (1, 1, 'Kowalski', 'Jan Kowalski' || char(13, 10) || 'Gospodarstwo rolne'),
       (2, 1, 'Nowak', ''),
       (3, 1, 'Wiśniewski', ')sql" +
                           kLongName + R"sql(');
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, TYP_DOKUMENTU, DOK_HANDLOWY,
    DOK_KOREKTY, NUMER, DATA_WYSTAWIENIA, ID_KONTRAHENTA, TRYBREJESTRACJI, ID_UZYTKOWNIKA)
values (10, 1, 'z', 1, null, 'FR 1/11', 82501, 1, 0, 7),
       (11, 1, 'z', 1, null, 'FR 2/11', 82505, 2, 0, 7),
       (12, 1, 'z', 1, 1, 'FRK 1/11', 82506, 1, 0, 7),
       (13, 1, 'z', 1, null, 'FR 3/11', 82507, 3, 1, 7),
       (14, 1, 'z', 1, null, 'FR 4/11', 82508, 2, 4, 7),
       (15, 1, 'z', 1, null, 'FR 5/11', 82509, 2, 10, 7),
       (16, 1, 'z', 1, null, 'FR 6/11', 82503, 3, 0, 7),
       (17, 2, 'z', 1, null, 'FR 1/B', 82504, 2, 0, 7),
       (18, 1, 'z', 1, null, 'FR 7/11', 82560, 2, 0, 7),
       (19, 1, 'z', 0, null, 'PF 1/11', 82502, 2, 0, 7),
       (20, 1, 's', 1, null, 'FV 1/11', 82502, 1, 0, 7);
insert into INTER_DOKH_FUNDUSZ_RR (ID_DOKUMENTU_HANDLOWEGO, ID_FPROM, WARTOSC_ODNIESIENIA,
    WARTOSC_POTRACENIA)
values (10, 1, 100.00, 0.10), (10, 2, 100.00, 0.20), (11, 1, 200.00, 0.20),
       (12, 1, -50.00, -0.05), (13, 2, 300.00, 0.30), (14, 1, 10.00, 0.01), (15, 1, 20.00, 0.02),
       (16, 2, 400.00, 0.40), (17, 1, 70.00, 0.07), (18, 1, 5.00, 0.01), (19, 1, 8.00, 0.01),
       (20, 2, 50.00, 0.05);
)sql";

const std::string kFrom =
    " from INTER_DOKH_FUNDUSZ_RR i INNER JOIN FUNDUSZ_PROMOCJI_ART_ROLNYCH f ON i.ID_FPROM = "
    "f.ID_FPROM,  dokument_handlowy a INNER JOIN kontrahent k ON a.id_kontrahenta = "
    "k.id_kontrahenta  where ";
const std::string kJoin =
    " and a.dok_handlowy = 1 and i.ID_DOKUMENTU_HANDLOWEGO = a.ID_DOKUMENTU_HANDLOWEGO ";
const std::string kTryb =
    " and a.trybrejestracji <> 1 and a.trybrejestracji <> 10 and a.trybrejestracji <> 4 ";

class WykazFakRRTest : public qv::testing::DocumentRegisterFixture {
  protected:
    void SetUp() override { openRegisterCompany("qv_wykaz_fak_rr", kFirma); }

    // Runs the list as a preview with "Rodzaj" and the user's script; the response.
    int run(int rodzaj = 0, const std::string& script = {}) {
        vorrun::INICJUJWARIANT(60, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("Rodzaj", static_cast<double>(rodzaj));
        return runPreview([] { WykazFak_RR_Rap(1); }, script);
    }
    static void fromList(const std::string& filtr, const std::string& filtrSql,
                         const std::string& order) {
        DocumentRegisterFixture::fromList("QD_ZEST_DH", filtr, filtrSql, order);
    }
};

// The whole statements of the two starts, every mend included.
TEST(WykazFakRRSql, TheStatementsOfEachStartAreExact) {
    WykazFakRRLaunch catalogue;
    catalogue.catalogue = true;
    catalogue.rodzaj = 1;
    catalogue.dataOd = kOd;
    catalogue.idFirmy = 3;
    catalogue.accessFilter = "a.id_uzytkownika=7";
    const WykazFakRRStatements c = wykazFakRRStatements(catalogue);
    const std::string condition =
        " a.id_firmy=3 and a.data_wystawienia between 82500 and 99999 and a.id_uzytkownika=7 and "
        "a.dok_korekty is null";
    EXPECT_EQ(c.condition, condition);
    EXPECT_EQ(c.count, "select count(1) " + kFrom + condition + kJoin + kTryb);
    EXPECT_EQ(c.main,
              "select  case when isnull(k.nazwa_pelna,'')='' then k.nazwa else k.nazwa_pelna end, "
              "a.data_wystawienia, i.WARTOSC_ODNIESIENIA, i.WARTOSC_POTRACENIA, a.numer, "
              "a.typ_dokumentu,  i.ID_FPROM,  f.NAZWA " +
                  kFrom + condition + kJoin + kTryb + " order by i.ID_FPROM, a.data_wystawienia");

    const struct {
        const char* filtr;
        const char* filtrSql;
        const char* order;
        const char* access;
        std::uint8_t rodzaj;
        const char* condition;
        bool tryb;
        const char* sorted;
    } lists[] = {
        // Nothing from the list: the company's documents by date.
        {"", "", "", "", 0, " a.id_firmy=3", true, " order by i.ID_FPROM, a.data_wystawienia"},
        {"", "", "", "a.id_uzytkownika=7", 2,
         " a.id_firmy=3 and a.id_uzytkownika=7 and "
         "a.dok_korekty=1",
         true, " order by i.ID_FPROM, a.data_wystawienia"},
        {"DOKH:NUMER like 'FR%'", "+a.id_kontrahenta<>3", "DOKH:KONTRAHENT desc", "", 0,
         "a.NUMER like 'FR%' and a.id_kontrahenta<>3", true, " order by i.ID_FPROM, k.nazwa desc"},
        {"DOKH:TRYBREJESTRACJI in (0,4)", "", "DOKH:NUMER", "", 0, "a.TRYBREJESTRACJI in (0,4)",
         false, " order by i.ID_FPROM, a.NUMER"},
        // The access filter counts too.
        {"", "", "", "a.TrybRejestracji=0", 0, " a.id_firmy=3 and a.TrybRejestracji=0", false,
         " order by i.ID_FPROM, a.data_wystawienia"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.filtr + std::string("|") + l.filtrSql + "|" + l.access);
        WykazFakRRLaunch launch;
        launch.rodzaj = l.rodzaj;
        launch.filtr = l.filtr;
        launch.filtrSql = l.filtrSql;
        launch.order = l.order;
        launch.idFirmy = 3;
        launch.accessFilter = l.access;
        const WykazFakRRStatements s = wykazFakRRStatements(launch);
        EXPECT_EQ(s.condition, l.condition);
        EXPECT_EQ(s.trybRejestracji, l.tryb ? kTryb : "");
        EXPECT_EQ(s.order, l.sorted);
        EXPECT_NE(s.main.find(kFrom + l.condition + kJoin + s.trybRejestracji + l.sorted),
                  std::string::npos)
            << s.main;
    }
}

// From the catalogue: two fund blocks, each with its heading, numbered rows and totals; the
// wrapped names, the short name of a farmer without a full one, the report's heading.
TEST_F(WykazFakRRTest, TheCatalogueListsEachFundInItsOwnBlock) {
    run();
    // Each block's rows follow one another (the list of bands shows a run of one band once).
    EXPECT_EQ(bands(),
              (Texts{"FUNDUSZNAGLOWEK", "NAGLOWEKRAPORTUP", "INFORMACJANAGLOWKOWA",
                     "FUNDUSZNAGLOWEK", "NAGLOWEK", "POZYCJA", "PODSUMOWANIE", "FUNDUSZNAGLOWEK",
                     "NAGLOWEK", "POZYCJA", "POZYCJA1", "PODSUMOWANIE"}));
    EXPECT_EQ(texts("NAZWA_FUNDUSZU"),
              (Texts{"", "Fundusz Promocji Mleka", "Fundusz Promocji Mięsa"}));
    EXPECT_EQ(texts("NUMER"),
              (Texts{"FR 1/11", "FR 2/11", "FRK 1/11", "FR 1/11", "FV 1/11", "FR 6/11"}));
    EXPECT_EQ(texts("LP"), (Texts{"1", "2", "3", "1", "2", "3"}));
    EXPECT_EQ(texts("WARTOSC_ODNIESIENIA"),
              (Texts{"100,00", "200,00", "-50,00", "100,00", "50,00", "400,00"}));
    EXPECT_EQ(texts("WARTOSC_POTRACENIA"),
              (Texts{"0,10", "0,20", "-0,05", "0,20", "0,05", "0,40"}));
    EXPECT_EQ(texts("SUMA_ODNIESIENIA"), (Texts{"250,00", "550,00"}));
    EXPECT_EQ(texts("SUMA_POTRACENIA"), (Texts{"0,25", "0,65"}));
    EXPECT_EQ(texts("KONTRAHENT"),
              (Texts{"Jan Kowalski Gospodarstwo rolne", "Nowak", "Jan Kowalski Gospodarstwo rolne",
                     "Jan Kowalski Gospodarstwo rolne", "Jan Kowalski Gospodarstwo rolne",
                     kLongName.substr(0, 49)}));
    EXPECT_EQ(texts("KONTRAHENT1"), (Texts{kLongName.substr(50, 49), kLongName.substr(100)}));
    EXPECT_EQ(texts("NFIRMY"), Texts{"Alfa"});
    EXPECT_EQ(texts("GLO:ZAKRESOPIS"), Texts{"od 12.11.2026 do 12.12.2026"});
    EXPECT_EQ(texts("UWAGI"), Texts{""});
    EXPECT_EQ(glo().SUBJECT, "Wykaz dokumentów handlowych");
    EXPECT_EQ(glo().EMAILADRESS, "") << "a message from the list has no recipient";
    EXPECT_EQ(glo().DATA_OD_LOC, kOd);
    EXPECT_EQ(pages_.titles, Texts{"WykazFak_RR_Rap"});
}

TEST_F(WykazFakRRTest, TheKindOfDocumentsChoosesCorrectionsOrTheRest) {
    run(1);
    EXPECT_EQ(texts("NUMER"), (Texts{"FR 1/11", "FR 2/11", "FR 1/11", "FV 1/11", "FR 6/11"}));
    run(2);
    EXPECT_EQ(texts("NUMER"), Texts{"FRK 1/11"});
    EXPECT_EQ(texts("SUMA_ODNIESIENIA"), Texts{"-50,00"});
}

// No rows: the blank fund heading, the report's heading, the column captions and zeros; no
// warehouse record: no pages at all.
TEST_F(WykazFakRRTest, NoRowsPrintTheHeadingsAndZeroTotalsAndNoWarehousePrintsNothing) {
    glo().DATA_OD = 82510;
    run(0, "");
    EXPECT_EQ(bands(), (Texts{"FUNDUSZNAGLOWEK", "NAGLOWEKRAPORTUP", "INFORMACJANAGLOWKOWA",
                              "NAGLOWEK", "PODSUMOWANIE"}));
    EXPECT_EQ(texts("SUMA_ODNIESIENIA"), Texts{"0,00"});
    EXPECT_EQ(texts("SUMA_POTRACENIA"), Texts{"0,00"});
    glo().ID_MAGAZYNU = 99;
    run(0, "answer\n");
    EXPECT_TRUE(told("Nothing to Preview."));
    EXPECT_TRUE(pages_.pages.empty());
}

// The open end of the range reaches every later day.
TEST_F(WykazFakRRTest, AnOpenEndReachesEveryLaterDocument) {
    glo().DATA_DO = 0;
    run();
    EXPECT_EQ(texts("NUMER"), (Texts{"FR 1/11", "FR 2/11", "FRK 1/11", "FR 7/11", "FR 1/11",
                                     "FV 1/11", "FR 6/11"}));
}

// Without the right to purchase prices a purchase ("z") prints and adds zeros; another kind
// keeps its values.
TEST_F(WykazFakRRTest, APurchaseWithoutTheRightToPurchasePricesCountsZero) {
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, DOZWOLONE) values "
        "('ArtykCenOZ', 7, 0, 0)");
    run();
    EXPECT_EQ(texts("WARTOSC_ODNIESIENIA"),
              (Texts{"0,00", "0,00", "0,00", "0,00", "50,00", "0,00"}));
    EXPECT_EQ(texts("SUMA_ODNIESIENIA"), (Texts{"0,00", "50,00"}));
    EXPECT_EQ(texts("SUMA_POTRACENIA"), (Texts{"0,00", "0,05"}));
}

// From a list: its filter and order, the contractor order by the short name, the list's own
// mention of the registration mode in capitals, the access filter with its note.
TEST_F(WykazFakRRTest, FromAListItsFilterOrderAndTheAccessFilterApply) {
    glo().DATA_OD_LOC = 1;
    fromList("DOKH:NUMER like 'FR%'", "", "DOKH:KONTRAHENT desc, DOKH:NUMER");
    run();
    EXPECT_EQ(texts("NUMER"),
              (Texts{"FR 1/B", "FR 2/11", "FR 7/11", "FR 1/11", "FRK 1/11", "FR 6/11", "FR 1/11"}));
    EXPECT_EQ(glo().DATA_OD_LOC, 1) << "a list start leaves the working range alone";
    EXPECT_EQ(texts("STRING_FILTRY"), Texts{"Uwaga! Ustawiono filtry danych w programie."});

    fromList("DOKH:TRYBREJESTRACJI in (0,4) and DOKH:ID_FIRMY=1", "", "DOKH:NUMER");
    run();
    EXPECT_EQ(texts("NUMER"), (Texts{"FR 1/11", "FR 2/11", "FR 4/11", "FR 7/11", "FRK 1/11",
                                     "FR 1/11", "FR 6/11", "FV 1/11"}));

    temba::filtryDostepu().HANDLOWE = "a.id_kontrahenta<>3";
    fromList("", "", "");
    run();
    EXPECT_EQ(texts("NUMER"),
              (Texts{"FR 1/11", "FR 2/11", "FRK 1/11", "FR 7/11", "FR 1/11", "FV 1/11"}));
    EXPECT_EQ(texts("UWAGI"), Texts{"UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla "
                                    "obecnie zalogowanego użytkownika."});
    EXPECT_TRUE(texts("STRING_FILTRY").empty());
}

// A statement the database refuses is shown with the driver's text (the count, then the list);
// going on prints the headings and zero totals, stopping prints nothing.
TEST_F(WykazFakRRTest, AFailedStatementIsShownAndTheUserChooses) {
    temba::filtryDostepu().HANDLOWE = "a.NIE_MA_TAKIEJ=1";
    run(0, "answer No\nanswer No\n");
    EXPECT_TRUE(told("NIE_MA_TAKIEJ")) << "the driver's text names the column";
    EXPECT_EQ(bands(), (Texts{"FUNDUSZNAGLOWEK", "NAGLOWEKRAPORTUP", "INFORMACJANAGLOWKOWA",
                              "NAGLOWEK", "PODSUMOWANIE"}));
    EXPECT_EQ(run(0, "answer Yes\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
}

}  // namespace
}  // namespace qv::farmer_eu_invoices
