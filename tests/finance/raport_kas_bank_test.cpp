// The cash report and bank statement on a small cash book: the currency part of a cash report
// with documents in EUR and USD and balances in four currencies, the plain cash state, the
// bank statement without the marker column, wrapping, the text printer's flags and a failed
// statement.

#include <algorithm>

#include "finance/raport_kas_bank.h"
#include "platform/siblings/call_log.h"
#include "tests/finance/finance_fixture.h"

namespace qv::finance {
namespace {

using temba::glo;
using testing::FinanceTest;

// Cash report 10 in PLN: receipts 100,00 PLN, 10 EUR and 20 USD, payments 30,00 PLN and 5 EUR;
// per-currency openings PLN 1000, EUR 50, USD 0, GBP 7.
constexpr const char* kCashReport = R"SQL(
insert into RAPORT_KAS_BANK (ID_RAPORTU_KB, ID_FIRMY, RODZAJ, ID_RACHUNKU_KASY, NUMER, DATA_OD,
  DATA_DO, SALDO_POCZATKOWE, WPLYW, WYPLYW, SALDO_KONCOWE, SYM_WAL) values
  (10, 1, 'k', 1, 'RK 1/2025', 81820, 81850, 1000, 223, 52, 1171, 'PLN');
insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, ID_RAPORTU_KB,
  ID_RACHUNKU_KASY, NUMER, DATA, TYP_PLATNIKA, ID_PLATNIKA, KWOTA, KWOTA_WAL, SYM_WAL, TYTULEM,
  KURS) values
  (1, 1, 1, 10, 1, 'KP 1', 45660, 'k', 1, 100, 0, '', 'Zapłata', 1),
  (2, 1, 1, 10, 1, 'KP 2', 45661, 'k', 1, 43, 10, 'EUR', 'Wpłata w euro', 4.3),
  (3, 1, 2, 10, 1, 'KW 1', 45662, 'p', 1, 30, 0, 'PLN', 'Zaliczka', 1),
  (4, 1, 2, 10, 1, 'KW 2', 45663, 'u', 1, 22, 5, 'EUR', 'Wypłata w euro', 4.4),
  (5, 1, 1, 10, 1, 'KP 3', 45664, 'k', 2, 80, 20, 'USD', 'Wpłata w dolarach', 4);
insert into RAP_WAL_KAS_BANK (ID_RAP_WAL, ID_RAP, SYM_WAL, SALDO_OTWARCIA) values
  (1, 10, 'PLN', 1000), (2, 10, 'EUR', 50), (3, 10, 'USD', 0), (4, 10, 'GBP', 7);
)SQL";

