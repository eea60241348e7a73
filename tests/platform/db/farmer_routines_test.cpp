// The fund deductions of a VAT-RR invoice after a document of its correction chain
// (dbo.QZ_Func_PotraceniaPoKorekcieRR), and the statements of the two correction printouts run
// on the real schema, on a chain of an invoice and two corrections.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "tests/platform/db/db_test_util.h"

namespace qv::db {
namespace {

using testing::readAll;
using testing::Rows;

// The VAT-RR invoice 10 (names itself as its chain's first document), its correction 16 and
// the correction 18 of 16; the invoice 15 of another farmer between them, with a correction 17
// of its own; the invoice 20 without corrections and without a chain id. Fund 3 is on the
// invoice alone, fund 2 is taken back to 0 by the second correction, fund 4 has no name row.
constexpr const char* kFixture = R"sql(
insert into FUNDUSZ_PROMOCJI_ART_ROLNYCH values (1, 'Fundusz Ochrony Rolnictwa', 0.25),
  (2, 'Fundusz Promocji Mleka', 0.1), (3, 'Fundusz Promocji Ziarna Zbóż i Przetworów Zbożowych', 0.1);
insert into STAWKA_VAT values ('7', 7, 'VAT 7%', 1), ('23', 23, 'VAT 23%', 1);
insert into TYP_DOKUMENTU_HANDLOWEGO values (1, 1, 'FR', 'Faktura VAT RR', 'z', 0),
  (2, 1, 'FRK', 'Korekta faktury VAT RR', 'z', 1), (3, 1, 'FZUE', 'WNT', 'z', 0);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_TYPU, NUMER,
  DATA_WYSTAWIENIA, DATA_SPRZEDAZY, ID_KONTRAHENTA, ID_RACHUNKU, ID_DOK_KORYGOWANEGO,
  ID_DOK_ORYGINALNEGO, DOK_KOREKTY) values
  (10, 1, 1, 'FR 1/11/2026', 84600, 84600, 7, 0, 10, 10, null),
  (15, 1, 1, 'FR 2/11/2026', 84601, 84601, 8, 0, 15, 15, null),
  (16, 1, 2, 'FRK 1/11/2026', 84605, 84604, 7, 0, 10, 10, 1),
  (17, 1, 2, 'FRK 2/11/2026', 84606, 84606, 8, 0, 15, 15, 1),
  (18, 1, 2, 'FRK 3/11/2026', 84610, 84609, 7, 0, 16, 10, 1),
  (20, 1, 1, 'FR 3/11/2026', 84611, 84611, 9, 0, null, null, null);
insert into INTER_DOKH_FUNDUSZ_RR values
  (10, 1, 4000.10, 10.00), (10, 2, 1000.00, 1.00), (10, 3, 3000.10, 3.00), (10, 4, 50, 0.05),
  (15, 1, 999, 2.50),
  (16, 1, -400.00, -1.00), (16, 2, 0.20, 0.10),
  (17, 1, -999, -2.50),
  (18, 1, 0.20, 0.20), (18, 2, -1000.20, -1.10),
  (20, 1, 800, 2.00), (20, 3, 800, 0.80);
insert into INTER_DOKH_VAT values (10, '7', 7000.20, 490.01, 7000.20, 490.01),
  (16, '7', -400.00, -28.00, -400.00, -28.00), (18, '7', -1000.00, -70.00, -1000.00, -70.00),
  (15, '7', 999, 69.93, 999, 69.93);
)sql";

class FarmerRoutines : public ::testing::Test {
  protected:
    void SetUp() override {
        db = SqliteConnection::open(":memory:");
        applySchema(*db);
        db->executeNative(kFixture);
    }
    Rows after(const std::string& invoice, const std::string& document) {
        return readAll(*db,
                       "select NAZWA,WARTOSC_POTRACENIA,WARTOSC_ODNIESIENIA from "
                       "dbo.QZ_Func_PotraceniaPoKorekcieRR(" +
                           invoice + "," + document + ") order by nazwa asc");
    }
    std::unique_ptr<SqliteConnection> db;
};

