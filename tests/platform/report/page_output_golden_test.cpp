// The PDF output path against reference renderings: the model report (best customers) and a
// multi-page table with every kind of page item are written to PDF, and what poppler reads
// back must match the references in tests/fixtures/page_output: the text of `pdftotext
// -layout` equal, and each page drawn by `pdftoppm` at 50 dpi equal up to anti-aliasing (a
// pixel may differ from the reference only within the range of the reference's pixels around
// it). QV_WRITE_GOLDEN=1 rewrites the references from the current output.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_rap.h"
#include "platform/kit/fonts.h"
#include "platform/kit/pdf_writer.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/decimal.h"
#include "tests/platform/kit/kit_test_util.h"

namespace qv::report {
namespace {

namespace fs = std::filesystem;
using kit::testing::readFile;
using kit::testing::runTool;
using kit::testing::ScratchDir;

const fs::path kGolden = fs::path(QV_SOURCE_DIR) / "tests/fixtures/page_output";

bool writingGolden() {
    const char* value = std::getenv("QV_WRITE_GOLDEN");
    return value != nullptr && std::string(value) == "1";
}

// The best-customers ranking with fixed data: 130 contractors over three pages, with the
// summary; the page of pages written into the pages unless they go straight to `streamed`.
PageQueue modelReportPages(kit::PdfWriter* streamed = nullptr) {
    Report r(framework::najlepsiOdbiorcyLayout());
    if (streamed != nullptr) {
        r.pages().streamTo([streamed](const Page& page) { streamed->addPage(page); });
    }
    r.setTextMeasure(kit::textWidth);
    r.set("DATAWYDRUKU", std::int64_t{82000});
    r.set("FIRMA", "Przedsiębiorstwo Handlowe „Żółw” Sp. z o.o.");
    r.set("ZAKRESOPIS", "od 01.01.2024 do 31.12.2024");
    r.set("UWAGI",
          "Wydruk obejmuje tylko kontrahentów, do których użytkownik ma dostęp; "
          "obroty netto bez dokumentów anulowanych i korekt spoza zakresu dat.");
    r.set("STOPKA", "Wydrukowano z programu Tovarix dla Windows (wersja 9.41) dnia 02.07.2024");
    r.print("NAGLOWEK");
    r.print("NAGLOWEK2");
    const char* const names[] = {"PPHU Ąćęłńóśźż", "Hurtownia Łódź", "Zakład Śródmieście",
                                 "Sklep „Pod Żaglami”", "ŻĄDŁO s.c."};
    Decimal total(0);
    for (int lp = 1; lp <= 130; ++lp) {
        const Decimal obrot = *Decimal::parse(std::to_string(1000000 - lp * 7321) + ".37");
        total += obrot;
        r.set("LP", std::int64_t{lp});
        r.set("NAZWAKONTRAHENTA", std::string(names[lp % 5]) + " " + std::to_string(lp));
        r.set("OBROTKONTRAHENTA", obrot);
        r.set("PROCENTOBROTU", *Decimal::parse(std::to_string(130 - lp) + ".25"));
        r.print("POZYCJA");
    }
    r.set("OBROT2", total);
    r.set("PROCENT2", Decimal(100));
    r.print("PODSUMOWANIE");
    PageQueue& pages = r.finish();
    if (streamed != nullptr) {
        return pages;
    }
    pages.setControlText("CPCSPGOFPGSTR",
                         [](std::size_t, std::size_t count) { return std::to_string(count); });
    return pages;
}

// A table of 6 columns with a repeated heading and a "Strona N / M" footer over three pages.
Layout tableLayout() {
    std::vector<Control> cells;
    std::vector<Control> headings;
    constexpr int kColumn = 7268 / 6;
    for (int c = 0; c < 6; ++c) {
        const std::string n = std::to_string(c);
        const bool number = c >= 2;
        cells.push_back(String{"KOL" + n,
                               {c * kColumn, 10, kColumn - 40, 180},
                               number ? "@n-14_`2" : "@s30",
                               number ? Align::Right : Align::Left});
        cells.push_back(Line{"LINIA" + n, {c * kColumn - 20, 0, 0, 200}});
        headings.push_back(Caption{"NAGL" + n,
                                   {c * kColumn, 50, kColumn - 40, 180},
                                   "Kolumna " + n,
                                   Align::Center,
                                   Font{"Arial", 8, true}});
    }
    headings.insert(headings.begin(), Box{"RAMKA", {0, 0, 7268, 300}, kBlack, 0xE0E0E0});
    return Layout{
        .title = "Zestawienie",
        .paper = kA4,
        .body = {500, 900, 7268, 9400},
        .font = Font{"Arial", 7},
        .bands = {
            Band{"POZYCJA", 200, cells},
            pageHeader("NAGLOWEK", {500, 500, 7268, 350}, headings),
            pageFooter(
                "STOPKA", {500, 10500, 7268, 300},
                {Caption{"STRING1", {0, 0, 550, 200}, "Strona"},
                 String{
                     "REPORTPAGENUMBER", {560, 0, 400, 200}, "@n5", Align::Left, {}, pageNumber()},
                 Caption{"STRING2", {960, 0, 100, 200}, "/"},
                 String{"CPCSPGOFPGSTR", {1070, 0, 400, 200}, "@s6"}}),
        }};
}

// A small picture drawn here, so that the table's last page shows one.
fs::path writePicture(const fs::path& folder) {
    const fs::path file = folder / "znak.png";
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                               &cairo_destroy);
    cairo_set_source_rgb(context.get(), 1, 1, 1);
    cairo_paint(context.get());
    cairo_set_source_rgb(context.get(), 0.1, 0.3, 0.8);
    cairo_rectangle(context.get(), 4, 4, 20, 12);
    cairo_fill(context.get());
    cairo_surface_write_to_png(surface.get(), file.c_str());
    return file;
}

// An item with the fields a setter gives; the rest as by default.
template <class Item, class Set>
Item item(Set set) {
    Item made;
    set(made);
    return made;
}

// Every kind of item and text style on one page.
Page mixedPage(const fs::path& picture) {
    Page page;
    auto text = [](Rect at, std::string value, Font font = {}, Align align = Align::Left) {
        TextItem item;
        item.at = at;
        item.text = std::move(value);
        item.font = std::move(font);
        item.align = align;
        return item;
    };
    page.items.push_back(text({500, 500, 7000, 400}, "Zażółć gęślą jaźń", Font{"Arial", 18, true}));
    page.items.push_back(
        text({500, 1000, 3000, 200}, "Kursywa ŁÓDŹ", Font{"Arial", 9, false, true}));
    page.items.push_back(
        text({4000, 1000, 3000, 200}, "Courier 12 345,67", Font{"Courier New", 9}, Align::Right));
    page.items.push_back(
        text({500, 1300, 3000, 200}, "Times pośrodku", Font{"Times New Roman", 10}, Align::Center));
    Font marked{"Arial", 9};
    marked.underline = true;
    marked.strikeout = true;
    marked.colour = 0x0000C0;
    page.items.push_back(text({4000, 1300, 3000, 200}, "Podkreślony i skreślony", marked));
    TextItem justified = text({500, 1700, 3200, 1200},
                              "Tekst wyjustowany łamany w wierszach: słowa rozsuwają się tak, "
                              "by wiersz wypełnił szerokość, poza ostatnim wierszem akapitu.\n"
                              "Drugi akapit.",
                              Font{"Arial", 8}, Align::Justify);
    justified.wrap = true;
    page.items.push_back(justified);
    TextItem clipped = text({4000, 1700, 1200, 200}, "Tekst za długi na swój prostokąt, ucięty");
    clipped.background = 0xCCFFFF;
    page.items.push_back(clipped);
    page.items.push_back(item<LineItem>([](LineItem& i) {
        i.x1 = 500;
        i.y1 = 3100;
        i.x2 = 7500;
        i.y2 = 3100;
        i.width = 0;
    }));
    page.items.push_back(item<LineItem>([](LineItem& i) {
        i.x1 = 500;
        i.y1 = 3200;
        i.x2 = 7500;
        i.y2 = 3400;
        i.width = 20;
        i.colour = 0x008000;
    }));
    page.items.push_back(item<BoxItem>([](BoxItem& i) {
        i.at = {500, 3600, 2000, 800};
        i.fill = 0xF0D0D0;
        i.rounded = true;
    }));
    page.items.push_back(item<BoxItem>([](BoxItem& i) {
        i.at = {3000, 3600, 2000, 800};
        i.lineWidth = 30;
        i.colour = 0xFF0000;
    }));
    page.items.push_back(item<ImageItem>([&](ImageItem& i) {
        i.at = {5500, 3600, 1600, 800};
        i.file = picture.string();
    }));
    page.items.push_back(item<ImageItem>([&](ImageItem& i) {
        i.at = {5500, 4600, 0, 0};
        i.file = picture.string();
    }));
    return page;
}

std::vector<Page> tablePages(const fs::path& picture) {
    Report r(tableLayout());
    r.setTextMeasure(kit::textWidth);
    for (int row = 0; row < 100; ++row) {
        r.set("KOL0", "Artykuł ąęłńś " + std::to_string(row));
        r.set("KOL1", "Magazyn " + std::to_string(row % 7));
        for (int c = 2; c < 6; ++c) {
            r.set("KOL" + std::to_string(c), row * 12.5 + c * 1000.25);
        }
        r.print("POZYCJA");
    }
    PageQueue& queue = r.finish();
    queue.setControlText("CPCSPGOFPGSTR",
                         [](std::size_t, std::size_t count) { return std::to_string(count + 1); });
    std::vector<Page> pages;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        pages.push_back(queue.at(i));
    }
    pages.push_back(mixedPage(picture));
    return pages;
}

