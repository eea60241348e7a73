// The data library's globals: texts cut to their declared sizes, the report-parameter group
// kept and restored as a whole, and its PARAM area kept byte for byte.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/runtime/files/text_codec.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"

using namespace qv::temba;

TEST(FixedText, CutsToCharactersNotBytes) {
    struct Case {
        const char* text;
        std::size_t characters;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"abc", 3, "abc"},
        {"ab", 3, "ab"},
        {"", 3, ""},
        {"abc", 0, ""},
        // Polish letters are two bytes in UTF-8 but one character (one CP1250 byte).
        {"ZAŻÓŁĆ", 4, "ZAŻÓ"},
        {"łą", 1, "ł"},
        {"€uro", 1, "€"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutToCharacters(c.text, c.characters), c.expected)
            << c.text << " to " << c.characters;
}

TEST(FixedText, StringAndCStringSizes) {
    // STRING(n) keeps n characters, CSTRING(n) one less for its terminating zero.
    EXPECT_EQ(cutString("1234567890", 5), "12345");
    EXPECT_EQ(cutCString("1234567890", 5), "1234");
    FixedCString<21> context = "QD_FV_S_Dom_i_cos_dluzszego";
    EXPECT_EQ(context.str(), "QD_FV_S_Dom_i_cos_dl");
    FixedString<5> word;
    word = std::string("Księgowość");
    EXPECT_EQ(word.str(), "Księg");
    EXPECT_EQ("x" + word + "y", "xKsięgy");
    EXPECT_TRUE(word == "Księg");
}

TEST(ParametryRaportu, FieldsCutToTheirDeclaredSizes) {
    PARAMETRYRPORTUG p;
    p.FILTR = std::string(1500, 'f');
    p.FILTRSQL = std::string(6000, 's');
    p.ORDER = std::string(300, 'o');
    p.ID_STRING = std::string(150, 'i');
    p.KONTEKST = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    EXPECT_EQ(p.FILTR.str().size(), 1000u);
    EXPECT_EQ(p.FILTRSQL.str().size(), 5000u);
    EXPECT_EQ(p.ORDER.str().size(), 199u);
    EXPECT_EQ(p.ID_STRING.str().size(), 100u);
    EXPECT_EQ(p.KONTEKST.str(), "ABCDEFGHIJKLMNOPQRST");
}

TEST(ParametryRaportu, CopyKeptAtOpeningRestoresTheGroup) {
    PARAMETRYRPORTUG& group = parametryRaportu();
    group.clear();
    group.FILTR = "DOKH:ID_FIRMY=1";
    group.FILTRSQL = "#a.id_firmy=1";
    group.ORDER = "DOKH:NUMER";
    group.ID_LONG = 4711;
    group.ID_STRING = "klucz";
    group.setParamText("opcje");
    group.KONTEKST = "QD_FV_S";

    const PARAMETRYRPORTUG kept = group;  // the print-configuration window's copy
    group.clear();                        // a run changes the group...
    group.KONTEKST = "STAN_MAG";
    group.PARAM[0] = 1;
    group = kept;  // ...and the window restores it before the next run

    EXPECT_EQ(group.FILTR, "DOKH:ID_FIRMY=1");
    EXPECT_EQ(group.FILTRSQL, "#a.id_firmy=1");
    EXPECT_EQ(group.ORDER, "DOKH:NUMER");
    EXPECT_EQ(group.ID_LONG, 4711);
    EXPECT_EQ(group.ID_STRING, "klucz");
    EXPECT_EQ(group.paramText(), "opcje");
    EXPECT_EQ(group.KONTEKST, "QD_FV_S");
    EXPECT_EQ(&parametryRaportu(), &group);
    group.clear();
}

TEST(ParametryRaportu, ParamKeepsItsBytes) {
    PARAMETRYRPORTUG p;
    // Cleared: 50 blanks, read as an empty text.
    EXPECT_EQ(std::string(p.PARAM.begin(), p.PARAM.end()), std::string(50, ' '));
    EXPECT_EQ(p.paramText(), "");

    // The order printouts lay a 31-byte options block over the area: every byte survives a copy,
    // zeros and bytes above 127 too.
    unsigned char block[31];
    for (int i = 0; i < 31; ++i)
        block[i] = static_cast<unsigned char>(i * 9);
    std::memcpy(p.PARAM.data(), block, sizeof block);
    PARAMETRYRPORTUG copy = p;
    EXPECT_EQ(std::memcmp(copy.PARAM.data(), block, sizeof block), 0);
    EXPECT_EQ(copy.PARAM[31], ' ');

    // Text goes in as CP1250, one byte per character, cut to 50 and blank-padded.
    p.setParamText("Łódź");
    EXPECT_EQ(std::string(p.PARAM.data(), 4), qv::files::utf8ToCp1250("Łódź"));
    EXPECT_EQ(p.PARAM[4], ' ');
    EXPECT_EQ(p.paramText(), "Łódź");
    p.setParamText(std::string(49, 'x') + "ĄĘ");
    EXPECT_EQ(p.paramText(), std::string(49, 'x') + "Ą");
    EXPECT_THROW(p.setParamText("漢字"), qv::files::EncodingError);
}

TEST(ParametryRaportu, ClearEmptiesEverything) {
    PARAMETRYRPORTUG p;
    p.FILTR = "x";
    p.ID_LONG = 3;
    p.PARAM[10] = 0;
    p.KONTEKST = "REJ_DOK";
    p.clear();
    EXPECT_TRUE(p.FILTR.empty());
    EXPECT_EQ(p.ID_LONG, 0);
    EXPECT_EQ(p.PARAM, PARAMETRYRPORTUG::blankParam());
    EXPECT_TRUE(p.KONTEKST.empty());
}

TEST(Glo, OnePerProcessWithTheClassifierQueue) {
    glo().ID_FIRMY = 7;
    EXPECT_EQ(glo().ID_FIRMY, 7);
    ClassifierColumns& q = glo().KOL_KLASYFIKATOROW;
    q.clear();
    q.add({"Dokument_magazynowy", 1, "Kolor", 1});
    q.add({"Dokument_handlowy", 1, "Region", 0});
    q.add({"Dokument_magazynowy", 2, "Rozmiar", 0});
    ASSERT_NE(q.find("Dokument_magazynowy", 2), nullptr);
    EXPECT_EQ(q.find("Dokument_magazynowy", 2)->NAZWA, "Rozmiar");
    EXPECT_EQ(q.find("Dokument_handlowy", 1)->NAZWA, "Region");
    EXPECT_EQ(q.find("Dokument_magazynowy", 3), nullptr);
    EXPECT_EQ(q.find("dokument_magazynowy", 1), nullptr);  // kinds compare exactly
    q.clear();
    glo() = GLO{};
}
