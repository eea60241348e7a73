// The spreadsheet writer's records byte for byte, written by hand from the record table, and
// the exports read back by independent readers: xlrd and LibreOffice for the spreadsheet, the
// csv module of Python for the text file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

Bytes fileBytes(const fs::path& path) {
    const std::string text = readFile(path.string());
    return Bytes(text.begin(), text.end());
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The bytes of a text, for the expected records.
Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

const Bytes kBof = {0x09, 0x00, 0x04, 0x00, 0x00, 0x05, 0x10,
                    0x00, 0x42, 0x00, 0x02, 0x00, 0xE2, 0x04};
const Bytes kEof = {0x0A, 0x00, 0x00, 0x00};
// The worksheet start, the code page and the formats: 14 + 6 + 24 × 5 + 256 bytes.
constexpr std::size_t kPrefix = 396;

class WriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps two runs of the suite at once (two build folders) apart.
        dir_ = fs::temp_directory_path() /
               ("qv_wizard_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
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
        EXPECT_EQ(xls.Close(), 0);
        const Bytes all = fileBytes(file);
        return Bytes(all.begin() + static_cast<long>(kPrefix), all.end());
    }

    fs::path dir_;
};

TEST_F(WriterTest, CreateWritesTheWorksheetStartTheCodePageAndTheFormats) {
    const fs::path file = dir_ / "a.xls";
    ExcelWriterClass xls;
    ASSERT_EQ(xls.Create(file.string()), 0);
    ASSERT_EQ(xls.Close(), 0);
    const Bytes all = fileBytes(file);
    ASSERT_GT(all.size(), kBof.size() + 6);
    EXPECT_EQ(Bytes(all.begin(), all.begin() + 14), kBof);
    EXPECT_EQ(Bytes(all.begin() + 14, all.begin() + 20), (Bytes{0x1F, 0x00, 0x02, 0x00, 23, 0}));
    EXPECT_EQ(Bytes(all.begin() + 20, all.begin() + 32),
              (Bytes{0x1E, 0x00, 0x08, 0x00, 7} + text("General")));
    const std::string money = R"(#,##0\ "$";\-#,##0\ "$")";
    EXPECT_EQ(xls.PICTUREFORMAT()[5], money);
    EXPECT_EQ(xls.PICTUREFORMAT().size(), 24u);
    EXPECT_EQ(all.size(), kPrefix + 4);
    EXPECT_EQ(Bytes(all.end() - 4, all.end()), kEof);
}

