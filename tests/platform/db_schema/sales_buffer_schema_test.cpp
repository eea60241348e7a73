// What the sales-buffer reports, the returns to suppliers and the list of VAT-RR invoices read
// of the schema: the cash registers' read-outs and their lines beside the articles' stock, the
// returns to suppliers with the article's kind and unit, the funds' deductions of the farmer
// invoices and the correction mark the generator settles; and the reports' statements, as they
// send them (T-SQL), run through the bridge on a small fixture worked out by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/demo/generator_parts.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"

namespace qv::db {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Two read-outs of "KASA1" on 5 March 2009 (day 76038), at 14:07 and at midnight (GODZINA 1),
// and one of a register whose name is longer than 15 characters. Free stock: "Chleb" 10 - 1 - 2
// = 7, "Mleko 2%" 3, "Kawa" 100. Read-out 1: bread 5 and 4 (each within the free 7), milk 5 and
// 4 read as "MLEKO" (short by 2 and 1 at 2.50) and 6 as "MLEKO 2%" (short by 3), a line linked
// to nothing, milk with nothing left to settle, coffee, and bread given back (-2).
constexpr const char* kFixture = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Sklep "Pod Lipą"');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL) values (1, 1, 'Magazyn główny', 'MG'),
  (2, 1, 'Magazyn drugi', 'M2');
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT, PRZELICZNIK) values (1, 1, 'szt', 1);
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_MAGAZYNU, NAZWA, PLU, INDEKS_KATALOGOWY,
  INDEKS_HANDLOWY, KOD_KRESKOWY, ID_JEDNOSTKI, RODZAJ, STAN, ILOSC_EDYTOWANA, ZAREZERWOWANO) values
  (1, 1, 1, 'Chleb', '101', 'CH-1', '', '5901234123457', 1, 'Towar', 10, 1, 2),
  (2, 1, 1, 'Mleko 2%', '102', '', null, null, 1, 'Towar', 3, 0, 0),
  (3, 1, 2, 'Kawa', '103', 'KA-3', 'H-3', '5900000000003', 1, 'Towar', 100, 0, 0),
  (4, 1, 2, 'Transport', null, 'TR', null, null, 1, 'Usługa', 0, 0, 0);
insert into DRSPAR (ID_DRSPAR, ID_FIRMY, ECR_NAZWA, DATA, GODZINA) values
  (1, 1, 'KASA1', 76038, 5082001), (2, 1, 'KASA1', 76038, 1),
  (3, 1, 'Kasa przy wejściu nr 2', 76039, 360001);
insert into POZYCJA_DRSPAR (ID_POZYCJI, ID_DRSPAR, ID_ARTYKULU, NAZWA_ARTYKULU, ILOSC, KWOTA,
  CENA_BRUTTO, DO_ROZLICZENIA, KOD_KRESKOWY) values
  (11, 1, 1, 'CHLEB', 5, 15, 3, 5, '5901234123457'),
  (12, 1, 1, 'CHLEB', 4, 12, 3, 4, '5901234123457'),
  (13, 1, 2, 'MLEKO', 5, 12.5, 2.5, 5, ''),
  (14, 1, 2, 'MLEKO', 4, 10, 2.5, 4, ''),
  (15, 1, 2, 'MLEKO 2%', 6, 15, 2.5, 6, ''),
  (16, 1, 0, 'RESZTA', 1, 1, 1, 1, ''),
  (17, 1, 2, 'MLEKO', 8, 20, 2.5, 0, ''),
  (18, 1, 3, 'KAWA', 1, 20, 20, 1, '5900000000003'),
  (19, 1, 1, 'CHLEB', -2, -6, 3, 0, '5901234123457'),
  (21, 2, 2, 'MLEKO', 0, 0, 2.5, 0, ''),
  (31, 3, 3, 'KAWA', 2, 40, 20, 2, '5900000000003');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values
  (1, 1, 'Hurtownia Alfa', 'Hurtownia Alfa Spółka z o.o.'), (2, 1, 'Jan Rolnik', ''),
  (3, 1, 'Anna Sadowniczka', null);
insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, RODZAJ) values
  (3, 1, 'PZk', 'Korekta przychodu');
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, NUMER, DATA,
  ID_KONTRAHENTA, TRYBREJESTRACJI) values (1, 1, 1, 3, 'PZk 1/03/2009', 76038, 1, 0),
  (2, 1, 2, 3, 'PZk 1/03/2009', 76039, 1, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU,
  ID_ARTYKULU, ILOSC, PRZELICZNIK, CENA_NETTO, RABAT, WARTOSC_NETTO, CENA_ZAKUPU,
  RODZAJ_ARTYKULU, RODZAJ_POZYCJI) values (101, 1, 1, 1, 2, 1, 2.5, 0, -5, 2.5, 'T', 'R'),
  (201, 2, 2, 3, 1, 1, 15, 0, -15, 15, 'T', 'R'), (202, 2, 2, 4, 1, 1, 30, 0, -30, 0, 'U', 'R');
insert into FUNDUSZ_PROMOCJI_ART_ROLNYCH (ID_FPROM, NAZWA, STAWKA) values
  (1, 'Fundusz Promocji Mleka', 0.1), (2, 'Fundusz Promocji Owoców i Warzyw', 0.1);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, TYP_DOKUMENTU,
  DOK_HANDLOWY, DOK_KOREKTY, NUMER, DATA_WYSTAWIENIA, ID_KONTRAHENTA, TRYBREJESTRACJI) values
  (1, 1, 1, 'z', 1, 0, 'FR 1/03/2009', 76038, 2, 0),
  (2, 1, 1, 'z', 1, null, 'FR 2/03/2009', 76039, 3, 0),
  (3, 1, 1, 'kz', 1, 1, 'FRk 1/03/2009', 76040, 2, 0),
  (4, 1, 1, 'z', 1, 0, 'FR 3/03/2009', 76040, 3, 4);
insert into INTER_DOKH_FUNDUSZ_RR (ID_DOKUMENTU_HANDLOWEGO, ID_FPROM, WARTOSC_ODNIESIENIA,
  WARTOSC_POTRACENIA) values (1, 1, 1000, 1), (2, 1, 500, 0.5), (2, 2, 300, 0.3),
  (3, 1, -200, -0.2), (4, 1, 100, 0.1);
)sql";

class SalesBufferSchemaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = SqliteConnection::open(":memory:");
        applySchema(*db_);
        db_->executeNative(kFixture);
    }

    // Every row of a statement as the library sends it (T-SQL, through the bridge).
    Rows rows(const std::string& sql) {
        Rows result;
        auto cursor = db_->run(sql);
        while (cursor->next()) {
            std::vector<std::string> row;
            for (int i = 0; i < cursor->columnCount(); ++i) {
                row.push_back(cursor->isNull(i) ? "NULL" : cursor->text(i));
            }
            result.push_back(row);
        }
        return result;
    }

    std::unique_ptr<SqliteConnection> db_;
};

// The read-out label: the register's name to 15 characters, the day, and the hour and minute
// from the whole hundredths (midnight is GODZINA 1).
constexpr const char* kLabel =
    "rtrim(left(drs.ECR_NAZWA, 15)) + '/' + cast(year(cast(drs.data-36163 as datetime)) as "
    "varchar(4)) + '-' + right('0' + cast(month(cast(drs.data-36163 as datetime)) as "
    "varchar(2)), 2) + '-' + right('0' + cast(day(cast(drs.data-36163 as datetime)) as "
    "varchar(2)), 2) + ' ' + right('0' + cast((drs.godzina - 1) / 360000 as varchar(2)), 2) + "
    "':' + right('0' + cast((drs.godzina - 1) / 6000 % 60 as varchar(2)), 2)";

