// The text-printing library's stand-in: the text it lays out from the bands of a real report,
// where the text goes (the previewer, the printer, an unsent message), its calls as recorded
// and as the log file gives them, and the answers it was told to give.

#include "platform/siblings/texprin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/os/recording_os.h"
#include "platform/runtime/files/text_codec.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/start_stop.h"
#include "platform/temba/globals.h"
#include "tests/host/run_program.h"
#include "tests/platform/files/temp_dir.h"

namespace qv::siblings {
namespace {

using namespace qv::report;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A detail area 5000 wide: 100 columns of 50, or 140 of about 36.
const Layout& layout() {
    static const Layout held{
        .title = "Próba",
        .body = {500, 500, 5000, 10000},
        .bands = {
            Band{
                "NAGLOWEK",
                500,
                {
                    Caption{"TYTUL", {0, 0, 5000, 180}, "Zażółć gęślą jaźń", Align::Center},
                    Caption{"LEWY", {0, 250, 1000, 180}, "Numer:"},
                    String{"NUMER", {1000, 260, 1500, 180}, "@s20"},
                    String{"KWOTA", {3000, 250, 2000, 180}, "@n-14_`2", Align::Right},
                    Caption{.use = "UKRYTY", .at = {0, 250, 900, 180}, .text = "X", .hidden = true},
                }},
            Band{"POZYCJA",
                 180,
                 {
                     String{"NAZWA", {0, 0, 500, 180}, "@s40"},
                     String{"ILOSC", {500, 0, 500, 180}, "@s10"},
                     Caption{"KONIEC", {4800, 0, 200, 180}, "koniec wiersza"},
                 }},
            Band{"OPIS", 180, {Text{"OPIS", {0, 0, 1500, 180}, "@s200", Align::Left, {}, true}}},
            Band{"PUSTY", 360, {}},
        }};
    return held;
}

class TextPrinterStandIn : public ::testing::Test {
  protected:
    void SetUp() override {
        clearSiblingCalls();
        clearTextAnswers();
        temba::glo().CUINSTANCE = dir_.path().string();
    }
    void TearDown() override {
        clearTextAnswers();
        temba::glo().CUINSTANCE.clear();
    }
    files::testing::TempDir dir_;
    Report report_{layout()};
};

// A growing text runs on past its box to the line's end, and wraps there: no word is lost past
// the line and none breaks early.
TEST_F(TextPrinterStandIn, AGrowingTextWrapsAtTheLinesEnd) {
    ASSERT_EQ(INICJUJRAPORTTXT(), 0);
    std::string words;
    for (int k = 0; k < 25; ++k) {
        words += (k ? " " : "") + std::string("słowo") + std::to_string(k % 10);
    }
    report_.set("OPIS", words);
    ANALIZUJRAPORTTXT(report_.band("OPIS"), 100, 180);
    const std::vector<std::string> lines = textPrintoutLines();
    ASSERT_EQ(lines.size(), 2u);
    // 14 words of 6 letters and their blanks fill 97 columns; the 15th would pass the 100th.
    EXPECT_EQ(lines[0], words.substr(0, words.find(" słowo4", 80)));
    EXPECT_EQ(lines[0] + " " + lines[1], words);
}

TEST_F(TextPrinterStandIn, BandsBecomeLinesOfTheirWidthAsTheyArrive) {
    ASSERT_EQ(INICJUJRAPORTTXT(), 0);
    report_.set("NUMER", std::string("FV 7/12/2026"));
    report_.set("KWOTA", 1234.5);
    ANALIZUJRAPORTTXT(report_.band("NAGLOWEK"), 140, 500, 0, 1);
    // Texts that meet: the quantity moves behind the name, the last one is cut at the width.
    report_.set("NAZWA", std::string("Wiertarka udarowa"));
    report_.set("ILOSC", std::string("2 szt"));
    ANALIZUJRAPORTTXT(report_.band("POZYCJA"), 100, 180, 0);
    LINIARAPORTUTXT();
    // A wrapped text takes a line for each of its lines; a band without texts keeps its height.
    report_.set("OPIS", std::string("Opis w dwóch\nliniach"));
    ANALIZUJRAPORTTXT(report_.band("OPIS"), 100, 180);
    ANALIZUJRAPORTTXT(report_.band("PUSTY"), 100, 360);
    report_.band("POZYCJA").hide();
    ANALIZUJRAPORTTXT(report_.band("POZYCJA"), 100, 180, 0);

    const std::vector<std::string> expected = {
        std::string(61, ' ') + "Zażółć gęślą jaźń",
        "",
        "Numer:" + std::string(22, ' ') + "FV 7/12/2026" + std::string(92, ' ') + "1 234,50",
        "Wiertarka udarowa 2 szt" + std::string(73, ' ') + "koni",
        std::string(100, '-'),
        "Opis w dwóch",
        "liniach",
        "",
        "",
    };
    EXPECT_EQ(textPrintoutLines(), expected);
    std::string file;
    for (const std::string& line : expected) {
        file += files::utf8ToCp1250(line) + "\r\n";
    }
    EXPECT_EQ(textPrintoutFile(), file);
    EXPECT_NE(file.find("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"), std::string::npos)
        << "CP1250 letters";

    // A new text starts empty; a refused one leaves the last text as it was.
    setTextStartAnswer(1);
    ASSERT_EQ(INICJUJRAPORTTXT(), 1);
    EXPECT_EQ(textPrintoutLines(), expected);
    clearTextAnswers();
    ASSERT_EQ(INICJUJRAPORTTXT(), 0);
    EXPECT_TRUE(textPrintoutLines().empty());
}

TEST_F(TextPrinterStandIn, TheTextIsShownPrintedOrMailedAsItsFile) {
    os::RecordingOs system;
    os::ScopedOsServices services(system);
    kit::HeadlessPreviewer previewer;
    kit::FilePrinter printer(dir_ / "drukarka");
    const TextOutput output{&previewer, &printer, "Igłowa", "FV 7_12_2026"};
    INICJUJRAPORTTXT();
    report_.set("NAZWA", std::string("Łódź"));
    ANALIZUJRAPORTTXT(report_.band("POZYCJA"), 100, 180, 0);
    const std::string text = textPrintoutFile();
    ASSERT_EQ(text, files::utf8ToCp1250("Łódź") + std::string(92, ' ') + "koni\r\n");

    std::int32_t mode = 0;
    EXPECT_EQ(VIEWRAPORTTXT(mode, output), 1);
    EXPECT_EQ(previewer.texts(), std::vector<std::string>{text});

    DRUKUJRAPORTTXT("Faktura VAT nr FV 7/12/2026", 1, "", output);
    ASSERT_EQ(printer.jobs().size(), 1u);
    EXPECT_EQ(printer.jobs()[0].file, dir_ / "drukarka" / "wydruk-0001.txt");
    EXPECT_EQ(printer.jobs()[0].printer, "Igłowa");
    EXPECT_EQ(printer.jobs()[0].title, "Faktura VAT nr FV 7/12/2026");
    EXPECT_EQ(readFile(printer.jobs()[0].file), text);

    DRUKUJRAPORTTXT("Faktura VAT nr FV 7/12/2026", 3, "jan@firma.pl", output);
    ASSERT_EQ(system.openedDocuments.size(), 1u);
    const std::filesystem::path message = system.openedDocuments[0];
    EXPECT_EQ(message.parent_path(), dir_ / "VH");
    EXPECT_EQ(message.extension(), ".eml");
    const auto read =
        testing::runProgram({"python3", QV_SOURCE_DIR "/tests/platform/siblings/mail_attachment.py",
                             message.string(), (dir_ / "zalacznik").string()},
                            dir_.path());
    ASSERT_EQ(read.exitCode, 0) << read.out << read.err;
    EXPECT_EQ(read.out,
              "jan@firma.pl\nFaktura VAT nr FV 7/12/2026\nFV 7_12_2026.txt\ntext/plain "
              "windows-1250\n");
    EXPECT_EQ(readFile(dir_ / "zalacznik"), text);

    // Preview and other modes print and mail nothing; a print without a printer is refused.
    DRUKUJRAPORTTXT("x", 0, "", output);
    EXPECT_EQ(printer.jobs().size(), 1u);
    EXPECT_THROW(DRUKUJRAPORTTXT("x", 1, "", TextOutput{}), std::runtime_error);
}

TEST_F(TextPrinterStandIn, TheLogGivesEveryTextCallInOrderWithItsArguments) {
    TEXPRIN_INIT(nullptr, nullptr);  // the library's start is no text call
    EXPECT_EQ(INICJUJRAPORTTXT(), 0);
    ANALIZUJRAPORTTXT(report_.band("NAGLOWEK"), 140, 1500, 0, 1);
    ANALIZUJRAPORTTXT(report_.band("NAGLOWEK"), 100, 400, 1);
    ANALIZUJRAPORTTXT(report_.band("POZYCJA"), 100, 180);
    ANALIZUJRAPORTTXT(report_.band("PUSTY"), 100, 200, 0, 0);
    LINIARAPORTUTXT();
    std::int32_t mode = 0;
    EXPECT_EQ(VIEWRAPORTTXT(mode), 1);
    EXPECT_EQ(mode, 0);
    DRUKUJRAPORTTXT("Faktura VAT nr \"12\", kopia", 0, "Jan Kowalski <jan@firma.pl>");

    // In the call log with the library's start first.
    EXPECT_EQ(siblingCallTexts("TEXPRIN").at(0), "INIT()");
    EXPECT_EQ(siblingCallTexts("TEXPRIN").at(4), "ANALIZUJRAPORTTXT(POZYCJA,100,180)");
    const auto log = dir_ / "texprin.log";
    ASSERT_TRUE(writeTextPrinterLog(log));
    EXPECT_EQ(readFile(log),
              "INICJUJRAPORTTXT()\n"
              "ANALIZUJRAPORTTXT(\"NAGLOWEK\", 140, 1500, 0, 1)\n"
              "ANALIZUJRAPORTTXT(\"NAGLOWEK\", 100, 400, 1)\n"
              "ANALIZUJRAPORTTXT(\"POZYCJA\", 100, 180)\n"
              "ANALIZUJRAPORTTXT(\"PUSTY\", 100, 200, 0, 0)\n"
              "LINIARAPORTUTXT()\n"
              "VIEWRAPORTTXT(0)\n"
              "DRUKUJRAPORTTXT(\"Faktura VAT nr \"\"12\"\", kopia\", 0, "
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
