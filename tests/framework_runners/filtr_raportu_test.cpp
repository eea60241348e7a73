// FILTRRAPORTU: the saved filter and the report's condition merged into statements of every
// shape, each result run on the embedded database.

#include "framework/runners/runners.h"
#include "platform/runtime/files/ini_file.h"
#include "tests/framework_runners/runner_fixture.h"

namespace qv::framework {
namespace {

using testing::RunnerTest;

// Checks how FILTRRAPORTU extends a statement: its own condition stays first, then come the filter
// saved in the product INI file and the report's WARUNEK, joined with "and". SetUp writes the
// filter to disk and puts the flag and the condition into the shared temba::raport() buffer, so a
// test steers the result by changing these before the call. The base SetUp must run first, because
// it resets that buffer.
class FiltrRaportu : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        sql("create table T (ID INTEGER, NAZWA TEXT COLLATE TSQL, GRUPA INTEGER)");
        sql("insert into T values (1, 'alfa', 1), (2, 'where', 2), (3, 'gamma', 2), "
            "(4, 'delta', 1)");
        saveFilter("ID > 1");
        temba::raport().PAR_FILTR = 1;
        temba::raport().WARUNEK = "GRUPA = 2  ";
    }

    void saveFilter(std::string_view filter) {
        files::IniFile(productIniPath()).write("Crystal", "Filtr", filter);
    }
};

// ID > 1 drops row 1 and GRUPA = 2 drops rows 1 and 4, which leaves 2 and 3. GRUPA = 2 alone gives
// the same rows, so a lost ID > 1 shows in the text comparison.
TEST_F(FiltrRaportu, MergedIntoEveryShapeOfStatement) {
    struct Case {
        const char* sql;
        const char* merged;
        std::vector<std::string> rows;
    };
    // Blanks count: the one before a sort clause stays and the added clause brings its own, hence
    // two, while blanks after the sort clause are dropped.
    const Case cases[] = {
        {"select ID from T", "select ID from T where ID > 1 and GRUPA = 2", {"2", "3"}},
        {"select ID from T where NAZWA <> 'gamma'",
         "select ID from T where NAZWA <> 'gamma' and ID > 1 and GRUPA = 2",
         {"2"}},
        // WHERE only inside a subquery, a literal or a longer name is not the statement's own.
        {"select ID from (select * from T where GRUPA > 0) q",
         "select ID from (select * from T where GRUPA > 0) q where ID > 1 and GRUPA = 2",
         {"2", "3"}},
        {"select ID, 'where' as SLOWO from T",
         "select ID, 'where' as SLOWO from T where ID > 1 and GRUPA = 2",
         {"2|where", "3|where"}},
        {"select ID as SOMEWHERE from T",
         "select ID as SOMEWHERE from T where ID > 1 and GRUPA = 2",
         {"2", "3"}},
        // The sort clause, in any case, stays last.
        {"select ID from T order by ID desc",
         "select ID from T  where ID > 1 and GRUPA = 2 order by ID desc",
         {"3", "2"}},
        {"select ID from T where NAZWA <> 'x' Order By ID desc   ",
         "select ID from T where NAZWA <> 'x'  and ID > 1 and GRUPA = 2 Order By ID desc",
         {"3", "2"}},
        {"SELECT ID FROM T ORDER\n  BY ID",
         "SELECT ID FROM T  where ID > 1 and GRUPA = 2 ORDER\n  BY ID",
         {"2", "3"}},
        // A sort clause inside a subquery is the subquery's.
        {"select ID from (select top 3 ID, GRUPA from T order by ID) q",
         "select ID from (select top 3 ID, GRUPA from T order by ID) q where ID > 1 and GRUPA = 2",
         {"2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const std::string merged = FILTRRAPORTU(c.sql, "nieczytany");
        EXPECT_EQ(merged, c.merged);
        // rows() uses run, not executeNative, as "select top 3" is not SQLite syntax. That
        // subquery yields 1, 2 and 3, and the merged condition leaves 2 and 3.
        EXPECT_EQ(rows(merged), c.rows);
    }
}

TEST_F(FiltrRaportu, FilterFlagAndConditionDecideWhatIsMerged) {
    // Without the flag the saved filter is not read.
    temba::raport().PAR_FILTR = 0;
    EXPECT_EQ(FILTRRAPORTU("select ID from T"), "select ID from T where GRUPA = 2");
    // The saved filter alone.
    temba::raport().PAR_FILTR = 1;
    temba::raport().WARUNEK = "   ";
    EXPECT_EQ(FILTRRAPORTU("select ID from T"), "select ID from T where ID > 1");
    // Nothing to merge: the statement as it came.
    temba::raport().PAR_FILTR = 0;
    // WARUNEK is still blank from the step above. Even the trailing blanks survive here, unlike in
    // a merge.
    EXPECT_EQ(FILTRRAPORTU("select ID from T order by ID  "), "select ID from T order by ID  ");
}

// The filter has 7 + 600 * 3 + 2 = 1809 characters and the statement 20024. The one matching id
// ends the list, so a cut would lose it.
TEST_F(FiltrRaportu, LongFilterIsNeverCut) {
    std::string filter = "ID in (";
    for (int k = 0; k < 600; ++k) {
        filter += "0, ";
    }
    filter += "3)";
    ASSERT_GT(filter.size(), 1800u);
    saveFilter(filter);
    std::string sql = "select ID from T where NAZWA <> '";
    sql += std::string(19990, 'x') + "'";
    const std::string merged = FILTRRAPORTU(sql);
    EXPECT_EQ(merged, sql + " and " + filter + " and GRUPA = 2");
    EXPECT_EQ(rows(merged), std::vector<std::string>{"3"});
}

// fetchRaport replaces the buffer SetUp filled, so GRUPA = 2 is gone. The runner then overwrites
// the saved ID > 1 with a condition built from KLUCZ and FILTRSQL, whose leading plus is dropped.
TEST_F(FiltrRaportu, ReadsTheFilterTheCrystalRunnerLeft) {
    sql("insert into RAPORT (ID_RAPORTU, CRYSTAL, PLIK, KLUCZ, WARUNEK, PAR_FILTR) values "
        "(30, 1, 'a.rpt', 'T.ID', '', 1)");
    ASSERT_TRUE(temba::fetchRaport(30));
    temba::parametryRaportu().FILTRSQL = "+a.ID_KONTRAHENTA=5";
    WYKONAJRAPORTCRYSTALA(0, "QD_ZEST_DH");
    EXPECT_EQ(FILTRRAPORTU("select ID from T"),
              "select ID from T where T.ID in (select a.ID_DOKUMENTU_HANDLOWEGO from "
              "DOKUMENT_HANDLOWY a where a.ID_KONTRAHENTA=5)");
}

}  // namespace
}  // namespace qv::framework
