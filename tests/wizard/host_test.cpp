// The saved wizard reports of the demo database run from the host as the application runs them,
// through the print-configuration window: the printouts' totals against the database, the
// exports with the save dialog answered and read back, and the contractor asked for.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/db/sqlite_connection.h"
#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;

using Result = qv::testing::ProgramResult;
using qv::testing::runProgram;

// The tests of this suite share one demo database, built once by the host program and kept in a
// temporary folder together with their scripts, exports and printouts. A test usually writes a
// script of window steps, runs a report through run(), and compares the printed or exported
// figures with SQL run on the same database. The helpers are static because SetUpTestSuite, which
// is static too, already needs host() and database(). Changes a test makes to the database stay
// visible to the tests that run after it.
class WizardHostTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running side by side out of each other's folder and
        // database.
        work_ = fs::temp_directory_path() / ("qv_wizard_host_test_" + std::to_string(getpid()));
        fs::create_directories(work_);
        ASSERT_EQ(host({"demo-db", "--db", database().string()}).exitCode, 0);
    }
    // Scripts, exports and PDFs go together with the database, so after a failure only the text
    // streamed into the assertions is left to study.
    static void TearDownTestSuite() { fs::remove_all(work_); }
    static fs::path database() { return work_ / "demo.db"; }
    // The host binary is put in front of the arguments, so callers start with the subcommand, such
    // as "report" or "wizard".
    static Result host(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return runProgram(std::move(arguments), work_);
    }
    static fs::path script(const std::string& name, const std::string& steps) {
        const fs::path file = work_ / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path reaches the host. Reusing a name overwrites the earlier script.
        std::ofstream(file) << steps;
        return file;
    }
    // The saved report's id by its name.
    static std::string reportId(const std::string& name) {
        // The name is pasted into the SQL between single quotes, so it must not contain an
        // apostrophe itself. An unknown name gives an empty id.
        return first("select ID_RAPORTU from RAPORT where CRYSTAL=3 and NAZWA='" + name + "'");
    }
    // Returns the first column of the first row as text, or an empty string when the query has no
    // rows. Callers that pass the result to std::stod need a row, since stod throws on empty text.
    // Each call opens its own connection, so it reads what earlier host runs have left in the
    // file.
    static std::string first(const std::string& sql) {
        auto db = qv::db::SqliteConnection::open(database().string());
        auto cursor = db->run(sql);
        return cursor->next() ? cursor->text(0) : std::string();
    }
    // Runs a report; its output goes to a folder of its own.
    static Result run(const std::string& name, const fs::path& out,
                      std::vector<std::string> more = {}) {
        // The id is looked up by name on every run, so a report created during a test can be run
        // the same way as the saved ones. Extra arguments follow the fixed ones.
        std::vector<std::string> arguments = {"report", reportId(name), "--db", database().string(),
                                              "--out",  out.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return host(arguments);
    }

    static inline fs::path work_;
};

// "-9 860,203" as a number.
double printedNumber(std::string text) {
    std::string plain;
    for (char c : text) {
        if (c == ',') {
            // The decimal comma becomes the point that std::stod expects in the default C locale.
            // Spaces are dropped, and so are C2 and A0, the two UTF-8 bytes of a no-break space:
            // "-9 860,203" becomes "-9860.203". Text without any digits makes stod throw.
            plain += '.';
        } else if (c != ' ' && c != '\xC2' && c != '\xA0') {
            plain += c;
        }
    }
    return std::stod(plain);
}

// The numbers of the grand-total line of a printout, in order.
std::vector<double> grandTotal(const std::string& text) {
    const auto at = text.find("Podsumowanie całości:");
    EXPECT_NE(at, std::string::npos);
    // The slice ends before the next line break, so figures of later lines can't slip into the
    // result. It relies on the label and its numbers standing on one line of the text.
    const std::string line = text.substr(at, text.find('\n', at) - at);
    // A number is one to three digits, further groups of exactly three after a single space, then
    // a comma and decimals. "-9 860,203" is thus one match, while a whole number without a comma
    // is skipped and takes no index in the result.
    static const std::regex number(R"(-?\d{1,3}(?: \d{3})*,\d+)");
    std::vector<double> values;
    for (std::sregex_iterator it(line.begin(), line.end(), number), end; it != end; ++it) {
        values.push_back(printedNumber(it->str()));
    }
    return values;
}

