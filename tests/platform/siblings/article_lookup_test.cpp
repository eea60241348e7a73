// MERVANT's lookup of the company's articles, chosen by the scripted user.

#include <gtest/gtest.h>

#include <memory>

#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"

namespace qv::siblings {
namespace {

// Runs ARTYKUL_BRW against an in-memory database, with a scripted screen playing the user. Each
// test sets GLOBALREQUEST before the call, then reads the outcome from GLOBALRESPONSE and the
// chosen row from the shared artykul() record. That record, the company id and the current
// connection are global, so SetUp sets them afresh for each test and TearDown detaches the
// connection.
class ArticleLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = db::SqliteConnection::open(":memory:");
        db::applySchema(*db_);
        // The rows are inserted in neither name nor id order. By name the company's list is Gwóźdź
        // (5), Młotek (3), Wkręt (7), so choosing row 1 must give id 5. Row 9 belongs to company
        // 2.
        db_->executeNative(
            "insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, INDEKS_KATALOGOWY, JEDNOSTKA) "
            "values (7, 1, 'Wkręt', 'W-1', 'szt'), (3, 1, 'Młotek', 'M-1', 'szt'), "
            "(5, 1, 'Gwóźdź', 'G-1', 'kg'), (9, 2, 'Obcy', 'O-1', 'szt');");
        db::setCurrentConnection(db_);
        temba::glo().ID_FIRMY = 1;
        artykul() = {};
    }
    void TearDown() override { db::setCurrentConnection(nullptr); }

    std::shared_ptr<db::SqliteConnection> db_;
};

TEST_F(ArticleLookup, ListsTheCompanysArticlesByNameAndFillsTheChosenOne) {
    {
        win::ScreenScope scope(
            std::make_shared<win::ScriptedScreen>("choose ?Browse 1\npress ?Select\n"));
        temba::GLOBALREQUEST = temba::SelectRecord;
        ARTYKUL_BRW();
    }
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(artykul().ID_ARTYKULU, 5);
    EXPECT_EQ(artykul().NAZWA, "Gwóźdź");
    EXPECT_EQ(artykul().INDEKS_KATALOGOWY, "G-1");
    EXPECT_EQ(artykul().JEDNOSTKA, "kg");

    // The list opens on the article the record holds.
    artykul().NAZWA = "Młotek";
    {
        // The record still holds id 5 and only its name was changed, so ending on id 3 without a
        // choose step shows that the list is positioned by name.
        win::ScreenScope scope(std::make_shared<win::ScriptedScreen>("press ?Select\n"));
        temba::GLOBALREQUEST = temba::SelectRecord;
        ARTYKUL_BRW();
    }
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(artykul().ID_ARTYKULU, 3);

    // Another company's article is not listed: the company has three rows.
    {
        win::ScreenScope scope(std::make_shared<win::ScriptedScreen>("choose ?Browse 4\n"));
        temba::GLOBALREQUEST = temba::SelectRecord;
        EXPECT_THROW(ARTYKUL_BRW(), std::exception);
    }
}

TEST_F(ArticleLookup, ClosedWithoutChoosingKeepsTheRecord) {
    artykul() = {3, "Młotek", "M-1", "szt"};
    win::ScreenScope scope(std::make_shared<win::ScriptedScreen>("close\n"));
    temba::GLOBALREQUEST = temba::SelectRecord;
    ARTYKUL_BRW();
    // The request is set but nothing is selected, so the response must differ from
    // RequestCompleted and the record filled above must survive.
    EXPECT_NE(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(artykul().ID_ARTYKULU, 3);
    EXPECT_EQ(artykul().NAZWA, "Młotek");
}

}  // namespace
}  // namespace qv::siblings
