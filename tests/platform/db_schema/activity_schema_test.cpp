// What the user ranking, the staff turnover and the user activity read of the schema: the
// users' activity journal and its view, the order's numeric kind, the employees on documents
// and settlements; and their statements, as the reports send them, run through the bridge over
// a small fixture whose counts and values are worked out by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "tests/support/db_rows.h"

namespace qv::db {
namespace {

using qv::testing::Rows;

// Company 1 with users ADAM and BEATA, company 2 with CEZARY; two employees named Jan Nowak
// (1 and 2). Day numbers: 82243 is 2026-03-01, 82252 … 82255 the 10th to the 13th, 82273 the
// 31st. Warehouse document 10 (a receipt, employee 1) has two positions of article 5 and
// belongs to purchase invoice 30; 11 is an issue of article 6 (employee 2). Order 20 goes to a
// supplier ('D') with two positions of article 5, order 21 comes from a customer ('O').
// Invoice 31 is a sale correction (negative values). Production order 50 makes article 5.
// Settlement 70 (employee 1) counts, 71 is a payment's ('P') and never does.
//
// Journal: every record added by its author in March; document 10 modified by BEATA in March
// and last by ADAM on 2 April (outside March); invoice 31 modified by ADAM, article 5 by BEATA;
// article 5 added at 23:59:59 on 31 March; CEZARY's entry belongs to company 2.
constexpr const char* kFixture = R"sql(
insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, LOGIN, ID_FIRMY) values (1, 'Adam Kowal', 'ADAM', 1),
  (2, 'Beata Nowak', 'BEATA', 1), (3, 'Cezary Lis', 'CEZARY', 2);
insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (1, 1, 'Nowak', 'Jan'),
  (2, 1, 'Nowak', 'Jan'), (3, 2, 'Kowal', 'Ewa');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA) values (5, 1, 'Kawa'), (6, 1, 'Herbata');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (60, 1, 'Hurtownia Alfa');
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA,
  TRYBREJESTRACJI, WARTOSC_NETTO, WARTOSC_BRUTTO, ID_PRACOWNIKA, PRZYCHOD) values
  (10, 1, 1, 'PZ 1', 82252, 0, 100, 123, 1, 1), (11, 1, 1, 'WZ 1', 82253, 0, 200, 246, 2, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO,
  ID_DOK_HANDLOWEGO, ID_ARTYKULU) values (101, 10, 30, 5), (102, 10, 30, 5), (111, 11, 31, 6);
insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_FIRMY, ID_MAGAZYNU, RODZAJ, NUMER, DATA,
  WARTOSC_NETTO, WARTOSC_BRUTTO, ID_PRACOWNIKA) values
  (20, 1, 1, 'D', 'ZD 1', 82254, 10, 12.3, 1), (21, 1, 1, 'O', 'ZO 1', 82254, 20, 24.6, 2);
insert into POZYCJA_ZAMOWIENIA (ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA, ID_ARTYKULU) values
  (201, 20, 5), (202, 20, 5), (211, 21, 6);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, NUMER, TYP_DOKUMENTU,
  RODZAJ_PLAT, TRYBREJESTRACJI, DATA_WYSTAWIENIA, WARTOSC_NETTO, WARTOSC_BRUTTO, ID_PRACOWNIKA)
  values (30, 1, 'FZ 1', 'z', -1, 0, 82252, 100, 123, 1),
         (31, 1, 'FK 1', 's', 1, 0, 82253, -50, -61.5, 2);
insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, NUMER, DATA, KWOTA,
  TRYBREJESTRACJI, ID_PRACOWNIKA) values (40, 1, 'KP 1', 82255, 50, 0, 1);
insert into ZLECENIE_PRODUKCYJNE (ID_ZLECENIA, ID_FIRMY, ID_MAGAZYNU, NUMER) values
  (50, 1, 1, 'ZP 1');
insert into POZYCJE_ZLECENIA (ID_POZYCJI, ID_ZLECENIA, ID_ARTYKULU) values (501, 50, 5);
insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, NUMER,
  DATA_WYSTAWIENIA, RODZAJ, WARTOSC_BRUTTO, ID_PRACOWNIKA) values
  (70, 1, 'h', 30, 'FZ 1', 82252, 'N', 123, 1), (71, 1, 'f', 40, 'KP 1', 82255, 'P', 50, 1);