TEST_F(FarmerRoutines, DeductionsStandAsTheChainLeavesThemUpToTheDocument) {
    const Rows invoiceAlone = {
        {"Fundusz Ochrony Rolnictwa", "10.0", "4000.1"},
        {"Fundusz Promocji Mleka", "1.0", "1000.0"},
        {"Fundusz Promocji Ziarna Zbóż i Przetworów Zbożowych", "3.0", "3000.1"},
    };
    const Rows afterFirst = {
        {"Fundusz Ochrony Rolnictwa", "9.0", "3600.1"},
        {"Fundusz Promocji Mleka", "1.1", "1000.2"},
        {"Fundusz Promocji Ziarna Zbóż i Przetworów Zbożowych", "3.0", "3000.1"},
    };
    // The second correction's differences sum exactly: 9.00 + 0.20 and 1.10 - 1.10.
    const Rows afterSecond = {
        {"Fundusz Ochrony Rolnictwa", "9.2", "3600.3"},
        {"Fundusz Promocji Mleka", "0.0", "0.0"},
        {"Fundusz Promocji Ziarna Zbóż i Przetworów Zbożowych", "3.0", "3000.1"},
    };
    struct Case {
        const char* document;
        const Rows* expected;
    };
    // 15 and 17 (another invoice's chain) lie between: the id bounds the chain, never adds
    // another chain's rows.
    for (const Case& c :
         {Case{"10", &invoiceAlone}, Case{"15", &invoiceAlone}, Case{"16", &afterFirst},
          Case{"17", &afterFirst}, Case{"18", &afterSecond}, Case{"99", &afterSecond}}) {
        EXPECT_EQ(after("10", c.document), *c.expected) << "after document " << c.document;
    }
    EXPECT_EQ(after("10", "9"), Rows{});
    EXPECT_EQ(after("15", "17"), (Rows{{"Fundusz Ochrony Rolnictwa", "0.0", "0.0"}}));
    EXPECT_EQ(after("15", "16"), (Rows{{"Fundusz Ochrony Rolnictwa", "2.5", "999.0"}}));
    EXPECT_EQ(after("null", "18"), Rows{});
}

// An invoice without corrections reads as the view reads it, whether or not it names itself
// as its chain's first document; the printout's filter on the sum leaves out a fund at 0.
TEST_F(FarmerRoutines, AnInvoiceWithoutCorrectionsAgreesWithTheView) {
    for (const char* invoice : {"15", "20"}) {
        const Rows view = readAll(*db, std::string("select NAZWA,WARTOSC_POTRACENIA,"
                                                   "WARTOSC_ODNIESIENIA from "
                                                   "POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V where "
                                                   "id_dokumentu_handlowego=") +
                                           invoice + " order by nazwa asc");
        EXPECT_EQ(after(invoice, invoice), view) << invoice;
    }
    EXPECT_EQ(readAll(*db,
                      "select NAZWA from dbo.QZ_Func_PotraceniaPoKorekcieRR(10,18) where "
                      "WARTOSC_POTRACENIA>0 order by nazwa asc"),
              (Rows{{"Fundusz Ochrony Rolnictwa"},
                    {"Fundusz Promocji Ziarna Zbóż i Przetworów Zbożowych"}}));
    // Joined as a table in from, arguments from another table.
    EXPECT_EQ(readAll(*db,
                      "select d.NUMER, sum(f.WARTOSC_POTRACENIA) from DOKUMENT_HANDLOWY d, "
                      "dbo.QZ_Func_PotraceniaPoKorekcieRR(10, 16) f where "
                      "d.ID_DOKUMENTU_HANDLOWEGO = 16 group by d.NUMER"),
              (Rows{{"FRK 1/11/2026", "13.1"}}));
}

