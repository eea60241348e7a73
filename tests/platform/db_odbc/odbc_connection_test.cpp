// The ODBC backend against a real ODBC driver: the SQLite one from Debian's libsqliteodbc,
// loaded by unixODBC from its library path, on a temporary database file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/db/odbc/odbc_connection.h"

namespace fs = std::filesystem;
using qv::db::Cursor;
using qv::db::Error;
using qv::db::OdbcConnection;

namespace {

// The driver's library as registered under [SQLite3] in odbcinst.ini, or else found in
// the usual ODBC driver folders.
std::string sqliteDriverPath() {
    const char* iniDir = std::getenv("ODBCSYSINI");
    std::ifstream ini(fs::path(iniDir != nullptr ? iniDir : "/etc") / "odbcinst.ini");
    std::string line;
    std::string registered = "libsqlite3odbc.so";
    bool inSection = false;
    while (std::getline(ini, line)) {
        if (line.starts_with("[")) {
            inSection = line.starts_with("[SQLite3]");
        } else if (inSection && line.starts_with("Driver")) {
            std::string value = line.substr(line.find('=') + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            value.erase(value.find_last_not_of(" \t\r") + 1);
            registered = value;
        }
    }
    if (fs::path(registered).is_absolute() && fs::exists(registered)) {
        return registered;
    }
    std::string name = fs::path(registered).filename();
    std::vector<fs::path> folders = {"/usr/lib/odbc", "/usr/lib64/odbc", "/usr/local/lib/odbc"};
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/usr/lib", ignored)) {
        if (entry.path().filename().string().find("-linux-") != std::string::npos) {
            folders.push_back(entry.path() / "odbc");
        }
    }
    for (const fs::path& folder : folders) {
        if (fs::exists(folder / name)) {
            return folder / name;
        }
    }
    return {};
}

class OdbcConnectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        driver_ = sqliteDriverPath();
        ASSERT_FALSE(driver_.empty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        file_ = fs::temp_directory_path() /
                ("qv_odbc_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        fs::remove(file_);
        db_ = OdbcConnection::open(connectionText());
    }
    void TearDown() override {
        db_.reset();
        fs::remove(file_);
    }
    // StepAPI=1 has the driver read rows from the database as they are fetched, as a
    // server driver does, instead of reading the whole result at the start.
    std::string connectionText() const {
        return "Driver=" + driver_ + ";Database=" + file_.string() + ";StepAPI=1";
    }
    // All rows of a cursor, each as its columns' texts.
    static std::vector<std::vector<std::string>> rows(Cursor& cursor) {
        std::vector<std::vector<std::string>> out;
        while (cursor.next()) {
            std::vector<std::string> row;
            for (int i = 0; i < cursor.columnCount(); ++i) {
                row.push_back(cursor.text(i));
            }
            out.push_back(row);
        }
        return out;
    }

    std::string driver_;
    fs::path file_;
    std::unique_ptr<OdbcConnection> db_;
};

using Rows = std::vector<std::vector<std::string>>;

TEST_F(OdbcConnectionTest, WritesAndReadsTextsOfEveryKindOfColumn) {
    db_->execute("create table towar (id integer, nazwa text, cena real, ilosc numeric(12,4))");
    EXPECT_EQ(db_->execute("insert into towar values (1, 'Żółć gęślą', 12.5, 3)"), 1);
    EXPECT_EQ(db_->execute("insert into towar values (2, NULL, 7, 0.25)"), 1);
    EXPECT_EQ(db_->execute("insert into towar values (3, '', -0.1, NULL)"), 1);

    auto cursor = db_->run("select id, nazwa, cena, ilosc from towar order by id");
    ASSERT_EQ(cursor->columnCount(), 4);
    EXPECT_EQ(cursor->columnName(0), "id");
    EXPECT_EQ(cursor->columnName(3), "ilosc");

    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->text(0), "1");
    EXPECT_EQ(cursor->text(1), "Żółć gęślą");
    EXPECT_EQ(cursor->text(2), "12.5");
    EXPECT_EQ(cursor->text(3), "3.0") << "the driver calls numeric columns double";
    EXPECT_FALSE(cursor->isNull(1));

    ASSERT_TRUE(cursor->next());
    EXPECT_TRUE(cursor->isNull(1));
    EXPECT_EQ(cursor->text(1), "");
    EXPECT_EQ(cursor->text(2), "7.0");
    EXPECT_EQ(cursor->text(3), "0.25");

    ASSERT_TRUE(cursor->next());
    EXPECT_FALSE(cursor->isNull(1)) << "an empty text is not NULL";
    EXPECT_EQ(cursor->text(2), "-0.1");
    EXPECT_TRUE(cursor->isNull(3));

    EXPECT_FALSE(cursor->next());
    EXPECT_FALSE(cursor->next());
    EXPECT_EQ(cursor->text(0), "") << "no row after the end";
}