insert into AKTYWNOSC_UZYTKOWNIKA (ID_AKTYWNOSC, ID_FIRMY, ID_UZYTKOWNIKA, DOKUMENT, OPERACJA,
  ID_ZAPISU, IDENTYFIKATOR_OPISOWY, DATAICZAS) values
  (1, 1, 1, 'Magazynowy', 'dodanie', 10, 'PZ 1', '2026-03-10 08:00:00.000'),
  (2, 1, 2, 'Magazynowy', 'dodanie', 11, 'WZ 1', '2026-03-11 09:00:00.000'),
  (3, 1, 1, 'Zamówienie', 'dodanie', 20, 'ZD 1', '2026-03-12 10:00:00.000'),
  (4, 1, 2, 'Zamówienie', 'dodanie', 21, 'ZO 1', '2026-03-12 11:00:00.000'),
  (5, 1, 1, 'Handlowy', 'dodanie', 30, 'FZ 1', '2026-03-10 08:05:00.000'),
  (6, 1, 2, 'Handlowy', 'dodanie', 31, 'FK 1', '2026-03-11 09:05:00.000'),
  (7, 1, 1, 'Finansowy', 'dodanie', 40, 'KP 1', '2026-03-13 12:00:00.000'),
  (8, 1, 1, 'Rozrachunek', 'dodanie', 30, 'FZ 1', '2026-03-10 08:06:00.000'),
  (9, 1, 1, 'Zlecenie', 'dodanie', 50, 'ZP 1', '2026-03-13 13:00:00.000'),
  (10, 1, 2, 'Kontrahent', 'dodanie', 60, 'Hurtownia Alfa', '2026-03-01 00:00:00.000'),
  (11, 1, 1, 'Artykuł', 'dodanie', 5, 'Kawa', '2026-03-31 23:59:59.000'),
  (12, 1, 2, 'Magazynowy', 'modyfikacja', 10, 'PZ 1', '2026-03-20 10:00:00.000'),
  (13, 1, 1, 'Magazynowy', 'modyfikacja', 10, 'PZ 1', '2026-04-02 10:00:00.000'),
  (14, 1, 1, 'Handlowy', 'modyfikacja', 31, 'FK 1', '2026-03-25 14:00:00.000'),
  (15, 1, 2, 'Artykuł', 'modyfikacja', 5, 'Kawa', '2026-03-31 12:00:00.000'),
  (16, 2, 3, 'Kontrahent', 'dodanie', 60, 'Hurtownia Alfa', '2026-03-15 10:00:00.000');
)sql";

// One kind of the ranking: its word, table and join, value expressions at creation and at the
// last update, direction conditions and article condition (empty: none).
struct RankingKind {
    const char* word;
    const char* table;
    const char* join;
    const char* netCreated;
    const char* netUpdated;
    const char* grossCreated;
    const char* grossUpdated;
    const char* receipts;
    const char* issues;
    const char* article;
};

