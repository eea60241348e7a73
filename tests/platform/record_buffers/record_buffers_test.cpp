// The RAPORT and ZAMOWIENIE_V record buffers on the embedded database: every field read by the key,
// a missing row and a failed statement clear it, each thread has its own, and the free-SQL channels
// stay open.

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
        zamowienieV() = ZAMOWIENIE_V{};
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

// The order header by warehouse and number: every field, the number compared as the database
// compares texts and quoted (an apostrophe in it is data), the first entered of two orders with
// one number, the other warehouse's order apart, and a miss clearing the buffer.
TEST_F(RecordBuffers, OrderHeaderIsReadByWarehouseAndNumber) {
    db_->executeNative(
        "insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA) values (40, 'Hurtownia Łącznik')");
    db_->executeNative(
        "insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_FIRMY, ID_MAGAZYNU, RODZAJ, NUMER, "
        "NR_ZAMOWIENIA_KLIENTA, DATA, DATA_REALIZACJI, ID_KONTRAHENTA, ID_UZYTKOWNIKA, "
        "ID_PRACOWNIKA, ID_RACHUNKU, STATUS, BRUTTO_NETTO, WARTOSC_NETTO, WARTOSC_BRUTTO, "
        "WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, ZALICZKA, SYM_WAL, KURS_WAL, DOK_WAL, UWAGI, "
        "DOK_ZABLOKOWANY) values "
        "(9, 1, 1, 'O', 'ZO 7/2026', 'KL''7', 46010, 46020, 40, 2, 5, 11, 'otwarte', 'N', "
        "430.1, 529.02, 100.03, 123.03, 50, 'EUR', 4.2998, 1, 'Dostawa\r\nrano', 0), "
        "(12, 1, 1, 'O', 'ZO 7/2026', '', 46011, 46021, 40, 2, 0, 0, '', 'N', 1, 1.23, 1, "
        "1.23, 0, 'PLN', 1, 0, '', 0), "
        "(4, 1, 2, 'D', 'ZO 7/2026', '', 46000, 46000, 40, 2, 0, 0, '', 'N', 2, 2.46, 2, "
        "2.46, 0, 'PLN', 1, 0, '', 1), "
        "(13, 1, 1, 'O', 'ZO ''8''', '', 46000, 46000, 40, 2, 0, 0, '', 'N', 3, 3.69, 3, 3.69, "
        "0, 'PLN', 1, 0, '', 0)");

    ASSERT_TRUE(fetchZamowienieV(1, "zo 7/2026 "));
    const ZAMOWIENIE_V& z = zamowienieV();
    EXPECT_EQ(z.ID_ZAMOWIENIA, 9);
    EXPECT_EQ(z.ID_FIRMY, 1);
    EXPECT_EQ(z.ID_MAGAZYNU, 1);
    EXPECT_EQ(z.RODZAJ.str(), "O");
    EXPECT_EQ(z.NUMER.str(), "ZO 7/2026");
    EXPECT_EQ(z.NR_ZAMOWIENIA_KLIENTA.str(), "KL'7");
    EXPECT_EQ(z.DATA, 46010);
    EXPECT_EQ(z.DATA_REALIZACJI, 46020);
    EXPECT_EQ(z.ID_KONTRAHENTA, 40);
    EXPECT_EQ(z.ID_UZYTKOWNIKA, 2);
    EXPECT_EQ(z.ID_PRACOWNIKA, 5);
    EXPECT_EQ(z.ID_RACHUNKU, 11);
    EXPECT_EQ(z.STATUS, "otwarte");
    EXPECT_EQ(z.BRUTTO_NETTO, "N");
    EXPECT_EQ(z.WARTOSC_NETTO.toString(), "430.10");
    EXPECT_EQ(z.WARTOSC_BRUTTO.toString(), "529.02");
    EXPECT_EQ(z.WARTOSC_NETTO_WAL.toString(), "100.03");
    EXPECT_EQ(z.WARTOSC_BRUTTO_WAL.toString(), "123.03");
    EXPECT_EQ(z.ZALICZKA.toString(), "50.00");
    EXPECT_EQ(z.SYM_WAL.str(), "EUR");
    EXPECT_EQ(z.KURS_WAL.toString(), "4.2998");
    EXPECT_EQ(z.DOK_WAL, 1);
    EXPECT_EQ(z.UWAGI, "Dostawa\r\nrano");
    EXPECT_EQ(z.NAZWA_KONTRAHENTA, "Hurtownia Łącznik");
    EXPECT_EQ(z.RODZAJ_TXT, "od odbiorcy");

    ASSERT_TRUE(fetchZamowienieV(2, "ZO 7/2026"));
    EXPECT_EQ(zamowienieV().ID_ZAMOWIENIA, 4);
    EXPECT_EQ(zamowienieV().RODZAJ_TXT, "do dostawcy");
    EXPECT_EQ(zamowienieV().DOK_ZABLOKOWANY, 1);

    ASSERT_TRUE(fetchZamowienieV(1, "ZO '8'"));
    EXPECT_EQ(zamowienieV().ID_ZAMOWIENIA, 13);

    EXPECT_FALSE(fetchZamowienieV(3, "ZO 7/2026"));
    EXPECT_EQ(zamowienieV().ID_ZAMOWIENIA, 0);
    EXPECT_TRUE(zamowienieV().NUMER.empty());
    EXPECT_FALSE(fetchZamowienieV(1, "ZO 7/2026' or '1'='1"));
    EXPECT_TRUE(lastFetchError().empty());
}

}  // namespace
}  // namespace qv::temba