TEST_F(OdbcConnectionTest, NumbersKeepEveryDigitOfTheirValue) {
    db_->execute("create table liczby (s smallint, t tinyint, b bigint, f bit, d double)");
    db_->execute("insert into liczby values (-32768, 255, 9000000000, 1, 1.0 / 8)");
    db_->execute(
        "insert into liczby values (0, 0, -9223372036854775807 - 1, 0, 100000000000000000000)");
    EXPECT_EQ(rows(*db_->run("select s, t, b, f, d from liczby order by s")),
              (Rows{{"-32768", "255", "9000000000", "1", "0.125"},
                    {"0", "0", "-9223372036854775808", "0", "100000000000000000000.0"}}));
}

TEST_F(OdbcConnectionTest, ExecuteCountsChangedRowsAndStatementsWithoutRowsGiveEmptyCursors) {
    db_->execute("create table t (a integer)");
    EXPECT_EQ(db_->execute("insert into t values (1), (2), (3)"), 3);
    EXPECT_EQ(db_->execute("update t set a = a + 10 where a >= 2"), 2);
    EXPECT_EQ(db_->execute("delete from t where a = 99"), 0);

    auto cursor = db_->run("update t set a = 0 where a = 1");
    EXPECT_FALSE(cursor->next());
    EXPECT_EQ(rows(*db_->run("select a from t order by a")), (Rows{{"0"}, {"12"}, {"13"}}));
}

TEST_F(OdbcConnectionTest, ReadsTextsLongerThanOneReadOfTheDriver) {
    std::string longText;
    for (int i = 0; i < 5000; ++i) {
        longText += "ąę" + std::to_string(i % 10);
    }
    db_->execute("create table notatka (tresc text)");
    db_->execute("insert into notatka values ('" + longText + "')");
    auto cursor = db_->run("select tresc from notatka");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->text(0), longText);
}

TEST_F(OdbcConnectionTest, SeveralCursorsOpenAtOnceEachKeepTheirRows) {
    db_->execute("create table a (n integer)");
    db_->execute("create table b (n integer)");
    db_->execute("create table log (n integer)");
    db_->execute("insert into a values (1), (2), (3), (4)");
    db_->execute("insert into b values (10), (20)");

    // The outer list, an inner list per row and a write in between, as the reports do
    // with their three result channels.
    auto outer = db_->run("select n from a order by n");
    ASSERT_TRUE(outer->next());
    EXPECT_EQ(outer->text(0), "1");
    std::vector<std::string> seen;
    do {
        auto inner = db_->run("select n from b order by n");
        while (inner->next()) {
            auto third = db_->run("select count(*) from log");
            ASSERT_TRUE(third->next());
            db_->execute("insert into log values (" + outer->text(0) + inner->text(0) + ")");
            seen.push_back(outer->text(0) + "/" + inner->text(0) + "/" + third->text(0));
        }
    } while (outer->next());

    EXPECT_EQ(seen, (std::vector<std::string>{"1/10/0", "1/20/1", "2/10/2", "2/20/3", "3/10/4",
                                              "3/20/5", "4/10/6", "4/20/7"}));
    EXPECT_EQ(rows(*db_->run("select count(*), sum(n) from log")), (Rows{{"8", "2120"}}));
}

TEST_F(OdbcConnectionTest, EarlierCursorLetsGoOfTheServerWhenAnotherStatementStarts) {
    // Drivers with one active statement per connection need the earlier statement ended;
    // here the table it reads could not be dropped while it still read from it.
    db_->execute("create table t (a integer)");
    db_->execute("insert into t values (1), (2), (3)");
    auto cursor = db_->run("select a from t");
    ASSERT_TRUE(cursor->next());
    EXPECT_NO_THROW(db_->execute("drop table t"));
    EXPECT_EQ(rows(*cursor), (Rows{{"2"}, {"3"}}));
}

TEST_F(OdbcConnectionTest, ManyAndLongRowsKeptInMemoryComeBackWhole) {
    db_->execute("create table t (n integer, tekst text, pusty text)");
    db_->execute("create table cyfra (c integer)");
    db_->execute("insert into cyfra values (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)");
    db_->execute(
        "insert into t select n, printf('%0999d', n), case when n % 2 = 0 then null else '' end "
        "from (select a.c * 1000 + b.c * 100 + c.c * 10 + d.c + 1 as n "
        "from cyfra a, cyfra b, cyfra c, cyfra d) where n <= 3000");
    db_->execute("insert into t values (3001, printf('%01500000d', 7), 'ł')");
    auto cursor = db_->run("select n, tekst, pusty from t order by n");
    ASSERT_TRUE(cursor->next());
    db_->execute("create table other (a integer)");  // the rest is kept in memory here
    int count = 1;
    while (cursor->next()) {
        ++count;
        ASSERT_EQ(cursor->text(0), std::to_string(count));
        std::string number = std::to_string(count % 3001 == 0 ? 7 : count);
        std::size_t width = count == 3001 ? 1500000 : 999;
        ASSERT_EQ(cursor->text(1), std::string(width - number.size(), '0') + number);
        ASSERT_EQ(cursor->isNull(2), count % 2 == 0 && count != 3001) << count;
    }
    EXPECT_EQ(count, 3001);
    EXPECT_EQ(cursor->text(2), "") << "no row after the end";
}

