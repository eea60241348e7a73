// The launch-context tables: each written form of a place is a key of its own lookup only, and
// the calling list's filter becomes one condition that the embedded database runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/choice/context_tables.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "tests/framework_dispatch/run_fixture.h"

namespace qv::framework {
namespace {

// Pins down two lookups by context name, one giving a menu path and one an object code, and then
// the condition that FILTRBROWSERA builds for a calling list. That function takes only the context
// name as an argument; the filter, the ready condition and the report's key expression reach it
// through the global report records. The fixture's setList therefore has to run before each call
// that expects a condition. Most conditions are compared as text and then run by selected() on the
// few rows that SetUp inserts, so a change in wording and a change in effect both show.
TEST(ContextTables, EachWrittenFormIsAKeyOfItsOwnLookupOnly) {
    struct Case {
        const char* context;
        const char* menuPath;
        std::int32_t objectCode;
    };
    // The cases hold bare pointers into this string, so it has to outlive them. It is the path
    // expected for a name the menu lookup does not know.
    const std::string system(kWywolanieSystemowe);
    // A miss looks different in each lookup: the system text for the path, 0 for the code.
    // QD_Produkcja has a path and code 0, while QD_PRODUKCJA has code 49 and the system text, so
    // merging keys by letter case would break both. A blank name gives an empty path, not the
    // system text.
    const Case cases[] = {
        {"QD_HisMag", system.c_str(), 0},
        {"QD_HistMag", "Raporty/Stany i obroty magazynowe/Historia artykułu", 0},
        {"QD_Produkcja", "Magazyn/Zlecenia produkcyjne", 0},
        {"QD_PRODUKCJA", system.c_str(), 49},
        {"QF_RAPKAS", "Operacje handlowe/Dokumenty finansowe/Raporty kasowe", 0},
        {"QF_RapKas", system.c_str(), 3},
        {"QF_RapKAS", system.c_str(), 0},  // the choice window's spelling is in neither
        {"QF_RAPBANK", "Operacje handlowe/Dokumenty finansowe/Raporty bankowe", 0},
        {"QF_RapBank", system.c_str(), 3},
        {"QF_Sad", system.c_str(), 6},
        {"QD_FV_Z_WNT", system.c_str(), 4},
        {"QD_FVk_Z_WNT", system.c_str(), 4},
        {"QF_PrgLojal", "Kartoteki/Kontrahenci/Program lojalnościowy", 0},
        {"QF_Mob_Trasa", "Kartoteki/Kontrahenci/Trasy", 0},
        {"QF_ZEST_SAD", system.c_str(), 0},
        {"QD_RO", system.c_str(), 0},
        {"QF_Crm", "CrM/Lista zadań", 500},
        {"QD_PZk", "Magazyn/Dokumenty magazynowe/Dokumenty korektprzyjęcia (PZk, ZUk, ...)", 1},
        {"QZ_StanyZamRez", "Raporty/Stany zamówień i rezerwacji", 205},
        // Trailing blanks do not count; anything else does.
        {"QD_FV_S   ", "Operacje handlowe/Dokumenty handlowe/Faktura VAT sprzedaży", 4},
        {" QD_FV_S", system.c_str(), 0},
        {"qd_fv_s", system.c_str(), 0},
        {"", "", 0},
        {"    ", "", 0},
    };
    for (const Case& c : cases) {
        // The quotes make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE(std::string("\"") + c.context + "\"");
        EXPECT_EQ(MIEJSCEWYWOLANIA(c.context), c.menuPath);
        EXPECT_EQ(KodKontekstuRaportu(c.context), c.objectCode);
    }
}

// The filter of the calling list on a small set of records; each condition is run on the
// embedded database in the statement of a report whose key expression is KLUCZ.
class BrowserFilter : public testing::RunTest {
  protected:
    // The base SetUp comes first because the inserts need its database. The documents differ so
    // that each condition picks its own set: 1 and 4 are 'pilne', only 3 belongs to company 2, and
    // only 1 is not above 100.
    void SetUp() override {
        RunTest::SetUp();
        sql("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, WARTOSC_BRUTTO, "
            "UWAGI) values (1, 1, 50, 'pilne'), (2, 1, 150, ''), (3, 2, 300, 'O''Brien'), "
            "(4, 1, 500, 'pilne')");
        sql("insert into ZLECENIE_PRODUKCYJNE (ID_ZLECENIA, STATUS) values (10, 'O'), (11, 'Z'), "
            "(12, 'O')");
        // The values go in by column position: use, session, record id. Session 7 marks orders 11
        // and 12, session 8 marks order 10.
        sql("insert into ZAZNACZONE values (49, 7, 12), (49, 7, 11), (49, 8, 10)");
    }

