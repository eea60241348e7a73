// The registers of warehouse (12) and trade (13) documents on a small company: what tells the
// two apart, the statements of every launch (catalogue or list, the warehouse variant, the
// parts given) with the rows each gives, the rows and totals printed, the right to purchase
// prices, the contractor's name wrapped at 50, the list start refused for another warehouse,
// the working range, the subject, and the mended faults (no statement with a bare " and ",
// "where " or " order by ", a failed statement shown, the access filter applied from a list).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyses/wykaz_dok.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "tests/support/document_register_fixture.h"

namespace qv::analyses {
namespace {

using temba::glo;
using Texts = std::vector<std::string>;

constexpr std::int32_t kOd = qv::testing::kRegisterRangeFrom;
constexpr std::int32_t kDo = qv::testing::kRegisterRangeTo;

// Company 1 "Alfa" with warehouses 1 (MG) and 2 (M2); company 2 "Beta" with warehouse 3.
// Warehouse documents of the range in warehouse 1: a receipt (user 8) with its purchase
// invoice, an issue with its sale invoice whose goods cost 30,00 (a service on it counts 0),
// and a transfer to warehouse 2 without a contractor (12,00); an issue in register mode 1; an
// issue of warehouse 2 (9,00), one of company 2 and one after the range. Trade documents of
// company 1: the purchase (user 8), the sale to the contractor whose full name runs over two
// lines with a line break, an advance invoice (mode 3) whose contractor has no full name, an
// unregistered one (mode 1), one in mode 10, a pro-forma (not a trade document), one after the
// range; and a sale of company 2.
constexpr const char* kFirma = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa'), (2, 'Beta');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA)
values (1, 1, 'MG', 'Magazyn główny'), (2, 1, 'M2', 'Magazyn drugi'), (3, 2, 'B1', 'Magazyn Beta');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA)
values (1, 1, 'Kowalski', 'Przedsiębiorstwo Handlowo-Usługowe "Kowalski i Synowie"' || char(13, 10)
                          || 'Spółka z ograniczoną odpowiedzialnością'),
       (2, 1, 'Nowak', ''),
       (3, 1, 'Zieliński', null);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, TYP_DOKUMENTU, DOK_HANDLOWY,
    NUMER, DATA_WYSTAWIENIA, ID_KONTRAHENTA, WARTOSC_NETTO, WARTOSC_BRUTTO, TRYBREJESTRACJI,
    ID_UZYTKOWNIKA)
values (10, 1, 's', 1, 'FV 1/11', 82505, 1, 50.00, 61.50, 0, 7),
       (11, 1, 'z', 1, 'FZ 1/11', 82501, 2, 100.00, 123.00, 0, 8),
       (12, 1, 's', 1, 'FV 2/11', 82506, 3, 10.00, 12.30, 1, 7),
       (13, 1, 's', 1, 'FV 3/11', 82507, 3, 20.00, 24.60, 3, 7),
       (14, 1, 's', 0, 'PF 1/11', 82508, 2, 30.00, 36.90, 0, 7),
       (15, 2, 's', 1, 'FV 1/B', 82504, 2, 70.00, 86.10, 0, 7),
       (16, 1, 's', 1, 'FV 4/11', 82560, 2, 5.00, 6.15, 0, 7),
       (17, 1, 's', 1, 'FV 5/11', 82509, 2, 8.00, 9.84, 10, 7);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU,
    ID_MAGAZYNU_DOCELOWEGO, NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO,
    TRYBREJESTRACJI, WARTOSC_NETTO, WARTOSC_BRUTTO, PRZYCHOD, ROZCHOD, ID_UZYTKOWNIKA)
values (1, 1, 1, null, 'PZ 1/11', 82501, 2, 11, 0, 100.00, 123.00, 1, 0, 8),
       (2, 1, 1, null, 'WZ 1/11', 82505, 1, 10, 0, 50.00, 61.50, 0, 1, 7),
       (3, 1, 1, 2, 'MW 1/11', 82506, null, null, 0, 20.00, 24.60, 0, 1, 7),
       (4, 1, 1, null, 'WZ 2/11', 82507, 1, null, 1, 40.00, 49.20, 0, 1, 7),
       (5, 1, 2, null, 'WZ 1/M2', 82508, 2, null, 0, 15.00, 18.45, 0, 1, 7),
       (6, 2, 3, null, 'WZ 1/B', 82504, 2, null, 0, 70.00, 86.10, 0, 1, 7),
       (7, 1, 1, null, 'WZ 3/11', 82560, 1, null, 0, 5.00, 6.15, 0, 1, 7);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, RODZAJ_POZYCJI,
    RODZAJ_ARTYKULU)
