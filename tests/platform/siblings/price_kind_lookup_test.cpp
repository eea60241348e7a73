// MERVANT's lookup of the company's price kinds, chosen by the scripted user.

#include <gtest/gtest.h>

#include <memory>

#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"

namespace qv::siblings {
namespace {

TEST(PriceKindLookup, ListsTheCompanysPriceKindsByIdAndFillsTheChosenOne) {
    std::shared_ptr<db::SqliteConnection> db = db::SqliteConnection::open(":memory:");
    db::applySchema(*db);
    db->executeNative(
        "insert into CENA (ID_FIRMY, ID_CENY, NAZWA) values (1, 2, 'Detaliczna'), "
        "(1, 1, 'Hurtowa'), (2, 1, 'Obca');");
    db::setCurrentConnection(db);
    temba::glo().ID_FIRMY = 1;
    cena() = {};

    auto screen = std::make_shared<win::ScriptedScreen>("choose ?Browse 2\npress ?Select\n");
    win::ScreenScope scope(screen);
    temba::GLOBALREQUEST = temba::SelectRecord;
    CENA_BRW();
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(cena().ID_CENY, 2);
    EXPECT_EQ(cena().NAZWA, "Detaliczna");

    win::ScreenScope closing(std::make_shared<win::ScriptedScreen>("close\n"));
    temba::GLOBALREQUEST = temba::SelectRecord;
    CENA_BRW();
    EXPECT_NE(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(cena().NAZWA, "Detaliczna");
    db::setCurrentConnection(nullptr);
}

}  // namespace
}  // namespace qv::siblings
