#pragma once
// The embedded database and the scripted user for the contractor list's steps (marks and
// choosing, changes, colours and barcodes): a few contractors of two companies, user 7 working
// in company 1, and a run of the steps under a script that must be used up, with what the user
// saw kept for the checks.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/mervant.h"
#include "platform/siblings/vrscan.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"

namespace qv::framework::testing {

inline constexpr std::int32_t kUser = 7;
inline constexpr std::int32_t kOtherUser = 9;

// Company 1: Kowalski (Kraków), Nowak (Warszawa, held by user 9), O'Neil (barcode with an
// apostrophe), Zieliński (blocked), Wiśniewski (a correspondence address of its own);
// company 2: one contractor with Kowalski's barcode.
inline constexpr const char* kListStepsFixture = R"(
insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, ADMINISTRATOR) values (7, 'Jan', 0), (9, 'Ewa', 0);
insert into KLASYFIKACJA_KONTRAHENTA values (101, 1, 'Stały klient'), (102, 1, 'Hurtownie'),
  (103, 2, 'Obca');
insert into GRUPA_KONTRAHENTA values (201, 1, 'Hurt', 0), (202, 1, 'Detal', 0);
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP, MIEJSCOWOSC, KOD_POCZTOWY,
    ULICA_LOKAL, MIEJSCOWOSC_KOR, KOD_POCZTOWY_KOR, ULICA_LOKAL_KOR, DOSTAWCA, ODBIORCA,
    SEMAFOR, ZABLOKOWANY, BLOKOWANIE, ID_KLASYFIKACJI, ID_GRUPY, KOD_KRESKOWY) values
(30, 1, 'Kowalski', '111', 'Kraków', '30-001', 'Długa 1', null, null, null, 0, 1, 0, 0, 0, 101, 201, '590123'),
(31, 1, 'Nowak', '222', 'Warszawa', '00-950', 'Polna 5', null, null, null, 1, 0, 9, 0, 0, 101, 201, '590124'),
(32, 1, 'O''Neil', '333', 'Gdańsk', '80-001', 'Morska 9', null, null, null, 1, 1, 0, 0, 0, 101, 201, 'AB''12'),
(33, 1, 'Zieliński', '444', 'Łódź', '90-001', 'Piotrkowska 1', null, null, null, 1, 0, 0, 1, 1, 101, 201, null),
(34, 1, 'Wiśniewski', '555', 'Kraków', '30-002', 'Rynek 2', 'Kraków', '30-002', 'Floriańska 3', 0, 1, 0, 0, 0, 101, 201, null),
(40, 2, 'Obcy', '999', 'Kraków', '30-003', 'Obca 1', null, null, null, 1, 1, 0, 0, 0, 103, 0, '590123');
)";

class ListStepsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*db_);
        db_->executeNative(kListStepsFixture);
        db::setCurrentConnection(db_);
        vorrun::setContext({kUser, 1});
        temba::glo() = temba::GLO{};
        temba::glo().ID_UZYTKOWNIKA = kUser;
        temba::glo().ID_FIRMY = 1;
        temba::kontrahent() = temba::KONTRAHENT{};
        temba::GLOBALREQUEST = 0;
        temba::GLOBALRESPONSE = 0;
        siblings::clearSiblingCalls();
        siblings::setWarningAnswer(1);
        siblings::clearScanner();
    }

    void TearDown() override {
        siblings::clearScanner();
        db::setCurrentConnection(nullptr);
        vorrun::setContext({});
    }

    // Runs the steps under the script, which must be used up; what the user saw and did.
    std::vector<std::string> run(const std::string& script, const std::function<void()>& steps) {
        auto screen = std::make_shared<win::ScriptedScreen>(script);
        {
            win::ScreenScope scope(screen);
            steps();
        }
        EXPECT_EQ(screen->remaining(), 0u) << script;
        seen_ = screen->transcript();
        return seen_;
    }

    // Whether a message box with this text was shown in the last run.
    bool told(const std::string& text) const {
        for (const std::string& line : seen_) {
            if (line.starts_with("message box") && line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    int boxes() const {
        int count = 0;
        for (const std::string& line : seen_) {
            count += line.starts_with("message box") ? 1 : 0;
        }
        return count;
    }

    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        std::vector<std::vector<std::string>> out;
        auto cursor = db_->run(sql);
        while (cursor->next()) {
            std::vector<std::string> row;
            for (int k = 0; k < cursor->columnCount(); ++k) {
                row.push_back(cursor->text(k));
            }
            out.push_back(std::move(row));
        }
        return out;
    }
    std::string value(const std::string& sql) {
        auto found = rows(sql);
        return found.empty() ? std::string() : found.front().front();
    }
    void sql(const std::string& statement) { db_->executeNative(statement); }

    // A right refused to the user (for the object in the first parameter, 0 = any).
    void refuse(const std::string& right, int object = 0) {
        sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, PARAMETR1, DOZWOLONE) "
            "values ('" +
            right + "', 7, 0, " + std::to_string(object) + ", 0)");
    }
    void mark(std::initializer_list<int> ids, int user = kUser, int usage = 120) {
        for (int id : ids) {
            sql("insert into ZAZNACZONE values (" + std::to_string(usage) + ", " +
                std::to_string(user) + ", " + std::to_string(id) + ")");
        }
    }

    std::shared_ptr<db::SqliteConnection> db_;
    std::vector<std::string> seen_;
};

}  // namespace qv::framework::testing