// The statements of the VAT-RR correction (with its deduction queries) and of the WNT
// correction, as the printouts put them together for the correction 18 of the invoice 10
// (corrected document 16): every column they read exists, and the chain's totals come out.
TEST_F(FarmerRoutines, TheCorrectionPrintoutsStatementsRunOnTheSchema) {
    const std::string changed =
        " pp.id_poz_dok_mag=pk.id_poz_korygowanej and (pp.ilosc<>pk.ilosc or "
        "pp.nr_paczki<>pk.nr_paczki or pp.rabat<>pk.rabat or pp.rabat2<>pk.rabat2 or "
        "pp.cena_netto<>pk.cena_netto or pp.cena_brutto<>pk.cena_brutto";
    const std::string changedWal =
        " pp.id_poz_dok_mag=pk.id_poz_korygowanej and (pp.ilosc<>pk.ilosc or pp.rabat<>pk.rabat "
        "or pp.rabat2<>pk.rabat2 or pp.cena_netto_WAL<>pk.cena_netto_WAL or "
        "pp.cena_brutto_WAL<>pk.cena_brutto_WAL";
    const std::string rrSelect =
        "select case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case "
        "when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end "
        "end,p.nr_paczki,case when p.RODZAJ_POZYCJI='P' then pf.ILOSC else -pf.ILOSC "
        "end,p.JEDNOSTKA,pf.CENA_NETTO,pf.CENA_BRUTTO,pf.RABAT,p.KOD_VAT,case when "
        "isnull(ck.indeks,'')<>'' then ck.indeks else case when isnull(ci.indeks,'')='' then "
        "a.INDEKS_KATALOGOWY else ci.indeks end end,a.NAZWA2,p.OPIS,0,p.ID_POZ_DOK_MAG,"
        "p.data_waznosci,p.nr_serii,pf.wartosc_netto_wal,pf.wartosc_brutto_wal,"
        "pf.wartosc_netto,pf.wartosc_brutto";
    const std::string priceLists =
        "ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and "
        "ci.ID_GRUPY = 3and ci.sprzedaz_zakup=0) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON "
        "(ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA = 7and ck.sprzedaz_zakup=0)";
    const std::string wntSelect =
        "select a.NAZWA, a.kod_cn,sum(case when p.RODZAJ_POZYCJI='P' then pf.ILOSC else "
        "-pf.ILOSC end),p.JEDNOSTKA,pf.CENA_NETTO_WAL,pf.CENA_BRUTTO_WAL,pf.RABAT,p.KOD_VAT,"
        "a.KOD_KRESKOWY,a.NAZWA2,p.OPIS,0,0,p.data_waznosci,p.nr_serii,sum(pf.wartosc_netto_wal),"
        "sum(pf.wartosc_brutto_wal),sum(pf.wartosc_netto),sum(pf.wartosc_brutto)";
    const std::vector<std::string> statements = {
        "select ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO from DOKUMENT_HANDLOWY where "
        "ID_DOKUMENTU_HANDLOWEGO = 18",
        "select t.sygnatura from typ_dokumentu_handlowego t,dokument_handlowy d where "
        "t.id_typu=d.id_typu and d.id_dokumentu_handlowego=16",
        "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_firmy r INNER JOIN "
        "banki b on (b.id_banku = r.id_banku) where r.id_rachunku = 1",
        "select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_kontrahenta r INNER "
        "JOIN banki b on (b.id_banku = r.id_banku) where r.id_rachunku in (select id_rachunku "
        "from kontrahent where id_kontrahenta=7)",
        rrSelect + "  from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,pozycja_faktury_v pf," + priceLists +
            "  where p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
            "p.ID_POZ_ORYGINALNEJ is not null and p.ID_DOK_HANDLOWEGO=16 and p.id_poz_dok_mag in "
            "(select pk.id_poz_korygowanej from pozycja_dokumentu_magazynowego "
            "pk,pozycja_dokumentu_magazynowego pp where pk.id_dok_handlowego=18 and " +
            changed + ")) order by p.ID_POZ_DOK_MAG",
        rrSelect + " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,pozycja_faktury_v pf," + priceLists +
            " where p.ID_DOK_HANDLOWEGO=18 and p.ID_ARTYKULU=a.ID_ARTYKULU and "
            "p.id_poz_dok_mag=pf.id_poz_dok_mag and p.TRYBREJESTRACJI=0 and "
            "isnull(p.ID_POZ_ORYGINALNEJ,0)<>0 and p.id_poz_dok_mag in (select pk.id_poz_dok_mag "
            "from pozycja_dokumentu_magazynowego pk,pozycja_dokumentu_magazynowego pp where "
            "pk.id_dok_handlowego=18 and " +
            changed + ")) order by p.ID_DOK_HANDLOWEGO,p.ID_POZ_ORYGINALNEJ,p.ID_POZ_KORYGOWANEJ",
        wntSelect +
            " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a, pozycja_faktury_v pf  where "
            "p.ID_DOK_HANDLOWEGO=18 and p.ID_ARTYKULU=a.ID_ARTYKULU and "
            "p.id_poz_dok_mag=pf.id_poz_dok_mag and p.TRYBREJESTRACJI=0 and "
            "isnull(p.ID_POZ_ORYGINALNEJ,0)<>0 and p.id_poz_dok_mag in (select pk.id_poz_dok_mag "
            "from pozycja_dokumentu_magazynowego pk,pozycja_dokumentu_magazynowego pp where "
            "pk.id_dok_handlowego=18 and " +
            changedWal +
            ")) group by a.NAZWA, a.kod_cn,p.JEDNOSTKA,pf.CENA_NETTO_WAL,pf.CENA_BRUTTO_WAL,"
            "pf.RABAT,p.KOD_VAT,a.KOD_KRESKOWY,a.NAZWA2,p.OPIS,p.data_waznosci,p.nr_serii",
        "select nazwa,ilosc,cena_netto,cena_brutto,kod_vat,wartosc_netto,wartosc_brutto  from "
        "koszt_dok_handl where id_dokumentu_handlowego=18 and bez_wplywu_na_vat=0 order by "
        "id_kosztu",
        "select KOD_VAT, NETTO, VAT from INTER_DOKH_VAT where ID_DOKUMENTU_HANDLOWEGO = 18",
        "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_dok_mag=0 order by "
        "k.kod_egzemplarza",
        "select distinct z.numer,z.nr_zamowienia_klienta from zamowienie "
        "z,tabela_powiazan_zamowien tpz,pozycja_dokumentu_magazynowego pdm where "
        "tpz.id_pozycji_zamowienia=pdm.id_poz_zam and         z.id_zamowienia=tpz.id_zamowienia "
        "and         pdm.id_dok_handlowego=16 order by z.numer,z.nr_zamowienia_klienta",
    };
    for (const std::string& sql : statements) {
        EXPECT_NO_THROW(readAll(*db, sql)) << sql;
    }
    EXPECT_EQ(readAll(*db,
                      "select b.NUMER, b.DATA_WYSTAWIENIA, b.DATA_SPRZEDAZY from dokument_handlowy "
                      "a,dokument_handlowy b where a.id_dokumentu_handlowego=b.id_dok_korygowanego "
                      "and a.id_dok_oryginalnego=10 and b.id_dokumentu_handlowego<18 order by "
                      "b.id_dokumentu_handlowego"),
              (Rows{{"FR 1/11/2026", "84600", "84600"}, {"FRK 1/11/2026", "84605", "84604"}}));
    const auto total = [&](const char* columns, const char* document) {
        return readAll(*db, std::string("select ") + columns +
                                "  from inter_dokh_vat_v i, DOKUMENT_HANDLOWY d where "
                                "d.id_dokumentu_handlowego=i.id_dokumentu_handlowego and "
                                "d.ID_DOK_ORYGINALNEGO = 10 and d.ID_DOKUMENTU_HANDLOWEGO <= " +
                                document);
    };
    EXPECT_EQ(total("sum(i.NETTO),sum(i.NETTO), sum(i.VAT)", "16"),
              (Rows{{"6600.2", "6600.2", "462.01"}}));
    EXPECT_EQ(total("sum(i.NETTO_WAL),sum(i.NETTO), sum(i.VAT)", "18"),
              (Rows{{"5600.2", "5600.2", "392.01"}}));
    EXPECT_EQ(readAll(*db,
                      "select NAZWA,WARTOSC_POTRACENIA,WARTOSC_ODNIESIENIA from "
                      "POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V where id_dokumentu_handlowego=18 order "
                      "by nazwa asc"),
              (Rows{{"Fundusz Ochrony Rolnictwa", "0.2", "0.2"},
                    {"Fundusz Promocji Mleka", "-1.1", "-1000.2"}}));
}

}  // namespace
}  // namespace qv::db
