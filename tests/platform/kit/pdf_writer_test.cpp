#include "platform/kit/pdf_writer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "platform/kit/pdf_content.h"
#include "platform/kit/png_renderer.h"
#include "tests/platform/kit/kit_test_util.h"

namespace qv::kit {
namespace {

using testing::pdfText;
using testing::ScratchDir;
using testing::text;
using testing::toolOutput;

report::Font font(std::string face, bool bold = false, bool italic = false) {
    report::Font f;
    f.face = std::move(face);
    f.bold = bold;
    f.italic = italic;
    return f;
}

// Numbers in content streams: the digits to_chars gives at the places asked, trailing zeros
// dropped; grid positions (exact ties among them) and numbers off the grid alike.
TEST(PdfWriter, NumbersAreWrittenAsToCharsRoundsThem) {
    const auto expected = [](double value, int decimals) {
        if (value == std::floor(value)) {
            return std::to_string(static_cast<long long>(value));
        }
        char buffer[64];
        std::string digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, value,
                                                 std::chars_format::fixed, decimals)
                                       .ptr);
        while (digits.back() == '0') {
            digits.pop_back();
        }
        if (digits.back() == '.') {
            digits.pop_back();
        }
        return digits == "-0" ? std::string("0") : digits;
    };
    std::vector<double> values = {0.0625,     -0.0625, 1.0 / 128, -1.0 / 128, 0.0005, 2.5e-4,
                                  10.0 / 24,  0.1,     -0.1,      1e-9,       -1e-9,  123456.789,
                                  1e14 + 0.5, 0.3,     2.675,     1.0005,     -2.0005};
    for (int k = -70000; k <= 70000; k += 7) {
        values.push_back(k / 256.0);
    }
    for (double value : values) {
        for (int decimals : {3, 6}) {
            std::string out;
            detail::appendNumber(out, value, decimals);
            EXPECT_EQ(out, expected(value, decimals)) << value << " at " << decimals;
        }
    }
}

TEST(PdfWriter, TwoPagesOfPolishTextInTheirFonts) {
    ScratchDir dir;
    auto file = dir / "two pages.pdf";
    PdfWriter writer(file);
    report::Page first;
    first.items.push_back(text(500, 500, 6000, 200, "Zażółć gęślą jaźń", font("Arial")));
    first.items.push_back(text(500, 800, 6000, 200, "ŁÓDŹ Ęą Śś", font("Arial", true)));
    report::Page second;
    second.width = 11693;  // landscape
    second.height = 8268;
    second.items.push_back(
        text(500, 500, 6000, 200, "Faktura VAT nr 12/2024", font("Courier New")));
    second.items.push_back(
        text(500, 800, 6000, 200, "Razem do zapłaty", font("Times New Roman", false, true)));
    writer.addPage(first);
    writer.addPage(second);
    writer.finish();
    EXPECT_EQ(writer.pageCount(), 2);

    std::string content = pdfText(file);
    auto pageBreak = content.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    std::string one = content.substr(0, pageBreak);
    std::string two = content.substr(pageBreak);
    EXPECT_NE(one.find("Zażółć gęślą jaźń"), std::string::npos) << content;
    EXPECT_NE(one.find("ŁÓDŹ Ęą Śś"), std::string::npos) << content;
    EXPECT_NE(two.find("Faktura VAT nr 12/2024"), std::string::npos) << content;
    EXPECT_NE(two.find("Razem do zapłaty"), std::string::npos) << content;

    std::string info = toolOutput("pdfinfo", file);
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    std::string fonts = toolOutput("pdffonts", file);
    for (const char* name : {"+LiberationSans ", "+LiberationSans-Bold ", "+LiberationMono ",
                             "+LiberationSerif-Italic "}) {
        EXPECT_NE(fonts.find(name), std::string::npos) << name << "\n" << fonts;
    }
}