// The shortage lines of one read-out, grouped by article and name read.
std::string shortageQuery(const std::string& readOut) {
    return "select a.plu plu,  a.nazwa nazwa_z_kartoteki,  p.nazwa_artykulu nazwa_z_bufora,  "
           "sum(p.ilosc) ilosc_odczytana,  sum(p.do_rozliczenia - "
           "(a.stan-a.ilosc_edytowana-a.zarezerwowano)) braki,  round(sum((p.do_rozliczenia - "
           "(a.stan-a.ilosc_edytowana-a.zarezerwowano))*p.cena_brutto),2) wartosc_brutto from "
           "POZYCJA_DRSPAR p left outer join ARTYKUL a on p.ID_ARTYKULU = a.ID_ARTYKULU where "
           "p.id_artykulu > 0 and p.id_drspar = " +
           readOut +
           " and ((a.stan-a.ilosc_edytowana-a.zarezerwowano) <  p.do_rozliczenia and "
           "p.do_rozliczenia <> 0) group by a.nazwa, p.nazwa_artykulu, a.plu";
}

TEST_F(SalesBufferSchemaTest, ReadOutsAndTheirLinesKeepWhatTheRegisterReported) {
    EXPECT_EQ(rows("select ID_DRSPAR, ID_FIRMY, ECR_NAZWA, data, godzina from DRSPAR where "
                   "ID_DRSPAR = 1"),
              (Rows{{"1", "1", "KASA1", "76038", "5082001"}}));
    EXPECT_EQ(rows("select ID_DRSPAR, ID_POZYCJI, ID_ARTYKULU, NAZWA_ARTYKULU, ILOSC, KWOTA, "
                   "CENA_BRUTTO, DO_ROZLICZENIA, KOD_KRESKOWY from POZYCJA_DRSPAR where "
                   "ID_POZYCJI = 19"),
              (Rows{{"1", "19", "1", "CHLEB", "-2.0", "-6.0", "3.0", "0.0", "5901234123457"}}));
    // A read-out's lines are found by the index, not by reading every line.
    auto plan =
        db_->runPrepared("explain query plan select * from POZYCJA_DRSPAR where ID_DRSPAR = 1", {});
    ASSERT_TRUE(plan->next());
    const std::string step = plan->text(plan->columnCount() - 1);
    EXPECT_NE(step.find("POZYCJA_DRSPAR_DRSPAR"), std::string::npos) << step;
}

TEST_F(SalesBufferSchemaTest, ReadOutLabelNamesRegisterDayHourAndMinute) {
    EXPECT_EQ(rows(std::string("select ") + kLabel +
                   " from drspar drs where drs.id_drspar in (1, 2, 3) order by drs.id_drspar"),
              (Rows{{"KASA1/2009-03-05 14:07"},
                    {"KASA1/2009-03-05 00:00"},
                    {"Kasa przy wejśc/2009-03-06 01:00"}}));
}

// Lines short of free stock sum per article and name read: milk read as "MLEKO" twice (short 2
// and 1) and once as "MLEKO 2%" (short 3); bread is covered, the unlinked line and the line with
// nothing to settle are never short.
TEST_F(SalesBufferSchemaTest, ShortagesSumPerArticleAndNameRead) {
    EXPECT_EQ(rows(shortageQuery("1") + " order by a.nazwa, p.nazwa_artykulu"),
              (Rows{{"102", "Mleko 2%", "MLEKO", "9.0", "3.0", "7.5"},
                    {"102", "Mleko 2%", "MLEKO 2%", "6.0", "3.0", "7.5"}}));
    EXPECT_EQ(rows("select sum(wartosc_brutto) from (" + shortageQuery("1") + " ) x"),
              (Rows{{"15.0"}}));
}