template <class Pages>
void writeDocument(const Pages& pages, const fs::path& pdf) {
    kit::PdfWriter writer(pdf);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        writer.addPage(pages.at(i));
    }
    writer.finish();
}

// The page images pdftoppm draws at 50 dpi in grey, in page order.
std::vector<fs::path> pageImages(const fs::path& pdf, const fs::path& folder) {
    const fs::path prefix = folder / "strona";
    EXPECT_EQ(runTool({"pdftoppm", "-r", "50", "-gray", "-png", pdf.string(), prefix.string()},
                      folder / "pdftoppm.out"),
              0);
    std::vector<fs::path> images;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("strona-")) {
            images.push_back(entry.path());
        }
    }
    std::sort(images.begin(), images.end());
    return images;
}

struct Grey {
    int width = 0;
    int height = 0;
    std::vector<int> pixels;
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Grey readGrey(const fs::path& png) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(png.c_str()), &cairo_surface_destroy);
    Grey grey;
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return grey;
    }
    cairo_surface_flush(surface.get());
    grey.width = cairo_image_surface_get_width(surface.get());
    grey.height = cairo_image_surface_get_height(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    for (int y = 0; y < grey.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < grey.width; ++x) {
            grey.pixels.push_back(static_cast<int>((row[x] >> 8) & 0xFF));
        }
    }
    return grey;
}

