// The payers' addresses read ahead beside the report: the function's answers by payer and day,
// a payer without an address, a statement that fails, and a database nothing can run beside.

#include "registers_exports/adresy_platnikow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"

namespace qv::registers {
namespace {

class AdresyPlatnikowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() /
                ("qv_adresy_" + std::to_string(getpid()) + ".db");
        std::filesystem::remove(file_);
        db_ = db::SqliteConnection::open(file_.string());
        db::applySchema(*db_);
        db_->execute(
            "insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA_PELNA, NIP, KOD_POCZTOWY, "
            "MIEJSCOWOSC, ULICA_LOKAL) values (101, 'Alfa', '111', '10-001', 'Olsztyn', "
            "'ul. Długa 1')");
        db_->execute(
            "insert into ADRESY_KONTRAHENTA (ID_ADRESU, ID_KONTRAHENTA, DATA, "
            "NAZWA_PELNA, NIP, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL) values (1, 101, "
            "90010, 'Alfa nowa', '111', '00-950', 'Warszawa', 'ul. Nowa 2')");
    }
    void TearDown() override {
        db_.reset();
        std::filesystem::remove(file_);
    }
    std::filesystem::path file_;
    std::shared_ptr<db::SqliteConnection> db_;
};

TEST_F(AdresyPlatnikowTest, AnswersAsTheFunctionByPayerAndDay) {
    auto adresy = AdresyPlatnikow::start(
        *db_, "select 101, 90000 union all select 101, 90020 union all select 555, 90000");
    ASSERT_NE(adresy, nullptr);
    EXPECT_EQ(adresy->adres(kluczAdresu(101, 90000)),
              (Adres{"Alfa", "111", "10-001", "ul. Długa 1", "Olsztyn"}));
    EXPECT_EQ(adresy->adres(kluczAdresu(101, 90020)),
              (Adres{"Alfa nowa", "111", "00-950", "ul. Nowa 2", "Warszawa"}));
    EXPECT_EQ(adresy->adres(kluczAdresu(555, 90000)), Adres{});   // no such payer: no row
    EXPECT_EQ(adresy->adres(kluczAdresu(101, 1)), std::nullopt);  // a pair it was not given
}

TEST_F(AdresyPlatnikowTest, AFailedStatementLeavesTheAskingToTheReport) {
    auto adresy = AdresyPlatnikow::start(*db_, "select nothing from nowhere");
    ASSERT_NE(adresy, nullptr);
    EXPECT_EQ(adresy->adres(kluczAdresu(101, 90000)), std::nullopt);
}

TEST(AdresyPlatnikowMemory, NothingRunsBesideADatabaseInMemory) {
    auto db = db::SqliteConnection::open(":memory:");
    EXPECT_EQ(AdresyPlatnikow::start(*db, "select 1, 2"), nullptr);
}

}  // namespace
}  // namespace qv::registers
