// The text-printing library's stand-in: its calls as recorded and as the log file gives them,
// and the answers it was told to give.

#include "platform/siblings/texprin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/siblings/call_log.h"
#include "platform/siblings/start_stop.h"
#include "tests/platform/files/temp_dir.h"

namespace qv::siblings {
namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TextPrinterStandIn : public ::testing::Test {
  protected:
    void SetUp() override {
        clearSiblingCalls();
        clearTextAnswers();
    }
    void TearDown() override { clearTextAnswers(); }
    files::testing::TempDir dir_;
};

TEST_F(TextPrinterStandIn, TheLogGivesEveryTextCallInOrderWithItsArguments) {
    TEXPRIN_INIT(nullptr, nullptr);  // the library's start is no text call
    EXPECT_EQ(INICJUJRAPORTTXT(), 0);
    ANALIZUJRAPORTTXT("NAGLOWEKFIRMY", 140, 1500, 0, 1);
    ANALIZUJRAPORTTXT("NAGLOWEKPOZYCJI", 100, 400, 1);
    ANALIZUJRAPORTTXT("POZYCJE", 100, 180);
    ANALIZUJRAPORTTXT("SPECWAGAPODSUMOWANIE", 100, 200, 0, 0);
    LINIARAPORTUTXT();
    std::int32_t mode = 0;
    EXPECT_EQ(VIEWRAPORTTXT(mode), 1);
    EXPECT_EQ(mode, 0);
    DRUKUJRAPORTTXT("Faktura VAT nr \"12\", kopia", 3, "Jan Kowalski <jan@firma.pl>");

    // In the call log with the library's start first.
    EXPECT_EQ(siblingCallTexts("TEXPRIN").at(0), "INIT()");
    EXPECT_EQ(siblingCallTexts("TEXPRIN").at(4), "ANALIZUJRAPORTTXT(POZYCJE,100,180)");
    const auto log = dir_ / "texprin.log";
    ASSERT_TRUE(writeTextPrinterLog(log));
    EXPECT_EQ(readFile(log),
              "INICJUJRAPORTTXT()\n"
              "ANALIZUJRAPORTTXT(\"NAGLOWEKFIRMY\", 140, 1500, 0, 1)\n"
              "ANALIZUJRAPORTTXT(\"NAGLOWEKPOZYCJI\", 100, 400, 1)\n"
              "ANALIZUJRAPORTTXT(\"POZYCJE\", 100, 180)\n"
              "ANALIZUJRAPORTTXT(\"SPECWAGAPODSUMOWANIE\", 100, 200, 0, 0)\n"
              "LINIARAPORTUTXT()\n"
              "VIEWRAPORTTXT(0)\n"
              "DRUKUJRAPORTTXT(\"Faktura VAT nr \"\"12\"\", kopia\", 3, "
              "\"Jan Kowalski <jan@firma.pl>\")\n");

    // No text call, no log.
    clearSiblingCalls();
    TEXPRIN_KILL();
    EXPECT_FALSE(writeTextPrinterLog(dir_ / "none.log"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.log"));
    EXPECT_THROW(
        {
            INICJUJRAPORTTXT();
            writeTextPrinterLog(dir_ / "missing" / "texprin.log");
        },
        std::runtime_error);
}

TEST_F(TextPrinterStandIn, AnswersAsToldUntilCleared) {
    setTextStartAnswer(1);
    EXPECT_EQ(INICJUJRAPORTTXT(), 1);
    setTextViewAnswer(2, 3);  // the window chose to e-mail the text
    std::int32_t mode = 0;
    EXPECT_EQ(VIEWRAPORTTXT(mode), 2);
    EXPECT_EQ(mode, 3);
    clearTextAnswers();
    mode = 0;
    EXPECT_EQ(INICJUJRAPORTTXT(), 0);
    EXPECT_EQ(VIEWRAPORTTXT(mode), 1);
    EXPECT_EQ(mode, 0);
}

}  // namespace
}  // namespace qv::siblings
