// The RAPORT record buffer on the embedded database: every field read by the key, a missing row
// and a failed statement clear it, each thread has its own, and the free-SQL channels stay open.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/temba/record_buffers.h"

namespace qv::temba {
namespace {

class RecordBuffers : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*db_);
        db::setCurrentConnection(db_);
        db_->executeNative(
            "insert into RAPORT (ID_RAPORTU, NAZWA, OPIS, CRYSTAL, PLIK, WARUNEK, KLUCZ, "
            "PAR_FIRMA, PAR_MAGAZYN, PAR_OBIEKT, PAR_ZAKRES_DO, PAR_ZAKRES_OD, PAR_FILTR, "
            "PAR_OPIS_ZAKRESU) values "
            "(31, 'Zestawienie sprzedaży według grup towarowych i kontrahentów w okresie "
            "rozliczeniowym', 'Opis ź', 4, 'sprzedaz.rdl', 'a.TYP=''FV''', 'a.ID_DOKUMENTU', "
            "1, 0, 1, 0, 1, 0, 1), (32, 'Drugi', null, 1, null, null, null, null, null, null, "
            "null, null, null, null)");
    }
    void TearDown() override {
        db::VAX().close();
        db::setCurrentConnection(nullptr);
        raport() = RAPORT{};
    }

    std::shared_ptr<db::SqliteConnection> db_;
};

TEST_F(RecordBuffers, FetchReadsEveryFieldByTheKey) {
    ASSERT_TRUE(fetchRaport(31));
    const RAPORT& r = raport();
    EXPECT_EQ(r.ID_RAPORTU, 31);
    // The name is a STRING(50): cut to 50 characters, Polish letters counting as one.
    EXPECT_EQ(r.NAZWA.str(), "Zestawienie sprzedaży według grup towarowych i kon");
    EXPECT_EQ(r.OPIS, "Opis ź");
    EXPECT_EQ(r.CRYSTAL, 4);
    EXPECT_EQ(r.PLIK, "sprzedaz.rdl");
    EXPECT_EQ(r.WARUNEK, "a.TYP='FV'");
    EXPECT_EQ(r.KLUCZ, "a.ID_DOKUMENTU");
    const std::uint8_t flags[] = {r.PAR_FIRMA,       r.PAR_MAGAZYN,   r.PAR_OBIEKT,
                                  r.PAR_ZAKRES_DO,   r.PAR_ZAKRES_OD, r.PAR_FILTR,
                                  r.PAR_OPIS_ZAKRESU};
    EXPECT_EQ(std::vector<int>(std::begin(flags), std::end(flags)),
              (std::vector<int>{1, 0, 1, 0, 1, 0, 1}));
    EXPECT_TRUE(lastFetchError().empty());

    // NULL columns read as empty texts and zero flags, nothing left from the row before.
    ASSERT_TRUE(fetchRaport(32));
    EXPECT_EQ(raport().NAZWA.str(), "Drugi");
    EXPECT_TRUE(raport().OPIS.empty());
    EXPECT_TRUE(raport().WARUNEK.empty());
    EXPECT_EQ(raport().PAR_FIRMA, 0);
}

TEST_F(RecordBuffers, MissingRowAndFailedStatementClearTheBuffer) {
    ASSERT_TRUE(fetchRaport(31));
    EXPECT_FALSE(fetchRaport(99));
    EXPECT_EQ(raport().ID_RAPORTU, 0);
    EXPECT_TRUE(raport().NAZWA.empty());
    EXPECT_TRUE(lastFetchError().empty());

    ASSERT_TRUE(fetchRaport(31));
    db_->executeNative("drop table RAPORT");
    EXPECT_FALSE(fetchRaport(31));
    EXPECT_TRUE(raport().PLIK.empty());
    EXPECT_NE(lastFetchError().find("RAPORT"), std::string::npos) << lastFetchError();
}

TEST_F(RecordBuffers, EachThreadHasItsOwnBufferAndTheChannelsStayOpen) {
    db::VAX().open("select ID_RAPORTU from RAPORT order by ID_RAPORTU");
    ASSERT_TRUE(db::VAX().next());
    ASSERT_TRUE(fetchRaport(32));

    std::string seenByOther;
    std::thread other([&] {
        seenByOther = raport().NAZWA.str() + "|";
        fetchRaport(31);
        seenByOther += raport().PLIK;
    });
    other.join();
    EXPECT_EQ(seenByOther, "|sprzedaz.rdl");
    EXPECT_EQ(raport().NAZWA.str(), "Drugi");

    // The rows of VAX go on after the fetches.
    ASSERT_TRUE(db::VAX().next());
    EXPECT_EQ(db::VAX().value(0), "32");
}

}  // namespace
}  // namespace qv::temba