std::string plain(const std::string& amount) {
    std::string out = amount;
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

class RaportKasBankTest : public FinanceTest {
  protected:
    void SetUp() override {
        FinanceTest::SetUp();
        sql(kCashReport);
    }
    int print(double report, const std::string& script = {}) {
        return run([&] { RaportKasBank_Rap(1, report); }, script);
    }
    // The y of the first text of a control from its n-th print (from 0).
    std::int32_t yOf(std::string_view control, std::size_t n = 0) {
        const auto items = kept_.texts(control);
        return n < items.size() ? items[n].at.y : -1;
    }
    // A sum of the fixture's documents in the base currency, by type sign.
    std::string baseSum(int sign) {
        return rows(
            "select cast(sum(d.KWOTA) as decimal(12,2)) from DOKUMENT_FINANSOWY d join "
            "TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU=d.ID_TYPU where d.ID_RAPORTU_KB=10 "
            "and isnull(d.SYM_WAL,'') in ('','PLN') and t.ZNAK=" +
            std::to_string(sign))[0][0];
    }
};

TEST_F(RaportKasBankTest, ForeignCurrencyTransactionsAndCashStatePerCurrency) {
    print(10);
    ASSERT_EQ(kept_.pages.size(), 1u);
    // The table: base amounts, the foreign documents marked.
    EXPECT_EQ(kept_.textsOf("DOKF:NUMER"),
              (std::vector<std::string>{"KP 1", "KP 2", "KW 1", "KW 2", "KP 3"}));
    EXPECT_EQ(kept_.textsOf("WPLATA"),
              (std::vector<std::string>{"100,00", "43,00", "0,00", "0,00", "80,00"}));
    EXPECT_EQ(kept_.textsOf("WYPLATA"),
              (std::vector<std::string>{"0,00", "0,00", "30,00", "22,00", "0,00"}));
    EXPECT_EQ(kept_.textsOf("ZNACZNIKWALUTA"), (std::vector<std::string>{"", "w", "", "w", "w"}));
    EXPECT_EQ(kept_.textsOf("OPISSTRING"),
              std::vector<std::string>{"Razem dokumentów w załączniku : 5"});
    // Transactions: EUR with rows 1 and 2, then USD with row 1, then the cash state.
    EXPECT_EQ(kept_.textsOf("CSYMBOLWALUTY_W"), (std::vector<std::string>{"EUR", "USD"}));
    EXPECT_EQ(kept_.textsOf("LPW"), (std::vector<std::string>{"1", "2", "1"}));
    EXPECT_EQ(kept_.textsOf("Q_WPLATA"), (std::vector<std::string>{"10,00", "0,00", "20,00"}));
    EXPECT_EQ(kept_.textsOf("Q_KURS"), (std::vector<std::string>{"4,3000", "4,4000", "4,0000"}));
    EXPECT_LT(yOf("CSYMBOLWALUTY_W", 0), yOf("LPW", 0));
    EXPECT_LT(yOf("LPW", 1), yOf("CSYMBOLWALUTY_W", 1));
    EXPECT_LT(yOf("LPW", 2), yOf("STRING_STAN"));
    EXPECT_LT(yOf("STRING_STAN"), yOf("CSYMBOLWALUTY"));
    EXPECT_LT(yOf("CSYMBOLWALUTY", 3), yOf("STRING_PODPIS"));
    // Cash state: the base currency first with its own documents only, then by symbol.
    EXPECT_EQ(kept_.textsOf("CSYMBOLWALUTY"),
              (std::vector<std::string>{"PLN", "EUR", "GBP", "USD"}));
    const auto in = kept_.textsOf("NOBROTYWPLATA");
    const auto out = kept_.textsOf("NOBROTYWYPLATA");
    ASSERT_EQ(in.size(), 4u);
    EXPECT_DOUBLE_EQ(std::stod(plain(in[0])), std::stod(baseSum(1)));
    EXPECT_DOUBLE_EQ(std::stod(plain(out[0])), std::stod(baseSum(-1)));
    EXPECT_EQ(in, (std::vector<std::string>{"100,00", "10,00", "0,00", "20,00"}));
    EXPECT_EQ(out, (std::vector<std::string>{"30,00", "5,00", "0,00", "0,00"}));
    EXPECT_EQ(kept_.textsOf("NSTANPOCZATKOWY"),
              (std::vector<std::string>{"1 000,00", "50,00", "7,00", "0,00"}));
    EXPECT_EQ(kept_.textsOf("NSTANKONCOWY"),
              (std::vector<std::string>{"1 070,00", "55,00", "7,00", "20,00"}));
    EXPECT_EQ(glo().SUBJECT, "Raport kasowy :RK 1/2025");
    EXPECT_EQ(kept_.textsOf("TYTUL").front(),
              "RAPORT KASOWY OD DNIA 02.01.2025 DO DNIA 01.02.2025");
}

TEST_F(RaportKasBankTest, WithoutForeignDocumentsOnlyOtherOpeningsAboveZero) {
    sql("delete from DOKUMENT_FINANSOWY where SYM_WAL in ('EUR','USD')");
    print(10);
    EXPECT_TRUE(kept_.textsOf("CSYMBOLWALUTY_W").empty());
    EXPECT_EQ(kept_.textsOf("ZNACZNIKWALUTA"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(kept_.textsOf("CSYMBOLWALUTY"), (std::vector<std::string>{"PLN", "EUR", "GBP"}));
    EXPECT_EQ(kept_.textsOf("NSTANKONCOWY"),
              (std::vector<std::string>{"1 070,00", "50,00", "7,00"}));
}

TEST_F(RaportKasBankTest, BankStatementHidesTheMarkerColumnAndTheCurrencyPart) {
    sql("update RAPORT_KAS_BANK set RODZAJ='b', ID_RACHUNKU_KASY=1 where ID_RAPORTU_KB=10");
    print(10);
    EXPECT_TRUE(kept_.textsOf("ZNACZNIKWALUTA").empty());
    EXPECT_TRUE(kept_.texts("H_ZNACZNIK").empty());
    EXPECT_TRUE(kept_.textsOf("CSYMBOLWALUTY").empty());
    EXPECT_EQ(kept_.textsOf("KASA").front(), "Konto: 123456789012345678901234 PLN");
    EXPECT_EQ(kept_.textsOf("TYTUL_STOPKI").front(), "WYCIĄG OPERACJI BANKOWYCH");
    EXPECT_EQ(glo().SUBJECT, "Wyciąg bankowy :RK 1/2025");
}

TEST_F(RaportKasBankTest, LongPayerAndTitleWrapIntoContinuationLines) {
    sql("update KONTRAHENT set NAZWA_PELNA='Przedsiębiorstwo Produkcyjno Handlowo Usługowe "
        "Alfa' where ID_KONTRAHENTA=1;\n"
        "update DOKUMENT_FINANSOWY set TYTULEM='Zapłata za fakturę\r\nnumer 15/2025' where "
        "ID_DOKUMENTU_FINANSOWEGO=1");
    vorrun::INICJUJWARIANT(115, 0);
    option("NazwaPelna", 1);
    print(10);
    EXPECT_EQ(kept_.textsOf("NAZWA_PLATNIKA").front(), "Przedsiębiorstwo");
    // Three payer lines, two title lines (the CR LF pair removed before wrapping).
    EXPECT_EQ(kept_.textsOf("OPIS").front(), "Zapłata za fakturęnumer");
    const auto names = kept_.textsOf("NAZWA_CD");
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "Produkcyjno Handlowo");
    EXPECT_EQ(names[1], "Usługowe Alfa");
    EXPECT_EQ(kept_.textsOf("OPIS_CD").front(), "15/2025");
    // A contractor without a full name prints its short name.
    EXPECT_EQ(kept_.textsOf("NAZWA_PLATNIKA").back(), "Beta");
}

TEST_F(RaportKasBankTest, TextModeHandsEachBandWithItsFlags) {
    glo().DRUKUJTEKSTOWO = 2;
    print(10);
    const auto calls = siblings::siblingCallTexts("TEXPRIN");
    auto flagsOf = [&](const std::string& band) {
        for (const std::string& call : calls) {
            if (call.find("ANALIZUJRAPORTTXT(\"" + band + "\"") == 0 ||
                call.find("ANALIZUJRAPORTTXT(" + band + ",") == 0) {
                return call.substr(call.rfind(',', call.rfind(',') - 1));
            }
        }
        return std::string("none");
    };
    EXPECT_EQ(flagsOf("NAGLOWEKTABELI"), ",1,1)");
    EXPECT_EQ(flagsOf("POZYCJA"), ",0,1)");
    EXPECT_EQ(flagsOf("PODPIS"), ",1,0)");
    EXPECT_EQ(flagsOf("POZYCJASUMAW"), ",0,0)");
    EXPECT_EQ(flagsOf("NAGLOWEKWALUTA"), ",1,1)");
}

TEST_F(RaportKasBankTest, AFailedStatementWarnsAndPrintsNothing) {
    db_->executeNative("drop table RAP_WAL_KAS_BANK");
    EXPECT_EQ(print(10, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(told("RAP_WAL_KAS_BANK") || told("rap_wal_kas_bank"));
    EXPECT_TRUE(kept_.pages.empty());
}

// The cash desk's designation is a read the report survives: its failure is told and the
// report prints without it.
TEST_F(RaportKasBankTest, AFailedDeskReadWarnsAndStillPrints) {
    db_->executeNative("drop table KASY_FIRMY");
    print(10, "answer\n");
    EXPECT_TRUE(told("KASY_FIRMY") || told("kasy_firmy"));
    EXPECT_FALSE(kept_.pages.empty());
    EXPECT_EQ(kept_.textsOf("DOKF:NUMER").size(), 5u);
}

// The company prints by its full name, by its short name when the full one is blank, its line
// breaks as spaces; a company record that cannot be read ends the run with nothing printed.
TEST_F(RaportKasBankTest, TheCompanyLinePrintsTheFullNameElseTheShortOne) {
    struct Case {
        const char* fullName;  // SQL text
        const char* printed;
    };
    for (const Case& c :
         {Case{"'Alfa Spółka Akcyjna'", "Alfa Spółka Akcyjna"}, Case{"'   '", "Alfa"},
          Case{"null", "Alfa"}, Case{"'Alfa\r\nS.A.'", "Alfa  S.A."}}) {
        sql(std::string("update FIRMA set NAZWA='Alfa', NAZWA_PELNA=") + c.fullName +
            " where ID_FIRMY=1");
        kept_ = {};
        print(10);
        EXPECT_EQ(kept_.textsOf("NFIRMY").front(), c.printed) << c.fullName;
    }
}

TEST_F(RaportKasBankTest, AFailedCompanyReadWarnsAndPrintsNothing) {
    db_->executeNative("drop table FIRMA");
    EXPECT_EQ(print(10, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(told("FIRMA") || told("firma"));
    EXPECT_TRUE(kept_.pages.empty());
}

TEST_F(RaportKasBankTest, AReportWithoutDocumentsPrintsNothing) {
    sql("delete from DOKUMENT_FINANSOWY");
    EXPECT_EQ(print(10, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(told("Nothing to Preview."));
}

}  // namespace
}  // namespace qv::finance

namespace qv::finance {
namespace {

TEST_F(RaportKasBankTest, TheOptionWindowSavesFullNames) {
    double variant = 0;
    run([&] { RapKasBank_War(116, variant, "Pełne"); },
        "window \"Edycja wariantu\"\npress ?PAR:NAZWAPELNA\npress ?OK\n");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_GT(variant, 0);
    vorrun::INICJUJWARIANT(116, variant);
    EXPECT_EQ(vorrun::WARTOSCPARAMETRU("NazwaPelna"), "1");
}

}  // namespace
}  // namespace qv::finance
