// The statement of cash and bank reports: two PLN reports and one in EUR in currency sections,
// a negative balance with its sign, and a list without a filter.

#include "finance/zestawienie_kas_bank.h"
#include "tests/finance/finance_fixture.h"

namespace qv::finance {
namespace {

using testing::FinanceTest;

// Reports 1 (100,00 to 180,00) and 2 (180,00 to 150,00) in the base currency with five
// documents, report 3 in
// EUR with two.
constexpr const char* kReports = R"SQL(
insert into RAPORT_KAS_BANK (ID_RAPORTU_KB, ID_FIRMY, RODZAJ, ID_RACHUNKU_KASY, NUMER, DATA_OD,
  DATA_DO, SALDO_POCZATKOWE, SALDO_KONCOWE, SYM_WAL) values
  (1, 1, 'k', 1, 'RK 1', 81820, 81850, 100, 180, ''),
  (2, 1, 'k', 1, 'RK 2', 81851, 81880, 180, 150, ''),
  (3, 1, 'k', 1, 'RK 3', 81820, 81850, 40, 50, 'EUR');
insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, ID_RAPORTU_KB,
  NUMER, DATA, TYP_PLATNIKA, ID_PLATNIKA, KWOTA, KWOTA_WAL, SYM_WAL, TYTULEM) values
  (1, 1, 1, 1, 'KP 1', 81821, 'k', 1, 100, 0, '', 'Wpłata'),
  (2, 1, 2, 1, 'KW 1', 81822, 'p', 1, 20, 0, '', 'Wypłata'),
  (3, 1, 7, 1, 'K 1', 81823, 'k', 1, 99, 0, '', 'Kompensata'),
  (4, 1, 2, 2, 'KW 2', 81852, 'u', 1, 30, 0, '', 'Opłata'),
  (5, 1, 2, 2, 'KW 3', 81853, 'k', 2, 0, 0, '', 'Zero'),
  (6, 1, 1, 3, 'KP 2', 81824, 'k', 1, 43, 10, 'EUR', 'Euro'),
  (7, 1, 2, 3, 'KW 4', 81825, 'k', 1, 21.5, 5, 'EUR', 'Euro');
)SQL";

// ID_STRING and ID_LONG carry the kind k and the desk 1 that all three reports have, and FILTR
// lets all three through.
class ZestawienieTest : public FinanceTest {
  protected:
    void SetUp() override {
        FinanceTest::SetUp();
        sql(kReports);
        auto& par = temba::parametryRaportu();
        par.ID_STRING = "k";
        par.ID_LONG = 1;
        par.FILTR = "RAPKB:ID_FIRMY=1";
    }
    int print(const std::string& script = {}) {
        return run([] { ZestawienieKasBank_Rap(1); }, script);
    }
};

// Documents with an empty currency symbol fall under the PLN heading, which joins reports 1 and 2;
// report 3 makes the EUR section.
TEST_F(ZestawienieTest, SectionsByTheDocumentsCurrency) {
    print();
    EXPECT_EQ(
        kept_.textsOf("NAGLOWEK_WALUTY"),
        (std::vector<std::string>{"Zestawienie dla waluty:PLN", "Zestawienie dla waluty:EUR"}));
    EXPECT_EQ(kept_.textsOf("NR_DOK"),
              (std::vector<std::string>{"KP 1", "KW 1", "K 1", "KW 2", "KW 3", "KP 2", "KW 4"}));
    // The offset K 1 and the zero payment KW 3 are counted here although neither changes a total.
    EXPECT_EQ(kept_.textsOf("OPISSTRING"),
              (std::vector<std::string>{"Razem dokumentów w załączniku : 5",
                                        "Razem dokumentów w załączniku : 2"}));
    // The opening comes from the section's first report, 100,00, and is not the sum 280,00 of
    // both.
    EXPECT_EQ(kept_.textsOf("SALDO_OTWARCIA"), (std::vector<std::string>{"100,00", "40,00"}));
    // The closing balance is the stored one of the section's last report: for EUR, 40 + 10 - 5
    // would give 45,00, but report 3 holds 50.
    EXPECT_EQ(kept_.textsOf("SALDO_KONCOWE"), (std::vector<std::string>{"150,00", "50,00"}));
    // EUR adds up KWOTA_WAL, so 10,00 and 5,00 instead of 43 and 21,50. In PLN the payments are 20
    // + 30 + 0, and the offset's 99 enters neither total.
    EXPECT_EQ(kept_.textsOf("WPLYW"), (std::vector<std::string>{"100,00", "10,00"}));
    EXPECT_EQ(kept_.textsOf("WYPLYW"), (std::vector<std::string>{"50,00", "5,00"}));
    EXPECT_EQ(kept_.textsOf("WAL1"), (std::vector<std::string>{"", "EUR"}));
    EXPECT_EQ(kept_.textsOf("TYTUL").front(), "Rejestr operacji kasowych");
    EXPECT_EQ(kept_.textsOf("KASA").front(), "Kasa: Kasa główna");
}

// Report 2 is the last of the PLN section, so its balance is the first SALDO_KONCOWE printed.
TEST_F(ZestawienieTest, ANegativeBalancePrintsItsSign) {
    sql("update RAPORT_KAS_BANK set SALDO_KONCOWE=-17.44 where ID_RAPORTU_KB=2");
    print();
    EXPECT_EQ(kept_.textsOf("SALDO_KONCOWE").front(), "-17,44");
}

// With FILTR empty, a FILTRSQL of a lone plus sign does not pass for a filter.
TEST_F(ZestawienieTest, AListWithoutAFilterIsRefused) {
    temba::parametryRaportu().FILTR = "";
    temba::parametryRaportu().FILTRSQL = "+";
    EXPECT_EQ(print("answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(told("nie przekazała filtru"));
    EXPECT_TRUE(kept_.pages.empty());
}

}  // namespace
}  // namespace qv::finance