    // The report's own rows that the condition lets through.
    std::vector<std::string> selected(const std::string& table, const std::string& condition) {
        // The alias d has to match the one in KLUCZ, because the condition names the outer row
        // through it. Sorting by the key lets the expected ids be written as a plain ascending
        // list.
        const std::string key = "d." + std::string(keyColumn_);
        return rows("select " + key + " from " + table + " d where " + condition + " order by " +
                    key);
    }

    // All three values are overwritten at once, so nothing from an earlier case leaks into the
    // next condition.
    void setList(std::string filter, std::string ready, std::string key) {
        temba::parametryRaportu().FILTR = std::move(filter);
        temba::parametryRaportu().FILTRSQL = std::move(ready);
        temba::raport().KLUCZ = std::move(key);
    }

    std::string_view keyColumn_ = "ID_DOKUMENTU_HANDLOWEGO";
};

TEST_F(BrowserFilter, TradeListFilterAndReadyConditionOnTheDatabase) {
    struct Case {
        const char* name;
        const char* filter;
        const char* ready;
        const char* condition;
        std::vector<std::string> ids;
    };
    // In the first case both DOKH: prefixes become "a.", and the ready condition follows after "
    // and " without its "+". Documents 1 and 4 match the list's filter, and the amount above 100
    // leaves 4. With both parts empty, the subselect has no "where" at all.
    const Case cases[] = {
        {"prefix turned into the alias, \"+\" marker dropped",
         "DOKH:ID_FIRMY=1 and DOKH:UWAGI='pilne'",
         "+a.WARTOSC_BRUTTO>100",
         "d.ID_DOKUMENTU_HANDLOWEGO in (select a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY a "
         "where a.ID_FIRMY=1 and a.UWAGI='pilne' and a.WARTOSC_BRUTTO>100)",
         {"4"}},
        {"another first character is part of the condition",
         "",
         "(a.ID_FIRMY=2)",
         "d.ID_DOKUMENTU_HANDLOWEGO in (select a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY a "
         "where (a.ID_FIRMY=2))",
         {"3"}},
        {"a \"+\" later in the text stays",
         "DOKH:ID_FIRMY=1",
         "a.WARTOSC_BRUTTO+0>100",
         "d.ID_DOKUMENTU_HANDLOWEGO in (select a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY a "
         "where a.ID_FIRMY=1 and a.WARTOSC_BRUTTO+0>100)",
         {"2", "4"}},
        {"only the list's filter, an apostrophe in it",
         "DOKH:UWAGI='O''Brien'",
         "",
         "d.ID_DOKUMENTU_HANDLOWEGO in (select a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY a "
         "where a.UWAGI='O''Brien')",
         {"3"}},
        {"only the marker",
         "",
         "+",
         "d.ID_DOKUMENTU_HANDLOWEGO in (select a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY "
         "a)",
         {"1", "2", "3", "4"}},
        {"nothing set: every record of the list",
         "",
         "",
         "d.ID_DOKUMENTU_HANDLOWEGO in (select a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY "
         "a)",
         {"1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setList(c.filter, c.ready, "d.ID_DOKUMENTU_HANDLOWEGO");
        // The trailing blanks are deliberate: the calling list is found without them.
        const std::string condition = FILTRBROWSERA("QD_ZEST_DH  ");
        EXPECT_EQ(condition, c.condition);
        EXPECT_EQ(selected("DOKUMENT_HANDLOWY", condition), c.ids);
    }
}

TEST_F(BrowserFilter, LongConditionsAreNeverCut) {
    // A filter as long as the list's buffer holds, and a ready condition far beyond 999
    // characters, each with the part that matters at its end.
    const std::string tail = " and a.WARTOSC_BRUTTO=300";
    std::string filter = "a.UWAGI is not null";
    // The blanks fill the middle: 19 characters of filter, 956 blanks and 25 of tail make 1000. If
    // the end were cut, the amount test would be lost.
    filter += std::string(1000 - filter.size() - tail.size(), ' ') + tail;
    std::string ready = "+a.ID_DOKUMENTU_HANDLOWEGO in (";
    // 300 ids of four digits, each with a comma, add 1500 characters and match no inserted
    // document. Only the 3 appended after them does, so a cut list would select nothing or fail to
    // parse.
    for (int id = 1000; id < 1300; ++id) {
        ready += std::to_string(id) + ",";
    }
    ready += "3)";
    ASSERT_EQ(filter.size(), 1000u);
    ASSERT_GT(ready.size(), 1000u);
    setList(filter, ready, "d.ID_DOKUMENTU_HANDLOWEGO");
    // Shows that the global buffer kept the whole filter, so a later mismatch comes from building
    // the condition.
    ASSERT_EQ(temba::parametryRaportu().FILTR.str(), filter);
    const std::string condition = FILTRBROWSERA("QD_ZEST_DH");
    EXPECT_NE(condition.find("a.WARTOSC_BRUTTO=300 and a.ID_DOKUMENTU_HANDLOWEGO in (1000,"),
              std::string::npos);
    // The first bracket closes the id list, the second the subselect around it.
    EXPECT_EQ(condition.substr(condition.size() - 4), ",3))");
    EXPECT_EQ(selected("DOKUMENT_HANDLOWY", condition), std::vector<std::string>{"3"});
}

TEST_F(BrowserFilter, ProductionListWithMarksTakesTheMarksConditionOnly) {
    // selected() now has to read the production orders' key. Each test gets a fresh fixture, so
    // the others keep the document key.
    keyColumn_ = "ID_ZLECENIA";
    struct Case {
        const char* name;
        const char* context;
        const char* filter;
        const char* condition;
        std::vector<std::string> ids;
    };
    // The rows prove what was dropped. Order 11 has status 'Z' and still appears in the first
    // case, and order 10 appears in the second although both the status and FILTRSQL would exclude
    // it. Without marks both parts apply: status 'O' gives 10 and 12, and FILTRSQL removes 10.
    const Case cases[] = {
        {"marks: what stands before them and FILTRSQL are dropped",
         "QD_Produkcja",
         "ZLE:STATUS='O' and a.ID_ZLECENIA in (select id from zaznaczone where uzycie=49 and "
         "id_sesji=7)",
         "d.ID_ZLECENIA in (select id from zaznaczone where uzycie=49 and id_sesji=7)",
         {"11", "12"}},
        {"marks found in any case, kept in their own",
         "QD_Produkcja",
         "ZLE:STATUS='Z' AND ID_ZLECENIA IN (SELECT ID FROM ZAZNACZONE WHERE UZYCIE=49 AND "
         "ID_SESJI=8)",
         "d.ID_ZLECENIA IN (SELECT ID FROM ZAZNACZONE WHERE UZYCIE=49 AND ID_SESJI=8)",
         {"10"}},
        {"no marks: the prefix is converted",
         "QD_Produkcja",
         "ZLE:STATUS='O'",
         "d.ID_ZLECENIA in (select a.ID_ZLECENIA from ZLECENIE_PRODUKCYJNE a where "
         "a.STATUS='O' and a.ID_ZLECENIA<>10)",
         {"12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same ready condition goes to each case, so it is the filter alone that decides
        // whether FILTRSQL counts.
        setList(c.filter, "+a.ID_ZLECENIA<>10", "d.ID_ZLECENIA");
        const std::string condition = FILTRBROWSERA(c.context);
        EXPECT_EQ(condition, c.condition);
        EXPECT_EQ(selected("ZLECENIE_PRODUKCYJNE", condition), c.ids);
    }
    // The object-code spelling is not a calling list.
    EXPECT_EQ(FILTRBROWSERA("QD_PRODUKCJA"), "");
}

TEST_F(BrowserFilter, OtherListsAndPlaces) {
    // The alias x belongs to no statement here; these conditions are compared as text only.
    setList("ART:NAZWA like 'A%'", "", "x.ID_ARTYKULU");
    EXPECT_EQ(FILTRBROWSERA("QD_HisMag"),
              "x.ID_ARTYKULU in (select a.ID_ARTYKULU from ARTYKUL a where a.NAZWA like 'A%')");
    EXPECT_EQ(FILTRBROWSERA("QD_HistMag"), "") << "the menu's spelling is not a calling list";
    setList("KORDM:ID_FIRMY=1 and DOKMAG:ID_FIRMY=2", "", "x.ID");
    EXPECT_EQ(FILTRBROWSERA("QD_WZk"),
              "x.ID in (select a.ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY a where "
              "a.ID_FIRMY=1 and DOKMAG:ID_FIRMY=2)")
        << "only the list's own prefix is converted";
    setList("SAD:NUMER='1'", "", "x.ID");
    EXPECT_EQ(FILTRBROWSERA("QF_ZEST_SAD"),
              "x.ID in (select a.ID_SADU from SAD a where a.NUMER='1')");
    // qf_kontrahent fails on letter case alone, since QF_Kontrahent is a list below. QF_Sad has an
    // object code, yet only QF_ZEST_SAD is a list.
    for (const char* notAList : {"QD_FV_S", "qf_kontrahent", "", "QF_Sad"}) {
        EXPECT_EQ(FILTRBROWSERA(notAList), "") << notAList;
    }
    // Each list's statement runs on the database.
    for (const char* list : {"QF_Crm", "QF_Kontrahent", "QD_ZEST_DM", "QD_PZk", "QD_AnalArtykulu",
                             "QZ_ZEST_ZAM", "QF_ZEST_FIN", "QF_ZEST_ROZRACH", "QF_ZEST_SAD"}) {
        // With the key 1 and the condition 1=1 the statement needs no outer table, but the
        // database still has to resolve the list's own table and key column. The result is
        // ignored; an empty condition would leave a bare "where" and fail.
        setList("", "+1=1", "1");
        EXPECT_NO_THROW(rows("select 1 where " + FILTRBROWSERA(list))) << list;
    }
}

}  // namespace
}  // namespace qv::framework
