// The demo's users' activity journal and the employees the user ranking, the staff turnover and
// the activity register find: one addition per record by its author, modifications by other
// users (some after the documents' last day), the last second of a month, the second company's
// own users, two employees of one name, and documents with two positions of one article.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/demo/calendar.h"
#include "tests/platform/db_demo/demo_statements_fixture.h"

namespace qv::db::demo {
namespace {

using ActivityCasesTest = DemoStatementsTest;

// Each kind's records as (company, id, the user it names or 0).
struct KindSource {
    const char* kind;
    const char* records;
};

const KindSource kKinds[] = {
    {"Magazynowy",
     "select ID_FIRMY f, ID_DOK_MAGAZYNOWEGO id, isnull(ID_UZYTKOWNIKA, 0) u from "
     "DOKUMENT_MAGAZYNOWY"},
    {"Zamówienie",
     "select ID_FIRMY f, ID_ZAMOWIENIA id, isnull(ID_UZYTKOWNIKA, 0) u from ZAMOWIENIE"},
    {"Handlowy",
     "select ID_FIRMY f, ID_DOKUMENTU_HANDLOWEGO id, isnull(ID_UZYTKOWNIKA, 0) u from "
     "DOKUMENT_HANDLOWY"},
    {"Finansowy",
     "select ID_FIRMY f, ID_DOKUMENTU_FINANSOWEGO id, isnull(ID_UZYTKOWNIKA, 0) u from "
     "DOKUMENT_FINANSOWY"},
    {"Rozrachunek",
     "select d.ID_FIRMY f, d.ID_DOKUMENTU_HANDLOWEGO id, isnull(d.ID_UZYTKOWNIKA, 0) u from "
     "DOKUMENT_HANDLOWY d where exists (select 1 from ROZRACHUNEK r where r.TYP_DOK = 'h' and "
     "r.ID_DOKUMENTU = d.ID_DOKUMENTU_HANDLOWEGO)"},
    {"Zlecenie", "select ID_FIRMY f, ID_ZLECENIA id, 0 u from ZLECENIE_PRODUKCYJNE"},
    {"Kontrahent", "select ID_FIRMY f, ID_KONTRAHENTA id, 0 u from KONTRAHENT"},
    {"Artykuł", "select ID_FIRMY f, ID_ARTYKULU id, 0 u from ARTYKUL"},
};

TEST_F(ActivityCasesTest, EveryRecordIsAddedOnceByItsAuthor) {
    for (const KindSource& k : kKinds) {
        SCOPED_TRACE(k.kind);
        const std::string additions =
            "(select a.ID_ZAPISU, a.ID_FIRMY, count(*) n, min(a.ID_UZYTKOWNIKA) u from "
            "AKTYWNOSC_UZYTKOWNIKA a where a.OPERACJA = 'dodanie' and a.DOKUMENT = '" +
            std::string(k.kind) + "' group by a.ID_ZAPISU, a.ID_FIRMY)";
        EXPECT_GT(std::stoll(first("select count(*) from (" + std::string(k.records) + ") r")), 0);
        // One addition each, in the record's company.
        EXPECT_EQ(
            first("select count(*) from (" + std::string(k.records) + ") r left join " + additions +
                  " j on j.ID_ZAPISU = r.id and j.ID_FIRMY = r.f where " + "isnull(j.n, 0) <> 1"),
            "0");
        // By the user the record names when that one works for its company.
        EXPECT_EQ(first("select count(*) from (" + std::string(k.records) + ") r join " +
                        additions + " j on j.ID_ZAPISU = r.id join UZYTKOWNIK u on " +
                        "u.ID_UZYTKOWNIKA = r.u and u.ID_FIRMY = r.f where j.u <> r.u"),
                  "0");
    }
    // Every entry is by a user of its own company, and the second company has entries.
    EXPECT_EQ(first("select count(*) from AKTYWNOSC_UZYTKOWNIKA a join UZYTKOWNIK u on "
                    "u.ID_UZYTKOWNIKA = a.ID_UZYTKOWNIKA where u.ID_FIRMY <> a.ID_FIRMY"),
              "0");
    EXPECT_EQ(first("select count(*) from AKTYWNOSC_UZYTKOWNIKA a where not exists (select 1 "
                    "from UZYTKOWNIK u where u.ID_UZYTKOWNIKA = a.ID_UZYTKOWNIKA)"),
              "0");
    EXPECT_GT(std::stoll(first("select count(distinct ID_UZYTKOWNIKA) from "
                               "AKTYWNOSC_UZYTKOWNIKA where ID_FIRMY = 2")),
              1);
}

TEST_F(ActivityCasesTest, ModificationsComeFromOtherUsersSomeAfterTheLastDay) {
    const std::string modifications =
        "AKTYWNOSC_UZYTKOWNIKA m join AKTYWNOSC_UZYTKOWNIKA d on d.OPERACJA = 'dodanie' and "
        "d.DOKUMENT = m.DOKUMENT and d.ID_ZAPISU = m.ID_ZAPISU and d.ID_FIRMY = m.ID_FIRMY "
        "where m.OPERACJA = 'modyfikacja'";
    EXPECT_GT(std::stoll(first("select count(*) from " + modifications)), 100);
    EXPECT_EQ(first("select count(*) from " + modifications +
                    " and (m.ID_UZYTKOWNIKA = d.ID_UZYTKOWNIKA or m.DATAICZAS < d.DATAICZAS)"),
              "0");
    EXPECT_GT(std::stoll(first("select count(*) from AKTYWNOSC_UZYTKOWNIKA_V where OPERACJA = "
                               "'modyfikacja' and datasys > " +
                               std::to_string(dayNumber(2026, 12, 31)))),
              0);
    // Documents modified by two users.
    EXPECT_GT(rows("select DOKUMENT from AKTYWNOSC_UZYTKOWNIKA where OPERACJA = 'modyfikacja' "
                   "and DOKUMENT in ('Magazynowy', 'Handlowy', 'Finansowy') group by DOKUMENT, "
                   "ID_ZAPISU, ID_FIRMY having count(distinct ID_UZYTKOWNIKA) > 1"),
              0);
}

TEST_F(ActivityCasesTest, LastSecondOfAMonthIsOnItsDay) {
    EXPECT_EQ(all("select DOKUMENT, OPERACJA, ID_FIRMY, datasys from AKTYWNOSC_UZYTKOWNIKA_V "
                  "where DATAICZAS = '2026-03-31 23:59:59.000'"),
              (std::vector<std::vector<std::string>>{
                  {"Kontrahent", "dodanie", "1", std::to_string(dayNumber(2026, 3, 31))}}));
}

TEST_F(ActivityCasesTest, EmployeesOfOneNameAndDocumentsWithAnArticleTwice) {
    // Two employees named Anna Nowak, both on settlements of the first company.
    EXPECT_EQ(first("select count(distinct p.ID_PRACOWNIKA) from ROZRACHUNEK_V r join PRACOWNIK "
                    "p on p.ID_PRACOWNIKA = r.ID_PRACOWNIKA where p.ID_FIRMY = 1 and "
                    "p.NAZWISKO = 'Nowak' and p.IMIE_1 = 'Anna' and r.rodzaj <> 'P'"),
              "2");
    EXPECT_EQ(first("select count(*) from ROZRACHUNEK where ID_FIRMY = 1 and ID_PRACOWNIKA is "
                    "null"),
              "0");
    for (const char* sql :
         {"select ID_DOK_MAGAZYNOWEGO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO group by "
          "ID_DOK_MAGAZYNOWEGO, ID_ARTYKULU having count(*) > 1",
          "select ID_DOK_HANDLOWEGO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO > "
          "0 group by ID_DOK_HANDLOWEGO, ID_ARTYKULU having count(*) > 1",
          "select ID_ZAMOWIENIA from POZYCJA_ZAMOWIENIA group by ID_ZAMOWIENIA, ID_ARTYKULU "
          "having count(*) > 1"}) {
        EXPECT_GT(rows(sql), 0) << sql;
    }
    // Employees on documents of every kind the staff turnover counts.
    for (const char* table :
         {"DOKUMENT_MAGAZYNOWY", "ZAMOWIENIE", "DOKUMENT_HANDLOWY", "DOKUMENT_FINANSOWY"}) {
        EXPECT_GT(std::stoll(first(std::string("select count(*) from ") + table +
                                   " v join PRACOWNIK a on a.ID_PRACOWNIKA = v.ID_PRACOWNIKA")),
                  0)
            << table;
    }
}

TEST_F(ActivityCasesTest, OrderPositionsTakeTheirOrdersKind) {
    EXPECT_EQ(first("select count(*) from POZYCJA_ZAMOWIENIA p join ZAMOWIENIE z on "
                    "z.ID_ZAMOWIENIA = p.ID_ZAMOWIENIA where p.TYP is null or p.TYP <> z.TYP"),
              "0");
    EXPECT_EQ(all("select RODZAJ, min(TYP), max(TYP) from ZAMOWIENIE group by RODZAJ order by 1"),
              (std::vector<std::vector<std::string>>{{"D", "2", "2"}, {"O", "1", "1"}}));
}

}  // namespace
}  // namespace qv::db::demo