values (21, 2, 'R', 'T'), (22, 2, 'R', 'U'), (23, 3, 'R', 'T'), (24, 1, 'P', 'T'), (25, 5, 'R', 'T');
insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, CENA_ZAKUPU,
    CENA_ZAKUPU_BRUTTO)
values (1, 21, 24, 3, 10.00, 12.30), (2, 22, 24, 1, 5.00, 6.15), (3, 23, 24, 2, 6.00, 7.38),
       (4, 25, 24, 1, 9.00, 11.07);
)sql";

// The heads of the statements, as the registers send them.
const std::string kCountMag =
    "select count(*) from dokument_magazynowy_v a       LEFT OUTER JOIN dokument_handlowy dh ON "
    "(a.id_dokumentu_handlowego = dh.id_dokumentu_handlowego)      LEFT OUTER JOIN kontrahent k "
    "ON (a.id_kontrahenta = k.id_kontrahenta)      LEFT OUTER JOIN magazyn m ON "
    "(a.id_magazynu_docelowego = m.id_magazynu)      LEFT OUTER JOIN "
    "WARTOSC_ZAKUPU_DOKUMENTU_MAGAZYNOWEGO w ON (a.id_dok_magazynowego = w.id_dok_magazynowego) "
    "where ";
const std::string kSelectMag =
    "select a.numer, a.data, a.wartosc_netto, a.wartosc_brutto, k.nazwa, dh.numer, "
    "dh.data_wystawienia, m.nazwa, w.wartosc_zakupu_netto, w.wartosc_zakupu_brutto, a.PRZYCHOD "
    "from dokument_magazynowy_v a LEFT OUTER JOIN dokument_handlowy dh ON "
    "(a.id_dokumentu_handlowego = dh.id_dokumentu_handlowego) LEFT OUTER JOIN kontrahent k ON "
    "(a.id_kontrahenta = k.id_kontrahenta) LEFT OUTER JOIN magazyn m ON "
    "(a.id_magazynu_docelowego = m.id_magazynu) LEFT OUTER JOIN (select p.ID_DOK_MAGAZYNOWEGO, "
    "sum(case when p.RODZAJ_ARTYKULU = 'U' then 0 else w.WARTOSC_ZAKUPU end) "
    "WARTOSC_ZAKUPU_NETTO, sum(case when p.RODZAJ_ARTYKULU = 'U' then 0 else "
    "w.WARTOSC_ZAKUPU_BRUTTO end) WARTOSC_ZAKUPU_BRUTTO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
    "LEFT OUTER JOIN HIST_MAG_POM w ON (p.ID_POZ_DOK_MAG = w.ID_POZ) where p.RODZAJ_POZYCJI = "
    "'R' group by p.ID_DOK_MAGAZYNOWEGO) w ON (a.id_dok_magazynowego = w.id_dok_magazynowego) "
    "where ";
const std::string kCountHandl =
    "select count(1)  from dokument_handlowy a INNER JOIN       kontrahent k ON a.id_kontrahenta "
    "= k.id_kontrahenta  where ";
const std::string kSelectHandl =
    "select  case when isnull(k.nazwa_pelna,'')='' then k.nazwa else k.nazwa_pelna end, "
    "a.data_wystawienia, a.wartosc_netto, a.wartosc_brutto, a.numer, a.typ_dokumentu  from "
    "dokument_handlowy a INNER JOIN       kontrahent k ON a.id_kontrahenta = k.id_kontrahenta  "
    "where ";
const std::string kTryb =
    " and a.trybrejestracji <> 1 and a.trybrejestracji <> 10 and a.trybrejestracji <> 4 ";

class WykazDokTest : public qv::testing::DocumentRegisterFixture {
  protected:
    void SetUp() override { openRegisterCompany("qv_wykaz_dok", kFirma); }