// The statements of the four buffer reports, as they send them, run through the bridge.
TEST_F(SalesBufferSchemaTest, BufferReportStatementsRunThroughTheBridge) {
    const std::string rap1 =
        "select ax.plu plu,  ax.nazwa nazwa_z_kartoteki,  p.nazwa_artykulu nazwa_z_bufora,  "
        "sum(p.ilosc) ilosc_odczytana,  sum(p.do_rozliczenia - "
        "(ax.stan-ax.ilosc_edytowana-ax.zarezerwowano)) braki,  round(sum((p.do_rozliczenia - "
        "(ax.stan-ax.ilosc_edytowana-ax.zarezerwowano))*p.cena_brutto),2) wartosc_brutto from "
        "POZYCJA_DRSPAR p left outer join ARTYKUL ax on p.ID_ARTYKULU = ax.ID_ARTYKULU where "
        "p.id_artykulu > 0 and p.id_drspar in (select A.id_drspar from DRSPAR A where 1 = 1) and "
        "((ax.stan-ax.ilosc_edytowana-ax.zarezerwowano) <  p.do_rozliczenia and "
        "p.do_rozliczenia <> 0) group by ax.nazwa, p.nazwa_artykulu, ax.plu";
    const std::string rap3 =
        "select a.plu plu,  a.nazwa nazwa_z_kartoteki,  p.nazwa_artykulu nazwa_z_bufora,  "
        "p.ilosc ilosc_odczytana,  p.do_rozliczenia  braki,  p.kwota wartosc_brutto,  "
        "p.ID_DRSPAR,  p.ID_POZYCJI,  p.KOD_KRESKOWY from POZYCJA_DRSPAR p left outer join "
        "ARTYKUL a on p.ID_ARTYKULU = a.ID_ARTYKULU where  p.id_drspar = 1 and "
        "p.KOD_KRESKOWY <> ''";
    const std::string rap4Inner =
        "select b.ID_DRSPAR, a.ECR_NAZWA, b.NAZWA_ARTYKULU, sum(b.ILOSC) ILOSC_SPRZED, "
        "round(sum(b.KWOTA)/nullif(sum(abs(b.ILOSC)),0), 2) SREDNIA_CENA_SPRZED, sum(b.KWOTA) "
        "WARTOSC_SPRZED from POZYCJA_DRSPAR b, DRSPAR a where a.ID_DRSPAR = b.ID_DRSPAR and "
        "A.ECR_NAZWA = 'KASA1' and B.ID_ARTYKULU > 0 group by b.ID_DRSPAR, a.ECR_NAZWA, "
        "b.NAZWA_ARTYKULU, sign(b.ILOSC)";
    const std::vector<std::string> statements = {
        "select nazwa from firma where id_firmy=1",
        std::string("select ") + kLabel + " from drspar drs where drs.id_drspar = 1",
        "select count(*) from (" + shortageQuery("1") + " )x",
        shortageQuery("1") + " order by a.nazwa",
        "select count(*) from (" + rap1 + " )x",
        "select sum(wartosc_brutto) from (" + rap1 + " ) x",
        rap1 + " order by ax.nazwa",
        "select count(*) from (" + rap3 + " )x",
        rap3 + " order by p.ID_POZYCJI",
        "select count(*) from (" + rap4Inner + " )x",
        "select sum(WARTOSC_SPRZED) from (" + rap4Inner + " ) x",
        "select bx.ID_DRSPAR, " + std::string(kLabel) +
            " ECR_DATA, bx.NAZWA_ARTYKULU, bx.ILOSC_SPRZED, bx.SREDNIA_CENA_SPRZED, "
            "bx.WARTOSC_SPRZED from DRSPAR drs, (" +
            rap4Inner + ") bx where drs.ID_DRSPAR = bx.ID_DRSPAR order by drs.ID_DRSPAR",
    };
    for (const std::string& sql : statements) {
        EXPECT_NO_THROW(rows(sql)) << sql;
    }
    // Across every read-out: the milk of read-out 1 and the coffee of read-out 3 (short 2 - 100
    // = -98 is no shortage: the coffee is covered).
    EXPECT_EQ(rows("select count(*) from (" + rap1 + " )x"), (Rows{{"2"}}));
    // Bread sold and given back in one read-out makes two rows; the milk read at midnight (all
    // quantities 0) has no average price.
    EXPECT_EQ(rows(rap4Inner + " order by b.ID_DRSPAR, b.NAZWA_ARTYKULU, sign(b.ILOSC)"),
              (Rows{{"1", "KASA1", "CHLEB", "-2.0", "-3.0", "-6.0"},
                    {"1", "KASA1", "CHLEB", "9.0", "3.0", "27.0"},
                    {"1", "KASA1", "KAWA", "1.0", "20.0", "20.0"},
                    {"1", "KASA1", "MLEKO", "17.0", "2.5", "42.5"},
                    {"1", "KASA1", "MLEKO 2%", "6.0", "2.5", "15.0"},
                    {"2", "KASA1", "MLEKO", "0.0", "NULL", "0.0"}}));
}