TEST_F(WriterTest, CellsAsTheRecordTableLaysThemOut) {
    struct Case {
        const char* what;
        std::function<void(ExcelWriterClass&)> write;
        Bytes record;
    };
    const std::vector<Case> cases = {
        {"an empty label is one blank",
         [](ExcelWriterClass& x) { x.WriteCell(kCellLabel, 0, 1, 1, "", 1, 1, 0); },
         {0x04, 0x00, 0x09, 0x00, 0, 0, 0, 0, 0, 0x00, 0x01, 1, ' '}},
        {"a label keeps its Polish letters in CP1250, trailing blanks cut",
         [](ExcelWriterClass& x) { x.WriteCell(kCellLabel, 0x40, 3, 2, "Łódź  ", 2, 3, 0); },
         Bytes{0x04, 0x00, 12, 0x00, 1, 0, 2, 0, 0, 0x41, 0x03, 4, 0xA3, 0xF3, 0x64, 0x9F}},
        {"a sum of a range",
         [](ExcelWriterClass& x) { x.WriteCell(kCellFormula, 0, 0, 1, "=SUM(A2:A40)", 41, 1, 0); },
         Bytes{0x06, 0x00, 27, 0x00, 40, 0,    0,    0,    0,    0,    0, 0, 0,    0,    0,   0,
               0,    0,    0,  2,    10, 0x25, 0x01, 0xC0, 0x27, 0xC0, 0, 0, 0x19, 0x10, 0x00}},
        {"a sum of two cells",
         [](ExcelWriterClass& x) { x.WriteCell(kCellFormula, 0, 3, 1, "=SUM(A1,B2)", 3, 3, 0); },
         Bytes{0x06, 0x00, 28, 0x00, 2,  0,    2,    0,    0, 0,    3,    0,    0, 0,    0, 0,
               0,    0,    0,  2,    11, 0x24, 0x00, 0xC0, 0, 0x24, 0x01, 0xC0, 1, 0x42, 2, 4}},
        {"a reference without a letter takes the first digit of the cell's own column",
         [](ExcelWriterClass& x) { x.WriteCell(kCellFormula, 0, 0, 1, "=SUM(1,2)", 3, 13, 0); },
         Bytes{0x06, 0x00, 28, 0x00, 2,  0,    12,   0,    0, 0,    0,    0,    0, 0,    0, 0,
               0,    0,    0,  2,    11, 0x24, 0x00, 0xC0, 1, 0x24, 0x01, 0xC0, 1, 0x42, 2, 4}},
        {"a sum whose row has four digits is a label",
         [](ExcelWriterClass& x) {
             x.WriteCell(kCellFormula, 0, 1, 1, "=SUM(A1000:A2000)", 1, 1, 0);
         },
         Bytes{0x04, 0x00, 25, 0x00, 0, 0, 0, 0, 0, 0, 1, 17} + text("=SUM(A1000:A2000)")},
        {"a number", [](ExcelWriterClass& x) { x.WriteCell(kCellNumber, 0, 3, 1, 1.5, 1, 2, 0); },
         Bytes{0x03, 0x00, 15, 0x00, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        {"an integer is cut toward zero",
         [](ExcelWriterClass& x) { x.WriteCell(kCellInteger, 0, 0, 1, 7.9, 1, 1, 0); },
         Bytes{0x02, 0x00, 9, 0x00, 0, 0, 0, 0, 0, 0, 0, 7, 0}},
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
             x.AddFont("A", 10, 3);
             x.AddFont("A", 10, 5);
         },
         Bytes{0x31, 0x00, 16, 0x00, 200, 0, 3, 0, 8, 0, 0xBC, 0x02, 0, 0, 0, 0, 238, 0, 1, 'A',
               0x31, 0x00, 16, 0x00, 200, 0, 5, 0, 8, 0, 0xBC, 0x02, 0, 0, 0, 0, 238, 0, 1, 'A'}},
        {"page set-up",
         [](ExcelWriterClass& x) {
             x.SetMargin(kTopMargin, 1.5);
             x.SetDefaultRowHeight(14);
             x.SetColumnWidth(1, 3, 12);
             x.SetRowHeight(2, 20);
             x.SetProtect(5);
             x.SetPrintGridlines(0);
             x.SetHeader("Nagłówek");
         },
         Bytes{0x28, 0x00, 8,    0,    0,    0,    0,  0, 0, 0,  0xF8, 0x3F, 0x25, 0x00, 2,    0,
               0x18, 0x01, 0x24, 0x00, 4,    0,    0,  2, 0, 12, 0x08, 0x00, 16,   0,    1,    0,
               0,    0,    0,    1,    0x90, 1,    0,  0, 0, 0,  0,    0,    0,    0,    0x12, 0x00,
               2,    0,    1,    0,    0x2B, 0x00, 2,  0, 0, 0,  0x14, 0x00, 9,    0,    8,    'N',
               'a',  'g',  0xB3, 0xF3, 'w',  'e',  'k'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(written(c.write), c.record + kEof);
    }
}

TEST_F(WriterTest, PageBreaksAreWrittenSortedAtClose) {
    EXPECT_EQ(written([](ExcelWriterClass& x) {
                  x.AddPageBreak(20);
                  x.AddPageBreak(10);
              }),
              (Bytes{0x1B, 0x00, 6, 0, 2, 0, 9, 0, 19, 0} + kEof));
}

TEST_F(WriterTest, ARowBeyondTheFileIsRefusedNotWrapped) {
    EXPECT_EQ(written([](ExcelWriterClass& x) {
                  EXPECT_EQ(x.WriteCell(kCellLabel, 0, 1, 1, "x", 65537, 1, 0), kRowOutOfRange);
                  EXPECT_EQ(x.WriteCell(kCellLabel, 0, 1, 1, "y", 65536, 1, 0), 0);
              }),
              (Bytes{0x04, 0x00, 9, 0, 0xFF, 0xFF, 0, 0, 0, 0, 1, 1, 'y'} + kEof));
}

TEST_F(WriterTest, AFileThatCannotBeMadeAnswersItsError) {
    ExcelWriterClass xls;
    EXPECT_NE(xls.Create((dir_ / "no" / "such" / "a.xls").string()), 0);
    EXPECT_NE(xls.WriteCell(kCellLabel, 0, 1, 1, "x", 1, 1, 0), 0);
}

// The exports of the list.
class ExportTest : public WriterTest {
  protected:
    void SetUp() override {
        WriterTest::SetUp();
        db_ = openFixture();
    }

    bool exported(bool spreadsheet, const std::string& file, const std::string& script = {}) {
        QU1().NAZWAPLIKU = (dir_ / file).string();
        auto screen = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope scope(screen);
        const bool ok = exportResultList(spreadsheet);
        EXPECT_EQ(screen->remaining(), 0u);
        return ok;
    }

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
    EXPECT_EQ(all.size(), 669u);
    EXPECT_EQ(Bytes(all.begin(), all.begin() + 14), kBof);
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
    row({"  Woda ", "123", "-1234.5", "3.14159", "81828"});
    ASSERT_TRUE(exported(true, "a.xls"));
    const Bytes all = fileBytes(dir_ / "a.xls");
    const auto has = [&](const Bytes& record) {
        return std::search(all.begin(), all.end(), record.begin(), record.end()) != all.end();
    };
    EXPECT_TRUE(
        has(Bytes{0x04, 0x00, 13, 0, 0, 0, 0, 0, 0, 0x40, 1, 5, 'I', 'l', 'o', 0x9C, 0xE6}));
    EXPECT_FALSE(has(Bytes{0x04, 0x00, 9, 0, 0, 0, 1, 0, 0, 0x40}));  // no caption of column 2
    EXPECT_TRUE(has(Bytes{0x04, 0x00, 12, 0, 1, 0, 0, 0, 0, 0, 1, 4} + text("Woda")));
    EXPECT_TRUE(has(Bytes{0x04, 0x00, 11, 0, 1, 0, 1, 0, 0, 0, 1, 3} + text("123")));
    EXPECT_TRUE(has(Bytes{0x04, 0x00, 24, 0, 1, 0, 2, 0, 0, 0, 3, 16} + text("       -1 234,50")));
    EXPECT_TRUE(has(Bytes{0x04, 0x00, 12, 0, 1, 0, 3, 0, 0, 0, 3, 4} + text("3.14")));
    EXPECT_TRUE(has(Bytes{0x04, 0x00, 18, 0, 1, 0, 4, 0, 0, 0, 3, 10} + text("10.01.2025")));
}

TEST_F(ExportTest, ASpreadsheetOfMoreRowsThanItsFileHoldsIsRefused) {
    Q1() = {field("Artykuł", "art.Nazwa1")};
    LIS().resize(kSpreadsheetRows + 1);
    EXPECT_FALSE(exported(true, "duzy.xls", "answer\n"));
    EXPECT_FALSE(fs::exists(dir_ / "duzy.xls"));
}

TEST_F(ExportTest, ASpreadsheetThatCannotBeMadeIsTold) {
    Q1() = {field("Artykuł", "art.Nazwa1")};
    EXPECT_FALSE(exported(true, "brak/a.xls", "answer\n"));
}

TEST_F(ExportTest, TheTextFileQuotesEveryValueAndDoublesQuotes) {
    vorrun::USTAWPARAMKONF("u", "ZnakDoExcela", ";");
    Q1() = {field("Artykuł", "art.Nazwa1"), money("poz.WartoscNetto")};
    Q1()[1].NAZWAPOLA = "Wartość";
    QU1().EKSPORTUJNAGLOWKI = 1;
    row({"Sok \"Tymbark\"", "1234567.5"});
    row({"Łódź; żółć", "-2"});
    ASSERT_TRUE(exported(false, "a.csv"));
    const std::string bytes = readFile((dir_ / "a.csv").string());
    EXPECT_EQ(bytes,
              "\"art.Nazwa1\";\"Warto\x9C\xE6\"\r\n"
              "\"Sok \"\"Tymbark\"\"\";\"1234567,50\"\r\n"
              "\"\xA3\xF3\x64\x9F; \xBF\xF3\xB3\xE6\";\"-2,00\"\r\n");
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
    EXPECT_EQ(fs::file_size(dir_ / "pusty.txt"), 0u);
    EXPECT_FALSE(exported(false, "brak/a.txt", "answer\n"));
}

// 16,000 rows of 20 columns with captions and Polish letters, read back cell by cell.
TEST_F(ExportTest, ReadersReadBackEveryCellOfALargeExport) {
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
            r.P[j] = j % 2 == 0 ? "Łódź " + std::to_string(i) + " ĄĘŚŹŻ"
                                : std::to_string(i * 20 + j) + ".25";
        }
        LIS().push_back(r);
    }
    ASSERT_TRUE(exported(true, "duzy.xls"));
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
