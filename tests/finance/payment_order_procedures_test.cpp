// The payment order's procedures of the embedded database: the n-th marked settlement of a
// user, and a new bank document numbered per type and year with its settlement link, its
// currency and rate each in its own column, refused for another company's account or type and
// for a zero amount.

#include "platform/db/connection.h"
#include "tests/finance/finance_fixture.h"

namespace qv::finance {
namespace {

using testing::FinanceTest;

class PaymentOrderProceduresTest : public FinanceTest {
  protected:
    // Company 2 gets an account (2) and a document type (20) of its own, which the refusal test
    // passes in a call for company 1. The settlements belong to company 1. User 1 has marked 9 and
    // 7, inserted in that order, and user 2 has marked 5.
    void SetUp() override {
        FinanceTest::SetUp();
        sql("insert into FIRMA (ID_FIRMY, NAZWA) values (2, 'Inna');\n"
            "insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, NUMER_RACHUNKU, LK) values (2, 2, "
            "'1', '00');\n"
            "insert into TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, ZNAK) values "
            "(20, 2, 'BP', 1);\n"
            "insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, NUMER_RACHUNKU) values "
            "(1, 1, '987654321098765432109876');\n"
            "insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, NUMER, TYP_PLATNIKA, "
            "ID_PLATNIKA, RODZAJ, WARTOSC_BRUTTO, POZOSTALO, SYM_WAL, POZOSTALO_WAL) values "
            "(5, 1, 'h', 'FV 5', 'k', 1, 'N', 100, 100, 'PLN', 0), "
            "(7, 1, 'h', 'FZ 7', 'k', 1, 'Z', 50, 50, 'EUR', 12), "
            "(9, 1, 'h', 'FV 9', 'k', 1, 'N', 10, 10, 'PLN', 0);\n"
            "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (5, 1, 9), (5, 1, 7), (5, 2, 5)");
    }
    // Gives the server's message, or "accepted" when the call goes through, so a missing refusal
    // shows up as a readable mismatch. The first row is fetched inside the try block, so an error
    // raised while stepping is caught as well. Exceptions of other types pass through and fail the
    // test.
    std::string refusal(const std::string& call) {
        try {
            db_->run(call)->next();
        } catch (const db::Error& error) {
            return error.what();
        }
        return "accepted";
    }
};

// Position 1 is settlement 7 although 9 was marked first, so the order is by id. Settlement 5 is
// marked by user 2 and does not count for user 1, which leaves position 3 empty. Past the end the
// procedure returns no row and raises no error.
TEST_F(PaymentOrderProceduresTest, TheNthMarkedSettlementByItsId) {
    EXPECT_EQ(rows("call QF_PodajRozrachunkiDoPrzelewu(1,1)"),
              (std::vector<std::vector<std::string>>{{"Z", "50.0", "EUR", "12.0", "FZ 7", "7"}}));
    EXPECT_EQ(rows("call QF_PodajRozrachunkiDoPrzelewu(1,2)")[0][5], "9");
    EXPECT_TRUE(rows("call QF_PodajRozrachunkiDoPrzelewu(1,3)").empty());
}

TEST_F(PaymentOrderProceduresTest, ANewDocumentIsNumberedAndLinked) {
    // The arguments checked here and in the next two tests are the account (2nd), type (3rd),
    // settlement (4th), amount (6th), currency amount, rate, currency and title. The doubled
    // apostrophes are SQL quoting and are stored as single ones.
    const auto first =
        rows("call QF_DodajDokumentFinansowyPP(1,1,3,5,1,12.5,0,1,'','za FV ''5''')");
    const auto second = rows("call QF_DodajDokumentFinansowyPP(1,1,3,9,1,10,0,1,'','za FV 9')");
    ASSERT_EQ(first.size(), 1u);
    const auto made = rows(
        "select d.NUMER, d.TYTULEM, d.KWOTA, d.TYP_PLATNIKA, d.ID_PLATNIKA, d.NUMER_RACHUNKU, "
        "i.ID_ROZRACHUNKU, i.KWOTA from DOKUMENT_FINANSOWY d join INTER_FIN_ROZRACH i on "
        "i.ID_DOKUMENTU_FINANSOWEGO=d.ID_DOKUMENTU_FINANSOWEGO where d.ID_DOKUMENTU_FINANSOWEGO=" +
        first[0][0]);
    // One row means one settlement link; a second link would double the joined document.
    ASSERT_EQ(made.size(), 1u);
    // The comparison stops at the slash, so it does not depend on what the number carries after
    // it.
    EXPECT_EQ(made[0][0].substr(0, 5), "BP 1/");
    EXPECT_EQ(made[0][1], "za FV '5'");
    EXPECT_EQ(made[0][2], "12.5");
    // Neither the payer nor the account number is passed in the call. The kind "k" matches
    // settlement 5, and the number is the one SetUp gave contractor 1.
    EXPECT_EQ(made[0][3], "k");
    EXPECT_EQ(made[0][5], "987654321098765432109876");
    EXPECT_EQ(made[0][6], "5");
    EXPECT_EQ(made[0][7], "12.5");
    EXPECT_EQ(rows("select NUMER from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO=" +
                   second[0][0])[0][0]
                  .substr(0, 5),
              "BP 2/");
}

TEST_F(PaymentOrderProceduresTest, ADocumentInACurrencyKeepsTheCurrencyAndItsRate) {
    // 12 EUR at 4.2833 is 51.3996, passed in already rounded as 51.4. The four values must land in
    // four columns, with the rate keeping its four decimals.
    const auto made = rows("call QF_DodajDokumentFinansowyPP(1,1,3,7,1,51.4,12,4.2833,'EUR','x')");
    EXPECT_EQ(rows("select SYM_WAL, KURS, KWOTA, KWOTA_WAL from DOKUMENT_FINANSOWY where "
                   "ID_DOKUMENTU_FINANSOWEGO=" +
                   made[0][0]),
              (std::vector<std::vector<std::string>>{{"EUR", "4.2833", "51.4", "12.0"}}));
}

// Each call breaks one rule and keeps the other arguments valid, so the message shows which check
// refused it. The last line makes sure that a refused call leaves no document behind.
TEST_F(PaymentOrderProceduresTest, AnotherCompanysAccountOrTypeAndAZeroAmountAreRefused) {
    EXPECT_EQ(refusal("call QF_DodajDokumentFinansowyPP(1,2,3,5,1,10,0,1,'','x')"),
              "Rachunek bankowy nie należy do firmy.");
    EXPECT_EQ(refusal("call QF_DodajDokumentFinansowyPP(1,1,20,5,1,10,0,1,'','x')"),
              "Typ dokumentu nie należy do firmy.");
    EXPECT_EQ(refusal("call QF_DodajDokumentFinansowyPP(1,1,3,5,1,0,0,1,'','x')"),
              "Kwota przelewu nie może być zerowa.");
    EXPECT_TRUE(rows("select 1 from DOKUMENT_FINANSOWY").empty());
}

}  // namespace
}  // namespace qv::finance
