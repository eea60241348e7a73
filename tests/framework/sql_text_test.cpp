// Alias renames in statement texts and the calling list's condition.

#include <gtest/gtest.h>

#include "framework/sql_text.h"
#include "platform/temba/globals.h"

namespace qv::framework {
namespace {

TEST(RenameAliases, OnlyWhereAnAliasStartsANameAndNeverInsideQuotesOrBrackets) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a.id=1 and b.x=2", "p.id=1 and a.x=2"},            // one pass: "a." never moves twice
        {"a.data.x=1", "p.data.x=1"},                        // "data." ends in "a." but is a name
        {"v.data=2 and xa.k=3", "v.data=2 and xa.k=3"},      // after a letter: not an alias
        {"a.n='a.b' and [a.c]=1", "p.n='a.b' and [a.c]=1"},  // quoted and bracketed text stays
        {"(a.x)", "(p.x)"},
        {"A.x=1", "A.x=1"},  // case counts
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(renameAliases(c.in, {{"a.", "p."}, {"b.", "a."}}), c.out) << c.in;
    }
    EXPECT_EQ(renameAliases("a.kierunek='w' and t.data>a.data", {{"a.", ""}}),
              "kierunek='w' and t.data>data");
}

TEST(CallingListCondition, JoinsThePartsPresentAndLeavesBlanksBlank) {
    struct Case {
        const char* filtr;
        const char* filtrSql;
        const char* order;
        const char* condition;
        const char* sort;
    };
    const Case cases[] = {
        {"ART:NAZWA like 'K%'", "+a.stan>0", "ART:NAZWA", "a.NAZWA like 'K%' and a.stan>0",
         "a.NAZWA"},
        {"", "+a.stan>0", "", "a.stan>0", ""},
        {"ART:ID_MAGAZYNU=1", "+  ", "", "a.ID_MAGAZYNU=1", ""},
        {"  ", "", "  ", "", ""},
        {"", "+", "", "", ""},
    };
    for (const Case& c : cases) {
        const ListCondition l = callingListCondition(c.filtr, c.filtrSql, c.order, "ART:", "a.");
        EXPECT_EQ(l.condition, c.condition) << c.filtr << " | " << c.filtrSql;
        EXPECT_EQ(l.order, c.sort) << c.order;
    }
}

TEST(CallingListCondition, ReadsTheReportParameters) {
    temba::PARAMETRYRPORTUG& p = temba::parametryRaportu();
    const temba::PARAMETRYRPORTUG saved = p;
    p.FILTR = "DOKH:ID_FIRMY=1";
    p.FILTRSQL = "+a.netto>0";
    p.ORDER = "DOKH:DATA_WYSTAWIENIA";
    const ListCondition l = callingListCondition("DOKH:", "a.");
    p = saved;
    EXPECT_EQ(l.condition, "a.ID_FIRMY=1 and a.netto>0");
    EXPECT_EQ(l.order, "a.DATA_WYSTAWIENIA");
}

}  // namespace
}  // namespace qv::framework
