#include "platform/runtime/values/text.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

TEST(LowerCase, PolishCapitalsAndAsciiTurnSmallAndNothingElseChanges) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"ĄĆĘŁŃÓŚŹŻ", "ąćęłńóśźż"},
        {"ąćęłńóśźż", "ąćęłńóśźż"},
        {"Rzepak OZIMY", "rzepak ozimy"},
        {"Zboża I ŻYWIEC", "zboża i żywiec"},
        // letters outside Polish and ASCII, digits, signs and blanks stay
        {"Ölmühle Ä 12,5% ", "Ölmühle Ä 12,5% "},
        {"  ", "  "},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lowerCase(c.text), c.expected) << c.text;
    }
}

TEST(LowerCase, CutCharacterAtTheEndIsKept) {
    // the first byte of "Ł" alone: not a letter it knows, passed on unchanged
    const std::string cut = std::string("AŁ").substr(0, 2);
    EXPECT_EQ(lowerCase(cut), std::string("a") + cut.substr(1));
}

}  // namespace
}  // namespace qv