TEST_F(WizardHostTest, TheSalesAnalysisPrintsTheDatabasesTotals) {
    const fs::path out = work_ / "analiza";
    const Result result =
        run("Analiza sprzedaży (kreator)", out, {"--from", "2025-01-01", "--to", "2025-12-31"});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    // With -layout pdftotext keeps the columns of a printed row on one text line, which grandTotal
    // needs; the final "-" sends the text to standard output.
    const std::string text =
        runProgram({"pdftotext", "-layout", (out / "podglad-0001.pdf").string(), "-"}, work_).out;
    // The two day numbers are 364 apart, like the --from and --to dates above, and between
    // includes both ends. Changing the report's period means changing these as well. The
    // two-argument isnull is not a built-in SQLite function, so this condition depends on the
    // connection class used by first().
    const std::string where =
        " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join DOKUMENT_MAGAZYNOWY d on "
        "d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO join ARTYKUL a on a.ID_ARTYKULU = "
        "p.ID_ARTYKULU where a.ID_FIRMY = 1 and p.RODZAJ_POZYCJI = 'R' and "
        "isnull(p.ID_DOK_HANDLOWEGO, 0) <> 0 and d.DATA between 81819 and 82183";
    const std::vector<double> totals = grandTotal(text);
    ASSERT_GE(totals.size(), 3u) << text.substr(0, 2000);
    // Half a unit of the third decimal is the most that printing to three decimals can shift the
    // quantity; the value below is held to half a hundredth in the same way.
    EXPECT_NEAR(totals[0], std::stod(first("select sum(p.ILOSC)" + where)), 0.0005);
    EXPECT_NEAR(totals[1], std::stod(first("select sum(p.WARTOSC_NETTO)" + where)), 0.005);
    const double net = totals[1];
    const double purchase = totals[2];
    // The fourth total is the margin as a percentage of the net value, rounded to hundredths. With
    // net 300 and purchase 200 the ratio 0.3333 becomes 3333 and then 33.33.
    EXPECT_NEAR(totals[3], std::round((net - purchase) / net * 10000) / 100, 0.006);
    EXPECT_NE(text.find("Podsumowanie artykułu:"), std::string::npos);
}

TEST_F(WizardHostTest, TheHistoricalStockStatementPrints) {
    const fs::path out = work_ / "stan";
    const Result result = run("Zestawienie ilościowo-wartościowe (kreator)", out,
                              {"--from", "2025-01-01", "--to", "2025-12-31"});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::string text =
        runProgram({"pdftotext", "-layout", (out / "podglad-0001.pdf").string(), "-"}, work_).out;
    const std::vector<double> totals = grandTotal(text);
    ASSERT_EQ(totals.size(), 7u) << text.substr(0, 2000);
    const std::string moves =
        " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join DOKUMENT_MAGAZYNOWY d on "
        "d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO join ARTYKUL a on a.ID_ARTYKULU = "
        "p.ID_ARTYKULU join KATEGORIA_ARTYKULU k on k.ID_KATEGORII = a.ID_KATEGORII where "
        "a.ID_FIRMY = 1 and a.RODZAJ_ARTYKULU <> 'U'";
    // Receipts marked 'P' add to the stock and every other kind of position subtracts: 10 in and 4
    // out leave 6.
    const std::string sign = "case p.RODZAJ_POZYCJI when 'P' then p.ILOSC else -p.ILOSC end";
    // This total is compared with all movements, whatever their date, so the query leaves out the
    // document table and the period.
    EXPECT_NEAR(totals[0],
                std::stod(first(
                    "select sum(" + sign +
                    ") from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
                    "join ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU join KATEGORIA_ARTYKULU k on "
                    "k.ID_KATEGORII = a.ID_KATEGORII where "
                    "a.ID_FIRMY = 1 and a.RODZAJ_ARTYKULU <> 'U'")),
                0.0005);
    // Only the end date limits this sum. Stock on a day is built from everything moved up to then,
    // including movements before --from.
    EXPECT_NEAR(totals[3],
                std::stod(first("select sum(" + sign + ")" + moves + " and d.DATA <= 82183")),
                0.0005);
}

