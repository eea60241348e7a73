// The settlement offset notice on a small set of settlements: the receivables before the
// payables whatever the settled amounts' order, the offset amount, the remainder's side, a
// notice whose first settlement is a payable, and one in EUR.

#include "finance/kompensata.h"
#include "tests/finance/finance_fixture.h"

namespace qv::finance {
namespace {

using temba::glo;
using testing::FinanceTest;

// Receivables FV 1 (remaining 100,00, settled 100,00) and FV 2 (remaining 50,00, settled
// -130,00, so that it sorts after the payable), payable FZ 1 (gross -120,00, settled -120,00);
// in EUR the same halved.
constexpr const char* kOffsets = R"SQL(
insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, NUMER, DATA_WYSTAWIENIA,
  TERMIN_PLATNOSCI, TYP_PLATNIKA, ID_PLATNIKA, RODZAJ, WARTOSC_BRUTTO, POZOSTALO, SYM_WAL,
  WARTOSC_BRUTTO_WAL, POZOSTALO_WAL) values
  (1, 1, 'f', 'FV 1', 81800, 81814, 'k', 2, 'N', 300, 100, '', 0, 0),
  (2, 1, 'f', 'FV 2', 81801, 81815, 'k', 2, 'N', 50, 50, '', 0, 0),
  (3, 1, 'f', 'FZ 1', 81802, 81816, 'k', 2, 'Z', -120, -120, '', 0, 0),
  (4, 1, 'f', 'FV 3', 81803, 81817, 'k', 2, 'N', 86, 86, 'EUR', 20, 20),
  (5, 1, 'f', 'FZ 2', 81804, 81818, 'k', 2, 'Z', -43, -43, 'EUR', -10, -10);
insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, NUMER, DATA,
  TYP_PLATNIKA, ID_PLATNIKA, KWOTA, KWOTA_WAL, SYM_WAL) values
  (20, 1, 7, 'K 1/2025', 81820, 'k', 2, 0, 0, ''),
  (21, 1, 7, 'K 2/2025', 81821, 'k', 2, 0, 0, 'EUR'),
  (22, 1, 7, 'K 3/2025', 81822, 'p', 1, 0, 0, '');
insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, KWOTA,
  KWOTA_WAL) values
  (1, 20, 1, 100, 0), (2, 20, 2, -130, 0), (3, 20, 3, -120, 0),
  (4, 21, 4, 86, 20), (5, 21, 5, -43, -10),
  (6, 22, 3, -120, 0);
)SQL";

class KompensataTest : public FinanceTest {
  protected:
    void SetUp() override {
        FinanceTest::SetUp();
        sql(kOffsets);
    }
    void print(double document) {
        run([&] { K_Rap(1, document); });
    }
};

TEST_F(KompensataTest, ReceivablesFirstThenPayablesAndTheRemainder) {
    print(20);
    EXPECT_EQ(kept_.textsOf("NAGLOWEK_BREAK"),
              (std::vector<std::string>{"Należności", "Zobowiązania"}));
    EXPECT_EQ(kept_.textsOf("H_NUMER"), (std::vector<std::string>{"FV 1", "FV 2", "FZ 1"}));
    // The second receivable printed before the payables' head.
    EXPECT_LT(kept_.texts("H_NUMER")[1].at.y, kept_.texts("NAGLOWEK_BREAK")[1].at.y);
    EXPECT_EQ(kept_.textsOf("TEMP_POZ"), (std::vector<std::string>{"150,00", "120,00"}));
    EXPECT_EQ(kept_.textsOf("NAPISPOZOSTALO"),
              std::vector<std::string>{"Pozostała do rozliczenia kwota (należność) :"});
    EXPECT_EQ(kept_.textsOf("ROZNICA"), std::vector<std::string>{"30,00"});
    // Half the absolute settled amounts: (100 + 130 + 120) / 2.
    EXPECT_EQ(kept_.textsOf("KWOTA"), std::vector<std::string>{"175,00"});
    EXPECT_EQ(kept_.textsOf("NAGLOWEK"),
              std::vector<std::string>{"Kompensata rozrachunków nr: K 1/2025"});
    EXPECT_EQ(kept_.textsOf("NAZWA_PLATNIK").front(), "Beta\n20-200 Lublin\nul. Krótka 7");
    EXPECT_EQ(glo().SUBJECT, "Kompensata nr K 1/2025");
    EXPECT_EQ(glo().NUMERSTOPKI, "K 1/2025");
}

TEST_F(KompensataTest, OnlyAPayablePrintsAnEmptyReceivablesSectionFirst) {
    print(22);
    EXPECT_EQ(kept_.textsOf("NAGLOWEK_BREAK"),
              (std::vector<std::string>{"Należności", "Zobowiązania"}));
    EXPECT_EQ(kept_.textsOf("TEMP_POZ"), (std::vector<std::string>{"0,00", "120,00"}));
    EXPECT_EQ(kept_.textsOf("NAPISPOZOSTALO"),
              std::vector<std::string>{"Pozostała do rozliczenia kwota (zobowiązanie) :"});
    EXPECT_EQ(kept_.textsOf("ROZNICA"), std::vector<std::string>{"120,00"});
    // An employee payer: no recipient.
    EXPECT_EQ(glo().EMAILADRESS, "");
}

TEST_F(KompensataTest, ADocumentInEuroPrintsTheCurrencyAmounts) {
    print(21);
    EXPECT_EQ(kept_.textsOf("H_WARTOSC_BRUTTO"), (std::vector<std::string>{"20,00", "10,00"}));
    EXPECT_EQ(kept_.textsOf("KW"), (std::vector<std::string>{"20,00", "10,00"}));
    EXPECT_EQ(kept_.textsOf("KWOTA"), std::vector<std::string>{"15,00"});
    EXPECT_EQ(kept_.textsOf("SYM_WAL_KWOTY"), std::vector<std::string>{"EUR"});
    EXPECT_EQ(kept_.textsOf("SYM_WAL_ROZNICY"), std::vector<std::string>{"EUR"});
    EXPECT_EQ(kept_.textsOf("ROZNICA"), std::vector<std::string>{"10,00"});
}

}  // namespace
}  // namespace qv::finance