    // Runs a register as a preview with the user's script; the response.
    int run(void (*procedure)(std::uint8_t), const std::string& script = {}) {
        return runPreview([procedure] { procedure(1); }, script);
    }
    // Report 12 with its variant's two keys.
    int run12(int magazyny, double idMagazynu, const std::string& script = {}) {
        vorrun::INICJUJWARIANT(12, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("Magazyny", static_cast<double>(magazyny));
        vorrun::ZAPISZWARTOSCPARAMETRU("IdMagazynu", idMagazynu);
        return run(WykazDokMag_Rap, script);
    }
    static void fromList(const std::string& filtr, const std::string& filtrSql,
                         const std::string& order) {
        DocumentRegisterFixture::fromList("QD_ZEST_DM", filtr, filtrSql, order);
    }

    std::string first(std::string_view control) const {
        const Texts all = texts(control);
        return all.empty() ? std::string("<none>") : all.front();
    }
    // The first column of every row of a statement; "<failed>" when it fails.
    static Texts column(const std::string& sql) {
        Texts out;
        vorrun::CloseSqlAtEnd close;
        if (!vorrun::ESQL(sql)) {
            return {"<failed: " + vorrun::FILEERRORMSG() + ">"};
        }
        while (vorrun::nextRow(db::VAX())) {
            out.push_back(db::VAX().value(0));
        }
        return out;
    }
};

// The difference table, row by row, on the same company: each register's list prefix, its
// catalogue condition and order, its own condition, what the missing right zeroes, its rows
// and its subject.
TEST_F(WykazDokTest, TheTwoRegistersDifferOnlyAsTheirTableSays) {
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, DOZWOLONE) values "
        "('ArtykCenOZ', 7, 0, 0)");
    const struct {
        const RegisterKind* kind;
        void (*procedure)(std::uint8_t);
        const char* listFilter;     // the same filter in the register's dictionary names
        const char* listCondition;  // as the statement takes it
        std::string catalogue;      // the catalogue's condition and order
        const char* own;            // the register's own conditions
        Texts numbers;              // the catalogue's documents
        Texts netto;                // without the right to purchase prices
        const char* subject;
    } cases[] = {
        {&kWykazDokMag,
         WykazDokMag_Rap,
         "DOKMAG:NUMER like 'W%'",
         " a.NUMER like 'W%'",
         " a.id_magazynu=1 and  a.data between 82500 and 82530 and a.trybrejestracji=0  order "
         "by a.data",
         " and a.trybrejestracji=0 ",
         {"PZ 1/11", "WZ 1/11", "MW 1/11"},
         {"0,00", "50,00", "20,00"},
         "Wykaz dokumentów magazynowych"},
        {&kWykazDokHandl,
         WykazDokHandl_Rap,
         "DOKH:NUMER like 'W%'",
         "a.NUMER like 'W%'",
         (" a.id_firmy=1 and a.data_wystawienia between 82500 and 82530 and a.dok_handlowy = 1 " +
          kTryb + " order by a.data_wystawienia"),
         " and a.dok_handlowy = 1 ",
         {"FZ 1/11", "FV 1/11", "FV 3/11"},
         {"0,00", "50,00", "20,00"},
         "Wykaz dokumentów handlowych"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind->procedure);
        RegisterLaunch launch;
        launch.catalogue = true;
        launch.warehouseCondition = c.kind->warehouseVariant ? warehouseCondition({}, 1, 1) : "";
        launch.dataOd = kOd;
        launch.dataDo = kDo;
        launch.idFirmy = 1;
        const RegisterStatements catalogue = registerStatements(*c.kind, launch);
        const std::string tail(c.catalogue);
        ASSERT_GE(catalogue.main.size(), tail.size());
        EXPECT_EQ(catalogue.main.substr(catalogue.main.size() - tail.size()), tail);
        launch.catalogue = false;
        launch.filtr = c.listFilter;
        const RegisterStatements list = registerStatements(*c.kind, launch);
        EXPECT_NE(list.condition.find(c.listCondition), std::string::npos) << list.condition;
        EXPECT_NE(list.main.find(c.own), std::string::npos);

        glo().SUBJECT = "";
        temba::parametryRaportu().clear();
        temba::parametryRaportu().KONTEKST = "REJ_DOK";
        vorrun::INICJUJWARIANT(c.kind == &kWykazDokMag ? 12 : 13, 0);
        run(c.procedure);
        EXPECT_EQ(texts("NUMER"), c.numbers);
        EXPECT_EQ(texts("NETTO"), c.netto);
        EXPECT_EQ(glo().SUBJECT, c.subject);
        EXPECT_EQ(glo().EMAILADRESS, "") << "a message from the register has no recipient";
        // 12 hides its purchase values without the right; 13 has no such column.
        EXPECT_TRUE(texts("ZAKUP").empty());
        EXPECT_EQ(first("STRING_TYTUL"), c.kind->title);
    }
}