TEST_F(WizardHostTest, TheSpreadsheetExportGoesWhereTheDialogSays) {
    // The import is tried with the same interpreter that later reads the workbook; without the
    // module the test is skipped rather than failed.
    if (std::system("/usr/bin/python3 -c 'import xlrd' 2>/dev/null") != 0) {
        GTEST_SKIP() << "python3-xlrd is not installed";
    }
    const fs::path out = work_ / "xls";
    // The file lies outside the --out folder, so finding it shows that the path given to the
    // dialog is used. Its name contains a space, which is why the script puts the path in quotes.
    const fs::path file = work_ / "stan magazynu.xls";
    const Result result =
        run("Stan magazynu do Excela (kreator)", out,
            {"--script", script("xls.txt", "key F10\nfile \"" + file.string() +
                                               "\"\nanswer\nwindow Drukuj\nkey Esc\n")
                             .string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Zakończono eksportowanie danych."), std::string::npos);
    EXPECT_NE(result.out.find("Export file: " + file.string()), std::string::npos) << result.out;
    // The stock of every article summed again from the rows: the grand total row agrees.
    const std::string check = R"(
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
assert s.row_values(0)[0] == 'Kategoria', s.row_values(0)
assert s.row_values(0)[4] == 'Cena sprzedaży netto', s.row_values(0)
num = lambda t: float(t.replace(' ', '').replace(',', '.'))
rows = [s.row_values(i) for i in range(1, s.nrows)]
total = [r for r in rows if r[0] == 'RAZEM:']
assert len(total) == 1, total
data = [r for r in rows if r[0] not in ('RAZEM:', 'RAZEM Kategoria:') and r[1].strip()]
assert abs(sum(num(r[5]) for r in data) - num(total[0][5])) < 0.0005
print(len(data))
)";
    // A failed assert ends Python with a non-zero exit code, and its message reaches the test
    // through the captured output. Subtotal rows and rows with a blank second column are left out
    // before summing, otherwise amounts would be counted twice.
    std::ofstream(work_ / "xls.py") << check;
    const Result read =
        runProgram({"/usr/bin/python3", (work_ / "xls.py").string(), file.string()}, work_);
    EXPECT_EQ(read.exitCode, 0) << read.out << read.err;
    // The script prints the number of article rows, so this also catches missing or repeated
    // articles that would leave the sums in agreement. The added line break matches the one
    // Python's print writes.
    EXPECT_EQ(read.out, first("select count(*) from ARTYKUL a join KATEGORIA_ARTYKULU k on "
                              "k.ID_KATEGORII = a.ID_KATEGORII where a.ID_FIRMY = 1 and "
                              "a.RODZAJ_ARTYKULU <> 'U'") +
                            "\n");
}

TEST_F(WizardHostTest, TheCsvAndTextExportsReadBack) {
    const fs::path csv = work_ / "sprzedaz.csv";
    Result result = run(
        "Sprzedaż do pliku CSV (kreator)", work_ / "csv",
        {"--from", "2025-01-01", "--to", "2025-03-31", "--script",
         script("csv.txt", "key F10\nfile " + csv.string() + "\nanswer\nwindow Drukuj\nkey Esc\n")
             .string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    // The total must be the last row and appear nowhere else, so rows[1:-1] holds just the data
    // between header and total. Unlike the spreadsheet check, num removes no spaces: a thousands
    // separator inside a number would make float fail and the script exit with an error.
    const std::string check = R"(
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding='cp1250', newline=''), delimiter=';'))
assert rows[0] == ['Nazwa artykułu', 'Kontrahent', 'Numer dokumentu', 'Ilość', 'Wartość netto'], rows[0]
num = lambda t: float(t.replace(',', '.'))
assert rows[-1][0] == 'RAZEM:' and 'RAZEM:' not in [r[0] for r in rows[:-1]]
print('%.2f' % sum(num(r[4]) for r in rows[1:-1]), '%.2f' % num(rows[-1][4]))
)";
    std::ofstream(work_ / "read_csv.py") << check;
    const Result read =
        runProgram({"/usr/bin/python3", (work_ / "read_csv.py").string(), csv.string()}, work_);
    ASSERT_EQ(read.exitCode, 0) << read.out << read.err;
    // The output looks like "1234.50 1234.50" and a line break. The second part keeps that break,
    // hence the one added to the first before they are compared as text.
    const std::string a = read.out.substr(0, read.out.find(' '));
    const std::string b = read.out.substr(read.out.find(' ') + 1);
    EXPECT_EQ(a + "\n", b);

    const fs::path text = work_ / "obroty.txt";
    result = run(
        "Obroty artykułów do pliku tekstowego (kreator)", work_ / "txt",
        {"--from", "2025-01-01", "--to", "2025-01-31", "--script",
         script("txt.txt", "key F10\nfile " + text.string() + "\nanswer\nwindow Drukuj\nkey Esc\n")
             .string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::string bytes = qv::testing::readWholeFile(text);
    // The file is compared as raw Windows-1250 bytes, where B3 is ł, 9C is ś and E6 is ć. Writing
    // the letters directly would put UTF-8 in this literal and never match.
    EXPECT_TRUE(bytes.starts_with("\"Nazwa artyku\xB3u\";\"Data pozycji\";\"Ilo\x9C\xE6\";"))
        << bytes.substr(0, 80);
    EXPECT_NE(bytes.find("\"RAZEM Artyku\xB3:\""), std::string::npos);
}

TEST_F(WizardHostTest, TheOfferAsksForItsContractor) {
    const fs::path out = work_ / "oferta";
    // OK is pressed once before a contractor is chosen, which must bring up the refusal checked
    // below. The script then picks one from the list and confirms the same window again.
    const Result result =
        run("Oferta dla kontrahenta (kreator)", out,
            {"--script",
             script("oferta.txt",
                    "key F9\nwindow \"Wprowadź dane\"\npress ?OK\nanswer\npress "
                    "?WybierzKontrahenta\nwindow Kontrahenci\nchoose ?Browse 3\npress ?Wybierz\n"
                    "window \"Wprowadź dane\"\npress ?OK\nwindow Drukuj\nkey Esc\n")
                 .string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("proszę wybrać kontrahenta."), std::string::npos);
    const std::string text =
        runProgram({"pdftotext", "-layout", (out / "podglad-0001.pdf").string(), "-"}, work_).out;
    EXPECT_NE(text.find("Dane dla kontrahenta:"), std::string::npos) << text.substr(0, 1000);
    EXPECT_NE(text.find("Oferta handlowa"), std::string::npos);
}

}  // namespace

namespace {

// A report made in the start window from "Analiza sprzedaży" over every warehouse, printed; then
// opened in the workbench, given a classifier field, saved again and printed with its column.
TEST_F(WizardHostTest, AReportFromTheStartWindowPrintsAndKeepsAFieldAddedInTheWorkbench) {
    const fs::path start = script("start.txt",
                                  "window \"Kreator zestawień \"\n"
                                  "type ?NazwaRaportu \"Sprzedaż z kreatora\"\npress ?Dalej\n"
                                  "press ?STYL:Radio6\n"
                                  "choose ?NAZWASZABLONU \"Analiza sprzedaży (na podstawie "
                                  "dokumentów handlowych)\"\npress ?Dalej\n"
                                  "press ?ZAKRES:Radio3\npress ?Dalej\n"
                                  "press ?POKAZEDYTORZESTAWIENIA\npress ?OK\nanswer\n");
    Result result =
        host({"wizard", "start", "--db", database().string(), "--script", start.string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Raport został pomyślnie utworzony"), std::string::npos);
    // The id is read back from the database, so it proves the report was really stored and not
    // just announced; the workbench step below opens the report by this id.
    const std::string id = reportId("Sprzedaż z kreatora");
    ASSERT_FALSE(id.empty()) << result.out;

    const fs::path out = work_ / "z_kreatora";
    // No period is passed here, so the control sums below have no date condition either.
    result = run("Sprzedaż z kreatora", out);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    std::string text =
        runProgram({"pdftotext", "-layout", (out / "podglad-0001.pdf").string(), "-"}, work_).out;
    const std::vector<double> totals = grandTotal(text);
    ASSERT_GE(totals.size(), 2u) << text.substr(0, 2000);
    // Sales positions of the company's categorised articles in every warehouse, by the shell.
    const std::string sums =
        runProgram(
            {"sqlite3", database().string(),
             "select round(sum(p.ILOSC), 3) || '|' || round(sum(p.WARTOSC_NETTO), 2) "
             "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join ARTYKUL a on a.ID_ARTYKULU = "
             "p.ID_ARTYKULU where a.ID_FIRMY = 1 and a.ID_KATEGORII is not null and "
             "p.RODZAJ_POZYCJI = 'R' collate binary and ifnull(p.ID_DOK_HANDLOWEGO, 0) <> 0"},
            work_)
            .out;
    ASSERT_NE(sums.find('|'), std::string::npos) << sums;
    // The shell prints both sums as one field, for example "12.5|340.75". The text before the bar
    // is the quantity and the text after it the net value; stod ignores the trailing line break.
    EXPECT_NEAR(totals[0], std::stod(sums.substr(0, sums.find('|'))), 0.0005);
    EXPECT_NEAR(totals[1], std::stod(sums.substr(sums.find('|') + 1)), 0.005);
    // Grouped by warehouse: the embedded schema stands each article in its company's first one.
    const std::string warehouse =
        first("select NAZWA from MAGAZYN where ID_FIRMY=1 order by ID_MAGAZYNU");
    EXPECT_NE(text.find(warehouse), std::string::npos) << warehouse;
    // The column must be missing now, or finding it after the workbench step would prove nothing.
    EXPECT_EQ(text.find("Partia"), std::string::npos);

    const fs::path open = script("open.txt",
                                 "window \"Generator zestawień asortymentowych\"\n"
                                 "press ?WyborPol\nwindow \"Edycja pól\"\n"
                                 "choose ?Kartoteka \"Pozycja dokumentu\"\n"
                                 "choose ?Dostepne Partia\npress ?Dodaj\npress ?OK\npress ?OK\n");
    result = host({"wizard", "open", id, "--db", database().string(), "--script", open.string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("\"Partia\""), std::string::npos) << result.out;

    // A folder of its own keeps the first printout from being read in place of the second.
    const fs::path again = work_ / "z_kreatora_2";
    result = run("Sprzedaż z kreatora", again);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    text =
        runProgram({"pdftotext", "-layout", (again / "podglad-0001.pdf").string(), "-"}, work_).out;
    EXPECT_NE(text.find("Partia"), std::string::npos);
}

}  // namespace
