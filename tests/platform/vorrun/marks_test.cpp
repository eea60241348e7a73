// Marks of the logged-in user: set, cleared, inverted, counted, kept and restored.

#include <gtest/gtest.h>

#include "platform/runtime/windows/window.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/marks.h"
#include "tests/platform/vorrun/vorrun_fixture.h"

namespace qv::vorrun {
namespace {

constexpr std::int32_t kContractors = 120;
constexpr std::int32_t kKeptSales = 10120;

// The contractor list's statement: its whole condition and order, key column A.ID_KONTRAHENTA.
const char* const kListSql =
    "select A.ID_KONTRAHENTA, A.NAZWA, A.MIEJSCOWOSC from KONTRAHENT A "
    "where A.DOSTAWCA=1 and A.NAZWA like 'F%' order by A.NAZWA desc";

class Marks : public testing::VorrunTest {
  protected:
    void SetUp() override {
        VorrunTest::SetUp();
        sql("insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA, MIEJSCOWOSC, DOSTAWCA) values "
            "(1,'Firma A','Kraków',1),(2,'Firma B','Warszawa',1),(3,'Firma C','Kraków',0),"
            "(4,'Hurt D','Gdańsk',1),(5,'Firma E','Łódź',1)");
    }

    // The marked ids of a user and usage, in order.
    std::vector<std::string> marked(std::int32_t usage = kContractors, std::int32_t user = kUser) {
        return rows("select ID from ZAZNACZONE where UZYCIE=" + std::to_string(usage) +
                    " and ID_SESJI=" + std::to_string(user) + " order by ID");
    }
};

using Ids = std::vector<std::string>;

TEST_F(Marks, MarkOneUnmarkOneAndCount) {
    ZAZNACZSQL(kContractors, 2);
    ZAZNACZSQL(kContractors, 4);
    ZAZNACZSQL(kContractors, 2);  // marked already: no second row
    ZAZNACZSQL(1, 2);             // another usage
    EXPECT_EQ(marked(), (Ids{"2", "4"}));
    EXPECT_EQ(ILEZAZNACZONYCH(kContractors), 2);
    EXPECT_EQ(ILEZAZNACZONYCH(1), 1);
    ODZNACZSQL(kContractors, 2);
    ODZNACZSQL(kContractors, 3);  // not marked: nothing happens
    EXPECT_EQ(marked(), (Ids{"4"}));
    EXPECT_EQ(FUNCSQL("select dbo.QZ_Func_CzyZaznaczony(120," + std::to_string(kUser) + ",4)"), "1")
        << "the server function sees the mark";
}

TEST_F(Marks, MarksBelongToTheUser) {
    ZAZNACZSQL(kContractors, 1);
    temba::glo().ID_UZYTKOWNIKA = kOtherUser;  // the logged-in user is the data library's global
    ZAZNACZSQL(kContractors, 5);
    EXPECT_EQ(ILEZAZNACZONYCH(kContractors), 1);
    ODZNACZALLSQL(kContractors);
    setContext({kUser, 1});
    EXPECT_EQ(marked(), (Ids{"1"}));
    EXPECT_EQ(marked(kContractors, kOtherUser), Ids{});
}

TEST_F(Marks, MarkAllTakesWhatTheListShows) {
    ZAZNACZSQL(kContractors, 1);
    EXPECT_EQ(ZAZNACZALLSQL(kContractors, kListSql, "A.ID_KONTRAHENTA"), 2)
        << "1 was marked already; 2 and 5 are new; 3 is no supplier, 4 not F...";
    EXPECT_EQ(marked(), (Ids{"1", "2", "5"}));
    EXPECT_EQ(ZAZNACZALLSQL(kContractors, kListSql, "A.ID_KONTRAHENTA"), 0);
    EXPECT_EQ(ILEZAZNACZONYCH(kContractors), 3);
}

TEST_F(Marks, InvertFlipsOnlyTheListsRecords) {
    ZAZNACZSQL(kContractors, 2);
    ZAZNACZSQL(kContractors, 3);  // not in the list: keeps its mark
    EXPECT_EQ(INWERSJASQL(kContractors, kListSql, "A.ID_KONTRAHENTA"), 3);
    EXPECT_EQ(marked(), (Ids{"1", "3", "5"}));
    INWERSJASQL(kContractors, kListSql, "A.ID_KONTRAHENTA");
    EXPECT_EQ(marked(), (Ids{"2", "3"}));
}

TEST_F(Marks, StatementsThatAreNotOnePlainSelect) {
    // A union cannot be cut down to its key: it runs as it is and the key is found by name.
    EXPECT_EQ(ZAZNACZALLSQL(kContractors,
                            "select ID_KONTRAHENTA, NAZWA from KONTRAHENT where ID_KONTRAHENTA=1 "
                            "union select ID_KONTRAHENTA, NAZWA from KONTRAHENT where "
                            "ID_KONTRAHENTA=4",
                            "ID_KONTRAHENTA"),
              2);
    EXPECT_EQ(marked(), (Ids{"1", "4"}));
    // Top with an order keeps both, so the first rows are the ones marked.
    EXPECT_EQ(ZAZNACZALLSQL(kContractors,
                            "select top 2 A.ID_KONTRAHENTA, A.NAZWA from KONTRAHENT A order by "
                            "A.NAZWA desc",
                            "A.ID_KONTRAHENTA"),
              1)
        << "Hurt D (4) is marked already, Firma E (5) is new";
    EXPECT_EQ(marked(), (Ids{"1", "4", "5"}));
    // A failing statement leaves the marks and tells through the error state.
    EXPECT_EQ(ZAZNACZALLSQL(kContractors, "select A.NIEMA from KONTRAHENT A", "A.NIEMA"), -1);
    EXPECT_EQ(ERRORCODE(), kFileSystemError);
    EXPECT_EQ(INWERSJASQL(kContractors, "select NAZWA from KONTRAHENT union select 'x'", "ID"), -1)
        << "no key column";
    EXPECT_EQ(marked(), (Ids{"1", "4", "5"}));
}

TEST_F(Marks, KeyQueryOfAListStatement) {
    struct Case {
        const char* sql;
        const char* key;
        const char* expected;  // empty: not cut down
    };
    const Case cases[] = {
        {kListSql, "A.ID_KONTRAHENTA",
         "select A.ID_KONTRAHENTA as QV_ID from KONTRAHENT A where A.DOSTAWCA=1 and A.NAZWA like "
         "'F%' "},
        {"SELECT DISTINCT a.id, (select max(x) from y where y.a=a.id) as m FROM t a ORDER BY m",
         "a.id", "select distinct a.id as QV_ID FROM t a "},
        {"select top 10 a.id from t a where a.n='order by' order by a.n", "a.id",
         "select top 10 a.id as QV_ID from t a where a.n='order by' order by a.n"},
        {"select a.id from t a union select b.id from u b", "a.id", ""},
        {"select 1", "a.id", ""},
        {"exec procedura 1", "a.id", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyQuery(c.sql, c.key).value_or(""), c.expected) << c.sql;
    }
}

TEST_F(Marks, KeptSetIsCopiedAndRestored) {
    ZAZNACZSQL(kContractors, 1);
    ZAZNACZSQL(kContractors, 2);
    ZAZNACZSQL(kKeptSales, 9);  // an older kept set is replaced
    ZACHOWAJ_TOVARIX_ZAZNACZONE(kContractors, kKeptSales);
    EXPECT_EQ(marked(kKeptSales), (Ids{"1", "2"}));

    // The contractor list opens again and clears the marks; the user marks something else.
    ODZNACZALLSQL(kContractors);
    ZAZNACZSQL(kContractors, 5);
    PRZYWROC_TOVARIX_ZAZNACZONE(kContractors, kKeptSales);
    EXPECT_EQ(marked(), (Ids{"1", "2"}));
    EXPECT_EQ(marked(kKeptSales), (Ids{"1", "2"})) << "the kept set stays";
    ZACHOWAJ_TOVARIX_ZAZNACZONE(kContractors, kContractors);
    EXPECT_EQ(marked(), (Ids{"1", "2"})) << "kept under its own code: nothing lost";
}

TEST_F(Marks, CountShownInTheWindow) {
    win::Window window("Kontrahenci");
    int box =
        window.add(win::Kind::Check, "?IloscZaznaczonych", "Ilość zaznaczonych kontrahentów : 0");
    DISPLAYZAZNACZONE(window, box, 3, "kontrahentów");
    EXPECT_EQ(window.control(box).text, "Ilość zaznaczonych kontrahentów : 3");
    EXPECT_EQ(window.control(box).extra["icon"], "boxon.ico");
    DISPLAYZAZNACZONE(window, box, 0, "kontrahentów");
    EXPECT_EQ(window.control(box).extra["icon"], "boxoff.ico");
}

}  // namespace
}  // namespace qv::vorrun