// The returns to suppliers' statement: the identifier of each kind, services left out, one
// warehouse or the article list's filter, the access condition on the warehouse documents.
TEST_F(SalesBufferSchemaTest, ReturnsToSuppliersStatementRunsThroughTheBridge) {
    const auto statement = [](const std::string& identifier, const std::string& services,
                              const std::string& selection, const std::string& access,
                              const std::string& order) {
        return "select a.nazwa, h.data, h.ilosc, h.cena_netto_r, h.wartosc, j.skrot, "
               "h.nazwa_kontrahenta, h.numer," +
               identifier +
               " from artykul a, historia_zwrotow_dostawcow h, jednostka j where a.id_artykulu = "
               "h.id_artykulu " +
               services + " and   a.id_jednostki = j.id_jednostki and   h.data between 76000 and " +
               "99999" + selection + access + " order by " + order;
    };
    const std::string services = " and a.rodzaj<>'Usługa' ";
    const std::string access =
        " and h.id_dokumentu in (select a.id_dok_magazynowego from dokument_magazynowy a where "
        "a.id_firmy=1)";
    for (const char* identifier :
         {"''", "a.INDEKS_KATALOGOWY", "a.INDEKS_HANDLOWY", "a.KOD_KRESKOWY"}) {
        EXPECT_NO_THROW(rows(statement(identifier, services, " and a.id_magazynu=1", access,
                                       " a.nazwa,a.id_artykulu")))
            << identifier;
    }
    // Every warehouse, the service among the returns of the second.
    EXPECT_EQ(rows(statement("a.INDEKS_KATALOGOWY", "", "", "", " a.nazwa,a.id_artykulu")),
              (Rows{{"Chleb", "76038", "2.0", "2.5", "5.0", "szt", "Hurtownia Alfa",
                     "PZk 1/03/2009", "CH-1"},
                    {"Kawa", "76039", "1.0", "15.0", "15.0", "szt", "Hurtownia Alfa",
                     "PZk 1/03/2009", "KA-3"},
                    {"Transport", "76039", "1.0", "30.0", "30.0", "szt", "Hurtownia Alfa",
                     "PZk 1/03/2009", "TR"}}));
    EXPECT_EQ(rows(statement("a.INDEKS_HANDLOWY", services, " and a.id_magazynu=2", access,
                             " a.nazwa,a.id_artykulu")),
              (Rows{{"Kawa", "76039", "1.0", "15.0", "15.0", "szt", "Hurtownia Alfa",
                     "PZk 1/03/2009", "H-3"}}));
}

