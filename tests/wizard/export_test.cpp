// The spreadsheet writer's records byte for byte, written by hand from the record table, and
// the exports read back by independent readers: xlrd and LibreOffice for the spreadsheet, the
// csv module of Python for the text file.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/runtime/windows/scripted_screen.h"
#include "platform/vorrun/settings.h"
#include "tests/wizard/wizard_test_support.h"
#include "wizard/excel_writer.h"
#include "wizard/export.h"

namespace qv::wizard {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using Bytes = std::vector<std::uint8_t>;

// Copies the characters one by one into unsigned bytes, so a CP1250 letter such as 0xA3 compares
// equal to the number in an expected record, even where char is signed.
Bytes fileBytes(const fs::path& path) {
    const std::string text = readFile(path.string());
    return Bytes(text.begin(), text.end());
}

// The left side is taken by value, so a chain such as header + text + kEof keeps appending to a
// copy and the named constants stay as they are.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The bytes of a text, for the expected records.
Bytes text(std::string_view s) {
    // The bytes are taken as they stand in the source, without conversion. Use it for ASCII;
    // Polish letters in an expected record have to be spelled as their CP1250 numbers, as 0xA3,
    // 0xF3, 0x64, 0x9F are for "Łódź".
    return Bytes(s.begin(), s.end());
}

// The workbook's start (Excel 5.0) and the CP1250 code page.
const Bytes kStart = {0x09, 0x08, 0x08, 0x00, 0x00, 0x05, 0x05, 0x00, 0,
                      0,    0,    0,    0x42, 0x00, 0x02, 0x00, 0xE2, 0x04};
// An end record has code 0x000A and a length of zero. It closes both the globals and the sheet, so
// a file holds it twice and each expected tail ends with it.
const Bytes kEof = {0x0A, 0x00, 0x00, 0x00};
// The globals (start and code page, 24 formats of 256 characters in all, 400 extended formats,
// the sheet's name "Arkusz1" and place, EOF) and the sheet's start.
constexpr std::size_t kPrefix = 18 + (24 * 7 + 256) + 400 * 20 + 18 + 4 + 12;

// One record without its four-byte header: the length is not kept apart, since data.size() gives
// it.
struct Record {
    std::uint16_t code;
    Bytes data;
};

// The records of a file, in order.
std::vector<Record> records(const Bytes& all) {
    // Walks the file by the lengths the records state. kStart, for instance, gives code 0x0809
    // with 8 bytes at offset 0, then 0x0042 with 2 bytes at offset 12, and the next header is at
    // 18.
    std::vector<Record> out;
    for (std::size_t at = 0; at + 4 <= all.size();) {
        // Code and length are stored low byte first; the shift binds tighter than the |, so no
        // brackets are needed.
        const auto code = static_cast<std::uint16_t>(all[at] | all[at + 1] << 8);
        const std::size_t length = all[at + 2] | all[at + 3] << 8;
        out.push_back({code, Bytes(all.begin() + static_cast<long>(at + 4),
                                   all.begin() + static_cast<long>(at + 4 + length))});
        // The header counts as well as the data: an end record of length 0 still moves on by 4,
        // which is what lets the loop finish.
        at += 4 + length;
    }
    return out;
}

// Gives each test a folder of its own under the temporary directory; written() wraps one writer's
// life from Create to Close, so that a test states just the records between the globals and the
// end.
class WriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps two runs of the suite at once (two build folders) apart.
        dir_ = fs::temp_directory_path() /
               ("qv_wizard_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        // Clears what a run that died before TearDown may have left under the same name, so that a
        // file found later was made by this test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // What a writer wrote after its formats, up to EOF.
    Bytes written(const std::function<void(ExcelWriterClass&)>& write) {
        const fs::path file = dir_ / "a.xls";
        ExcelWriterClass xls;
        EXPECT_EQ(xls.Create(file.string()), 0);
        write(xls);
        // Close has to come before the file is read: records are sent in blocks and the page
        // breaks are written at the close, so an earlier read could miss them.
        EXPECT_EQ(xls.Close(), 0);
        const Bytes all = fileBytes(file);
        // kPrefix comes to 18 + 424 + 8000 + 34 = 8476 bytes. If Create writes one byte more or
        // less, the comparisons built on this cut shift together; the test of the globals below is
        // the one that shows where.
        return Bytes(all.begin() + static_cast<long>(kPrefix), all.end());
    }

    fs::path dir_;
};

// Checks the part that written() cuts off, in three ways: the total size, the number of records,
// and the contents of chosen records by their index in the list.
TEST_F(WriterTest, CreateWritesTheGlobalsAndStartsTheSheet) {
    const fs::path file = dir_ / "a.xls";
    ExcelWriterClass xls;
    ASSERT_EQ(xls.Create(file.string()), 0);
    ASSERT_EQ(xls.Close(), 0);
    const Bytes all = fileBytes(file);
    ASSERT_EQ(all.size(), kPrefix + 4);
    EXPECT_EQ(Bytes(all.begin(), all.begin() + 18), kStart);
    const std::vector<Record> list = records(all);
    // Two records of the start, the 24 formats at 2 to 25, the 400 extended formats at 26 to 425,
    // then four: the sheet's name and place, the globals' end, the sheet's start and its end.
    ASSERT_EQ(list.size(), 2u + 24 + 400 + 4);
    // The formats under the user-defined numbers from 164, in their order.
    EXPECT_EQ(list[2].code, 0x041E);
    // A format record is its number in two bytes, the length of its text in one, then the text.
    // The last of the 24 has the number 164 + 23 = 187.
    EXPECT_EQ(list[2].data, (Bytes{164, 0, 7} + text("General")));
    EXPECT_EQ(list[25].data, (Bytes{187, 0, 1, '@'}));
    const std::string money = R"(#,##0\ "$";\-#,##0\ "$")";
    EXPECT_EQ(xls.PICTUREFORMAT()[5], money);
    EXPECT_EQ(xls.PICTUREFORMAT().size(), 24u);
    // 15 style formats, the default cell format, then font × number format × alignment.
    const Bytes colours = {0xC0, 0x20, 0, 0, 0, 0, 0, 0};
    // Index 26 is the first style format and 26 + 15 = 41 the default cell format; they differ in
    // the bytes after the number format and in the last byte before the colours.
    EXPECT_EQ(list[26].data, (Bytes{0, 0, 164, 0, 0xF5, 0xFF, 0x20, 0x00} + colours));
    EXPECT_EQ(list[41].data, (Bytes{0, 0, 164, 0, 0x01, 0x00, 0x20, 0xFC} + colours));
    // Font 1, format 2, right-aligned: 16 + (24 + 1) × 4 + 3.
    EXPECT_EQ(list[26 + 119].data, (Bytes{1, 0, 165, 0, 0x01, 0x00, 0x23, 0xFC} + colours));
    // The last combination: font 3, the 24th number format, alignment 3, so 16 + (3 × 24 + 23) × 4
    // + 3 = 399. A cell's format index is computed, not looked up, so this order must not change.
    EXPECT_EQ(list[26 + 399].data, (Bytes{3, 0, 187, 0, 0x01, 0x00, 0x23, 0xFC} + colours));
    for (std::size_t i = 26; i < 426; ++i) {
        EXPECT_EQ(list[i].code, 0x00E0) << i;
    }
    // The sheet's name and where it starts: at its own BOF, after the globals' EOF.
    EXPECT_EQ(list[426].code, 0x0085);
    // The two low bytes of the place are enough, since the sheet starts at 8476 - 12 = 8464. The
    // name's part of the record begins after the four bytes of the place.
    const std::size_t sheet = list[426].data[0] | list[426].data[1] << 8;
    EXPECT_EQ(Bytes(list[426].data.begin() + 4, list[426].data.end()),
              (Bytes{0, 0, 7} + text("Arkusz1")));
    EXPECT_EQ(list[427].code, 0x000A);
    // Cutting the file at the stated place must leave exactly the sheet's start and end. A place
    // that is wrong by a byte fails here even when the records themselves are right.
    EXPECT_EQ(Bytes(all.begin() + static_cast<long>(sheet), all.end()),
              (Bytes{0x09, 0x08, 8, 0, 0x00, 0x05, 0x10, 0x00, 0, 0, 0, 0} + kEof));
}

TEST_F(WriterTest, CellsAsTheRecordTableLaysThemOut) {
    // One call on a fresh writer and the exact bytes it must add; `what` names the case in a
    // failure.
    struct Case {
        const char* what;
        std::function<void(ExcelWriterClass&)> write;
        Bytes record;
    };
    // Rows and columns are passed from 1 and stored from 0. The format index is 16 + (font × 24 +
    // format - 1) × 4 + alignment, with the font in steps of 0x40 in the second argument, then the
    // alignment, then the format. So 0x40, 3, 2 gives 16 + (24 + 1) × 4 + 3 = 119. In the sums,
    // cell rows also count from 0: A2:A40 is stored as 1 and 39 (0x27), each with 0xC0 in its high
    // byte.
    const std::vector<Case> cases = {
        {"an empty label is one blank",
         [](ExcelWriterClass& x) { x.WriteCell(kCellLabel, 0, 1, 1, "", 1, 1, 0); },
         {0x04, 0x02, 9, 0x00, 0, 0, 0, 0, 17, 0, 1, 0, ' '}},
        {"a label keeps its Polish letters in CP1250, trailing blanks cut",
         [](ExcelWriterClass& x) { x.WriteCell(kCellLabel, 0x40, 3, 2, "Łódź  ", 2, 3, 0); },
         Bytes{0x04, 0x02, 12, 0x00, 1, 0, 2, 0, 119, 0, 4, 0, 0xA3, 0xF3, 0x64, 0x9F}},
        {"a sum of a range",
         [](ExcelWriterClass& x) { x.WriteCell(kCellFormula, 0, 0, 1, "=SUM(A2:A40)", 41, 1, 0); },
         Bytes{0x06, 0x00, 33,   0x00, 40,   0, 0, 0,    16,   0,    0,   0,  0,
               0,    0,    0,    0,    0,    2, 0, 0,    0,    0,    0,   11, 0,
               0x25, 0x01, 0xC0, 0x27, 0xC0, 0, 0, 0x19, 0x10, 0x00, 0x00}},
        {"a sum of two cells",
         [](ExcelWriterClass& x) { x.WriteCell(kCellFormula, 0, 3, 1, "=SUM(A1,B2)", 3, 3, 0); },
         Bytes{0x06, 0x00, 34,   0x00, 2,    0,    2,    0, 19,   0, 0, 0,  0,
               0,    0,    0,    0,    0,    2,    0,    0, 0,    0, 0, 12, 0,
               0x24, 0x00, 0xC0, 0,    0x24, 0x01, 0xC0, 1, 0x42, 2, 4, 0}},
        {"a reference without a letter takes the first digit of the cell's own column",
         [](ExcelWriterClass& x) { x.WriteCell(kCellFormula, 0, 0, 1, "=SUM(1,2)", 3, 13, 0); },
         Bytes{0x06, 0x00, 34,   0x00, 2,    0,    12,   0, 16,   0, 0, 0,  0,
               0,    0,    0,    0,    0,    2,    0,    0, 0,    0, 0, 12, 0,
               0x24, 0x00, 0xC0, 1,    0x24, 0x01, 0xC0, 1, 0x42, 2, 4, 0}},
        {"a sum whose row has four digits is a label",
         [](ExcelWriterClass& x) {
             // The call asks for a formula, yet the record expected has the label's code 0x0204
             // and holds the 17 characters of the formula's text: 8 bytes for row, column, format
             // and length, and 17 of text make 25.
             x.WriteCell(kCellFormula, 0, 1, 1, "=SUM(A1000:A2000)", 1, 1, 0);
         },
         Bytes{0x04, 0x02, 25, 0x00, 0, 0, 0, 0, 17, 0, 17, 0} + text("=SUM(A1000:A2000)")},
        {"a number", [](ExcelWriterClass& x) { x.WriteCell(kCellNumber, 0, 3, 1, 1.5, 1, 2, 0); },
         Bytes{0x03, 0x02, 14, 0x00, 0, 0, 1, 0, 19, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        {"an integer is cut toward zero",
         [](ExcelWriterClass& x) { x.WriteCell(kCellInteger, 0, 0, 1, 7.9, 1, 1, 0); },
         Bytes{0x7E, 0x02, 10, 0x00, 0, 0, 0, 0, 16, 0, 7 << 2 | 2, 0, 0, 0}},
        {"a format outside the 24 is General (font 3, centred: 16 + 72 × 4 + 2)",
         [](ExcelWriterClass& x) { x.WriteCell(kCellNumber, 0xC0, 2, 30, 0.0, 1, 1, 0x40); },
         Bytes{0x03, 0x02, 14, 0x00, 0, 0, 0, 0, 0x32, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"another kind writes nothing",
         [](ExcelWriterClass& x) { x.WriteCell(5, 0, 0, 1, "x", 1, 1, 0); }, Bytes{}},
        {"a bold font", [](ExcelWriterClass& x) { x.AddFont("Arial", 10, 1); },
         Bytes{0x31, 0x00, 20, 0x00, 200, 0, 1, 0, 8, 0, 0xBC, 0x02, 0, 0, 0, 0, 238, 0, 5} +
             text("Arial")},
        {"a normal font", [](ExcelWriterClass& x) { x.AddFont("Arial", 16, 0); },
         Bytes{0x31, 0x00, 20, 0x00, 64, 1, 0, 0, 8, 0, 0x90, 0x01, 0, 0, 0, 0, 238, 0, 5} +
             text("Arial")},
        {"attributes 3 and 5 are bold too",
         [](ExcelWriterClass& x) {
             // The attribute goes into the record unchanged (3 here, 5 next), while the weight
             // becomes 0x02BC as it does for attribute 1. The size is stored in twentieths of a
             // point: 10 gives 200, and 16 above gives 320, written 64, 1.
             x.AddFont("A", 10, 3);
             x.AddFont("A", 10, 5);
         },
         Bytes{0x31, 0x00, 16, 0x00, 200, 0, 3, 0, 8, 0, 0xBC, 0x02, 0, 0, 0, 0, 238, 0, 1, 'A',
               0x31, 0x00, 16, 0x00, 200, 0, 5, 0, 8, 0, 0xBC, 0x02, 0, 0, 0, 0, 238, 0, 1, 'A'}},
        {"page set-up",
         [](ExcelWriterClass& x) {
             // The margin is stored as an eight-byte floating-point number; 1.5 ends in 0xF8,
             // 0x3F.
             x.SetMargin(kTopMargin, 1.5);
             // Heights are in twentieths of a point: 14 gives 280, written 0x18, 0x01, and the 20
             // of the single row below gives 400, written 0x90, 1.
             x.SetDefaultRowHeight(14);
             // Columns 1 to 3 are stored as 0 to 2, and the width 12 lands in the high byte, which
             // makes 12 × 256.
             x.SetColumnWidth(1, 3, 12);
             x.SetRowHeight(2, 20);
             // The record holds a switch, not the number passed: 5 is written as 1.
             x.SetProtect(5);
             x.SetPrintGridlines(0);
             // The length byte counts letters after the conversion to CP1250: 8 for this word,
             // though its UTF-8 form takes 10 bytes.
             x.SetHeader("Nagłówek");
         },
         Bytes{0x28, 0x00, 8, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F,           // top margin
               0x25, 0x02, 4, 0, 0, 0, 0x18, 0x01,                       // default row height
               0x7D, 0x00, 12, 0, 0, 0, 2, 0, 0, 12, 15, 0, 0, 0, 0, 0,  // columns
                                                                         // A-C
               0x08, 0x02, 16, 0, 1, 0, 0, 0, 0, 1, 0x90, 1, 0, 0, 0, 0, 0x40, 0x01, 15, 0,  // row
               0x12, 0x00, 2, 0, 1, 0, 0x2B, 0x00, 2, 0, 0, 0,  // protect, gridlines
               0x14, 0x00, 9, 0, 8, 'N', 'a', 'g', 0xB3, 0xF3, 'w', 'e', 'k'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // written() makes a new writer and file for each case, so the order of the cases does not
        // matter. The case that writes nothing must leave the end record alone.
        EXPECT_EQ(written(c.write), c.record + kEof);
    }
}

TEST_F(WriterTest, PageBreaksAreWrittenSortedAtClose) {
    // Added as 20 then 10, stored as a count of 2 followed by 9 and 19: in rising order and
    // counted from 0.
    EXPECT_EQ(written([](ExcelWriterClass& x) {
                  x.AddPageBreak(20);
                  x.AddPageBreak(10);
              }),
              (Bytes{0x1B, 0x00, 6, 0, 2, 0, 9, 0, 19, 0} + kEof));
}

TEST_F(WriterTest, ARowBeyondTheFileIsRefusedNotWrapped) {
    EXPECT_EQ(written([](ExcelWriterClass& x) {
                  // A cell's row takes two bytes, counted from 0. Row 65536 is stored as 0xFFFF,
                  // the last that fits; 65537 would wrap to 0 and land on the first row, so it
                  // must answer an error and add no record.
                  EXPECT_EQ(x.WriteCell(kCellLabel, 0, 1, 1, "x", 65537, 1, 0), kRowOutOfRange);
                  EXPECT_EQ(x.WriteCell(kCellLabel, 0, 1, 1, "y", 65536, 1, 0), 0);
              }),
              (Bytes{0x04, 0x02, 9, 0, 0xFF, 0xFF, 0, 0, 17, 0, 1, 0, 'y'} + kEof));
}

TEST_F(WriterTest, AFileThatCannotBeMadeAnswersItsError) {
    ExcelWriterClass xls;
    EXPECT_NE(xls.Create((dir_ / "no" / "such" / "a.xls").string()), 0);
    // After a failed Create the writer still accepts calls, but each cell must answer an error
    // too, so a caller that looked just at the cells would notice.
    EXPECT_NE(xls.WriteCell(kCellLabel, 0, 1, 1, "x", 1, 1, 0), 0);
}

// The records go to the file in blocks: a block the file refuses (a full disk) fails the close,
// however many cells were written after it.
TEST_F(WriterTest, AFileThatFillsUpFailsTheClose) {
    // /dev/full is a Linux device that opens normally and refuses writes with ENOSPC, which is why
    // Create can answer 0 here.
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    ExcelWriterClass xls;
    ASSERT_EQ(xls.Create("/dev/full"), 0);
    // Each label takes 16 bytes (4 + 8 + 4 letters), so some 320,000 bytes pass through. Blocks
    // are refused long before the close, and the results of the single cells are ignored on
    // purpose: the writer has to remember the first failure.
    for (std::int32_t row = 1; row <= 20000; ++row) {
        xls.WriteCell(kCellLabel, 0, 1, 1, "Łódź", row, 1, 0);
    }
    EXPECT_EQ(xls.Close(), ENOSPC);
}

// The exports of the list.
class ExportTest : public WriterTest {
  protected:
    // The base comes first because it makes dir_. The tests append to LIS() without clearing it,
    // so they rely on the list being empty once this has run.
    void SetUp() override {
        WriterTest::SetUp();
        db_ = openFixture();
    }

    // Runs the export under a scripted user. A test that expects a message passes "answer\n"; if
    // no message is shown that line stays unread and the check on remaining() fails.
    bool exported(bool spreadsheet, const std::string& file, const std::string& script = {}) {
        QU1().NAZWAPLIKU = (dir_ / file).string();
        auto screen = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope scope(screen);
        const bool ok = exportResultList(spreadsheet);
        EXPECT_EQ(screen->remaining(), 0u);
        return ok;
    }

    // Appends one list row, its values in column order from P[0], and numbers it from 1 in LP.
    static void row(std::initializer_list<const char*> values) {
        LisRow r;
        std::size_t i = 0;
        for (const char* v : values) {
            r.P[i++] = v;
        }
        r.LP = static_cast<std::int32_t>(LIS().size() + 1);
        LIS().push_back(r);
    }

    std::shared_ptr<db::SqliteConnection> db_;
};

TEST_F(ExportTest, AnEmptySpreadsheetIsItsSetUpAndEnd) {
    Q1() = {field("Artykuł", "art.Nazwa1")};
    QU1().EKSPORTUJNAGLOWKI = 1;
    ASSERT_TRUE(exported(true, "pusty.xls"));
    const Bytes all = fileBytes(dir_ / "pusty.xls");
    // Of these 275 bytes the last 65 are compared one by one below (footer text 45, protection 6,
    // page breaks 10, end 4); the 210 before them are held by their length alone.
    EXPECT_EQ(all.size(), kPrefix + 275);
    EXPECT_EQ(Bytes(all.begin(), all.begin() + 18), kStart);
    const Bytes footer = Bytes{0x15, 0x00, 41, 0, 40} +
                         text("Wykonano z programu Tovarix dla Windows.") +
                         Bytes{0x12, 0x00, 2, 0, 0, 0, 0x1B, 0x00, 6, 0, 2, 0, 9, 0, 19, 0} + kEof;
    EXPECT_EQ(Bytes(all.end() - static_cast<long>(footer.size()), all.end()), footer);
    EXPECT_EQ(app::outputState().NazwaPlikuEksportu.str(), (dir_ / "pusty.xls").string());
}

TEST_F(ExportTest, CaptionsAreBoldLabelsAboveTheirColumnsAndNumbersRightAlignedLabels) {
    Q1() = {field("Artykuł", "art.Nazwa1"), field("Artykuł", "art.NrKatalogowy"),
            money("poz.WartoscNetto"), field("Pozycja dokumentu", "poz.Ilosc", "dec", "n10.2"),
            field("Dokument", "dm.Data", "data", "d17")};
    Q1()[0].NAZWAPOLA = "Ilość";
    Q1()[1].NAZWAPOLA = "";
    QU1().EKSPORTUJNAGLOWKI = 1;
    // Each value shows one conversion: the text loses its outer blanks, the amount gets a comma, a
    // blank between thousands and a width of 16, the quantity is cut to two decimals with a point,
    // and the day number 81828 becomes 10.01.2025.
    row({"  Woda ", "123", "-1234.5", "3.14159", "81828"});
    ASSERT_TRUE(exported(true, "a.xls"));
    const Bytes all = fileBytes(dir_ / "a.xls");
    // Looks for the record anywhere in the file, whatever its order. Code, length, row and column
    // come first in it, so a match also proves the cell's place.
    const auto has = [&](const Bytes& record) {
        return std::search(all.begin(), all.end(), record.begin(), record.end()) != all.end();
    };
    // Captions in the bold font (format 16 + 24 × 4 + 1), texts left (17), numbers right (19):
    // the catalogue number is a text.
    EXPECT_TRUE(has(Bytes{0x04, 0x02, 13, 0, 0, 0, 0, 0, 113, 0, 5, 0, 'I', 'l', 'o', 0x9C, 0xE6}));
    // Length 9 is a label of one character, which is what WriteCell makes of an empty text. The
    // column without a caption must therefore be skipped, not written as a blank cell.
    EXPECT_FALSE(has(Bytes{0x04, 0x02, 9, 0, 0, 0, 1, 0, 113, 0}));  // no caption of column 2
    EXPECT_TRUE(has(Bytes{0x04, 0x02, 12, 0, 1, 0, 0, 0, 17, 0, 4, 0} + text("Woda")));
    EXPECT_TRUE(has(Bytes{0x04, 0x02, 11, 0, 1, 0, 1, 0, 17, 0, 3, 0} + text("123")));
    EXPECT_TRUE(has(Bytes{0x04, 0x02, 24, 0, 1, 0, 2, 0, 19, 0, 16, 0} + text("       -1 234,50")));
    EXPECT_TRUE(has(Bytes{0x04, 0x02, 12, 0, 1, 0, 3, 0, 19, 0, 4, 0} + text("3.14")));
    EXPECT_TRUE(has(Bytes{0x04, 0x02, 18, 0, 1, 0, 4, 0, 19, 0, 10, 0} + text("10.01.2025")));
}

TEST_F(ExportTest, ASpreadsheetOfMoreRowsThanItsFileHoldsIsRefused) {
    Q1() = {field("Artykuł", "art.Nazwa1")};
    // One row over the limit. The missing file below shows that the refusal comes before anything
    // is created.
    LIS().resize(kSpreadsheetRows + 1);
    EXPECT_FALSE(exported(true, "duzy.xls", "answer\n"));
    EXPECT_FALSE(fs::exists(dir_ / "duzy.xls"));
}

TEST_F(ExportTest, ASpreadsheetThatCannotBeMadeIsTold) {
    Q1() = {field("Artykuł", "art.Nazwa1")};
    // SetUp does not make the folder "brak", so the file cannot be created there.
    EXPECT_FALSE(exported(true, "brak/a.xls", "answer\n"));
}

TEST_F(ExportTest, TheTextFileQuotesEveryValueAndDoublesQuotes) {
    // Sets the separator, since the bytes below depend on it. The second row has a semicolon
    // inside a value to show that the quotes protect it.
    vorrun::USTAWPARAMKONF("u", "ZnakDoExcela", ";");
    Q1() = {field("Artykuł", "art.Nazwa1"), money("poz.WartoscNetto")};
    Q1()[1].NAZWAPOLA = "Wartość";
    QU1().EKSPORTUJNAGLOWKI = 1;
    row({"Sok \"Tymbark\"", "1234567.5"});
    row({"Łódź; żółć", "-2"});
    ASSERT_TRUE(exported(false, "a.csv"));
    const std::string bytes = readFile((dir_ / "a.csv").string());
    // Amounts have no padding and no blank between thousands here, unlike in the spreadsheet. The
    // d of "Łódź" is written \x64 because a plain d after \xF3 would be read as one more
    // hexadecimal digit of that escape.
    EXPECT_EQ(bytes,
              "\"art.Nazwa1\";\"Warto\x9C\xE6\"\r\n"
              "\"Sok \"\"Tymbark\"\"\";\"1234567,50\"\r\n"
              "\"\xA3\xF3\x64\x9F; \xBF\xF3\xB3\xE6\";\"-2,00\"\r\n");
    // The quotes pass through C++, the shell and Python in turn, hence the triple backslashes. A
    // failed assert ends Python with a non-zero status, which std::system hands on.
    const std::string check =
        "/usr/bin/python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], "
        "encoding='cp1250', newline=''), delimiter=';')); "
        "assert rows == [['art.Nazwa1','Wartość'],['Sok \\\"Tymbark\\\"','1234567,50'],"
        "['Łódź; żółć','-2,00']], rows\" " +
        (dir_ / "a.csv").string();
    EXPECT_EQ(std::system(check.c_str()), 0);
}

TEST_F(ExportTest, AnEmptyListIsAnEmptyTextFileAndAMissingFolderIsTold) {
    Q1() = {field("Artykuł", "art.Nazwa1")};
    QU1().EKSPORTUJNAGLOWKI = 1;
    ASSERT_TRUE(exported(false, "pusty.txt"));
    // Captions are switched on, yet without rows no caption line is written either.
    EXPECT_EQ(fs::file_size(dir_ / "pusty.txt"), 0u);
    EXPECT_FALSE(exported(false, "brak/a.txt", "answer\n"));
}

// A disk that takes only 1000 bytes more (the file-size limit of a child process): the export
// is told it failed, the older file stays whole at its name and nothing else is left beside it.
TEST_F(ExportTest, ATextFileThatCannotBeWrittenWholeLeavesTheOlderFile) {
    Q1() = {field("Artykuł", "art.Nazwa1")};
    // Each row takes about 69 bytes with its quotes and line end, so 100 rows need nearly 7000,
    // far over the limit of 1000.
    for (int i = 0; i < 100; ++i) {
        row({"Woda mineralna niegazowana, butelka 1,5 l, zgrzewka sześciu sztuk"});
    }
    const std::string older(300, 'x');
    for (const char* name : {"a.csv", "a.txt"}) {
        SCOPED_TRACE(name);
        { std::ofstream(dir_ / name, std::ios::binary) << older; }
        // The limit is set in a child because it holds for the whole process, and an ordinary
        // process cannot raise its hard limit again; the other tests must not run under it.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
            const rlimit limit{1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // Repeats the steps of exported() by hand: a failed EXPECT inside the child would
            // never reach the parent, so the outcome travels in the exit status.
            QU1().NAZWAPLIKU = (dir_ / name).string();
            auto screen = std::make_shared<win::ScriptedScreen>("answer\n");
            win::ScreenScope scope(screen);
            const bool ok = exportResultList(false);
            const bool told = screen->remaining() == 0;
            // _exit writes out no buffers, so this is done first. It also skips the fixture's
            // TearDown, which would delete the folder the parent is about to inspect.
            std::fflush(nullptr);
            ::_exit(!ok && told ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The exit status has a meaning only if the child ended by itself, so this is checked
        // first.
        ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed export is told once and answers false";
        EXPECT_EQ(readFile((dir_ / name).string()), older);
        // In the second round the a.csv of the first is still there, so both names are allowed;
        // any other name would be a half-written file left behind.
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            const std::string left = entry.path().filename().string();
            EXPECT_TRUE(left == "a.csv" || left == "a.txt") << left << " left behind";
        }
    }
}

// Polish captions and texts, amounts with decimals, a quantity and a date, read back by xlrd,
// LibreOffice and gnumeric's ssconvert: each reads the very cells written. The programs run with
// a HOME and profile of their own, so they work headless and beside other tests.
TEST_F(ExportTest, EveryReaderReadsTheSameCells) {
    for (const char* program : {"/usr/bin/soffice", "/usr/bin/ssconvert"}) {
        if (!fs::exists(program)) {
            GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh)";
        }
    }
    Q1() = {field("Artykuł", "art.Nazwa1"), money("poz.WartoscNetto"),
            field("Pozycja dokumentu", "poz.Ilosc", "dec", "n10.2"),
            field("Dokument", "dm.Data", "data", "d17")};
    // The dash here and the ü and ö below are not Polish letters but do exist in CP1250, so they
    // must come back as themselves.
    Q1()[0].NAZWAPOLA = "Nazwa towaru – żółć";
    Q1()[1].NAZWAPOLA = "Wartość netto";
    Q1()[2].NAZWAPOLA = "Ilość";
    Q1()[3].NAZWAPOLA = "Data wystawienia";
    QU1().EKSPORTUJNAGLOWKI = 1;
    row({"Łódź ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż", "-1234.5", "3.14159", "81828"});
    row({"Müller & Söhne", "0.05", "12", "81829"});
    row({"Zażółć gęślą jaźń", "1234567.89", "-0.5", "81830"});
    ASSERT_TRUE(exported(true, "czytelny.xls"));
    // Compares each reader's rows with the same expected list, so a file that only one program
    // reads correctly fails. The error output of ssconvert is searched as well, since it can
    // complain of damage and still produce a table.
    const std::string script = R"(
import csv, os, subprocess, sys
xls = sys.argv[1]
out = os.path.dirname(xls)
expected = [
    ['Nazwa towaru – żółć', 'Wartość netto', 'Ilość', 'Data wystawienia'],
    ['Łódź ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż', '       -1 234,50', '3.14', '10.01.2025'],
    ['Müller & Söhne', '            0,05', '12.00', '11.01.2025'],
    ['Zażółć gęślą jaźń', '    1 234 567,89', '-0.50', '12.01.2025'],
]
import xlrd
sheet = xlrd.open_workbook(xls).sheet_by_index(0)
got = [[sheet.cell_value(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]
assert got == expected, ('xlrd', got)
def run(name, command, produced):
    home = os.path.join(out, name)
    os.makedirs(home)
    env = dict(os.environ, HOME=home, GSETTINGS_BACKEND='memory')
    result = subprocess.run(command(home), capture_output=True, env=env, timeout=300)
    assert os.path.exists(produced(home)), (name, result)
    with open(produced(home), encoding='utf-8', newline='') as f:
        rows = list(csv.reader(f))
    assert rows == expected, (name, rows)
    return result.stderr.decode(errors='replace')
# LibreOffice hands a conversion to an instance already running on the same profile: the
# profile is this run's own.
run('libreoffice', lambda home: ['/usr/bin/soffice', '-env:UserInstallation=file://' + home,
    '--headless', '--norestore', '--convert-to', 'csv:Text - txt - csv (StarCalc):44,34,76',
    '--outdir', home, xls], lambda home: os.path.join(home, 'czytelny.csv'))
errors = run('gnumeric', lambda home: ['/usr/bin/ssconvert', xls, os.path.join(home, 'g.csv')],
             lambda home: os.path.join(home, 'g.csv'))
assert 'corrupted' not in errors, errors
)";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python starts.
    std::ofstream(dir_ / "readers.py") << script;
    const std::string command = "/usr/bin/python3 " + (dir_ / "readers.py").string() + " " +
                                (dir_ / "czytelny.xls").string();
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// 16,000 rows of 20 columns with captions and Polish letters, read back cell by cell.
TEST_F(ExportTest, ReadersReadBackEveryCellOfALargeExport) {
    // Here only xlrd is required; the script itself leaves LibreOffice out where it is not
    // installed.
    if (std::system("/usr/bin/python3 -c 'import xlrd' 2>/dev/null") != 0) {
        GTEST_SKIP() << "python3-xlrd is not installed";
    }
    Q1().clear();
    for (int j = 0; j < 20; ++j) {
        Q1Entry f = j % 2 == 0 ? field("Artykuł", "art.Nazwa1") : money("poz.WartoscNetto");
        f.NAZWAPOLA = "Kolumna żółta " + std::to_string(j + 1);
        Q1().push_back(f);
    }
    QU1().EKSPORTUJNAGLOWKI = 1;
    std::ofstream expected(dir_ / "expected.txt", std::ios::binary);
    for (int i = 0; i < 16000; ++i) {
        LisRow r;
        for (int j = 0; j < 20; ++j) {
            // The row and column numbers are part of the values, so a cell that slips to another
            // place is noticed. The fraction .25 is exact in binary, which keeps rounding out of
            // the comparison.
            r.P[j] = j % 2 == 0 ? "Łódź " + std::to_string(i) + " ĄĘŚŹŻ"
                                : std::to_string(i * 20 + j) + ".25";
        }
        LIS().push_back(r);
    }
    ASSERT_TRUE(exported(true, "duzy.xls"));
    // Builds the expected texts anew instead of reading them from the test: row 0, column 1 is
    // 1.25, expected as "1,25" set right in 16 characters. The 16001 rows are the 16000 and the
    // captions.
    const std::string script = R"(
import sys, xlrd, csv, subprocess, os
book = xlrd.open_workbook(sys.argv[1])
sheet = book.sheet_by_index(0)
assert sheet.nrows == 16001 and sheet.ncols == 20, (sheet.nrows, sheet.ncols)
def expected(i, j):
    if j % 2 == 0:
        return 'Łódź %d ĄĘŚŹŻ' % i
    whole = i * 20 + j
    text = '{:,}'.format(whole).replace(',', ' ') + ',25'
    return text.rjust(16)
for j in range(20):
    assert sheet.cell_value(0, j) == 'Kolumna żółta %d' % (j + 1)
for i in range(16000):
    for j in range(20):
        assert sheet.cell_value(i + 1, j) == expected(i, j), (i, j, sheet.cell_value(i + 1, j))
if os.path.exists('/usr/bin/soffice'):
    out = os.path.dirname(sys.argv[1])
    converted = os.path.join(out, 'duzy.csv')
    # Every start gets a profile of its own, named on the command line: LibreOffice hands a
    # conversion to any instance already running on the same profile (another test's, or the
    # previous attempt's still shutting down), and that one answers "source file could not be
    # loaded". A first start in a new profile may also end before converting: try again, always
    # in a fresh profile.
    attempts = []
    for attempt in range(3):
        profile = 'file://' + os.path.join(out, 'profile-%d' % attempt)
        result = subprocess.run(['/usr/bin/soffice', '-env:UserInstallation=' + profile, '--headless', '--norestore', '--convert-to', 'csv:Text - txt - csv (StarCalc):44,34,76', '--outdir', out, sys.argv[1]], capture_output=True, env=dict(os.environ, HOME=out), timeout=600)
        attempts.append((result.returncode, result.stdout, result.stderr))
        if os.path.exists(converted):
            break
    assert os.path.exists(converted), attempts
    with open(converted, encoding='utf-8', newline='') as f:
        rows = list(csv.reader(f))
    assert len(rows) == 16001, len(rows)
    for i in range(16000):
        for j in range(20):
            assert rows[i + 1][j] == expected(i, j), (i, j, rows[i + 1][j])
    print('libreoffice')
)";
    std::ofstream(dir_ / "check.py") << script;
    const std::string command =
        "/usr/bin/python3 " + (dir_ / "check.py").string() + " " + (dir_ / "duzy.xls").string();
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace qv::wizard