TEST(WykazDokSql, TheWarehouseConditionFollowsTheVariant) {
    const struct {
        std::uint8_t magazyny;
        double id;
        const char* condition;
    } cases[] = {
        {0, 0, " a.id_magazynu=4 and "},
        {1, 0, " a.id_magazynu in (select f.id_magazynu from magazyn f where f.id_firmy=9) and "},
        {2, 7, " a.id_magazynu=7 and "},
        // Combinations the option window never saves: no warehouse condition.
        {2, 0, ""},
        {0, 7, ""},
        {1, 7, ""},
        {3, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(warehouseCondition({c.magazyny, c.id}, 4, 9), c.condition)
            << int(c.magazyny) << " " << c.id;
    }
}

// Every launch of 12: context × "Magazyny" × "IdMagazynu" × the parts the list gives, the exact
// statements, and the documents each statement gives on the company.
TEST_F(WykazDokTest, EveryLaunchOfTheWarehouseRegisterHasItsExactStatement) {
    const struct {
        bool catalogue;
        std::uint8_t magazyny;
        double id;
        const char* filtr;
        const char* filtrSql;
        const char* order;
        const char* access;
        std::int32_t dataDo;
        const char* condition;
        const char* sorted;
        Texts numbers;
    } cases[] = {
        {true,
         0,
         0,
         "",
         "",
         "",
         "",
         kDo,
         " a.id_magazynu=1 and  a.data between 82500 and 82530",
         " order by a.data",
         {"PZ 1/11", "WZ 1/11", "MW 1/11"}},
        {true,
         1,
         0,
         "",
         "",
         "",
         "",
         kDo,
         " a.id_magazynu in (select f.id_magazynu from magazyn f where f.id_firmy=1) and  a.data "
         "between 82500 and 82530",
         " order by a.data",
         {"PZ 1/11", "WZ 1/11", "MW 1/11", "WZ 1/M2"}},
        {true,
         2,
         2,
         "",
         "",
         "",
         "",
         kDo,
         " a.id_magazynu=2 and  a.data between 82500 and 82530",
         " order by a.data",
         {"WZ 1/M2"}},
        // Not saved by the option window: every warehouse, of every company.
        {true,
         2,
         0,
         "",
         "",
         "",
         "",
         kDo,
         " a.data between 82500 and 82530",
         " order by a.data",
         {"PZ 1/11", "WZ 1/B", "WZ 1/11", "MW 1/11", "WZ 1/M2"}},
        {true,
         0,
         0,
         "",
         "",
         "",
         "a.ID_UZYTKOWNIKA=7",
         0,
         " a.id_magazynu=1 and  a.data between 82500 and 99999 and a.ID_UZYTKOWNIKA=7",
         " order by a.data",
         {"WZ 1/11", "MW 1/11", "WZ 3/11"}},
        // From the list: its filter, its ready condition, its order.
        {false,
         0,
         0,
         "DOKMAG:NUMER like 'WZ%'",
         "+a.ID_KONTRAHENTA=1",
         "DOKMAG:KONTRAHENT, DOKMAG:NUMER desc",
         "",
         kDo,
         " a.id_magazynu=1 and a.NUMER like 'WZ%' and a.ID_KONTRAHENTA=1",
         " order by k.nazwa, a.NUMER desc",
         {"WZ 3/11", "WZ 1/11"}},
        {false,
         0,
         0,
         "",
         "+a.DATA>82505",
         "DOKMAG:NUMER",
         "",
         kDo,
         " a.id_magazynu=1 and a.DATA>82505",
         " order by a.NUMER",
         {"MW 1/11", "WZ 3/11"}},
        {false,
         0,
         0,
         "DOKMAG:DATA>82505",
         "+ ",
         "",
         "",
         kDo,
         " a.id_magazynu=1 and a.DATA>82505",
         " order by a.data",
         {"MW 1/11", "WZ 3/11"}},
        // Nothing given: the warehouse's documents of every day in the natural order.
        {false,
         0,
         0,
         "",
         "",
         "",
         "",
         kDo,
         " a.id_magazynu=1",
         " order by a.data",
         {"PZ 1/11", "WZ 1/11", "MW 1/11", "WZ 3/11"}},
        // The access filter applies from a list too.
        {false,
         0,
         0,
         "",
         "",
         "",
         "a.ID_UZYTKOWNIKA=8",
         kDo,
         " a.id_magazynu=1 and a.ID_UZYTKOWNIKA=8",
         " order by a.data",
         {"PZ 1/11"}},
        // No warehouse condition and nothing given: every document in register mode 0.
        {false,
         0,
         5,
         "",
         "",
         "",
         "",
         kDo,
         "",
         " order by a.data",
         {"PZ 1/11", "WZ 1/B", "WZ 1/11", "MW 1/11", "WZ 1/M2", "WZ 3/11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.catalogue ? "REJ_DOK " : "list ") + std::to_string(c.magazyny) +
                     " " + c.filtr + " " + c.filtrSql + " " + c.order + " " + c.access);
        RegisterLaunch launch{c.catalogue, warehouseCondition({c.magazyny, c.id}, 1, 1),
                              c.filtr,     c.filtrSql,
                              c.order,     kOd,
                              c.dataDo,    1,
                              c.access};
        const RegisterStatements s = registerStatements(kWykazDokMag, launch);
        EXPECT_EQ(s.condition, c.condition);
        EXPECT_EQ(s.order, c.sorted);
        const std::string rest = std::string(c.condition).empty()
                                     ? std::string("a.trybrejestracji=0 ")
                                     : c.condition + std::string(" and a.trybrejestracji=0 ");
        EXPECT_EQ(s.count, kCountMag + rest);
        EXPECT_EQ(s.main, kSelectMag + rest + c.sorted);
        EXPECT_EQ(column(s.main), c.numbers);
        EXPECT_EQ(vorrun::FUNCSQL(s.count), std::to_string(c.numbers.size()));
    }
}

// Every launch of 13: the company and range or the list's parts, the access filter, and the
// register-mode condition unless the condition names the mode itself.
TEST_F(WykazDokTest, EveryLaunchOfTheTradeRegisterHasItsExactStatement) {
    const struct {
        bool catalogue;
        const char* filtr;
        const char* filtrSql;
        const char* order;
        const char* access;
        const char* condition;
        bool tryb;
        const char* sorted;
        Texts numbers;
    } cases[] = {
        {true,
         "",
         "",
         "",
         "",
         " a.id_firmy=1 and a.data_wystawienia between 82500 and 82530",
         true,
         " order by a.data_wystawienia",
         {"FZ 1/11", "FV 1/11", "FV 3/11"}},
        {true,
         "",
         "",
         "",
         "a.ID_UZYTKOWNIKA=7",
         " a.id_firmy=1 and a.data_wystawienia between 82500 and 82530 and a.ID_UZYTKOWNIKA=7",
         true,
         " order by a.data_wystawienia",
         {"FV 1/11", "FV 3/11"}},
        // An access filter naming the register mode switches the built-in condition off.
        {true,
         "",
         "",
         "",
         "a.TrybRejestracji in (0, 1)",
         " a.id_firmy=1 and a.data_wystawienia between 82500 and 82530 and a.TrybRejestracji in "
         "(0, 1)",
         false,
         " order by a.data_wystawienia",
         {"FZ 1/11", "FV 1/11", "FV 2/11"}},
        // From a list: no company limit of its own.
        {false,
         "DOKH:ID_KONTRAHENTA=2",
         "",
         "DOKH:KONTRAHENT, DOKH:NUMER",
         "",
         "a.ID_KONTRAHENTA=2",
         true,
         " order by k.nazwa, a.NUMER",
         {"FV 1/B", "FV 4/11", "FZ 1/11"}},
        // Even inside another word, in any letter case.
        {false,
         "",
         "+a.XTRYBREJESTRACJIX=0 or 1=1",
         "",
         "",
         "a.XTRYBREJESTRACJIX=0 or 1=1",
         false,
         " order by a.data_wystawienia",
         {"<failed>"}},
        {false,
         "DOKH:DATA_WYSTAWIENIA<82506",
         "",
         "",
         "a.ID_UZYTKOWNIKA=8",
         "a.DATA_WYSTAWIENIA<82506 and a.ID_UZYTKOWNIKA=8",
         true,
         " order by a.data_wystawienia",
         {"FZ 1/11"}},
        // Nothing given: every trade document the register mode lets through.
        {false,
         "",
         "",
         "",
         "",
         "",
         true,
         " order by a.data_wystawienia",
         {"FZ 1/11", "FV 1/B", "FV 1/11", "FV 3/11", "FV 4/11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.catalogue ? "REJ_DOK " : "list ") + c.filtr + " " + c.filtrSql +
                     " " + c.order + " " + c.access);
        RegisterLaunch launch;
        launch.catalogue = c.catalogue;
        launch.filtr = c.filtr;
        launch.filtrSql = c.filtrSql;
        launch.order = c.order;
        launch.dataOd = kOd;
        launch.dataDo = kDo;
        launch.idFirmy = 1;
        launch.accessFilter = c.access;
        const RegisterStatements s = registerStatements(kWykazDokHandl, launch);
        EXPECT_EQ(s.condition, c.condition);
        EXPECT_EQ(s.order, c.sorted);
        const std::string own =
            std::string(" and a.dok_handlowy = 1 ") + (c.tryb ? kTryb : std::string());
        const std::string rest =
            std::string(c.condition).empty() ? own.substr(5) : c.condition + own;
        EXPECT_EQ(s.count, kCountHandl + rest);
        EXPECT_EQ(s.main, kSelectHandl + rest + c.sorted);
        const Texts numbers = column(s.main);
        if (c.numbers == Texts{"<failed>"}) {
            ASSERT_EQ(numbers.size(), 1u);
            EXPECT_EQ(numbers[0].rfind("<failed", 0), 0u);
        } else {
            std::vector<std::string> got;
            vorrun::CloseSqlAtEnd close;
            ASSERT_TRUE(vorrun::ESQL(s.main)) << vorrun::FILEERRORMSG();
            while (vorrun::nextRow(db::VAX())) {
                got.push_back(db::VAX().value(4));
            }
            EXPECT_EQ(got, c.numbers);
            EXPECT_EQ(vorrun::FUNCSQL(s.count), std::to_string(c.numbers.size()));
        }
    }
}

TEST_F(WykazDokTest, TheWarehouseRegisterPrintsItsRowsAndTotals) {
    EXPECT_EQ(run12(0, 0), temba::RequestCancelled);  // the preview closed without printing
    // The bands in print order (one entry for the rows in a row).
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKRAPORTUP", "INFORMACJANAGLOWKOWA", "NAGLOWEK", "POZYCJA",
                              "PODSUMOWANIE"}));
    EXPECT_EQ(first("MAGAZYN"), "MG  (Magazyn główny)");
    EXPECT_EQ(first("NFIRMY"), "Alfa");
    EXPECT_EQ(first("GLO:ZAKRESOPIS"), "od 12.11.2026 do 12.12.2026");
    EXPECT_TRUE(texts("STRING_FILTRY").empty()) << "no list filter";
    EXPECT_TRUE(texts("UWAGI").empty() || texts("UWAGI") == Texts{""}) << "no access note";
    EXPECT_EQ(texts("LP"), (Texts{"1", "2", "3"}));
    // The transfer has no contractor: its target warehouse stands in the column.
    EXPECT_EQ(texts("KONTRAHENT"), (Texts{"Nowak", "Kowalski", "Magazyn drugi"}));
    EXPECT_EQ(texts("NUMER_HANDLOWEGO"), (Texts{"FZ 1/11", "FV 1/11", ""}));
    EXPECT_EQ(texts("BRUTTO"), (Texts{"123,00", "61,50", "24,60"}));
    // A receipt's purchase value is its net value; an issue's the cost of its goods (the
    // service counts 0).
    EXPECT_EQ(texts("ZAKUP"), (Texts{"100,00", "30,00", "12,00"}));
    EXPECT_EQ(first("SUMA_NETTO"), "170,00");
    EXPECT_EQ(first("SUMA_BRUTTO"), "209,10");
    EXPECT_EQ(first("SUMA_ZAKUP"), "142,00");
    EXPECT_EQ(first("STOPKA").rfind("Wydrukowano z programu Tovarix dla Windows (wersja 8.61.0) "
                                    "dnia ",
                                    0),
              0u);
    // Every warehouse of the company, and the chosen one.
    run12(1, 0);
    EXPECT_EQ(first("MAGAZYN"), "Wszystkie magazyny");
    EXPECT_EQ(first("SUMA_ZAKUP"), "151,00");
    run12(2, 2);
    EXPECT_EQ(first("MAGAZYN"), "M2  (Magazyn drugi)");
    EXPECT_EQ(texts("NUMER"), (Texts{"WZ 1/M2"}));
    // Not saved by the option window: the current warehouse's name over every warehouse.
    run12(2, 0);
    EXPECT_EQ(first("MAGAZYN"), "MG  (Magazyn główny)");
    EXPECT_EQ(texts("NUMER").size(), 5u);
}

