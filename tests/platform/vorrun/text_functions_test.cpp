#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vorrun/text_functions.h"

namespace {

using namespace qv::vorrun;

TEST(TextFunctions, ReplaceAndFilterBuilding) {
    EXPECT_EQ(REPLACEPROC2("FV 12/2026/A", "/", "_"), "FV 12_2026_A");
    EXPECT_EQ(REPLACEPROC2("a.x=1 and a.y=2", "a.", ""), "x=1 and y=2");
    EXPECT_EQ(REPLACEPROC2("abc", "", "x"), "abc");
    EXPECT_EQ(REPLACEPROC2("aaa", "a", "aa"), "aaaaaa");  // replaced text is not searched again
    EXPECT_EQ(PRZYGOTUJFILTR("ART:NAZWA like 'x%' and KON:ID=3", "ART:", "KON:", "a.", "k."),
              "a.NAZWA like 'x%' and k.ID=3");
    EXPECT_EQ(PRZYGOTUJFILTR("ART:ID=1", "ART:", "", "a.", ""), "a.ID=1");
    EXPECT_EQ(DODAJKOMPONENTFILTRA("", "a=1"), "a=1");
    EXPECT_EQ(DODAJKOMPONENTFILTRA("a=1", "  "), "a=1");
    EXPECT_EQ(DODAJKOMPONENTFILTRA("a=1  ", "b=2"), "a=1 and b=2");
}

// All lines of a text as PODZIELLINIE hands them out, one call per line.
std::vector<std::string> allLines(const std::string& text, int width) {
    std::vector<std::string> out;
    std::int32_t line = 1;
    while (line != 0) {
        out.push_back(PODZIELLINIE(text, line, width));
        if (line != 0) {
            ++line;
        }
        if (out.size() > 100) {
            break;
        }
    }
    return out;
}

TEST(TextFunctions, PodzielLinieWrapsWordsAndEndsWithLineZero) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(allLines("Zażółć gęślą jaźń i coś jeszcze", 12),
              (Lines{"Zażółć gęślą", "jaźń i coś", "jeszcze"}));
    EXPECT_EQ(allLines("krótki", 20), (Lines{"krótki"}));
    EXPECT_EQ(allLines("abcdefghij xy", 4), (Lines{"abcd", "efgh", "ij", "xy"}));
    EXPECT_EQ(allLines("pierwsza\r\ndruga linia", 30), (Lines{"pierwsza", "druga linia"}));
    EXPECT_EQ(allLines("", 10), (Lines{""}));

    std::int32_t beyond = 5;
    EXPECT_EQ(PODZIELLINIE("dwa słowa", beyond, 20), "");
    EXPECT_EQ(beyond, 0);
}

TEST(TextFunctions, AddressTaxNumberAndAccount) {
    EXPECT_EQ(PODAJADRES("ul. Długa  ", "5", "3"), "ul. Długa 5/3");
    EXPECT_EQ(PODAJADRES("Rynek", "12a", ""), "Rynek 12a");
    EXPECT_EQ(PODAJADRES("", "", ""), "");

    EXPECT_EQ(NIPUE("526-025-02-74", "PL", 0), "526-025-02-74");
    EXPECT_EQ(NIPUE("526-025-02-74", "PL", 1), "PL5260250274");
    EXPECT_EQ(NIPUE("DE123456789", "DE", 1), "DE123456789");
    EXPECT_EQ(NIPUE("  ", "DE", 1), "");

    // A real-format account: check digits computed from the 24-digit number.
    EXPECT_EQ(IBAN_KONWERSJA("1090 1014 0000 0712 1981 2874"), "61109010140000071219812874");
    EXPECT_EQ(IBAN_KONWERSJA("61109010140000071219812874"), "61109010140000071219812874");
    EXPECT_EQ(IBAN_KONWERSJA("62109010140000071219812874"), "");  // wrong check digits
    EXPECT_EQ(IBAN_KONWERSJA("12345"), "");
    EXPECT_EQ(IBAN_KONWERSJA("10901014000007121981287X"), "");
}

}  // namespace
