// Free SQL on the three result channels and the error state a failed statement leaves.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/vorrun/free_sql.h"
#include "tests/platform/vorrun/vorrun_fixture.h"

namespace qv::vorrun {
namespace {

class FreeSql : public testing::VorrunTest {
  protected:
    void SetUp() override {
        VorrunTest::SetUp();
        sql("insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA) values "
            "(1,'Alfa'),(2,'Beta'),(3,'Gamma')");
        sql("insert into ARTYKUL (ID_ARTYKULU, NAZWA) values (10,'Śruba'),(11,'Nakrętka')");
    }
};

TEST_F(FreeSql, ThreeChannelsReadTheirRowsAtTheSameTime) {
    ASSERT_TRUE(EXECSQL("select ID_KONTRAHENTA, NAZWA from KONTRAHENT order by ID_KONTRAHENTA"));
    ASSERT_TRUE(ESQL2("select NAZWA from ARTYKUL order by ID_ARTYKULU desc"));
    ASSERT_TRUE(runOn(db::VAX1(), "select count(*) from KONTRAHENT"));

    std::vector<std::string> seen;
    while (nextRow(db::VAX())) {
        ASSERT_TRUE(nextRow(db::VAX2()) || ERRORCODE() == kRecordNotAvailable);
        // A single value asked in the middle does not disturb the open channels.
        std::string count = FUNCSQL("select count(*) from ARTYKUL");
        seen.push_back(db::VAX().value(0) + ":" + db::VAX().value(1) + "/" + db::VAX2().value(0) +
                       "/" + count);
    }
    EXPECT_EQ(ERRORCODE(), kRecordNotAvailable);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1:Alfa/Nakrętka/2", "2:Beta/Śruba/2", "3:Gamma//2"}));
    ASSERT_TRUE(nextRow(db::VAX1()));
    EXPECT_EQ(db::VAX1().value(0), "3");

    CLOSESQL();
    EXPECT_FALSE(db::VAX().isOpen());
    CLOSESQL2();
    EXPECT_FALSE(db::VAX2().isOpen());
    EXPECT_TRUE(db::VAX1().isOpen());
}

TEST_F(FreeSql, CloseSqlAtEndEndsOnlyVaxOnEveryWayOut) {
    const auto readOne = [](bool fail) {
        CloseSqlAtEnd close;
        EXPECT_TRUE(EXECSQL("select NAZWA from KONTRAHENT order by ID_KONTRAHENTA"));
        EXPECT_TRUE(nextRow(db::VAX()));
        if (fail) {
            throw std::runtime_error("stopped");
        }
        return db::VAX().value(0);
    };
    ASSERT_TRUE(ESQL2("select NAZWA from ARTYKUL"));

    EXPECT_EQ(readOne(false), "Alfa");
    EXPECT_FALSE(db::VAX().isOpen());
    EXPECT_THROW(readOne(true), std::runtime_error);
    EXPECT_FALSE(db::VAX().isOpen());
    // The next statement on VAX starts from its first row.
    EXPECT_EQ(readOne(false), "Alfa");
    EXPECT_TRUE(db::VAX2().isOpen());
    CLOSESQL2();
}

TEST_F(FreeSql, FailedStatementKeepsTheDriverTextUntilTheNextSuccess) {
    EXPECT_FALSE(EXECSQL("select NIEMA from KONTRAHENT"));
    EXPECT_EQ(ERRORCODE(), kFileSystemError);
    EXPECT_NE(FILEERRORMSG().find("NIEMA"), std::string::npos) << FILEERRORMSG();
    EXPECT_FALSE(FILEERRORCODE().empty());
    EXPECT_FALSE(db::VAX().isOpen());

    EXPECT_EQ(FUNCSQL("select 1/0"), "");
    EXPECT_EQ(ERRORCODE(), kFileSystemError);
    EXPECT_NE(FILEERRORMSG().find("zero"), std::string::npos) << FILEERRORMSG();

    EXPECT_TRUE(ESQL("select NAZWA from KONTRAHENT where ID_KONTRAHENTA=2"));
    EXPECT_EQ(ERRORCODE(), kNoError);
    EXPECT_EQ(FILEERRORMSG(), "");
}

TEST_F(FreeSql, ChangesAreCarriedOutWithoutReadingRows) {
    ASSERT_TRUE(EXECSQL("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (120,7,3)"));
    CLOSESQL();
    ASSERT_TRUE(ESQL2("update KONTRAHENT set NAZWA='Delta' where ID_KONTRAHENTA=1"));
    CLOSESQL2();
    EXPECT_EQ(rows("select ID from ZAZNACZONE"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(FUNCSQL("select NAZWA from KONTRAHENT where ID_KONTRAHENTA=1"), "Delta");

    EXPECT_FALSE(EXECSQL("update KONTRAHENT set LIMIT_KUPIECKI=1/0"));
    EXPECT_EQ(ERRORCODE(), kFileSystemError);
    EXPECT_FALSE(EXECSQL("insert into NIEMA values (1)"));
    EXPECT_NE(FILEERRORMSG().find("NIEMA"), std::string::npos) << FILEERRORMSG();
}

TEST_F(FreeSql, FailureInsideTheRowsIsReported) {
    ASSERT_TRUE(EXECSQL("select 10/(ID_KONTRAHENTA-2) from KONTRAHENT order by ID_KONTRAHENTA"));
    ASSERT_TRUE(nextRow(db::VAX()));
    EXPECT_EQ(db::VAX().value(0), "-10");
    EXPECT_FALSE(nextRow(db::VAX()));
    EXPECT_EQ(ERRORCODE(), kFileSystemError);
    EXPECT_FALSE(FILEERRORMSG().empty());
}

TEST_F(FreeSql, SingleValuesAndLiterals) {
    EXPECT_EQ(FUNCSQL("select NAZWA from KONTRAHENT where ID_KONTRAHENTA=99"), "");
    EXPECT_EQ(ERRORCODE(), kNoError);
    EXPECT_EQ(FUNCSQL("select NAZWA from KONTRAHENT order by ID_KONTRAHENTA desc"), "Gamma");

    // A text with apostrophes stays one literal: it can neither break nor extend the statement.
    const std::string hostile = "x' or '1'='1";
    EXPECT_EQ(sqlText(hostile), "'x'' or ''1''=''1'");
    EXPECT_EQ(FUNCSQL("select count(*) from KONTRAHENT where NAZWA=" + sqlText(hostile)), "0");
    EXPECT_EQ(FUNCSQL("select " + sqlText("O'Brien")), "O'Brien");
}

TEST_F(FreeSql, NoConnectionIsAFailureNotACrash) {
    db::setCurrentConnection(nullptr);
    EXPECT_FALSE(EXECSQL("select 1"));
    EXPECT_EQ(ERRORCODE(), kFileSystemError);
    EXPECT_EQ(FUNCSQL("select 1"), "");
    EXPECT_FALSE(FILEERRORMSG().empty());
}

}  // namespace
}  // namespace qv::vorrun