// Pixels of `image` outside the range of the reference's 3 x 3 neighbourhood widened by a
// small tolerance: what anti-aliasing cannot explain.
int pixelsBeyondAntiAliasing(const Grey& image, const Grey& reference) {
    constexpr int kTolerance = 24;
    int beyond = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            int low = 255;
            int high = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = std::clamp(x + dx, 0, image.width - 1);
                    const int ny = std::clamp(y + dy, 0, image.height - 1);
                    low = std::min(low, reference.at(nx, ny));
                    high = std::max(high, reference.at(nx, ny));
                }
            }
            const int value = image.at(x, y);
            if (value < low - kTolerance || value > high + kTolerance) {
                ++beyond;
            }
        }
    }
    return beyond;
}

// The first line that differs, with its number, rather than two whole documents.
void expectSameLines(const std::string& got, const std::string& want, const std::string& name) {
    std::istringstream gotLines(got);
    std::istringstream wantLines(want);
    std::string a;
    std::string b;
    for (int line = 1;; ++line) {
        const bool moreGot = static_cast<bool>(std::getline(gotLines, a));
        const bool moreWant = static_cast<bool>(std::getline(wantLines, b));
        if (!moreGot && !moreWant) {
            return;
        }
        ASSERT_EQ(a, b) << name << " line " << line;
        ASSERT_EQ(moreGot, moreWant) << name << " line " << line;
    }
}