const std::vector<RankingKind>& rankingKinds() {
    static const std::vector<RankingKind> kinds = {
        {"Magazynowy", "DOKUMENT_MAGAZYNOWY", "v.ID_DOK_MAGAZYNOWEGO = a.id_zapisu",
         "sum(v.WARTOSC_NETTO)", "sum(v.WARTOSC_NETTO)", "sum(v.WARTOSC_BRUTTO)",
         "sum(v.WARTOSC_BRUTTO)", " and v.PRZYCHOD=1 ", " and v.PRZYCHOD=0 ",
         " and a.ID_ZAPISU in (select p.ID_DOK_MAGAZYNOWEGO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
         "where p.ID_ARTYKULU="},
        {"Zamówienie", "ZAMOWIENIE", "v.ID_ZAMOWIENIA = a.id_zapisu", "sum(v.WARTOSC_NETTO)",
         "sum(v.WARTOSC_NETTO)", "sum(v.WARTOSC_BRUTTO)", "sum(v.WARTOSC_BRUTTO)", " and v.TYP=2 ",
         " and v.TYP=1 ",
         " and a.ID_ZAPISU in (select p.ID_ZAMOWIENIA from POZYCJA_ZAMOWIENIA p where "
         "p.ID_ARTYKULU="},
        {"Handlowy", "DOKUMENT_HANDLOWY", "v.ID_DOKUMENTU_HANDLOWEGO = a.id_zapisu",
         "sum(v.WARTOSC_NETTO)", "sum(abs(v.WARTOSC_NETTO))", "sum(v.WARTOSC_BRUTTO)",
         "sum(abs(v.WARTOSC_BRUTTO))", " and v.TYP_DOKUMENTU='z' ", " and v.TYP_DOKUMENTU='s' ",
         " and a.ID_ZAPISU in (select p.ID_DOK_HANDLOWEGO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
         "where p.ID_ARTYKULU="},
        {"Finansowy", "DOKUMENT_FINANSOWY", "v.ID_DOKUMENTU_FINANSOWEGO = a.id_zapisu",
         "sum(v.KWOTA)", "0", "sum(v.KWOTA)", "sum(v.KWOTA)", "", "", ""},
        {"Rozrachunek", "DOKUMENT_HANDLOWY", "v.ID_DOKUMENTU_HANDLOWEGO = a.id_zapisu",
         "sum(abs(v.WARTOSC_NETTO))", "0", "sum(abs(v.WARTOSC_BRUTTO))",
         "sum(abs(v.WARTOSC_BRUTTO))", " and v.WARTOSC_BRUTTO*v.RODZAJ_PLAT>0 ",
         " and v.WARTOSC_BRUTTO*v.RODZAJ_PLAT<0 ", ""},
        {"Zlecenie", "ZLECENIE_PRODUKCYJNE", "v.ID_ZLECENIA = a.id_zapisu", "0", "0", "0", "0", "",
         "",
         " and a.ID_ZAPISU in (select p.ID_ZLECENIA from POZYCJE_ZLECENIA p where p.ID_ARTYKULU="},
        {"Kontrahent", "KONTRAHENT", "v.ID_KONTRAHENTA = a.id_zapisu", "0", "0", "0", "0", "", "",
         ""},
        {"Artykuł", "ARTYKUL", "v.ID_ARTYKULU = a.id_zapisu", "0", "0", "0", "0", "", "",
         " and v.ID_ARTYKULU="},
    };
    return kinds;
}

std::string articleCondition(const char* article, const std::string& id) {
    const std::string text = article;
    if (text.empty() || id.empty()) {
        return "";
    }
    return text + id + (text.find("(select") != std::string::npos ? ")" : "");
}

// The ranking's statement over every kind: by creation or by the last update, for March 2026,
// with a direction letter ("p", "r", other: none) and an article id (empty: none).
std::string rankingStatement(bool lastUpdate, const std::string& direction,
                             const std::string& article) {
    const std::string dates = "and (a.datasys between 82243 and 82273) ";
    std::string blocks;
    for (const RankingKind& k : rankingKinds()) {
        const bool directed = !lastUpdate || std::string(k.word) != "Rozrachunek";
        const std::string dir = !directed          ? ""
                                : direction == "p" ? k.receipts
                                : direction == "r" ? k.issues
                                                   : "";
        std::string block = std::string(
                                "select a.identyfikator as identyfikator,a.DOKUMENT as "
                                "dokument,count(*) as ilosc,") +
                            (lastUpdate ? k.netUpdated : k.netCreated) + " as suma_n," +
                            (lastUpdate ? k.grossUpdated : k.grossCreated) +
                            " as suma_b from AKTYWNOSC_UZYTKOWNIKA_V a, " + k.table +
                            " v where a.ID_FIRMY = 1";
        if (lastUpdate) {
            block += " " + dates + " and " + k.join +
                     " and a.id_aktywnosc in (select top 1 u.id_aktywnosc from "
                     "aktywnosc_uzytkownika_v u where u.OPERACJA='modyfikacja' and u.DOKUMENT='" +
                     k.word + "' and u.id_zapisu=a.id_zapisu  order by u.dataiczas desc)";
        } else {
            block += std::string(" and a.OPERACJA = 'dodanie' and a.DOKUMENT = '") + k.word +
                     "' and " + k.join + " " + dates;
        }
        block += dir + articleCondition(k.article, article) +
                 " group by a.identyfikator,a.dokument,a.OPERACJA";
        blocks += (blocks.empty() ? "" : " union ") + block;
    }
    return " select sel.identyfikator,sel.dokument,sel.ilosc,sel.suma_n,sel.suma_b from ( " +
           blocks + " ) sel  order by sel.identyfikator,sel.dokument";
}