// Pages are drawn on several threads at once, many more than are drawn ahead: each still
// lands in its place, with its own size and its own picture, and a picture shown on every
// page is stored once.
TEST(PdfWriter, ManyPagesKeepTheirOrder) {
    ScratchDir dir;
    const auto picture = dir / "znak.png";
    {
        report::Page logo;
        logo.width = 200;
        logo.height = 100;
        logo.items.push_back(
            report::BoxItem{{0, 0, 200, 100}, 10, report::kBlack, 0x0000FF, false, "", ""});
        writePng(logo, picture, 96);
    }
    constexpr int kPages = 300;
    auto file = dir / "many.pdf";
    PdfWriter writer(file);
    for (int n = 1; n <= kPages; ++n) {
        report::Page page;
        if (n % 7 == 0) {
            std::swap(page.width, page.height);
        }
        page.items.push_back(text(500, 500, 6000, 200, "Strona nr " + std::to_string(n)));
        page.items.push_back(report::ImageItem{{500, 800, 400, 200}, picture.string(), "", ""});
        writer.addPage(page);
    }
    writer.finish();
    const std::string content = pdfText(file);
    std::size_t at = 0;
    for (int n = 1; n <= kPages; ++n) {
        const std::string wanted = "Strona nr " + std::to_string(n) + "\n";
        const std::size_t found = content.find(wanted, at);
        ASSERT_NE(found, std::string::npos) << "page " << n << " missing or out of order";
        at = found + wanted.size();
    }
    auto out = dir / "info.txt";
    ASSERT_EQ(testing::runTool({"pdfinfo", "-f", "7", "-l", "8", file.string()}, out), 0);
    const std::string info = testing::readFile(out);
    EXPECT_NE(info.find("Page    7 size:  841.896 x 595.296"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    8 size:  595.296 x 841.896"), std::string::npos) << info;
    ASSERT_EQ(testing::runTool({"pdfimages", "-list", file.string()}, out), 0);
    // pdfimages: a line per picture shown, after two heading lines; column 11 is its object.
    std::istringstream lines(testing::readFile(out));
    std::string line;
    std::set<std::string> objects;
    int shown = 0;
    for (int n = 0; std::getline(lines, line); ++n) {
        std::istringstream fields(line);
        std::vector<std::string> columns{std::istream_iterator<std::string>(fields), {}};
        if (n >= 2 && columns.size() > 11) {
            ++shown;
            objects.insert(columns[11]);
        }
    }
    EXPECT_EQ(shown, kPages);
    EXPECT_EQ(objects.size(), 1u);
}

TEST(PdfWriter, PagesKeepTheirOwnSize) {
    ScratchDir dir;
    auto file = dir / "sizes.pdf";
    PdfWriter writer(file);
    report::Page landscape;
    landscape.width = 11693;
    landscape.height = 8268;
    writer.addPage(report::Page{});
    writer.addPage(landscape);
    writer.finish();
    auto out = dir / "info.txt";
    ASSERT_EQ(testing::runTool({"pdfinfo", "-f", "1", "-l", "2", file.string()}, out), 0);
    std::string info = testing::readFile(out);
    EXPECT_NE(info.find("Page    1 size:  595.296 x 841.896"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  841.896 x 595.296"), std::string::npos) << info;
}

TEST(PdfWriter, BrokenTextBytesDoNotStopThePage) {
    // A CP1250 byte that slipped through must not silence the rest of the page.
    ScratchDir dir;
    auto file = dir / "bytes.pdf";
    PdfWriter writer(file);
    report::Page page;
    page.items.push_back(text(500, 500, 6000, 200, "Kwota \xb9\x9c z\xb3"));
    page.items.push_back(text(500, 800, 6000, 200, "Dalszy tekst"));
    writer.addPage(page);
    writer.finish();
    std::string content = pdfText(file);
    EXPECT_NE(content.find("Kwota ?? z?"), std::string::npos) << content;
    EXPECT_NE(content.find("Dalszy tekst"), std::string::npos) << content;
}

TEST(PdfWriter, PageWithoutASizeIsRefusedAndTheDocumentStaysGood) {
    ScratchDir dir;
    auto file = dir / "bad.pdf";
    PdfWriter writer(file);
    report::Page flat;
    flat.height = 0;
    EXPECT_THROW(writer.addPage(flat), std::invalid_argument);
    report::Page good;
    good.items.push_back(text(500, 500, 6000, 200, "Po błędzie"));
    writer.addPage(good);
    writer.finish();
    EXPECT_EQ(writer.pageCount(), 1);
    EXPECT_NE(pdfText(file).find("Po błędzie"), std::string::npos);
}

TEST(PdfWriter, FailedDocumentLeavesNoFileBehind) {
    ScratchDir dir;
    auto file = dir / "failed.pdf";
    std::vector<report::Page> pages(2);
    pages[1].width = -1;
    EXPECT_THROW(writePdf(pagesOf(pages), file), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(PdfWriter, EmptyDocumentIsStillAValidPdf) {
    ScratchDir dir;
    auto file = dir / "empty.pdf";
    PdfWriter writer(file);
    writer.finish();
    EXPECT_NE(toolOutput("pdfinfo", file).find("Pages:           1"), std::string::npos);
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The document takes its name only when it is finished: a writer dropped before leaves
// nothing behind, and a file already at the name stays as it was until then.
TEST(PdfWriter, DocumentTakesItsNameOnlyWhenFinished) {
    ScratchDir dir;
    auto file = dir / "raport.pdf";
    std::ofstream(file) << "earlier";
    report::Page page;
    page.items.push_back(text(500, 500, 6000, 200, "Nowa treść"));
    {
        PdfWriter dropped(file);
        dropped.addPage(page);
    }
    EXPECT_EQ(testing::readFile(file), "earlier");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"raport.pdf"});

    PdfWriter writer(file);
    writer.addPage(page);
    EXPECT_EQ(testing::readFile(file), "earlier");
    writer.setFile(dir / "inny.pdf");
    writer.finish();
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"inny.pdf", "raport.pdf"}));
    EXPECT_NE(pdfText(dir / "inny.pdf").find("Nowa treść"), std::string::npos);
}

// The late control's texts print what finish() is given, on pages of either orientation, with
// their own place and font; other texts and the late texts' background stay as the pages
// have them. One form serves every page on which the control prints the same way.
TEST(PdfWriter, LateTextsPrintWhatTheFinishedDocumentKnows) {
    ScratchDir dir;
    auto file = dir / "late.pdf";
    PdfWriter writer(file, "Licznik");
    auto page = [](std::int32_t width, std::int32_t height, std::int32_t x) {
        report::Page made;
        made.width = width;
        made.height = height;
        made.items.push_back(text(500, 500, 1000, 200, "Strona / "));
        report::TextItem late = text(x, 500, 600, 200, "?", font("Courier New", true));
        late.control = "LICZNIK";
        late.background = 0x00FFFF;
        made.items.push_back(late);
        made.items.push_back(text(3000, 500, 2000, 200, "dalej"));
        return made;
    };
    writer.addPage(page(8268, 11693, 1600));
    writer.addPage(page(11693, 8268, 2000));
    writer.addPage(page(8268, 11693, 1600));
    writer.finish("1234");
    for (int number : {1, 2, 3}) {
        const std::string shown = testing::pdfPageText(file, number);
        EXPECT_NE(shown.find("1234"), std::string::npos) << number << ": " << shown;
        EXPECT_EQ(shown.find('?'), std::string::npos) << number << ": " << shown;
        EXPECT_NE(shown.find("dalej"), std::string::npos) << number << ": " << shown;
    }
    const std::string bytes = testing::readFile(file);
    std::size_t forms = 0;
    for (auto at = bytes.find("/Subtype /Form"); at != std::string::npos;
         at = bytes.find("/Subtype /Form", at + 1)) {
        ++forms;
    }
    EXPECT_EQ(forms, 2u);
    // The background is still drawn: yellow beside the count, at 50 dpi.
    const auto stem = dir / "strona";
    ASSERT_EQ(testing::runTool({"pdftoppm", "-png", "-singlefile", "-r", "50", "-f", "1", "-l", "1",
                                file.string(), stem.string()},
                               dir / "pdftoppm.log"),
              0);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> shot(
        cairo_image_surface_create_from_png((stem.string() + ".png").c_str()),
        &cairo_surface_destroy);
    ASSERT_EQ(cairo_surface_status(shot.get()), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(shot.get());
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(shot.get()) + 30 * cairo_image_surface_get_stride(shot.get()));
    EXPECT_EQ(row[107] & 0xFFFFFF, 0xFFFF00u);  // 2150 by 600 thousandths of an inch
}

TEST(PdfWriter, UnwritableFileIsAnError) {
    ScratchDir dir;
    EXPECT_THROW(PdfWriter(dir / "no such folder" / "x.pdf"), std::runtime_error);
}

}  // namespace
}  // namespace qv::kit