TEST_F(OdbcConnectionTest, CursorOutlivesItsConnection) {
    db_->execute("create table t (a integer)");
    db_->execute("insert into t values (1), (2)");
    auto cursor = db_->run("select a from t order by a");
    db_.reset();
    EXPECT_EQ(rows(*cursor), (Rows{{"1"}, {"2"}}));
}

TEST_F(OdbcConnectionTest, FailingStatementsThrowTheDriversText) {
    try {
        db_->run("select * from brak_tabeli");
        FAIL() << "a missing table must fail";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("no such table: brak_tabeli"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("SQLSTATE"), std::string::npos);
    }
    EXPECT_THROW(db_->execute("insert into brak_tabeli values (1)"), Error);
    EXPECT_THROW(db_->execute("selec 1"), Error);

    // A failure met while computing a row is thrown by the read, and the connection
    // goes on working afterwards.
    EXPECT_THROW(
        {
            auto cursor = db_->run("select abs(-9223372036854775807 - 1)");
            cursor->next();
        },
        Error);
    EXPECT_EQ(rows(*db_->run("select 2 + 3")), (Rows{{"5"}}));
}

TEST_F(OdbcConnectionTest, ErrorMetWhileKeepingAnEarlierCursorsRowsReachesThatCursor) {
    db_->execute("create table t (a integer)");
    db_->execute("insert into t values (2), (1), (-9223372036854775807 - 1)");
    auto first = db_->run("select abs(a) from t");
    ASSERT_TRUE(first->next());
    EXPECT_EQ(first->text(0), "2");
    EXPECT_EQ(rows(*db_->run("select count(*) from t")), (Rows{{"3"}}));
    ASSERT_TRUE(first->next());
    EXPECT_EQ(first->text(0), "1");
    EXPECT_THROW(first->next(), Error);
    EXPECT_FALSE(first->next());
}

TEST_F(OdbcConnectionTest, BadConnectionTextFailsWithoutShowingThePassword) {
    const std::vector<std::string> texts = {
        "Driver=/nonexistent/libnothing.so;Database=x.db;UID=kasa;PWD=Tajne#Haslo1",
        "DSN=qv_no_such_source;UID=kasa;Password={Tajne;Haslo1}",
    };
    for (const std::string& text : texts) {
        try {
            OdbcConnection::open(text);
            ADD_FAILURE() << "connected with " << text;
        } catch (const Error& error) {
            std::string message = error.what();
            EXPECT_EQ(message.find("Tajne"), std::string::npos) << message;
            EXPECT_EQ(message.find("Haslo1"), std::string::npos) << message;
            EXPECT_NE(message.find("UID=kasa"), std::string::npos) << message;
            EXPECT_NE(message.find("***"), std::string::npos) << message;
        }
    }
}

TEST_F(OdbcConnectionTest, StatementErrorsDoNotShowTheConnectionsPassword) {
    auto db = OdbcConnection::open(connectionText() + ";PWD=Haslo2024");
    try {
        db->run("select Haslo2024 from sqlite_master");
        FAIL() << "an unknown column must fail";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()).find("Haslo2024"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("no such column: ***"), std::string::npos)
            << error.what();
    }
}

TEST(OdbcSettingsTest, ReadsTheConnectionTextOfTheDatabaseSection) {
    fs::path file = fs::temp_directory_path() / ("qv_odbc_settings_" + std::to_string(getpid()));
    auto write = [&](const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    };

    write(
        "\xEF\xBB\xBF; host settings\r\n[printing]\r\nodbc=wrong section\r\n"
        "[ Database ]\r\n# comment\r\nODBC = Driver=FreeTDS;Server=sql01;PWD=a=b;\r\n");
    EXPECT_EQ(qv::db::odbcConnectionTextFromSettings(file), "Driver=FreeTDS;Server=sql01;PWD=a=b;");

    write("[database]\nodbc=\"DSN=tovarix\"\n");
    EXPECT_EQ(qv::db::odbcConnectionTextFromSettings(file), "DSN=tovarix");

    for (const std::string bad :
         {"[database]\nsqlite=x.db\n", "[other]\nodbc=DSN=x\n", "[database]\nodbc=\n"}) {
        write(bad);
        EXPECT_THROW(qv::db::odbcConnectionTextFromSettings(file), std::runtime_error) << bad;
    }
    fs::remove(file);
    try {
        qv::db::odbcConnectionTextFromSettings(file);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
    }
}

}  // namespace