// The generator's last step leaves NULL in DOK_KOREKTY on every document that corrects nothing
// and keeps the corrections' 1, so that the list's kind conditions part them.
TEST_F(SalesBufferSchemaTest, CorrectionMarkIsNullOnDocumentsThatCorrectNothing) {
    demo::Run run(*db_, demo::Options{});
    demo::settleTradeDocumentFlags(run);
    EXPECT_EQ(rows("select ID_DOKUMENTU_HANDLOWEGO, DOK_KOREKTY from DOKUMENT_HANDLOWY order by 1"),
              (Rows{{"1", "NULL"}, {"2", "NULL"}, {"3", "1"}, {"4", "NULL"}}));
    const auto list = [](const std::string& condition, const std::string& mode) {
        return "select  case when isnull(k.nazwa_pelna,'')='' then k.nazwa else k.nazwa_pelna "
               "end, a.data_wystawienia, i.WARTOSC_ODNIESIENIA, i.WARTOSC_POTRACENIA, a.numer, "
               "a.typ_dokumentu,  i.ID_FPROM,  f.NAZWA  from INTER_DOKH_FUNDUSZ_RR i INNER JOIN "
               "FUNDUSZ_PROMOCJI_ART_ROLNYCH f ON i.ID_FPROM = f.ID_FPROM,  dokument_handlowy a "
               "INNER JOIN kontrahent k ON a.id_kontrahenta = k.id_kontrahenta  where " +
               condition +
               " and a.dok_handlowy = 1 and i.ID_DOKUMENTU_HANDLOWEGO = "
               "a.ID_DOKUMENTU_HANDLOWEGO " +
               mode;
    };
    const std::string catalogue = " a.id_firmy=1 and a.data_wystawienia between 76000 and 99999";
    const std::string modes =
        " and a.trybrejestracji <> 1 and a.trybrejestracji <> 10 and a.trybrejestracji <> 4 ";
    const std::string order = " order by i.ID_FPROM, a.data_wystawienia";
    EXPECT_EQ(rows(list(catalogue + " and a.dok_korekty is null", modes) + order),
              (Rows{{"Jan Rolnik", "76038", "1000.0", "1.0", "FR 1/03/2009", "z", "1",
                     "Fundusz Promocji Mleka"},
                    {"Anna Sadowniczka", "76039", "500.0", "0.5", "FR 2/03/2009", "z", "1",
                     "Fundusz Promocji Mleka"},
                    {"Anna Sadowniczka", "76039", "300.0", "0.3", "FR 2/03/2009", "z", "2",
                     "Fundusz Promocji Owoców i Warzyw"}}));
    EXPECT_EQ(rows(list(catalogue + " and a.dok_korekty=1", modes) + order),
              (Rows{{"Jan Rolnik", "76040", "-200.0", "-0.2", "FRk 1/03/2009", "kz", "1",
                     "Fundusz Promocji Mleka"}}));
    // The count, and a list's own condition on the registration mode (no mode condition then),
    // ordered by the contractor's name.
    EXPECT_EQ(rows("select count(1)  from INTER_DOKH_FUNDUSZ_RR i INNER JOIN "
                   "FUNDUSZ_PROMOCJI_ART_ROLNYCH f ON i.ID_FPROM = f.ID_FPROM,  dokument_handlowy "
                   "a INNER JOIN kontrahent k ON a.id_kontrahenta = k.id_kontrahenta  where " +
                   catalogue +
                   " and a.dok_handlowy = 1 and i.ID_DOKUMENTU_HANDLOWEGO = "
                   "a.ID_DOKUMENTU_HANDLOWEGO " +
                   modes),
              (Rows{{"4"}}));
    EXPECT_EQ(rows(list("a.TRYBREJESTRACJI = 4", "") + " order by i.ID_FPROM, k.nazwa"),
              (Rows{{"Anna Sadowniczka", "76040", "100.0", "0.1", "FR 3/03/2009", "z", "1",
                     "Fundusz Promocji Mleka"}}));
}

}  // namespace
}  // namespace qv::db
