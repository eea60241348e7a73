// The server routines of the advance chains on the embedded database with its real schema: the
// payments of a chain's documents in each mode of dbo.QF_Func_ZaplatyDoFakturyZalKon, and a
// document's total discount from QF_PodajKwoteRabatuDokHandlowego.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "tests/platform/db/db_test_util.h"

namespace qv::db {
namespace {

using testing::readAll;
using testing::Rows;

// A chain in złoty: the first advance 100 (paid by KP 501 and BP 502, then 200.00 paid back by
// KW 503 written as a positive amount), the second advance 101 (unpaid, its advance rows taking
// 177.00), the final invoice 102, the correction 103 of the first advance (15.00 paid back by KW
// 504 written as it settles the correction, negative); a chain in euro (110 paid by BP 511); 120
// outside any chain.
constexpr const char* kFixture = R"sql(
insert into TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, ZNAK)
values (1, 1, 'KP', 'Kasa przyjmie', 1),
  (2, 1, 'BP', 'Bank przyjmie', 1), (3, 1, 'KW', 'Kasa wyda', -1);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, NUMER, DATA_WYSTAWIENIA,
  WARTOSC_BRUTTO, WARTOSC_BRUTTO_WAL, ID_FZAL_ORG, TRYBREJESTRACJI, ID_DOK_KORYGOWANEGO) values
  (100, 1, 'FZ 1/12/2026', 82420, 1230, 1230, 100, 3, null),
  (101, 1, 'FZ 2/12/2026', 82425, 615, 615, 100, 3, null),
  (102, 1, 'FV 9/12/2026', 82430, 2460, 2460, 100, 0, null),
  (103, 1, 'FZK 1/12/2026', 82428, -200, -200, 100, 3, 100),
  (110, 1, 'FZ 3/12/2026', 82420, 4250, 1000, 110, 3, null),
  (111, 1, 'FV 10/12/2026', 82432, 8500, 2000, 110, 0, null),
  (120, 1, 'FV 11/12/2026', 82420, 100, 100, 0, 0, null);
insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, RODZAJ) values
  (900, 1, 'h', 100, 'N'), (901, 1, 'h', 101, 'N'), (910, 1, 'h', 110, 'N'),
  (920, 1, 'h', 120, 'N'), (930, 1, 'f', 100, 'N');
insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, NUMER, DATA, KWOTA,
  KWOTA_WAL) values
  (501, 1, 1, 'KP 4/12/2026', 82421, 500, 500), (502, 1, 2, 'BP 2/12/2026', 82422, 730, 730),
  (503, 1, 3, 'KW 1/12/2026', 82429, 200, 200), (511, 1, 2, 'BP 3/12/2026', 82421, 4260, 1000),
  (521, 1, 1, 'KP 9/12/2026', 82421, 100, 100), (531, 1, 1, 'KP 10/12/2026', 82421, 5, 5);
insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, KWOTA,
  KWOTA_WAL) values
  (1, 502, 900, 730, 730), (2, 501, 900, 500, 500), (3, 503, 900, 200, 200),
  (4, 511, 910, 4260, 1000), (5, 521, 920, 100, 100), (6, 531, 930, 5, 5),
  (7, 504, 940, -15, -15);
insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, RODZAJ) values
  (940, 1, 'h', 103, 'N');
insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, NUMER, DATA, KWOTA,
  KWOTA_WAL) values (504, 1, 3, 'KW 2/12/2026', 82429, 15, 15);
insert into INTER_DOKH_VAT_FZAL values (101, '23', 100, 23, 100, 23), (101, '8', 50, 4, 50, 4);
)sql";

class AdvanceRoutines : public ::testing::Test {
  protected:
    void SetUp() override {
        db = SqliteConnection::open(":memory:");
        applySchema(*db);
        db->executeNative(kFixture);
    }
    Rows payments(int document, int second, int mode) {
        return readAll(*db, "select * from dbo.QF_Func_ZaplatyDoFakturyZalKon(" +
                                std::to_string(document) + "," + std::to_string(second) + "," +
                                std::to_string(mode) + ")");
    }
    std::unique_ptr<SqliteConnection> db;
};

// Day, number, financial number, received, value, financial day, financial number, received in
// the currency, financial id, value in the currency.
const Rows kFirstAdvance = {
    {"82420", "FZ 1/12/2026", "KP 4/12/2026", "500.0", "1230.0", "82421", "KP 4/12/2026", "500.0",
     "501", "1230.0"},
    {"82420", "FZ 1/12/2026", "BP 2/12/2026", "730.0", "1230.0", "82422", "BP 2/12/2026", "730.0",
     "502", "1230.0"},
};
const Rows kReturned = {{"82420", "FZ 1/12/2026", "KW 1/12/2026", "-200.0", "1230.0", "82429",
                         "KW 1/12/2026", "-200.0", "503", "1230.0"}};
