// The register of financial documents: where the balance stands by the totals' sides, the
// catalogue's range (none, and an open end), a list's marks and order, a refused list launch,
// and titles wrapped at 23 characters.

#include "finance/rej_oper_fin.h"
#include "tests/finance/finance_fixture.h"

namespace qv::finance {
namespace {

using temba::glo;
using testing::FinanceTest;

// Receipt 100,00 on 2 January 2025, payment 250,00 on 1 February, an offset, a document in
// another registration mode and one of another company.
constexpr const char* kDocuments = R"SQL(
insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, NUMER, DATA,
  TYP_PLATNIKA, ID_PLATNIKA, KWOTA, TYTULEM, TRYBREJESTRACJI) values
  (1, 1, 1, 'KP 1', 81820, 'k', 1, 100, 'Zapłata za fakturę sprzedaży numer 1/2025 z dnia', 0),
  (2, 1, 2, 'KW 1', 81850, 'u', 1, 250, 'Podatek', 0),
  (3, 1, 7, 'K 1', 81860, 'p', 1, 75, 'Kompensata', 0),
  (4, 1, 1, 'KP 2', 81870, 'k', 1, 999, 'Inny tryb', 1),
  (5, 2, 1, 'KP 9', 81870, 'k', 1, 999, 'Inna firma', 0);
)SQL";

// Each test starts from the five documents and the catalogue's context REJ_DOK; a test that wants
// a list overwrites KONTEKST before it prints.
class RejOperFinTest : public FinanceTest {
  protected:
    void SetUp() override {
        FinanceTest::SetUp();
        sql(kDocuments);
        temba::parametryRaportu().KONTEKST = "REJ_DOK";
    }
    int print(const std::string& script = {}) {
        return run([] { RejOperFin_Rap(1); }, script);
    }
    // The horizontal position of the control's first print. The control must have been printed, as
    // front() on an empty result is undefined.
    std::int32_t x(std::string_view control) { return kept_.texts(control).front().at.x; }
};

// The payment stays at 250,00 while the receipt varies: 100 leaves 150,00 under the payments, 300
// leaves 50,00 under the receipts, and equal sides print 0,00 under the payments. The balance
// carries no sign, so its column alone tells which side is larger.
TEST_F(RejOperFinTest, TheBalanceStandsUnderTheLargerSide) {
    struct Case {
        double receipt;
        std::string balance;
        bool underReceipts;
    };
    for (const Case& c :
         {Case{100, "150,00", false}, Case{300, "50,00", true}, Case{250, "0,00", false}}) {
        SCOPED_TRACE(c.receipt);
        sql("update DOKUMENT_FINANSOWY set KWOTA=" + std::to_string(c.receipt) +
            " where ID_DOKUMENTU_FINANSOWEGO=1");
        kept_.pages.clear();
        print();
        EXPECT_EQ(kept_.textsOf("SUMA_WYPLAT"), std::vector<std::string>{"250,00"});
        EXPECT_EQ(kept_.textsOf("ROZNICA"), std::vector<std::string>{c.balance});
        EXPECT_EQ(x("ROZNICA"), c.underReceipts ? x("SUMA_WPLAT") : x("SUMA_WYPLAT"));
    }
}

TEST_F(RejOperFinTest, TheCatalogueListsTheCompanysDocumentsOfTheRange) {
    // None of the documents is dated between 81840 and 81845, yet three print, because ZAKRESPOS 1
    // leaves the dates out of account.
    glo().ZAKRESPOS = 1;
    glo().DATA_OD = 81840;
    glo().DATA_DO = 81845;
    print();
    // Without a range every document of the company in registration mode 0.
    EXPECT_EQ(kept_.textsOf("NUMER"), (std::vector<std::string>{"KP 1", "KW 1", "K 1"}));
    // The offset prints no amount and counts in neither total.
    EXPECT_EQ(kept_.textsOf("WPLATA"), (std::vector<std::string>{"100,00", "0,00", "0,00"}));
    EXPECT_EQ(kept_.textsOf("SUMA_WPLAT"), std::vector<std::string>{"100,00"});
    EXPECT_EQ(kept_.textsOf("ID_DOK"), (std::vector<std::string>{"1", "2", "3"}));
    // The three documents share payer id 1; the payer type k, u or p decides whose name is
    // printed.
    EXPECT_EQ(kept_.textsOf("NAZWA_PLATNIKA"),
              (std::vector<std::string>{"Alfa", "Urząd Skarbowy Test", "Anna Nowak"}));
    EXPECT_EQ(glo().SUBJECT, "Rejestr operacji finansowych");

    kept_.pages.clear();
    glo().ZAKRESPOS = 2;
    glo().DATA_OD = 81840;
    // Only the start applies: KP 1 at 81820 falls before 81840, while 81850 and 81860 pass.
    glo().DATA_DO = 0;  // an open end
    print();
    EXPECT_EQ(kept_.textsOf("NUMER"), (std::vector<std::string>{"KW 1", "K 1"}));
}

TEST_F(RejOperFinTest, TitlesWrapAtTwentyThreeCharacters) {
    print();
    // The first line stops at 18 characters because the next word would bring it to 28; the second
    // holds 22, and one more word would make 24.
    EXPECT_EQ(kept_.textsOf("LINIAOPISU"),
              (std::vector<std::string>{"Zapłata za fakturę", "Podatek", "Kompensata"}));
    EXPECT_EQ(kept_.textsOf("LINIAOPISU_CD"),
              (std::vector<std::string>{"sprzedaży numer 1/2025", "z dnia"}));
}

// The list's filter replaces the catalogue's conditions: KP 2 prints although its registration
// mode is 1.
TEST_F(RejOperFinTest, AListTakesItsFilterOrderAndMarks) {
    auto& par = temba::parametryRaportu();
    par.KONTEKST = "QF_ZEST_FIN";
    par.FILTR = "DOKF:ID_FIRMY=1 and TYPDF1:SYGNATURA<>'K'";
    par.ORDER = "DOKF:NUMER desc";
    print();
    EXPECT_EQ(kept_.textsOf("NUMER"), (std::vector<std::string>{"KW 1", "KP 2", "KP 1"}));

    kept_.pages.clear();
    // Marks narrow the filter and do not replace it: K 1 is marked but still filtered out, and KP
    // 2 is marked only under session 2, so it does not count.
    sql("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (3, 1, 1), (3, 1, 2), (3, 1, 3), "
        "(3, 2, 4)");
    print();
    EXPECT_EQ(kept_.textsOf("NUMER"), (std::vector<std::string>{"KW 1", "KP 1"}));
}

// One of the two is missing at a time: first the filter, then the order.
TEST_F(RejOperFinTest, AListWithoutFilterOrOrderIsRefused) {
    auto& par = temba::parametryRaportu();
    par.KONTEKST = "QF_ZEST_FIN";
    par.ORDER = "DOKF:NUMER";
    EXPECT_EQ(print("answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(told("nie przekazała filtru lub porządku"));
    EXPECT_TRUE(kept_.pages.empty());

    par.FILTR = "DOKF:ID_FIRMY=1";
    par.ORDER = "";
    EXPECT_EQ(print("answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(kept_.pages.empty());
}

}  // namespace
}  // namespace qv::finance