// Without the right to purchase prices a receipt shows 0 and adds 0, the purchase column is
// hidden; a purchase document of the trade register shows 0 net, VAT and gross.
TEST_F(WykazDokTest, WithoutTheRightReceiptsAndPurchasesAreZero) {
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, DOZWOLONE) values "
        "('ArtykCenOZ', 7, 0, 0)");
    run12(0, 0);
    EXPECT_EQ(texts("NETTO"), (Texts{"0,00", "50,00", "20,00"}));
    EXPECT_EQ(texts("BRUTTO"), (Texts{"0,00", "61,50", "24,60"}));
    EXPECT_EQ(first("SUMA_NETTO"), "70,00");
    EXPECT_EQ(first("SUMA_BRUTTO"), "86,10");
    EXPECT_TRUE(texts("ZAKUP").empty());
    EXPECT_TRUE(texts("SUMA_ZAKUP").empty());
    EXPECT_TRUE(texts("STRING_ZAKUP_NETTO").empty());

    run(WykazDokHandl_Rap);
    EXPECT_EQ(texts("NUMER"), (Texts{"FZ 1/11", "FV 1/11", "FV 3/11"}));
    EXPECT_EQ(texts("NETTO"), (Texts{"0,00", "50,00", "20,00"}));
    EXPECT_EQ(texts("VAT"), (Texts{"0,00", "11,50", "4,60"}));
    EXPECT_EQ(texts("BRUTTO"), (Texts{"0,00", "61,50", "24,60"}));
    EXPECT_EQ(first("SUMA_NETTO"), "70,00");
    EXPECT_EQ(first("SUMA_VAT"), "16,10");
    EXPECT_EQ(first("SUMA_BRUTTO"), "86,10");
}

