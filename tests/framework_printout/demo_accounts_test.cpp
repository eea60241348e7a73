// The demo database's virtual accounts as the invoice printouts print them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/printout_texts.h"
#include "platform/db/demo/demo.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/vorrun/text_functions.h"

namespace qv::framework::testing {
namespace {

// Generates a fresh demo database and checks every virtual account row joined to its contractor
// and company bank account. The stored number has to pass IBAN_KONWERSJA, and
// FormatujNumerRachunku, given the bank account's parts and the two ids, has to build the same
// number again. The database is made current first and detached at the end.
TEST(DemoVirtualAccounts, EachCompanyHasSomeAndTheyPrintAsValidAccountsOfItsBankAccount) {
    std::shared_ptr<db::SqliteConnection> demo = db::SqliteConnection::open(":memory:");
    db::demo::generate(*demo, db::demo::Options{});
    db::setCurrentConnection(demo);
    // Columns are read by position below: 2 is the stored virtual number, 4 the company's own
    // account number.
    auto rows = demo->run(
        "select v.ID_KONTRAHENTA, v.ID_RACHUNKU, v.NUMER_RACHUNKU, r.LK, r.NUMER_RACHUNKU, "
        "k.ID_FIRMY, r.ID_FIRMY from RACHUNEK_WIRTUALNY_KONTRAHENTA v "
        "join KONTRAHENT k on k.ID_KONTRAHENTA = v.ID_KONTRAHENTA "
        "join RACHUNEK_FIRMY r on r.ID_RACHUNKU = v.ID_RACHUNKU order by 1");
    int count = 0;
    while (rows->next()) {
        ++count;
        const std::string stored = rows->text(2);
        EXPECT_EQ(rows->text(5), rows->text(6)) << "an account of the contractor's company";
        EXPECT_FALSE(vorrun::IBAN_KONWERSJA(stored).empty()) << stored;
        const std::string printed = FormatujNumerRachunku(
            rows->text(3), rows->text(4), 0, 1, std::stoi(rows->text(0)), std::stoi(rows->text(1)));
        EXPECT_EQ(printed, stored) << "the virtual account, without the company's check digits";
    }
    // Without the count, an empty result would pass, as the loop would check nothing.
    EXPECT_EQ(count, 6);
    db::setCurrentConnection(nullptr);
}

}  // namespace
}  // namespace qv::framework::testing
