#include "platform/kit/fonts.h"

#include <gtest/gtest.h>

namespace qv::kit {
namespace {

report::Font face(const char* name, double points = 10, bool bold = false) {
    report::Font font;
    font.face = name;
    font.points = points;
    font.bold = bold;
    return font;
}

TEST(Fonts, WindowsFacesPrintAsTheirMetricTwins) {
    EXPECT_EQ(fontFamilyFor("Arial"), "Liberation Sans");
    EXPECT_EQ(fontFamilyFor("ARIAL"), "Liberation Sans");
    EXPECT_EQ(fontFamilyFor("Courier New"), "Liberation Mono");
    EXPECT_EQ(fontFamilyFor("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(fontFamilyFor("Arial CE"), "Liberation Sans");
    EXPECT_EQ(fontFamilyFor("Courier New CE  "), "Liberation Mono");
    EXPECT_EQ(fontFamilyFor("DejaVu Sans"), "DejaVu Sans");
}

TEST(Fonts, WidthsFollowTheFontsMetrics) {
    // Courier New is monospaced: 0.6 em per letter, Polish letters too.
    report::Font courier = face("Courier New", 12);
    double em = 12 * 1000.0 / 72;
    EXPECT_NEAR(textWidth("MMMMMMMMMM", courier), 10 * 0.6 * em, 2);
    EXPECT_EQ(textWidth("iiiiiiiiii", courier), textWidth("ŁŁŁŁŁŁŁŁŁŁ", courier));
    // Arial: "M" is 0.833 em wide; width doubles with the size; bold is wider.
    EXPECT_NEAR(textWidth("M", face("Arial", 10)), 0.833 * 1000 / 7.2, 1);
    EXPECT_NEAR(textWidth("Zażółć gęślą jaźń", face("Arial", 20)),
                2 * textWidth("Zażółć gęślą jaźń", face("Arial", 10)), 2);
    EXPECT_GT(textWidth("Zażółć", face("Arial", 10, true)), textWidth("Zażółć", face("Arial")));
    EXPECT_EQ(textWidth("", face("Arial")), 0);
    LineMetrics line = lineMetrics(face("Arial", 10));
    EXPECT_NEAR(line.height, (0.905 + 0.212) * 1000 / 7.2, 2);
}

TEST(Fonts, LinesBreakAtLineEndsAndWrapInsideTheWidth) {
    report::Font arial = face("Arial");
    using Lines = std::vector<std::string>;
    EXPECT_EQ(layoutLines("a\r\nb\nc\rd", arial, 1000, false), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(layoutLines("kolumna\tdruga", arial, 100, false), (Lines{"kolumna druga"}));
    std::int32_t width = textWidth("Zapłata przelewem", arial);
    EXPECT_EQ(layoutLines("Zapłata przelewem w terminie 14 dni", arial, width, true),
              (Lines{"Zapłata przelewem", "w terminie 14 dni"}));
    // A word longer than the width breaks between letters, never inside a Polish letter.
    auto pieces = layoutLines("ŻŻŻŻŻŻŻŻŻŻŻŻ", arial, textWidth("ŻŻŻŻŻ", arial), true);
    EXPECT_EQ(pieces, (Lines{"ŻŻŻŻŻ", "ŻŻŻŻŻ", "ŻŻ"}));
    EXPECT_EQ(layoutLines("", arial, 1000, true), (Lines{""}));
}

TEST(Fonts, InvalidUtf8BytesBecomeQuestionMarks) {
    EXPECT_EQ(validUtf8("zł"), "zł");
    EXPECT_EQ(validUtf8("z\xb3oty"), "z?oty");
    EXPECT_EQ(validUtf8("\xc5"), "?");            // cut sequence
    EXPECT_EQ(validUtf8("\xed\xa0\x80"), "???");  // surrogate
    EXPECT_EQ(validUtf8("\xc0\xaf"), "??");       // overlong
}

}  // namespace
}  // namespace qv::kit
