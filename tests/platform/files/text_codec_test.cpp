#include "platform/runtime/files/text_codec.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

namespace qv::files {
namespace {

TEST(TextCodec, Cp1250ToUtf8AndBack) {
    struct Case {
        std::string cp1250;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"plain ASCII", "plain ASCII"},
        {"\xA5\xB9\xC6\xE6\xCA\xEA\xA3\xB3\xD1\xF1\xD3\xF3\x8C\x9C\x8F\x9F\xAF\xBF",
         "ĄąĆćĘęŁłŃńÓóŚśŹźŻż"},
        {"\x80 \x84 \x96\x97 \xA7", "€ „ –— §"},
    };
    TextCodec codec(TextEncoding::Cp1250);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(codec.toUtf8(c.cp1250), c.utf8);
        EXPECT_EQ(codec.fromUtf8(c.utf8), c.cp1250);
    }
    // Long texts go through in several pieces.
    std::string longPolish;
    std::string longCp1250;
    for (int i = 0; i < 3000; ++i) {
        longPolish += "żółw ";
        longCp1250 += "\xBF\xF3\xB3w ";
    }
    EXPECT_EQ(utf8ToCp1250(longPolish), longCp1250);
    EXPECT_EQ(cp1250ToUtf8(longCp1250), longPolish);
}

TEST(TextCodec, UndefinedBytesReadAsReplacementAndUnwritableTextIsRefused) {
    TextCodec codec(TextEncoding::Cp1250);
    EXPECT_EQ(codec.toUtf8("a\x81z\x98\x98"), "a\uFFFDz\uFFFD\uFFFD");
    // The codec goes on working after an error.
    EXPECT_THROW(codec.fromUtf8("Ǳ"), EncodingError);
    EXPECT_THROW(codec.fromUtf8("ok \xC5"), EncodingError);
    EXPECT_EQ(codec.fromUtf8("łza"), "\xB3za");

    TextCodec utf8(TextEncoding::Utf8);
    EXPECT_EQ(utf8.toUtf8("łza"), "łza");
    EXPECT_EQ(utf8.fromUtf8("łza"), "łza");
}

TEST(TextCodec, LossyCp1250KeepsOneByteACharacter) {
    // Every byte CP1250 defines writes back as itself.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string text = cp1250ToUtf8(one);
        if (text != "\uFFFD") {
            EXPECT_EQ(utf8ToCp1250Lossy(text), one) << byte;
        }
    }
    // What CP1250 lacks, and broken UTF-8, become one "?" each; the rest is converted.
    EXPECT_EQ(utf8ToCp1250Lossy("Łódź 日本 €"), "\xA3\xF3\x64\x9F ?? \x80");
    EXPECT_EQ(utf8ToCp1250Lossy("a\xC5z\xFF"), "a?z?");
    EXPECT_EQ(utf8ToCp1250Lossy("ok \xE2\x82"), "ok ??");
    // Into a buffer: whole characters up to its room, nothing written beyond it.
    char room[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(utf8ToCp1250Lossy("Łódź 日本", room, 4), 4u);
    EXPECT_EQ(std::string(room, 5), "\xA3\xF3\x64\x9Fx");
    EXPECT_EQ(utf8ToCp1250Lossy("€", room, 0), 0u);
}

// A byte of code page 437 in UTF-8, read by iconv: the reference the Mazovia table is checked
// against, apart from the Polish letters.
std::string cp437ToUtf8(char byte) {
    iconv_t handle = iconv_open("UTF-8", "CP437");
    EXPECT_NE(handle, reinterpret_cast<iconv_t>(-1));
    char in[1] = {byte};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    iconv(handle, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(handle);
    return std::string(out, sizeof out - outLeft);
}

TEST(TextCodec, MazoviaIsCodePage437WithThePolishLetters) {
    const std::vector<std::pair<int, std::string>> polish = {
        {0x86, "ą"}, {0x8D, "ć"}, {0x8F, "Ą"}, {0x90, "Ę"}, {0x91, "ę"}, {0x92, "ł"},
        {0x95, "Ć"}, {0x98, "Ś"}, {0x9C, "Ł"}, {0x9E, "ś"}, {0xA0, "Ź"}, {0xA1, "Ż"},
        {0xA2, "ó"}, {0xA3, "Ó"}, {0xA4, "ń"}, {0xA5, "Ń"}, {0xA6, "ź"}, {0xA7, "ż"}};
    // Every one of the 256 bytes: its character written back gives the byte again.
    for (int byte = 0; byte <= 0xFF; ++byte) {
        std::string character = cp437ToUtf8(static_cast<char>(byte));
        for (const auto& [code, letter] : polish) {
            if (code == byte) {
                character = letter;
            }
        }
        ASSERT_FALSE(character.empty()) << byte;
        EXPECT_EQ(utf8ToMazoviaLossy(character), std::string(1, static_cast<char>(byte)))
            << byte << " " << character;
    }
    EXPECT_EQ(utf8ToMazoviaLossy("Müller, Señor, Ärzte ½ °C"),
              "M\x81ller, Se?or, \x8Erzte \xAB \xF8"
              "C");
    // ñ and Ñ gave their places to ń and Ń, Å to Ą: they and what 437 never had become "?".
    EXPECT_EQ(utf8ToMazoviaLossy("ÑÅ€řŐ"), "?????");
    EXPECT_EQ(utf8ToMazoviaLossy("a\xC5z"), "a?z");
}

}  // namespace
}  // namespace qv::files