// Its amount is what its advance rows take, not its gross value.
const Rows kSecondAdvanceUnpaid = {
    {"82425", "FZ 2/12/2026", "", "0.0", "177.0", "0", "", "0.0", "0", "177.0"}};

Rows joined(std::initializer_list<Rows> parts) {
    Rows out;
    for (const Rows& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

TEST_F(AdvanceRoutines, PaymentsOfTheChainInEachMode) {
    const struct {
        const char* what;
        int document;
        int second;
        int mode;
        Rows expected;
    } cases[] = {
        {"the final invoice: every earlier document, an unpaid one with its value", 102, 100, 0,
         joined({kFirstAdvance, kReturned, kSecondAdvanceUnpaid})},
        {"the second advance: the first one before it", 101, 100, 0,
         joined({kFirstAdvance, kReturned})},
        {"the first advance: nothing before it", 100, 100, 0, {}},
        {"no chain", 120, 0, 0, {}},
        {"the first advance's own payments, money paid back negative", 100, 100, 1,
         joined({kFirstAdvance, kReturned})},
        {"an unpaid advance: one row without payment", 101, 100, 1, kSecondAdvanceUnpaid},
        {"received on the corrected advance up to the correction's day", 103, 100, 2,
         kFirstAdvance},
        {"the advance invoices of the chain but the document", 102, 100, 3,
         joined({kFirstAdvance,
                 kReturned,
                 kSecondAdvanceUnpaid,
                 {{"82428", "FZK 1/12/2026", "KW 2/12/2026", "-15.0", "-200.0", "82429",
                   "KW 2/12/2026", "-15.0", "504", "-200.0"}}})},
        {"the currency amounts",
         111,
         110,
         0,
         {{"82420", "FZ 3/12/2026", "BP 3/12/2026", "4260.0", "4250.0", "82421", "BP 3/12/2026",
           "1000.0", "511", "1000.0"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(payments(c.document, c.second, c.mode), c.expected) << c.what;
    }
}

TEST_F(AdvanceRoutines, PaymentsReadInJoinsAndRefuseAnUnknownMode) {
    // Summed by document as the printout's section A does.
    EXPECT_EQ(readAll(*db,
                      "select z.NUMER_DOK, sum(z.KWOTA) from "
                      "dbo.QF_Func_ZaplatyDoFakturyZalKon(102,100,0) z group by z.NUMER_DOK "
                      "order by z.NUMER_DOK"),
              (Rows{{"FZ 1/12/2026", "1030.0"}, {"FZ 2/12/2026", "0.0"}}));
    EXPECT_THROW(payments(102, 100, 4), Error);
    EXPECT_THROW(payments(102, 100, -1), Error);
}

// Positions: prices before the discount, RABAT the discount (negative) or mark-up in percent.
constexpr const char* kPositions = R"sql(
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, ILOSC, PRZELICZNIK,
  CENA_NETTO, CENA_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, WARTOSC_NETTO, WARTOSC_BRUTTO,
  WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, RODZAJ_ARTYKULU) values
  (1, 200, 10, 1, 10, 12.3, 2.5, 3.08, -10, 90, 110.7, 22.5, 27.72, 'T'),
  (2, 200, 3, 1, 5, 5, 1.25, 1.25, 0, 15, 15, 3.75, 3.75, 'U'),
  (3, 200, 4, 1, 1, 1.23, 0.25, 0.31, 0, 0, 0, 0, 0, 'O'),
  (4, 201, 12, 6, 16.26, 20, 4, 5, 10, 35.77, 44, 8.8, 11, 'T'),
  (5, 202, 1, null, 10, 12.3, 10, 12.3, 0, 10, 12.3, 10, 12.3, 'T');
)sql";

TEST_F(AdvanceRoutines, TotalDiscountOnEachBasisAndCurrency) {
    db->executeNative(kPositions);
    const struct {
        const char* call;
        const char* expected;
    } cases[] = {
        {"call QF_PodajKwoteRabatuDokHandlowego(200,0,'Brutto')", "-12.3"},
        {"call QF_PodajKwoteRabatuDokHandlowego(200,0,'Netto')", "-10.0"},
        {"call QF_PodajKwoteRabatuDokHandlowego(200,1,'Brutto')", "-3.08"},
        // Twelve pieces in packs of six: two packs at 20.00.
        {"call QF_PodajKwoteRabatuDokHandlowego(201,0,'Brutto')", "4.0"},
        {"call QF_PodajKwoteRabatuDokHandlowego(202,0,'Brutto ')", "0.0"},
        {"call QF_PodajKwoteRabatuDokHandlowego(999,1,'Netto')", "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readAll(*db, c.call), (Rows{{c.expected}})) << c.call;
    }
    EXPECT_THROW(readAll(*db, "call QF_PodajKwoteRabatuDokHandlowego(200,0,'Zakup')"), Error);
    EXPECT_THROW(readAll(*db, "call QF_PodajKwoteRabatuDokHandlowego(200,0)"), Error);
}

}  // namespace
}  // namespace qv::db
