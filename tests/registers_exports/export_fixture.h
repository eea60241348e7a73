#pragma once
// The exports' and the VAT registers' tests on small fixtures of their own: a work folder of the
// test's own, an embedded database with the schema, the two companies and user 7 of company 1
// signed in, then each test's own rows; the fixtures' period, March 2026; an export run by the
// scripted user on 2 April 2026; the posted marks; and the Python readers. It stands in the
// namespace of the code under test, where these tests are written.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "registers_exports/export_file.h"
#include "tests/registers_exports/export_files.h"

namespace qv::registers {

using qv::testing::fileNames;
using qv::testing::liniePliku;
using qv::testing::PolaLinii;
using qv::testing::ProgramResult;
using qv::testing::readWholeFile;

// The fixtures' period: from S, 1 March 2026, to E, 31 March 2026.
inline const std::int32_t S = *toDayNumber(2026, 3, 1);
inline const std::int32_t E = *toDayNumber(2026, 3, 31);

// A number in the text of a statement.
inline std::string n(std::int64_t v) {
    return std::to_string(v);
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every line the scripted user saw, each ended by a new line.
inline std::string transcriptText(const win::ScriptedScreen& screen) {
    std::string seen;
    for (const std::string& line : screen.transcript()) {
        seen += line + "\n";
    }
    return seen;
}

// The pause an export makes before its file takes its name, set for one test.
class PauzaTestowa {
  public:
    explicit PauzaTestowa(std::function<void()> pauza) { pauseBeforePlacing() = std::move(pauza); }
    ~PauzaTestowa() { pauseBeforePlacing() = nullptr; }
    PauzaTestowa(const PauzaTestowa&) = delete;
    PauzaTestowa& operator=(const PauzaTestowa&) = delete;
};

class ExportFixture : public ::testing::Test {
  protected:
    // The test's own rows, added to the companies 1 "Mazur" and 2 "Druga" and user 7 "Ewa", an
    // administrator of company 1.
    virtual void fill(db::SqliteConnection& db) = 0;

    // The folder /tmp/<prefix><pid>_<test>, a new database made the current one, and the
    // globals and the report's parameters cleared but for user 7 of company 1 in March 2026.
    void open(const std::string& prefix) {
        dir_ = std::filesystem::temp_directory_path() /
               (prefix + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        reopenDatabase();
        vorrun::setContext({7, 1});
        temba::glo() = temba::GLO{};
        temba::parametryRaportu().clear();
        temba::glo().ID_FIRMY = 1;
        temba::glo().ID_UZYTKOWNIKA = 7;
        temba::glo().DATA_OD = S;
        temba::glo().DATA_DO = E;
    }
    void TearDown() override {
        db::setCurrentConnection(nullptr);
        temba::glo() = temba::GLO{};
        std::filesystem::remove_all(dir_);
        if (!baza_.empty()) {
            std::filesystem::remove(baza_);
        }
    }

    // The fixture's database copied to a file beside the test's folder (a case that needs two
    // connections or a read-only one) and opened as the current one, read-only when asked.
    // The file's path.
    const std::filesystem::path& bazaNaPliku(bool tylkoDoOdczytu = false) {
        baza_ = dir_.parent_path() / (dir_.filename().string() + ".db");
        std::filesystem::remove(baza_);
        sqlite3* plik = nullptr;
        EXPECT_EQ(sqlite3_open(baza_.c_str(), &plik), SQLITE_OK);
        sqlite3_backup* kopia = sqlite3_backup_init(plik, "main", db_->handle(), "main");
        EXPECT_NE(kopia, nullptr);
        EXPECT_EQ(sqlite3_backup_step(kopia, -1), SQLITE_DONE);
        sqlite3_backup_finish(kopia);
        sqlite3_close(plik);
        db_ = db::SqliteConnection::open(tylkoDoOdczytu ? "file:" + baza_.string() + "?mode=ro"
                                                        : baza_.string());
        db::setCurrentConnection(db_);
        return baza_;
    }

    // The fixture's database, in memory or in a file (for a test with two connections).
    std::shared_ptr<db::SqliteConnection> database(const std::string& plik = ":memory:") {
        auto db = db::SqliteConnection::open(plik);
        db::applySchema(*db);
        db->execute("insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Mazur'), (2, 'Druga')");
        db->execute(
            "insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, LOGIN, ID_FIRMY, ADMINISTRATOR) "
            "values (7, 'Ewa', 'ewa', 1, 1)");
        fill(*db);
        return db;
    }
    // A new database of the fixture, made the current one (for a case that breaks it).
    void reopenDatabase() {
        db_ = database();
        db::setCurrentConnection(db_);
    }

    // Runs an export under the scripted user on 2 April 2026; the script must be used up. An
    // exception that escapes the export fails the test, with what the user saw.
    template <class Screen = win::ScriptedScreen>
    static std::shared_ptr<Screen> runScripted(const std::string& script,
                                               const std::function<void()>& eksport) {
        auto screen = std::make_shared<Screen>(script);
        win::ScreenScope scope(screen);
        ScopedNow now(*toDayNumber(2026, 4, 2), 1);
        try {
            eksport();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\nwhat the user saw:\n" << transcriptText(*screen);
        }
        EXPECT_EQ(screen->remaining(), 0u) << transcriptText(*screen);
        return screen;
    }

    // The ids of a table's rows marked as posted.
    std::set<int> posted(const std::string& table = "DOKUMENT_HANDLOWY",
                         const std::string& key = "ID_DOKUMENTU_HANDLOWEGO") const {
        std::set<int> ids;
        auto cursor = db_->run("select " + key + " from " + table + " where DOK_ZAKSIEGOWANY=1");
        while (cursor->next()) {
            ids.insert(std::stoi(cursor->text(0)));
        }
        return ids;
    }

    // python3 with the arguments (the script first), run in a folder beside the test's own so
    // as to add no file to it.
    ProgramResult python(const std::vector<std::string>& arguments) const {
        const std::filesystem::path work =
            dir_.parent_path() / (dir_.filename().string() + "_python");
        std::filesystem::create_directories(work);
        ProgramResult result = qv::testing::runPython(arguments, work);
        std::filesystem::remove_all(work);
        return result;
    }

    std::filesystem::path dir_, baza_;
    std::shared_ptr<db::SqliteConnection> db_;
};

}  // namespace qv::registers
