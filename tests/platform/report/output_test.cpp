// A printout from layout to files: a three-page report gets its page-of-pages text after the
// last page and is written as PDF (read back with pdftotext) and PNG (size read from IHDR);
// two copies with their own captions give two sets of pages.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit/fonts.h"
#include "platform/kit/page_source.h"
#include "platform/kit/pdf_writer.h"
#include "platform/kit/png_renderer.h"
#include "platform/runtime/report/report.h"

extern char** environ;

namespace qv::report {
namespace {

namespace fs = std::filesystem;

const char* const kPolish = "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ";

class TempDir {
  public:
    TempDir() {
        std::string name = (fs::temp_directory_path() / "qv-report-test-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = name;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Runs a program with an argument vector and waits for it; its exit status.
int run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The text of one page of a PDF file (1-based) as pdftotext reads it in its layout, each run
// of blanks cut to one blank.
std::string pdfPageText(const fs::path& pdf, int page) {
    const fs::path out = pdf.string() + "." + std::to_string(page) + ".txt";
    const std::string n = std::to_string(page);
    if (run({"pdftotext", "-layout", "-f", n, "-l", n, pdf.string(), out.string()}) != 0) {
        return "<pdftotext failed>";
    }
    std::string text;
    for (char c : readFile(out)) {
        if (c != ' ' || text.empty() || text.back() != ' ') {
            text += c;
        }
    }
    return text;
}

int pdfPageCount(const fs::path& pdf) {
    const std::string bytes = readFile(pdf);
    int count = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1)) {
        if (bytes.compare(at, 12, "/Type /Pages") != 0) {
            ++count;
        }
    }
    return count;
}

// A list report: title, one row per article, the page footer "Strona n / N" and the copy
// caption in the page header.
Layout articleLayout() {
    const Font bold{"Arial", 12, true};
    return Layout{
        .title = "Stan magazynu",
        .body = {500, 1200, 7268, 9000},
        .bands = {
            pageHeader("NAGLOWEK", {500, 500, 7268, 600},
                       {Caption{"TYTUL", {0, 0, 4000, 250}, "Stan magazynu", Align::Left, bold},
                        String{"D0", {5000, 0, 2268, 250}, "@s50", Align::Right},
                        Line{"LINE1", {0, 500, 7268, 0}}}),
            Band{"POZYCJA",
                 300,
                 {String{"LP", {0, 0, 500, 200}, "@n5", Align::Right},
                  String{"NAZWA", {700, 0, 4000, 200}, "@s50"},
                  String{"ILOSC", {5000, 0, 2000, 200}, "@n-14_`2", Align::Right}}},
            pageFooter(
                "STOPKA", {500, 10500, 7268, 300},
                {Caption{"STRING1", {0, 0, 700, 200}, "Strona"},
                 String{
                     "REPORTPAGENUMBER", {750, 0, 300, 200}, "@n3", Align::Left, {}, pageNumber()},
                 Caption{"STRING2", {1100, 0, 100, 200}, "/"},
                 String{"CPCSPGOFPGSTR", {1250, 0, 300, 200}, "@s5"}}),
        }};
}

// Prints rows until three pages are full (30 rows a page) and writes the page count into
// the page-of-pages control of every page.
PageQueue& printArticles(Report& report, const std::string& caption) {
    report.set("D0", caption);
    for (int row = 1; row <= 75; ++row) {
        report.set("LP", std::int64_t{row});
        report.set("NAZWA", std::string(kPolish) + " " + std::to_string(row));
        report.set("ILOSC", row * 1000.25);
        report.print("POZYCJA");
    }
    PageQueue& pages = report.finish();
    pages.setControlText("CPCSPGOFPGSTR",
                         [](std::size_t, std::size_t count) { return std::to_string(count); });
    return pages;
}

TEST(ReportOutput, ThreePagesToPdfWithPageOfPagesAndPolishLetters) {
    TempDir dir;
    Report report(articleLayout());
    PageQueue& pages = printArticles(report, "ORYGINAŁ");
    ASSERT_EQ(pages.size(), 3u);

    const fs::path pdf = dir.path() / "stan.pdf";
    kit::writePdf(kit::pagesOf(pages), pdf);
    ASSERT_EQ(pdfPageCount(pdf), 3);
    for (int n = 1; n <= 3; ++n) {
        const std::string text = pdfPageText(pdf, n);
        EXPECT_NE(text.find("Strona " + std::to_string(n) + " / 3"), std::string::npos) << text;
        EXPECT_NE(text.find(kPolish), std::string::npos) << text;
        EXPECT_NE(text.find("ORYGINAŁ"), std::string::npos) << text;
    }
    const std::string first = pdfPageText(pdf, 1);
    EXPECT_NE(first.find("1 000,25"), std::string::npos) << first;
    EXPECT_EQ(pdfPageText(pdf, 3).find(" 31\n"), std::string::npos);
}

TEST(ReportOutput, PngPageHasThePaperSize) {
    TempDir dir;
    Layout layout = articleLayout();
    layout.landscape = true;
    Report report(layout);
    report.set("NAZWA", "x");
    report.print("POZYCJA");
    const Page page = report.finish().at(0);
    EXPECT_EQ(page.width, 11693);
    EXPECT_EQ(page.height, 8268);

    const fs::path png = dir.path() / "strona.png";
    kit::writePng(page, png, 100);
    const std::string bytes = readFile(png);
    ASSERT_GE(bytes.size(), 24u);
    ASSERT_EQ(bytes.substr(12, 4), "IHDR");
    const auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
               static_cast<unsigned char>(bytes[at + 3]);
    };
    // A4 landscape at 100 dots per inch: 11.693 × 8.268 inches.
    EXPECT_EQ(be32(16), 1169);
    EXPECT_EQ(be32(20), 827);
}

TEST(ReportOutput, TwoCopiesWithTheirOwnCaptionsGiveTwoSetsOfPages) {
    TempDir dir;
    Report report(articleLayout());
    PageQueue& original = printArticles(report, "ORYGINAŁ");
    PageQueue copy = original;
    ASSERT_EQ(copy.replaceText("ORYGINAŁ", "KOPIA"), 3u);
    PageQueue both = original;
    both.append(copy);

    const fs::path pdf = dir.path() / "kopie.pdf";
    kit::writePdf(kit::pagesOf(both), pdf);
    ASSERT_EQ(pdfPageCount(pdf), 6);
    for (int n = 1; n <= 6; ++n) {
        const std::string text = pdfPageText(pdf, n);
        const bool first_set = n <= 3;
        EXPECT_EQ(text.find("ORYGINAŁ") != std::string::npos, first_set) << n;
        EXPECT_EQ(text.find("KOPIA") != std::string::npos, !first_set) << n;
        EXPECT_NE(text.find("Strona " + std::to_string((n - 1) % 3 + 1) + " / 3"),
                  std::string::npos)
            << text;
    }
}

TEST(ReportOutput, TextsWrappedWithTheRenderersMeasureFitTheirWidth) {
    // Wide capitals overflow an estimate made for mean text; measured with the real fonts,
    // every line of the growing text fits the width the renderer clips to.
    const Font font{"Arial", 10, true};
    Layout layout{
        .bands = {
            Band{"UWAGI", 200, {Text{"UWAGI", {0, 0, 2000, 200}, "", Align::Left, font, true}}}}};
    Report report(layout);
    report.setTextMeasure(kit::textWidth);
    std::string text;
    for (int k = 0; k < 12; ++k) {
        text += "ŻÓŁWIOWA MĄKA WWW ";
    }
    report.set("UWAGI", text);
    report.print("UWAGI");
    const Page page = report.finish().at(0);
    const auto& item = std::get<TextItem>(page.items.at(0));
    std::istringstream lines(item.text);
    int count = 0;
    std::string rebuilt;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_LE(kit::textWidth(line, font), 2000) << line;
        rebuilt += line + ' ';
    }
    EXPECT_EQ(rebuilt, text);
    EXPECT_EQ(item.at.height, count * lineHeight(font));
    EXPECT_GT(count, 6);
}

}  // namespace
}  // namespace qv::report
