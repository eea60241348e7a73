#pragma once
// A small company in a private in-memory database with the whole schema, for the printout tests:
// the test's own folder (/tmp/<prefix>_<test>_<pid>, made empty), the fixture's rows, the
// connection and context of the user (7 unless told) in company 1, warehouse 1, one copy, the
// folders of the instance in the test's folder, the report's request, the output and the response
// as a fresh session has them, and a printer writing to the folder. A fixture opens the company in
// its SetUp, then sets what its printouts need besides; it closes it in its TearDown.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/output_state.h"
#include "platform/db/connection.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/printer.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"

namespace qv::testing {

class CompanyDbFixture : public ::testing::Test {
  protected:
    // The process id in the folder's name keeps two runs of the suite at once (two build
    // folders) apart.
    void openCompany(std::string_view prefix, std::string_view rows, std::int32_t user = 7) {
        dir_ = std::filesystem::temp_directory_path() /
               (std::string(prefix) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        sqlite_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*sqlite_);
        sqlite_->executeNative(rows);
        db::setCurrentConnection(sqlite_);
        vorrun::setContext({user, 1});
        temba::glo() = temba::GLO{};
        auto& g = temba::glo();
        g.ID_FIRMY = 1;
        g.ID_MAGAZYNU = 1;
        g.ID_UZYTKOWNIKA = user;
        g.ILOSCKOPII = 1;
        g.CUINSTANCE = dir_.string();
        g.LOCALPATH = dir_.string();
        temba::parametryRaportu().clear();
        app::outputState() = app::OutputState{};
        app::outputState().setTrybWyjscia(true);
        temba::GLOBALRESPONSE = 0;
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
    }

    // Leaves no screen, connection or context behind, and removes the test's folder (a run
    // leaves its instance folder current).
    void closeCompany() {
        win::installScreen(nullptr);
        db::setCurrentConnection(nullptr);
        vorrun::setContext({});
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(dir_);
    }

    void sql(std::string_view statement) { sqlite_->executeNative(statement); }

    std::filesystem::path dir_;
    std::shared_ptr<db::SqliteConnection> sqlite_;
    std::unique_ptr<kit::FilePrinter> printer_;
};

}  // namespace qv::testing