// The staff turnover's statement over its five kinds for March 2026 in warehouse 1, with an
// employee, a direction letter and an article (empty: none); grouped by the employee's id too.
std::string turnoverStatement(const std::string& employee, const std::string& direction,
                              const std::string& article) {
    struct Kind {
        const char* word;
        const char* table;
        const char* conditions;
        const char* dateColumn;
        const char* net;
        const char* gross;
        const char* receipts;
        const char* issues;
        const char* article;
    };
    static const std::vector<Kind> kinds = {
        {"Magazynowy", "DOKUMENT_MAGAZYNOWY", " and v.trybrejestracji<>2 and v.ID_MAGAZYNU=1",
         "DATA", "sum(v.WARTOSC_NETTO)", "sum(v.WARTOSC_BRUTTO)", " and v.PRZYCHOD=1 ",
         " and v.PRZYCHOD=0 ",
         " and v.ID_DOK_MAGAZYNOWEGO in (select p.ID_DOK_MAGAZYNOWEGO from "
         "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_ARTYKULU="},
        {"Zamówienie", "ZAMOWIENIE", " and v.ID_MAGAZYNU=1", "DATA", "sum(v.WARTOSC_NETTO)",
         "sum(v.WARTOSC_BRUTTO)", " and v.TYP=2 ", " and v.TYP=1 ",
         " and v.ID_ZAMOWIENIA in (select p.ID_ZAMOWIENIA from POZYCJA_ZAMOWIENIA p where "
         "p.ID_ARTYKULU="},
        {"Handlowy", "DOKUMENT_HANDLOWY", " and v.TRYBREJESTRACJI<>2", "DATA_WYSTAWIENIA",
         "sum(v.WARTOSC_NETTO)", "sum(v.WARTOSC_BRUTTO)", " and v.TYP_DOKUMENTU='z' ",
         " and v.TYP_DOKUMENTU='s' ",
         " and v.ID_DOKUMENTU_HANDLOWEGO in (select p.ID_DOK_HANDLOWEGO from "
         "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_ARTYKULU="},
        {"Finansowy", "DOKUMENT_FINANSOWY", " and v.trybrejestracji=0", "DATA", "0", "sum(v.KWOTA)",
         "", "", ""},
        {"Rozrachunek", "ROZRACHUNEK_V", " and v.rodzaj<>'P'", "DATA_WYSTAWIENIA", "0",
         "sum(abs(v.WARTOSC_BRUTTO))", " and v.WARTOSC_BRUTTO>0 ", " and v.WARTOSC_BRUTTO<0 ", ""},
    };
    std::string blocks;
    for (const Kind& k : kinds) {
        std::string block =
            std::string("select a.NAZWISKO+' '+a.IMIE_1 as nazwa,'") + k.word +
            "' as dokument,count(*) as ilosc," + k.net + " as suma_n," + k.gross +
            " as suma_b,a.id_pracownika as id_pracownika from pracownik a, " + k.table +
            " v where a.ID_FIRMY = 1" + k.conditions + " and v." + k.dateColumn +
            " between 82243 and 82273 and v.ID_PRACOWNIKA = a.id_pracownika" +
            (employee.empty() ? "" : " and v.id_pracownika=" + employee) +
            (direction == "p"   ? k.receipts
             : direction == "r" ? k.issues
                                : "") +
            articleCondition(k.article, article) + " group by a.nazwisko,a.imie_1,a.id_pracownika";
        blocks += (blocks.empty() ? "" : " union ") + block;
    }
    return " select sel.nazwa,sel.dokument,sel.ilosc,sel.suma_n,sel.suma_b,sel.id_pracownika "
           "from ( " +
           blocks + " ) sel  order by sel.nazwa,sel.id_pracownika,sel.dokument";
}

class ActivitySchemaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = SqliteConnection::open(":memory:");
        applySchema(*db_);
        db_->executeNative(kFixture);
    }

    // Every row of a T-SQL statement through the bridge; amounts as numbers with two places.
    Rows bridged(const std::string& sql) { return qv::testing::allRows(*db_->run(sql)); }

    // The rows with their count and values as one text "count net gross" (two places).
    Rows summed(const std::string& sql) {
        Rows rows = bridged(sql);
        for (auto& row : rows) {
            char values[96];
            std::snprintf(values, sizeof values, "%s %.2f %.2f", row[2].c_str(), std::stod(row[3]),
                          std::stod(row[4]));
            std::vector<std::string> rest(row.begin() + 5, row.end());
            row.resize(2);
            row.push_back(values);
            row.insert(row.end(), rest.begin(), rest.end());
        }
        return rows;
    }

    std::unique_ptr<SqliteConnection> db_;
};

