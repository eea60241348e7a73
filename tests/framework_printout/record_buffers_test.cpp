// The record buffers the document printouts read, filled by their keys from the real tables.

#include <string>

#include "platform/temba/contractor_buffers.h"
#include "platform/temba/record_buffers.h"
#include "tests/framework_printout/printout_fixture.h"

namespace qv::framework::testing {
namespace {

// Rows linked by their keys: document 100 points to type 7, contractor 30 and company account 2,
// and that account to bank 3. The tests follow these links through the buffers.
class RecordBuffers : public PrintoutTest {
  protected:
    void SetUp() override {
        PrintoutTest::SetUp();
        // Some columns of the document are NULL or left out on purpose, so the tests can check
        // what an absent value reads as.
        sql(R"sql(
insert into FIRMA (ID_FIRMY, NAZWA, NAGLOWEK1, ID_ADRESU_DOMYSLNEGO, SYM_WAL, PLIK_LOGO)
values (1, 'Alfa', 'Hurtownia Alfa', 4, 'PLN', '/srv/logo/alfa.png');
insert into BANKI (ID_BANKU, NAZWA, SWIFT) values (3, 'Bank Spółdzielczy w Łomży', 'GBWCPLPP');
insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, ID_BANKU, NUMER_RACHUNKU, LK, SYM_WALUTY,
                            DOMYSLNY)
values (2, 1, 3, '102010260000123456789012', '60', 'EUR', 1);
insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA)
values (7, 1, 'FW', 'Faktura walutowa');
insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA, ID_GRUPY) values (30, 'Müller GmbH', 4);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, NUMER,
    MIEJSCE, DATA_WYSTAWIENIA, DATA_SPRZEDAZY, TERMIN_PLAT, FORMA_PLATNOSCI, ID_KONTRAHENTA,
    ID_PLATNIKA, BRUTTO_NETTO, UWAGI, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, ZAPLACONO, SYM_WAL,
    KURS_WAL, DATA_KURSU, DOK_WAL, ID_RACHUNKU, ID_FZAL_ORG, ID_OSTATNIEJ_WERSJI,
    TRYBREJESTRACJI, NUMER_PARAGONU)
values (100, 1, 1, 7, 'FW 3/03/2025', 'Olsztyn', 81892, 81891, 81906, 'przelew', 30, 30,
    'Netto', 'Dostawa w dwóch partiach', 1000.5, 1230.62, 0.1, 'EUR', 4.3117, 81890, 1, 2,
    NULL, 100, 0, NULL);
)sql");
    }
};

// Each fetch takes a key, fills the buffer of its table and says whether a row was found. The
// values are then read through the accessor of the same name.
TEST_F(RecordBuffers, FetchedByTheirKeys) {
    ASSERT_TRUE(temba::fetchFirma(1));
    EXPECT_EQ(temba::firma().PLIK_LOGO, "/srv/logo/alfa.png");
    EXPECT_EQ(temba::firma().ID_ADRESU_DOMYSLNEGO, 4);

    ASSERT_TRUE(temba::fetchRachunekFirmy(2));
    EXPECT_EQ(temba::rachunekFirmy().LK, "60");
    EXPECT_EQ(temba::rachunekFirmy().ID_BANKU, 3);
    // The bank's key comes from the account buffer, so the account has to be fetched first.
    ASSERT_TRUE(temba::fetchBanki(temba::rachunekFirmy().ID_BANKU));
    EXPECT_EQ(temba::banki().SWIFT, "GBWCPLPP");

    ASSERT_TRUE(temba::fetchDokumentHandlowyRap(100));
    const temba::DOKUMENT_HANDLOWY_RAP& d = temba::dokumentHandlowyRap();
    EXPECT_EQ(d.NUMER, "FW 3/03/2025");
    EXPECT_EQ(d.SYGNATURA, "FW") << "the type's signature, through the view";
    // The document row holds only the contractor's key, 30. His name and group 4 come from his own
    // row.
    EXPECT_EQ(d.NAZWA_KONTRAHENTA, "Müller GmbH");
    EXPECT_EQ(d.ID_GRUPY_KONTRAHENTA, 4);
    EXPECT_EQ(d.DATA_WYSTAWIENIA, 81892);
    EXPECT_EQ(d.TERMIN_PLAT, 81906);
    EXPECT_EQ(d.ID_PLATNIKA, 30);
    EXPECT_EQ(d.WARTOSC_BRUTTO_WAL.toString(), "1230.62");
    // Amounts are written with two decimals, so 1000.5 reads 1000.50 and 0.1 reads 0.10, while the
    // exchange rate keeps its four.
    EXPECT_EQ(d.WARTOSC_NETTO_WAL.toString(), "1000.50");
    EXPECT_EQ(d.ZAPLACONO.toString(), "0.10");
    EXPECT_EQ(d.KURS_WAL.toString(), "4.3117");
    EXPECT_EQ(d.WARTOSC_NETTO.toString(), "0.00") << "NULL reads as 0";
    // Stored as NULL, like the receipt number below: a number reads as 0 and a text as empty, so a
    // printout can't tell NULL from a real 0 here.
    EXPECT_EQ(d.ID_FZAL_ORG, 0);
    EXPECT_EQ(d.NUMER_PARAGONU, "");
    EXPECT_EQ(d.DOK_WAL, 1);
    EXPECT_EQ(d.ID_RACHUNKU, 2);
    EXPECT_EQ(d.ID_OSTATNIEJ_WERSJI, 100);
    EXPECT_EQ(d.UWAGI, "Dostawa w dwóch partiach");
}

