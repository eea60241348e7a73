// The payment order on the demo database, by a scripted user: a receivable becomes a "BP"
// printed as report 117 and a payable a "PW" printed as 112, a title's apostrophe reaches the
// server intact, a cancelled currency picker, no printout when the box is unticked, a foreign
// settlement without a rate, a payment in euro stored with its currency and rate, and no
// default account.

#include "finance/polecenie_przelewu.h"
#include "platform/db/demo/demo.h"
#include "platform/runtime/windows/window.h"
#include "tests/finance/finance_fixture.h"

namespace qv::finance {
namespace {

using temba::glo;
using testing::FinanceTest;

// Generated once, on the first call, and then shared by the tests of this process; the in-memory
// database lives as long as its connection, which the static pointer holds. Documents saved by one
// test are still there in the next, so the tests compare the highest id before and after instead
// of counting from zero.
std::shared_ptr<db::SqliteConnection> demoDatabase() {
    static std::shared_ptr<db::SqliteConnection> db = [] {
        std::shared_ptr<db::SqliteConnection> connection = db::SqliteConnection::open(":memory:");
        db::demo::generate(*connection, db::demo::Options{});
        return connection;
    }();
    return db;
}

class PolecenieTest : public FinanceTest {
  protected:
    // The base class sets up its own database first, and this then replaces it. The fixture's
    // pointer and the current connection must be switched together, otherwise the checks and the
    // window would work on different databases.
    void SetUp() override {
        FinanceTest::SetUp();
        db_ = demoDatabase();
        db::setCurrentConnection(db_);
        glo().ID_KONTA_BANKOWEGO = 1;
    }
    // The lowest open settlement of company 1 that meets the condition. The condition is pasted
    // behind an "and", so one containing "or" needs its own brackets.
    double settlement(const std::string& condition) {
        return std::stod(
            rows("select min(ID_ROZRACHUNKU) from ROZRACHUNEK where ID_FIRMY=1 and "
                 "POZOSTALO>0 and " +
                 condition)[0][0]);
    }
    // The highest id stands for the newest document. A test that expects a new one therefore
    // compares it with the value read beforehand, or it could pick up a document of an earlier
    // test.
    double lastDocument() {
        return std::stod(
            rows("select max(ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY")[0][0]);
    }
    int order(double id, const std::string& script) {
        return run([&] { POLECENIEPRZELEWU(id); }, script);
    }
    // The signature, title, amount and settlement link of a document.
    std::vector<std::string> document(double id) {
        // The inner joins give a row only when the document has a type and a settlement link;
        // without a link there is no element 0 to take. The id goes through an integer because
        // to_string of a double would write 7 as "7.000000".
        return rows(
            "select t.SYGNATURA, d.TYTULEM, d.KWOTA, i.ID_ROZRACHUNKU from "
            "DOKUMENT_FINANSOWY d join TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU=d.ID_TYPU "
            "join INTER_FIN_ROZRACH i on i.ID_DOKUMENTU_FINANSOWEGO=d.ID_DOKUMENTU_"
            "FINANSOWEGO where d.ID_DOKUMENTU_FINANSOWEGO=" +
            std::to_string(static_cast<long long>(id)))[0];
    }
    // Looks through the recorded calls for a run of the report. The commas on both sides keep 117
    // from matching inside a longer number such as 1170. A check that a report did not run also
    // relies on the record holding no calls from an earlier test.
    bool ranReport(int report) {
        for (const std::string& call : siblings::siblingCallTexts("VORDEF")) {
            if (call.find("SLOTY_RUN(") == 0 &&
                call.find("," + std::to_string(report) + ",") != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PolecenieTest, AReceivableBecomesABankReceiptPrintedAs117) {
    // An empty or null currency counts as the base currency here, so no rate is needed.
    const double id = settlement("RODZAJ='N' and isnull(SYM_WAL,'') in ('','PLN')");
    const double before = lastDocument();
    EXPECT_EQ(
        order(id, "window \"Polecenie przelewu\"\npress ?BUTTON1\nkey F9\nwindow Drukuj\nclose\n"),
        temba::RequestCompleted);
    const double made = lastDocument();
    ASSERT_GT(made, before);
    const auto row = document(made);
    EXPECT_EQ(row[0], "BP");
    EXPECT_EQ(row[3], std::to_string(static_cast<long long>(id)));
    EXPECT_TRUE(ranReport(117));
    EXPECT_FALSE(kept_.pages.empty());
    // The document's type signature is left in the report parameters, where the transfer form
    // takes it from to choose its layout.
    EXPECT_EQ(temba::parametryRaportu().ID_STRING.str(), "BP");
}

TEST_F(PolecenieTest, APayableWithAnApostropheInItsTitleBecomesATransferOut) {
    const double id = settlement("RODZAJ='Z' and isnull(SYM_WAL,'') in ('','PLN')");
    // The title travels inside an SQL call, where a bare apostrophe would end the literal. The
    // stored title must have the same two apostrophes as the typed one, neither lost nor doubled.
    order(id, "type ?TYTUL \"za FV 'A' i B\"\npress ?BUTTON1\nkey F9\nwindow Drukuj\nclose\n");
    const auto row = document(lastDocument());
    EXPECT_EQ(row[0], "PW");
    EXPECT_EQ(row[1], "za FV 'A' i B");
    EXPECT_TRUE(ranReport(112));
}

TEST_F(PolecenieTest, WithoutThePrintBoxNothingPrints) {
    const double id = settlement("RODZAJ='N' and isnull(SYM_WAL,'') in ('','PLN')");
    const double before = lastDocument();
    // The box starts ticked, so one press clears it. The document is still saved; just the
    // printout is left out, and the script needs no steps for the print window.
    EXPECT_EQ(order(id, "press ?DRUKUJ_PO_ZAPISIE\npress ?BUTTON1\n"), temba::RequestCompleted);
    EXPECT_GT(lastDocument(), before);
    EXPECT_TRUE(kept_.pages.empty());
    EXPECT_FALSE(ranReport(117));
}

TEST_F(PolecenieTest, ACancelledCurrencyPickerKeepsTheCurrencyAndTheAmountClosed) {
    const double id = settlement("RODZAJ='N' and isnull(SYM_WAL,'') in ('','PLN')");
    const double before = lastDocument();
    // Closing the picker without a choice leaves the amount field disabled, so typing into it is
    // refused. The exception ends the script before anything is saved.
    EXPECT_THROW(order(id, "press ?CZY_WALUTA\nwindow Waluty\nclose\ntype ?WARTOSC_BRUTTO 5\n"),
                 win::InputRefused);
    EXPECT_EQ(lastDocument(), before);
}

TEST_F(PolecenieTest, AForeignSettlementNeedsItsRate) {
    const double id = settlement("RODZAJ='N' and SYM_WAL='EUR' and POZOSTALO_WAL>0");
    const double before = lastDocument();
    // The first answer closes the message about the missing rate. The window stays open after it,
    // so the script has to cancel it.
    EXPECT_EQ(order(id, "press ?BUTTON1\nanswer\npress ?CANCEL\n"), temba::RequestCancelled);
    EXPECT_TRUE(told("Proszę wprowadzić przelicznik waluty!"));
    EXPECT_EQ(lastDocument(), before);
}

TEST_F(PolecenieTest, APaymentInACurrencyStoresTheCurrencyAndTheRateApart) {
    const double id = settlement("RODZAJ='N' and SYM_WAL='EUR' and POZOSTALO_WAL>0");
    // Read before the order, so the expected amount does not depend on what saving does to the
    // settlement.
    const std::string remaining =
        rows("select POZOSTALO_WAL from ROZRACHUNEK where ID_ROZRACHUNKU=" +
             std::to_string(static_cast<long long>(id)))[0][0];
    EXPECT_EQ(order(id,
                    "press ?CZY_WALUTA\nwindow Waluty\nchoose ?Browse EUR\npress ?Select\n"
                    "type ?PRZELICZNIK_WAL 4.3125\npress ?DRUKUJ_PO_ZAPISIE\npress ?BUTTON1\n"),
              temba::RequestCompleted);
    const auto made = rows(
        "select SYM_WAL, KURS, KWOTA_WAL, KWOTA from DOKUMENT_FINANSOWY where "
        "ID_DOKUMENTU_FINANSOWEGO=" +
        std::to_string(static_cast<long long>(lastDocument())))[0];
    EXPECT_EQ(made[0], "EUR");
    // An exact comparison works because 4.3125 is 69/16, which a double holds exactly.
    EXPECT_EQ(std::stod(made[1]), 4.3125);
    EXPECT_EQ(std::stod(made[2]), std::stod(remaining));
    // Half a grosz of tolerance covers rounding to two decimals: 12.34 EUR would give 53.21625,
    // stored as 53.22.
    EXPECT_NEAR(std::stod(made[3]), 4.3125 * std::stod(remaining), 0.005);
}

TEST_F(PolecenieTest, WithoutADefaultAccountTheAccountIsAskedFor) {
    // Zero stands for no default account. It is set after SetUp, which puts account 1 there.
    glo().ID_KONTA_BANKOWEGO = 0;
    const double id = settlement("RODZAJ='N'");
    EXPECT_EQ(order(id, "press ?BUTTON1\nanswer\npress ?CANCEL\n"), temba::RequestCancelled);
    EXPECT_TRUE(told("Proszę wybrać rachunek bankowy!"));
}

}  // namespace
}  // namespace qv::finance