// The contractor's full name (its line break a blank) over lines of at most 50; a short name,
// or the short name standing in for a missing full one, prints no further line.
TEST_F(WykazDokTest, TheTradeRegisterWrapsTheContractorAtFifty) {
    run(WykazDokHandl_Rap);
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKRAPORTUP", "INFORMACJANAGLOWKOWA", "NAGLOWEK", "POZYCJA",
                              "POZYCJA1", "POZYCJA", "PODSUMOWANIE"}));
    EXPECT_EQ(texts("KONTRAHENT"),
              (Texts{"Nowak", "Przedsiębiorstwo Handlowo-Usługowe \"Kowalski i", "Zieliński"}));
    EXPECT_EQ(texts("KONTRAHENT1"), (Texts{"Synowie\" Spółka z ograniczoną odpowiedzialnością"}));
    EXPECT_EQ(texts("VAT"), (Texts{"23,00", "11,50", "4,60"}));
    EXPECT_EQ(first("SUMA_NETTO"), "170,00");
    EXPECT_EQ(first("SUMA_VAT"), "39,10");
    EXPECT_EQ(first("SUMA_BRUTTO"), "209,10");
    EXPECT_TRUE(texts("MAGAZYN").empty()) << "no warehouse line";

    // Three lines, each of at most 50 characters.
    sql("update KONTRAHENT set NAZWA_PELNA = 'Spółdzielnia Mieszkaniowa' || char(13, 10) || "
        "'\"Przyszłość\" w Warszawie, Oddział Terenowy nr 12 przy ulicy Marszałkowskiej "
        "w dzielnicy Śródmieście' where ID_KONTRAHENTA = 1");
    run(WykazDokHandl_Rap);
    const Texts further = texts("KONTRAHENT1");
    ASSERT_EQ(further.size(), 2u);
    EXPECT_EQ(texts("KONTRAHENT")[1], "Spółdzielnia Mieszkaniowa \"Przyszłość\" w");
    EXPECT_EQ(further[0], "Warszawie, Oddział Terenowy nr 12 przy ulicy");
    EXPECT_EQ(further[1], "Marszałkowskiej w dzielnicy Śródmieście");
}

