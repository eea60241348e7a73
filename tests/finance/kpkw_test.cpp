// The cash voucher: the currency question with the base currency's own button, positions
// converted or in the currency, a payment's captions, a long position, the signatures left
// out, an employee's address that starts after the document, and the option window's
// classifier list.

#include "finance/kpkw.h"
#include "finance/finance_report.h"
#include "framework/dispatch/report_registry.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/text_functions.h"
#include "tests/finance/finance_fixture.h"

namespace qv::finance {
namespace {

using temba::glo;
using testing::FinanceTest;

// 154 characters, so at 70 a line it needs three. Filled word by word, the first line ends after
// "klienta" (69 characters), the second after "transportu i" (63), and "ubezpieczenia towaru" is
// left for the third. Shortening the text would break the wrapping test, which expects two
// continuation lines.
const std::string kLong =
    "Należność za dostawę towarów handlowych zgodnie z zamówieniem klienta potwierdzoną "
    "dokumentem wydania łącznie z kosztami transportu i ubezpieczenia towaru";

class KpkwTest : public FinanceTest {
  protected:
    // Document 30 is a 10 EUR receipt at rate 4.3, worth 43 in the base currency. Its second
    // position stores 21.5 but 5.01 EUR, so a stored amount and a converted one can be told apart.
    // Document 31 pays employee 1, whose address starts on day 81900, 80 days after the document's
    // day 81820.
    void SetUp() override {
        FinanceTest::SetUp();
        sql("insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, "
            "ID_RACHUNKU_KASY, NUMER, DATA, TYP_PLATNIKA, ID_PLATNIKA, KWOTA, KWOTA_WAL, SYM_WAL, "
            "KURS, TYTULEM, ID_PRACOWNIKA) values "
            "(30, 1, 1, 1, 'KP 7/2025', 81820, 'u', 1, 43, 10, 'EUR', 4.3, 'Wpłata', 1), "
            "(31, 1, 2, 1, 'KW 3/2025', 81820, 'p', 1, 120, 0, '', 1, 'Zaliczka', 1);\n"
            "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, "
            "KWOTA, KWOTA_WAL, OPISPOZYCJI) values (1, 30, 0, 21.5, 5, 'Pozycja A'), "
            "(2, 30, 0, 21.5, 5.01, '" +
            kLong +
            "');\n"
            "insert into ADRESY_PRACOWNIKA (ID_ADRESU, ID_PRACOWNIKA, DATA, KOD_POCZTOWY, "
            "MIEJSCOWOSC, ULICA, NR_DOMU, NR_LOKALU) values (1, 1, 81900, '10-437', 'Olsztyn', "
            "'ul. Lipowa', '5', '12')");
        // Variant 0 of report 111 is initialised before the option is set, the same order the
        // transfer tests keep. The option turns on the positions that the POZ_ checks read.
        vorrun::INICJUJWARIANT(111, 0);
        option("DrukujPozycjeKPKW", 1);
    }
    int print(double document, const std::string& script = {}) {
        return run([&] { KPKW_Rap(1, document); }, script);
    }
};

// Converted amounts come from the position's currency amount times the document's rate: 5 × 4.3 =
// 21.50 and 5.01 × 4.3 = 21.543, printed as 21,54, not the stored 21.5. The total stays the
// document's 43,00 and is not the 43,04 the printed positions add up to.
TEST_F(KpkwTest, TheBaseCurrencyButtonConvertsThePositions) {
    print(30, "answer PLN\n");
    EXPECT_TRUE(told("W jakiej walucie drukować dokument?"));
    EXPECT_TRUE(told("[PLN] [EUR]"));
    EXPECT_EQ(kept_.textsOf("POZ_KWOTA"), (std::vector<std::string>{"21,50", "21,54"}));
    EXPECT_EQ(kept_.textsOf("KWOTA"), std::vector<std::string>{"43,00"});
    EXPECT_EQ(kept_.textsOf("KOLUMNA_PLATNIK")[1], "Waluta (PLN)");
    EXPECT_EQ(kept_.textsOf("SLOWNIE_TEKST").front(), "Słownie:" + vorrun::SLOWNIE(43));
    EXPECT_EQ(kept_.textsOf("NAPIS_ZM"), std::vector<std::string>{"DOWÓD WPŁATY"});
    // The slash of the number becomes an underscore because a file name cannot hold one; the
    // subject below keeps the slash.
    EXPECT_EQ(app::outputState().NazwaPlikuRaportu.str(), "DOWÓD WPŁATY KP 7_2025");
    EXPECT_EQ(glo().SUBJECT, "KP 7/2025");
}

// The same document in its own currency. The total is again the document's own amount: the
// positions add up to 10,01, yet 10,00 is printed and spelled out.
TEST_F(KpkwTest, TheDocumentsCurrencyButtonPrintsTheCurrencyAmounts) {
    print(30, "answer EUR\n");
    EXPECT_EQ(kept_.textsOf("POZ_KWOTA"), (std::vector<std::string>{"5,00", "5,01"}));
    EXPECT_EQ(kept_.textsOf("KWOTA"), std::vector<std::string>{"10,00"});
    EXPECT_EQ(kept_.textsOf("KOLUMNA_PLATNIK")[1], "Waluta (EUR)");
    EXPECT_EQ(kept_.textsOf("SLOWNIE_TEKST").front(), "Słownie:" + vorrun::SLOWNIE(10, "EUR"));
}

TEST_F(KpkwTest, AnotherBaseCurrencyIsOfferedAndPrintedAsItself) {
    // Set before printing, because the question's first button and the column caption both take
    // the symbol from here. The amounts do not change with it: 43,00 is printed as before.
    glo().WAL_BAZOWA = "CZK";
    print(30, "answer CZK\n");
    EXPECT_TRUE(told("[CZK] [EUR]"));
    EXPECT_EQ(kept_.textsOf("KOLUMNA_PLATNIK")[1], "Waluta (CZK)");
    EXPECT_EQ(kept_.textsOf("KWOTA"), std::vector<std::string>{"43,00"});
}

TEST_F(KpkwTest, ALongPositionWrapsAtSeventyWithItsAmountOnTheFirstLine) {
    // With this option the script can stay empty: the currency question needs no answer.
    option("DrukujWWalucie", 1);
    print(30);
    const auto first = kept_.textsOf("POZ_OPIS");
    const auto further = kept_.textsOf("POZ_OPIS_CD");
    ASSERT_EQ(first.size(), 2u);
    // Both continuation lines belong to the second position, since "Pozycja A" fits on one line.
    ASSERT_EQ(further.size(), 2u);
    // Joining with single blanks must give the text back, so a break falls between words and drops
    // just the blank there.
    EXPECT_EQ(first[1] + " " + further[0] + " " + further[1], kLong);
    for (const std::string& line : {first[1], further[0], further[1]}) {
        // Counted in characters, not bytes. The first line has 69 characters but takes 75 bytes in
        // UTF-8 because of its six Polish letters, so a byte count would fail here.
        EXPECT_LE(characterCount(line), 70u) << line;
    }
}

TEST_F(KpkwTest, APaymentToAnEmployeeWithoutSignatures) {
    option("BezPodpisow", 1);
    option("DrukujPracownika", 1);
    // The bare answer closes the message about the missing address. Printing then goes on with the
    // name and two empty address lines.
    print(31, "answer\n");
    EXPECT_TRUE(told("Brak adresu lub data dokumentu jest wcześniejsza niż data zameldowania!"));
    EXPECT_EQ(kept_.textsOf("NAPIS_ZM"), std::vector<std::string>{"DOWÓD WYPŁATY"});
    EXPECT_EQ(kept_.textsOf("OPIS_NAGLOWKA").front(), "  [Dla]   Dnia: 02.01.2025  Kasa:KG");
    EXPECT_EQ(kept_.textsOf("NAZWA_PLATNIK"), (std::vector<std::string>{"Anna Nowak", "", ""}));
    EXPECT_EQ(kept_.textsOf("STRING_PRZYJAL"), std::vector<std::string>{"wypłacił"});
    EXPECT_EQ(kept_.textsOf("STRING_WPLACIL"), std::vector<std::string>{"otrzymał"});
    EXPECT_EQ(kept_.textsOf("STRING_KWOTE"), std::vector<std::string>{"Kwotę:"});
    for (const char* gone : {"STRING_WYSTAWIL", "STRING_SPRAWDZIL", "STRING_ZATWIERDZIL"}) {
        EXPECT_TRUE(kept_.texts(gone).empty()) << gone;
    }
    // The employee option is on, but leaving the signatures out blanks this field too.
    EXPECT_EQ(kept_.textsOf("DANEPRACOWNIKA"), std::vector<std::string>{""});

    // With signatures the employee on the document prints as the issuer, and an address valid
    // on the date prints with its flat number.
    sql("update ADRESY_PRACOWNIKA set DATA=81000");
    // Without this the texts of the first printout would still be in the lists compared below.
    kept_.pages.clear();
    option("BezPodpisow", 0);
    // No answer is scripted: the address now starts on day 81000, before the document's 81820, so
    // the message has no reason to appear.
    print(31);
    EXPECT_EQ(kept_.textsOf("DANEPRACOWNIKA"), std::vector<std::string>{"Anna Nowak"});
    EXPECT_EQ(kept_.textsOf("NAZWA_PLATNIK"),
              (std::vector<std::string>{"Anna Nowak", "10-437 Olsztyn", "ul. Lipowa 5/12"}));
    EXPECT_EQ(kept_.textsOf("STRING_WYSTAWIL"), std::vector<std::string>{"wystawił"});
}

TEST_F(KpkwTest, TheClassifierListFlipsARowOnSpace) {
    sql("insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA, UZYWANY) values "
        "('Dokument_finansowy', 1, 'Projekt', 1), ('Dokument_finansowy', 2, 'Dział', 1)");
    // The queue is loaded after the insert and before the window opens, so that the list has its
    // two rows.
    vorrun::loadClassifierQueue();
    double variant = 0;
    // Down moves from the first row to "Dział", and Space flips that row.
    run([&] { KPKW_War(111, variant, "Mój"); },
        "window \"Edycja wariantu\"\nselect ?LIST3\nkey Down\nkey Space\npress ?OK\n");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    // An assertion, because going on with 0 would load variant 0 and the checks below would read
    // the wrong parameters.
    ASSERT_GT(variant, 0);
    vorrun::INICJUJWARIANT(111, variant);
    // One digit per field, ten in all; the 1 in second place is the flipped row. The positions
    // parameter reads 0 although SetUp set it to 1, so the values come from the new variant and
    // not from the one prepared there.
    EXPECT_EQ(vorrun::WARTOSCPARAMETRU("PolaDodatkowe"), "0100000000");
    EXPECT_EQ(vorrun::WARTOSCPARAMETRU("DrukujPozycjeKPKW"), "0");
}

}  // namespace
}  // namespace qv::finance