void writeGolden(const std::string& name, const fs::path& pdf, const ScratchDir& scratch) {
    fs::create_directories(kGolden);
    std::ofstream(kGolden / (name + ".txt"), std::ios::binary) << kit::testing::pdfText(pdf);
    int n = 0;
    for (const fs::path& image : pageImages(pdf, scratch.path())) {
        fs::copy_file(image, kGolden / (name + "-" + std::to_string(++n) + ".png"),
                      fs::copy_options::overwrite_existing);
    }
}

void expectSameAsGolden(const std::string& name, const fs::path& pdf, const ScratchDir& scratch) {
    if (writingGolden()) {
        writeGolden(name, pdf, scratch);
        GTEST_SKIP() << "references written";
    }
    if (const char* keep = std::getenv("QV_KEEP_OUTPUT")) {
        fs::copy_file(pdf, fs::path(keep) / pdf.filename(), fs::copy_options::overwrite_existing);
    }
    expectSameLines(kit::testing::pdfText(pdf), readFile(kGolden / (name + ".txt")), name);
    const std::vector<fs::path> images = pageImages(pdf, scratch.path());
    int n = 0;
    for (const fs::path& image : images) {
        const fs::path reference = kGolden / (name + "-" + std::to_string(++n) + ".png");
        ASSERT_TRUE(fs::exists(reference)) << "no reference for page " << n;
        const Grey got = readGrey(image);
        const Grey want = readGrey(reference);
        ASSERT_EQ(got.width, want.width) << "page " << n;
        ASSERT_EQ(got.height, want.height) << "page " << n;
        ASSERT_GT(got.width, 0);
        EXPECT_EQ(pixelsBeyondAntiAliasing(got, want), 0) << name << " page " << n;
        EXPECT_EQ(pixelsBeyondAntiAliasing(want, got), 0) << name << " page " << n;
    }
    EXPECT_FALSE(fs::exists(kGolden / (name + "-" + std::to_string(n + 1) + ".png")))
        << "fewer pages than the reference";
}

TEST(PageOutputGolden, ModelReportMatchesReference) {
    ScratchDir scratch;
    const PageQueue pages = modelReportPages();
    ASSERT_EQ(pages.size(), 3u);
    const fs::path pdf = scratch / "ranking.pdf";
    writeDocument(pages, pdf);
    expectSameAsGolden("ranking", pdf, scratch);
}

TEST(PageOutputGolden, TableWithEveryItemKindMatchesReference) {
    ScratchDir scratch;
    const std::vector<Page> pages = tablePages(writePicture(scratch.path()));
    ASSERT_GE(pages.size(), 3u);
    const fs::path pdf = scratch / "tabela.pdf";
    writeDocument(pages, pdf);
    expectSameAsGolden("tabela", pdf, scratch);
}

// The model report's footer past page 999: its page number's picture ("@n3") is three digits
// wide, yet "Strona 1000 / 3259" prints whole, as pdftotext reads it.
TEST(PageOutputGolden, ModelReportNumbersItsPagesWholePastPage999) {
    Report r(framework::najlepsiOdbiorcyLayout());
    r.setTextMeasure(kit::textWidth);
    r.band("POZYCJA").setPageAfter(true);  // a page a row
    for (int lp = 1; lp <= 3259; ++lp) {
        r.set("LP", std::int64_t{lp});
        r.print("POZYCJA");
    }
    PageQueue& pages = r.finish();
    ASSERT_EQ(pages.size(), 3259u);
    pages.setControlText("CPCSPGOFPGSTR",
                         [](std::size_t, std::size_t count) { return std::to_string(count); });
    ScratchDir scratch;
    const fs::path pdf = scratch / "strony.pdf";
    const std::vector<std::size_t> numbers = {999, 1000, 3259};
    kit::PdfWriter writer(pdf);
    for (std::size_t number : numbers) {
        writer.addPage(pages.at(number - 1));
    }
    writer.finish();
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        std::istringstream words(kit::testing::pdfPageText(pdf, static_cast<int>(k + 1)));
        std::string text;
        for (std::string word; words >> word;) {
            text += (text.empty() ? "" : " ") + word;
        }
        EXPECT_NE(text.find("Strona " + std::to_string(numbers[k]) + " / 3259"), std::string::npos)
            << text;
    }
}