// From a list: its filter and the user's access filter limit the documents, the note and the
// filter notice print, the working range stays as the run found it.
TEST_F(WykazDokTest, FromAListTheListAndTheAccessFilterApply) {
    auto& g = glo();
    g.DATA_OD_LOC = 11;
    g.DATA_DO_LOC = 12;
    g.ZAKRESOPIS_LOC = "poprzedni";
    temba::filtryDostepu().HANDLOWE = "a.ID_UZYTKOWNIKA=7";
    fromList("DOKH:ID_KONTRAHENTA in (1, 2)", "", "DOKH:NUMER");
    temba::parametryRaportu().KONTEKST = "QD_ZEST_DH";
    run(WykazDokHandl_Rap);
    EXPECT_EQ(texts("NUMER"), (Texts{"FV 1/11", "FV 1/B", "FV 4/11"}));
    EXPECT_EQ(first("UWAGI"),
              "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego "
              "użytkownika.");
    EXPECT_EQ(first("STRING_FILTRY"), "Uwaga! Ustawiono filtry danych w programie.");
    EXPECT_EQ(g.DATA_OD_LOC, 11);
    EXPECT_EQ(g.DATA_DO_LOC, 12);
    EXPECT_EQ(g.ZAKRESOPIS_LOC, "poprzedni");

    // The catalogue works on the host's range.
    temba::parametryRaportu().clear();
    temba::parametryRaportu().KONTEKST = "REJ_DOK";
    run(WykazDokHandl_Rap);
    EXPECT_EQ(g.DATA_OD_LOC, kOd);
    EXPECT_EQ(g.DATA_DO_LOC, kDo);
    EXPECT_EQ(g.ZAKRESOPIS_LOC, "od 12.11.2026 do 12.12.2026");
    EXPECT_EQ(texts("NUMER"), (Texts{"FV 1/11", "FV 3/11"}));
}