// A farmer's PESEL has eleven digits, beyond a LONG; the identity document comes with him, and
// a document's costs-in-złoty flag and base-document number with the document.
TEST_F(RecordBuffers, TheFarmersIdentityAndTheDocumentsCostFlagAndBase) {
    // One contractor with every identity field and one with none. 85010112345 is far above
    // 2147483647, the largest 32-bit value, so the field must hold 64 bits.
    sql("insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA, PESEL, DOKUMENT_TOZSAMOSCI, "
        "NR_DOKUMENTU_TOZSAMOSCI, DOKUMENT_WYDANY_PRZEZ) values (31, 'Jan Rolnik', 85010112345, "
        "'Dowód osobisty', 'ABC 123456', 'Wójt Gminy Łomża'), (32, 'Bez PESEL', NULL, NULL, "
        "NULL, NULL); update DOKUMENT_HANDLOWY set KOSZTY_W_PLN = 1, NR_PODSTAWY = 'WDT/7/2025' "
        "where ID_DOKUMENTU_HANDLOWEGO = 100");
    ASSERT_TRUE(temba::fetchKontrahent(31));
    EXPECT_EQ(temba::kontrahent().PESEL, 85010112345LL);
    EXPECT_EQ(temba::kontrahent().DOKUMENT_TOZSAMOSCI, "Dowód osobisty");
    EXPECT_EQ(temba::kontrahent().NR_DOKUMENTU_TOZSAMOSCI, "ABC 123456");
    EXPECT_EQ(temba::kontrahent().DOKUMENT_WYDANY_PRZEZ, "Wójt Gminy Łomża");
    // Fetched straight after contractor 31, so the 0 and the empty text also show that NULLs
    // overwrite the previous man's data instead of leaving it in the buffer.
    ASSERT_TRUE(temba::fetchKontrahent(32));
    EXPECT_EQ(temba::kontrahent().PESEL, 0) << "none reads as 0";
    EXPECT_EQ(temba::kontrahent().DOKUMENT_TOZSAMOSCI, "");

    ASSERT_TRUE(temba::fetchDokumentHandlowyRap(100));
    EXPECT_EQ(temba::dokumentHandlowyRap().KOSZTY_W_PLN, 1);
    EXPECT_EQ(temba::dokumentHandlowyRap().NR_PODSTAWY, "WDT/7/2025");
}

// Both failures return false and empty the buffer, so a printout can't show the previous record by
// mistake. Only lastFetchError tells them apart: it is empty when the row is merely missing.
TEST_F(RecordBuffers, AMissingRowOrAFailedStatementClearsTheBuffer) {
    // Fills the buffer first, otherwise the empty number after the missed fetch would prove
    // nothing.
    ASSERT_TRUE(temba::fetchDokumentHandlowyRap(100));
    EXPECT_FALSE(temba::fetchDokumentHandlowyRap(101));
    EXPECT_EQ(temba::dokumentHandlowyRap().NUMER, "");
    EXPECT_TRUE(temba::lastFetchError().empty());

    ASSERT_TRUE(temba::fetchBanki(3));
    // Without its table the statement itself fails, for the same key that was found a moment ago.
    sql("drop table BANKI");
    EXPECT_FALSE(temba::fetchBanki(3));
    EXPECT_EQ(temba::banki().NAZWA, "");
    EXPECT_NE(temba::lastFetchError().find("BANKI"), std::string::npos) << temba::lastFetchError();
}

}  // namespace
}  // namespace qv::framework::testing