TEST_F(ActivitySchemaTest, JournalViewGivesTheUserAndTheDayOfEachEntry) {
    EXPECT_EQ(
        bridged("select id_aktywnosc, ID_FIRMY, identyfikator, nazwa, DOKUMENT, OPERACJA, "
                "id_zapisu, identyfikator_opisowy, DATAICZAS, datasys from "
                "AKTYWNOSC_UZYTKOWNIKA_V where id_aktywnosc in (10, 11, 16) order by 1"),
        (Rows{{"10", "1", "BEATA", "Beata Nowak", "Kontrahent", "dodanie", "60", "Hurtownia Alfa",
               "2026-03-01 00:00:00.000", std::to_string(demo::dayNumber(2026, 3, 1))},
              {"11", "1", "ADAM", "Adam Kowal", "Artykuł", "dodanie", "5", "Kawa",
               "2026-03-31 23:59:59.000", std::to_string(demo::dayNumber(2026, 3, 31))},
              {"16", "2", "CEZARY", "Cezary Lis", "Kontrahent", "dodanie", "60", "Hurtownia Alfa",
               "2026-03-15 10:00:00.000", std::to_string(demo::dayNumber(2026, 3, 15))}}));
    // The ranking's progress: the distinct users of the company's journal.
    EXPECT_EQ(bridged("select count(*) from (select  distinct id_uzytkownika  from "
                      "aktywnosc_uzytkownika where id_firmy = 1 group by id_uzytkownika) sel"),
              (Rows{{"2"}}));
    // The latest modification of a record is found through the journal's index.
    auto plan = bridged(
        "select u.id_aktywnosc from aktywnosc_uzytkownika_v u where u.OPERACJA='modyfikacja' "
        "and u.DOKUMENT='Magazynowy' and u.id_zapisu=10 order by u.dataiczas desc");
    EXPECT_EQ(plan, (Rows{{"13"}, {"12"}}));
    std::string detail;
    auto explain = db_->runPrepared(
        "explain query plan select ID_AKTYWNOSC from AKTYWNOSC_UZYTKOWNIKA where ID_ZAPISU = 10 "
        "and DOKUMENT = 'Magazynowy' order by DATAICZAS desc",
        {});
    while (explain->next()) {
        detail += explain->text(3) + "\n";
    }
    EXPECT_NE(detail.find("AKTYWNOSC_ZAPIS"), std::string::npos) << detail;
    EXPECT_EQ(detail.find("TEMP B-TREE"), std::string::npos) << detail;
}

TEST_F(ActivitySchemaTest, ActivityListReadsTheCompanysEntriesNewestFirst) {
    const Rows rows = bridged(
        "select A.dokument,A.identyfikator_opisowy,A.operacja,convert(varchar(20),"
        "A.DATAICZAS,120),A.identyfikator,A.nazwa  from aktywnosc_uzytkownika_v A where "
        "A.ID_FIRMY=1 order by A.dataiczas desc");
    ASSERT_EQ(rows.size(), 15U);
    EXPECT_EQ(rows.front(),
              (std::vector<std::string>{"Magazynowy", "PZ 1", "modyfikacja", "2026-04-02 10:00:00",
                                        "ADAM", "Adam Kowal"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Artykuł", "Kawa", "dodanie",
                                                 "2026-03-31 23:59:59", "ADAM", "Adam Kowal"}));
    EXPECT_EQ(rows.back()[3], "2026-03-01 00:00:00");
    EXPECT_EQ(bridged("select count(*) from aktywnosc_uzytkownika_v A where A.ID_FIRMY=1 and "
                      "A.datasys between 82243 and 82273"),
              (Rows{{"14"}}));
}