// Pages written as the report makes them, the page count left to one shared form printed
// when the document is finished: the same document to the reader as the pages with the
// count written in.
TEST(PageOutputGolden, ModelReportStreamedWithItsCountPrintedLastMatchesReference) {
    ScratchDir scratch;
    const fs::path pdf = scratch / "ranking.pdf";
    kit::PdfWriter writer(pdf, "CPCSPGOFPGSTR");
    const PageQueue pages = modelReportPages(&writer);
    ASSERT_EQ(pages.size(), 3u);
    writer.finish(std::to_string(pages.size()));
    expectSameAsGolden("ranking", pdf, scratch);
}

// A long run streamed page by page: the first and the last page show the count of all
// pages, drawn by every page from one form.
TEST(PageOutputGolden, LongStreamedRunShowsItsCountOnTheFirstAndLastPage) {
    ScratchDir scratch;
    const fs::path pdf = scratch / "strony.pdf";
    kit::PdfWriter writer(pdf, "cpcspgofpgstr");
    Report r(framework::najlepsiOdbiorcyLayout());
    r.setTextMeasure(kit::textWidth);
    r.pages().streamTo([&writer](const Page& page) { writer.addPage(page); });
    r.band("POZYCJA").setPageAfter(true);  // a page a row
    for (int lp = 1; lp <= 3000; ++lp) {
        r.set("LP", std::int64_t{lp});
        r.set("CPCSPGOFPGSTR", std::string("?"));  // what a page would show without the form
        r.print("POZYCJA");
    }
    const PageQueue& pages = r.finish();
    ASSERT_EQ(pages.size(), 3000u);
    EXPECT_THROW(pages.at(0), std::logic_error);  // none kept: they went to the document
    writer.finish(std::to_string(pages.size()));
    for (int number : {1, 3000}) {
        std::istringstream words(kit::testing::pdfPageText(pdf, number));
        std::string text;
        for (std::string word; words >> word;) {
            text += (text.empty() ? "" : " ") + word;
        }
        EXPECT_NE(text.find("Strona " + std::to_string(number) + " / 3000"), std::string::npos)
            << text;
    }
    const std::string bytes = readFile(pdf);
    std::size_t forms = 0;
    for (auto at = bytes.find("/Subtype /Form"); at != std::string::npos;
         at = bytes.find("/Subtype /Form", at + 1)) {
        ++forms;
    }
    EXPECT_EQ(forms, 1u);
}

// The comparison itself catches a changed page: a line moved by a few points is beyond
// anti-aliasing.
TEST(PageOutputGolden, MovedLineIsBeyondAntiAliasing) {
    ScratchDir scratch;
    auto render = [&](std::int32_t y, const std::string& name) {
        Page page;
        page.items.push_back(item<LineItem>([y](LineItem& i) {
            i.x1 = 500;
            i.y1 = y;
            i.x2 = 7500;
            i.y2 = y;
            i.width = 20;
        }));
        writeDocument(std::vector<Page>{page}, scratch / (name + ".pdf"));
        fs::create_directories(scratch / name);
        return readGrey(pageImages(scratch / (name + ".pdf"), scratch / name).at(0));
    };
    const Grey here = render(3000, "a");
    const Grey same = render(3000, "b");
    const Grey moved = render(3100, "c");
    EXPECT_EQ(pixelsBeyondAntiAliasing(same, here), 0);
    EXPECT_GT(pixelsBeyondAntiAliasing(moved, here), 0);
}

}  // namespace
}  // namespace qv::report