// A list start asks for the current warehouse: another choice is refused before anything opens.
TEST_F(WykazDokTest, AListStartWithAnotherWarehouseIsRefused) {
    fromList("", "", "");
    EXPECT_EQ(run12(1, 0, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(
        told("Przy włączonym wariancie magazynu \"Wszystkie\" nie można z tego miejsca "
             "wydrukować raportu."));
    EXPECT_TRUE(told("Proszę wejść w menu Raporty->Zestawienia->Rejestry dokumentów"));
    EXPECT_TRUE(pages_.pages.empty());
    EXPECT_EQ(run12(2, 2, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(told("\"Wybrany\""));
    // The current warehouse: its documents of every day.
    run12(0, 0);
    EXPECT_EQ(texts("NUMER"), (Texts{"PZ 1/11", "WZ 1/11", "MW 1/11", "WZ 3/11"}));
}

// A statement the database refuses is shown with the driver's text; going on prints the
// headings and zero totals, stopping prints nothing.
TEST_F(WykazDokTest, AFailedStatementIsShownAndTheUserChooses) {
    fromList("", "+a.NIE_MA_TAKIEJ=1", "");
    run12(0, 0, "answer No\n");
    EXPECT_TRUE(told("NIE_MA_TAKIEJ")) << "the driver's text names the column";
    EXPECT_EQ(bands(),
              (Texts{"NAGLOWEKRAPORTUP", "INFORMACJANAGLOWKOWA", "NAGLOWEK", "PODSUMOWANIE"}));
    EXPECT_EQ(first("SUMA_NETTO"), "0,00");
    EXPECT_EQ(run12(0, 0, "answer Yes\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
}

}  // namespace
}  // namespace qv::analyses