TEST_F(ActivitySchemaTest, OrderKindIsANumberByTheSameRuleAsItsPositions) {
    db_->executeNative(
        "insert into ZAMOWIENIE (ID_ZAMOWIENIA, RODZAJ) values (22, 'X'); update "
        "POZYCJA_ZAMOWIENIA set TYP = 7");
    EXPECT_EQ(bridged("select ID_ZAMOWIENIA, RODZAJ, TYP from ZAMOWIENIE order by 1"),
              (Rows{{"20", "D", "2"}, {"21", "O", "1"}, {"22", "X", "NULL"}}));
    EXPECT_EQ(bridged("select TYP, RODZAJ_TXT from ZAMOWIENIE_V where ID_ZAMOWIENIA = 21"),
              (Rows{{"1", "od odbiorcy"}}));
    demo::Run run(*db_, demo::Options{});
    demo::settleOrderPositionTypes(run);
    EXPECT_EQ(bridged("select ID_POZYCJI_ZAMOWIENIA, TYP from POZYCJA_ZAMOWIENIA order by 1"),
              (Rows{{"201", "2"}, {"202", "2"}, {"211", "1"}}));
}

TEST_F(ActivitySchemaTest, RankingByCreationCountsEachAuthorsRecords) {
    EXPECT_EQ(summed(rankingStatement(false, "w", "")),
              (Rows{{"ADAM", "Artykuł", "1 0.00 0.00"},
                    {"ADAM", "Finansowy", "1 50.00 50.00"},
                    {"ADAM", "Handlowy", "1 100.00 123.00"},
                    {"ADAM", "Magazynowy", "1 100.00 123.00"},
                    {"ADAM", "Rozrachunek", "1 100.00 123.00"},
                    {"ADAM", "Zamówienie", "1 10.00 12.30"},
                    {"ADAM", "Zlecenie", "1 0.00 0.00"},
                    {"BEATA", "Handlowy", "1 -50.00 -61.50"},
                    {"BEATA", "Kontrahent", "1 0.00 0.00"},
                    {"BEATA", "Magazynowy", "1 200.00 246.00"},
                    {"BEATA", "Zamówienie", "1 20.00 24.60"}}));
    // Receipts of article 5: a record with two positions of it counts once; the direction
    // leaves finance, contractors and production orders alone and takes the purchase
    // invoice's payable out of the settlements; the article leaves finance and contractors.
    EXPECT_EQ(summed(rankingStatement(false, "p", "5")),
              (Rows{{"ADAM", "Artykuł", "1 0.00 0.00"},
                    {"ADAM", "Finansowy", "1 50.00 50.00"},
                    {"ADAM", "Handlowy", "1 100.00 123.00"},
                    {"ADAM", "Magazynowy", "1 100.00 123.00"},
                    {"ADAM", "Zamówienie", "1 10.00 12.30"},
                    {"ADAM", "Zlecenie", "1 0.00 0.00"},
                    {"BEATA", "Kontrahent", "1 0.00 0.00"}}));
}

TEST_F(ActivitySchemaTest, RankingByLastUpdateCreditsOnlyTheLatestModification) {
    // Document 10 was last modified after March: it counts for nobody.
    EXPECT_EQ(summed(rankingStatement(true, "w", "")),
              (Rows{{"ADAM", "Handlowy", "1 50.00 61.50"}, {"BEATA", "Artykuł", "1 0.00 0.00"}}));
    EXPECT_EQ(summed(rankingStatement(true, "r", "5")),
              (Rows{{"BEATA", "Artykuł", "1 0.00 0.00"}}));
}

TEST_F(ActivitySchemaTest, TurnoverKeepsNamesakesApart) {
    EXPECT_EQ(summed(turnoverStatement("", "w", "")),
              (Rows{{"Nowak Jan", "Finansowy", "1 0.00 50.00", "1"},
                    {"Nowak Jan", "Handlowy", "1 100.00 123.00", "1"},
                    {"Nowak Jan", "Magazynowy", "1 100.00 123.00", "1"},
                    {"Nowak Jan", "Rozrachunek", "1 0.00 123.00", "1"},
                    {"Nowak Jan", "Zamówienie", "1 10.00 12.30", "1"},
                    {"Nowak Jan", "Handlowy", "1 -50.00 -61.50", "2"},
                    {"Nowak Jan", "Magazynowy", "1 200.00 246.00", "2"},
                    {"Nowak Jan", "Zamówienie", "1 20.00 24.60", "2"}}));
    EXPECT_EQ(bridged(turnoverStatement("1", "p", "5")).size(), 5U);
    EXPECT_EQ(bridged(turnoverStatement("2", "p", "5")).size(), 0U);
}

}  // namespace
}  // namespace qv::db
