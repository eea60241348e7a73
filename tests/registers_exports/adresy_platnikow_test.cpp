// The payers' addresses read in one statement beside the report: the function's answers for
// every payer and day, a payer without an address, a statement that fails, and a database nothing
// can run beside.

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
    // A second dated address, one with empty columns (it still wins over the contractor's
    // own), and two on one day (the later id wins).
    db_->execute(
        "insert into ADRESY_KONTRAHENTA (ID_ADRESU, ID_KONTRAHENTA, DATA, NAZWA_PELNA) values "
        "(2, 101, 90030, null), (4, 101, 90040, 'Alfa cztery'), (3, 101, 90040, 'Alfa trzy')");
    const std::vector<std::pair<std::int32_t, std::int32_t>> pary{
        {101, 0},     {101, 90000}, {101, 90010}, {101, 90020},
        {101, 90030}, {101, 90050}, {555, 90000}};
    std::string sql;
    for (const auto& [platnik, dzien] : pary) {
        sql += (sql.empty() ? "" : " union all ") +
               ("select " + std::to_string(platnik) + " as platnik, " + std::to_string(dzien) +
                " as dzien");
    }
    auto adresy = AdresyPlatnikow::start(*db_, sql);
    ASSERT_NE(adresy, nullptr);
    for (const auto& [platnik, dzien] : pary) {
        std::optional<Adres> expected;
        auto row = db_->run(zapytanieAdresu(platnik, dzien));
        if (row->next()) {
            expected = Adres{};
            for (int i = 0; i < 5; ++i) {
                expected->push_back(row->text(i));
            }
        }
        EXPECT_EQ(adresy->adres(kluczAdresu(platnik, dzien)), expected)
            << platnik << " on " << dzien;
    }
    EXPECT_EQ(adresy->adres(kluczAdresu(101, 90020)),
              (Adres{"Alfa nowa", "111", "00-950", "ul. Nowa 2", "Warszawa"}));
    EXPECT_EQ(adresy->adres(kluczAdresu(101, 90050)), (Adres{"Alfa cztery", "", "", "", ""}));
    EXPECT_EQ(adresy->adres(kluczAdresu(101, 1)), std::nullopt);  // a pair it was not given
}

TEST_F(AdresyPlatnikowTest, AFailedStatementLeavesTheAskingToTheReport) {
    auto adresy = AdresyPlatnikow::start(*db_, "select nothing from nowhere");
    ASSERT_NE(adresy, nullptr);
    EXPECT_EQ(adresy->adres(kluczAdresu(101, 90000)), std::nullopt);
}

TEST(AdresyPlatnikowMemory, NothingRunsBesideADatabaseInMemory) {
    auto db = db::SqliteConnection::open(":memory:");
    EXPECT_EQ(AdresyPlatnikow::start(*db, "select 1 as platnik, 2 as dzien"), nullptr);
}

}  // namespace
}  // namespace qv::registers
