#include <sys/stat.h>

#include <gtest/gtest.h>

#include <sstream>

#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "tests/platform/kit/kit_test_util.h"

namespace qv::kit {
namespace {

using testing::pdfText;
using testing::readFile;
using testing::ScratchDir;
using testing::text;

std::vector<report::Page> invoicePages() {
    std::vector<report::Page> pages(2);
    auto title = text(500, 500, 5000, 200, "Faktura VAT 7/2024");
    title.band = "NAGLOWEK";
    title.control = "TYTUL";
    pages[0].items.push_back(title);
    auto row = text(500, 900, 5000, 200, "Śruby M8, 100 szt.");
    row.band = "POZYCJA";
    row.control = "NAZWA";
    pages[0].items.push_back(row);
    report::BoxItem frame;
    frame.at = {400, 400, 5200, 800};
    pages[0].items.push_back(frame);
    auto sum = text(500, 500, 5000, 200, "Razem: 1 234,50 zł");
    sum.band = "PODSUMOWANIE";
    sum.control = "RAZEM";
    pages[1].items.push_back(sum);
    return pages;
}

TEST(FilePrinter, WritesEachJobAsAPdfAndRecordsTheCopies) {
    ScratchDir dir;
    FilePrinter printer(dir / "wydruki");
    auto pages = invoicePages();
    EXPECT_EQ(printer.defaultPrinter(), "Drukarka plikowa");
    EXPECT_TRUE(printer.makesCopies());
    printer.print(pagesOf(pages), PrintJob{"", 3, "Faktura VAT 7/2024"});
    printer.print(pagesOf(pages), PrintJob{"Kyocera\tpiętro 2", 0, ""});
    ASSERT_EQ(printer.jobs().size(), 2u);
    const auto& first = printer.jobs()[0];
    EXPECT_EQ(first.file, dir / "wydruki" / "wydruk-0001.pdf");
    EXPECT_EQ(first.printer, "Drukarka plikowa");
    EXPECT_EQ(first.copies, 3);
    EXPECT_EQ(first.pages, 2u);
    std::string content = pdfText(first.file);
    EXPECT_NE(content.find("Śruby M8, 100 szt."), std::string::npos) << content;
    EXPECT_NE(content.find("Razem: 1 234,50 zł"), std::string::npos) << content;
    EXPECT_EQ(printer.jobs()[1].file.filename(), "wydruk-0002.pdf");
    EXPECT_EQ(printer.jobs()[1].copies, 1) << "no copies prints one";
    EXPECT_EQ(readFile(dir / "wydruki" / "wydruki.txt"),
              "wydruk-0001.pdf\tDrukarka plikowa\t3\t2\tFaktura VAT 7/2024\n"
              "wydruk-0002.pdf\tKyocera piętro 2\t1\t2\t\n");
    // A new printer on the same folder never overwrites earlier jobs; no pages, no job.
    FilePrinter again(dir / "wydruki");
    std::vector<report::Page> none;
    again.print(pagesOf(none), PrintJob{});
    EXPECT_TRUE(again.jobs().empty());
    again.print(pagesOf(pages), PrintJob{});
    EXPECT_EQ(again.jobs()[0].file.filename(), "wydruk-0003.pdf");
    // A text printout is written as it is, one page; no bytes, no job.
    again.printText(
        "Faktura\r\n\xA3\xF3"
        "d\x9F\r\n",
        PrintJob{"", 2, "Tekst"});
    again.printText("", PrintJob{});
    ASSERT_EQ(again.jobs().size(), 2u);
    EXPECT_EQ(again.jobs()[1].file.filename(), "wydruk-0001.txt");
    EXPECT_EQ(readFile(again.jobs()[1].file),
              "Faktura\r\n\xA3\xF3"
              "d\x9F\r\n");
    EXPECT_EQ(again.jobs()[1].pages, 1u);
    EXPECT_EQ(again.jobs()[1].copies, 2);
}

// Stand-ins for the CUPS programs: shell scripts that record their arguments one per line.
class FakeCups {
  public:
    FakeCups(const ScratchDir& dir, const std::string& lpBody, const std::string& lpstatBody)
        : dir_(dir) {
        programs_.lp = write("lp", lpBody);
        programs_.lpstat = write("lpstat", lpstatBody);
    }
    const CupsPrograms& programs() const { return programs_; }

  private:
    std::string write(const std::string& name, const std::string& body) {
        auto file = dir_ / ("fake-" + name);
        std::ofstream(file) << "#!/bin/sh\n" << body;
        ::chmod(file.c_str(), 0755);
        return file.string();
    }
    const ScratchDir& dir_;
    CupsPrograms programs_;
};

TEST(CupsPrinter, HandsAPdfToLpWithAnArgumentVector) {
    ScratchDir dir;
    std::string record = (dir / "lp-args.txt").string();
    std::string copy = (dir / "printed.pdf").string();
    FakeCups cups(dir,
                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record +
                      "'\neval last=\\${$#}\ncp \"$last\" '" + copy +
                      "'\necho 'request id is x-1'\n",
                  "");
    auto spool = dir / "spool";
    std::filesystem::create_directories(spool);
    CupsPrinter printer(cups.programs(), spool);
    auto pages = invoicePages();
    // A title that a shell would expand or split must arrive as one plain argument.
    printer.print(pagesOf(pages), PrintJob{"HP LaserJet", 2, "Faktura $(touch hacked); 7/2024"});
    std::vector<std::string> args;
    std::istringstream lines(readFile(record));
    for (std::string line; std::getline(lines, line);) {
        args.push_back(line);
    }
    ASSERT_EQ(args.size(), 7u) << readFile(record);
    EXPECT_EQ((std::vector<std::string>(args.begin(), args.end() - 1)),
              (std::vector<std::string>{"-d", "HP LaserJet", "-n", "2", "-t",
                                        "Faktura $(touch hacked); 7/2024"}));
    EXPECT_EQ(std::filesystem::path(args[6]).parent_path(), std::filesystem::absolute(spool));
    EXPECT_FALSE(std::filesystem::exists(args[6])) << "temporary PDF removed";
    EXPECT_FALSE(std::filesystem::exists("hacked"));
    EXPECT_NE(pdfText(copy).find("Faktura VAT 7/2024"), std::string::npos);

    // A text printout goes raw, its bytes as they are; no bytes, no job.
    const std::string text =
        "Faktura VAT nr FV 7/12/2026\r\n\xA3\xF3"
        "d\x9F\r\n";
    printer.printText(text, PrintJob{"", 1, "Faktura VAT"});
    args.clear();
    std::istringstream raw(readFile(record));
    for (std::string line; std::getline(raw, line);) {
        args.push_back(line);
    }
    ASSERT_EQ(args.size(), 7u) << readFile(record);
    EXPECT_EQ((std::vector<std::string>(args.begin(), args.end() - 1)),
              (std::vector<std::string>{"-n", "1", "-o", "raw", "-t", "Faktura VAT"}));
    EXPECT_EQ(readFile(copy), text);
    EXPECT_FALSE(std::filesystem::exists(args[6])) << "temporary text removed";
    std::filesystem::remove(record);
    printer.printText("", PrintJob{});
    EXPECT_FALSE(std::filesystem::exists(record));
}

TEST(CupsPrinter, StartsLpThroughTheOsServices) {
    ScratchDir dir;
    os::RecordingOs recording;
    os::ScopedOsServices scoped(recording);
    CupsPrinter printer(CupsPrograms{}, dir.path());
    auto pages = invoicePages();
    printer.print(pagesOf(pages), PrintJob{"", 4, ""});
    ASSERT_EQ(recording.startedPrograms.size(), 1u);
    const auto& args = recording.startedPrograms[0].arguments;
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(args.begin(), args.begin() + 3)),
              (std::vector<std::string>{"lp", "-n", "4"}))
        << "no -d: the default printer";
    EXPECT_TRUE(recording.startedPrograms[0].wait);
    std::vector<report::Page> none;
    printer.print(pagesOf(none), PrintJob{});
    EXPECT_EQ(recording.startedPrograms.size(), 1u) << "no pages, no job";
    recording.exitCodes["lp"] = 1;
    EXPECT_THROW(printer.print(pagesOf(pages), PrintJob{"Biuro", 1, ""}), std::runtime_error);
}

TEST(CupsPrinter, RefusedOrUnstartableJobIsAnError) {
    ScratchDir dir;
    FakeCups cups(dir, "echo 'lp: The printer or class does not exist.' >&2\nexit 1\n", "");
    CupsPrinter printer(cups.programs(), dir.path());
    auto pages = invoicePages();
    try {
        printer.print(pagesOf(pages), PrintJob{"Brak", 1, ""});
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Brak"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("exit code 1"), std::string::npos);
    }
    CupsPrinter missing(CupsPrograms{(dir / "no-lp").string(), (dir / "no-lpstat").string()},
                        dir.path());
    EXPECT_THROW(missing.print(pagesOf(pages), PrintJob{}), std::runtime_error);
    EXPECT_FALSE(CupsPrinter::available(CupsPrograms{"", (dir / "no-lpstat").string()}));
}

TEST(CupsPrinter, ListsDestinationsAndTheDefaultOne) {
    ScratchDir dir;
    struct Case {
        std::string lpstat;
        std::vector<std::string> printers;
        std::string defaultPrinter;
        bool available;
    };
    std::vector<Case> cases{
        {"case \"$1\" in\n-e) printf 'Biuro\\nMagazyn_HP\\n';;\n-d) echo 'system default "
         "destination: "
         "Magazyn_HP';;\n-r) echo 'scheduler is running';;\nesac\n",
         {"Biuro", "Magazyn_HP"},
         "Magazyn_HP",
         true},
        {"case \"$1\" in\n-e) printf 'Biuro\\n';;\n-d) echo 'no system default destination';;\n"
         "-r) echo 'scheduler is not running'; exit 1;;\nesac\n",
         {"Biuro"},
         "Biuro",
         false},
        {"exit 1\n", {}, "", false},
    };
    for (const auto& c : cases) {
        FakeCups cups(dir, "", c.lpstat);
        CupsPrinter printer(cups.programs(), dir.path());
        EXPECT_EQ(printer.printers(), c.printers) << c.lpstat;
        EXPECT_EQ(printer.defaultPrinter(), c.defaultPrinter) << c.lpstat;
        EXPECT_EQ(CupsPrinter::available(cups.programs()), c.available) << c.lpstat;
    }
}

TEST(Previewer, HeadlessRecordsThePagesAndAnswersAsScripted) {
    HeadlessPreviewer preview;
    preview.script(PreviewChoice::Print);
    auto pages = invoicePages();
    PreviewSettings settings;
    settings.initialZoom = -1;
    settings.title = "Faktura VAT";
    EXPECT_TRUE(preview.show(pagesOf(pages), settings));
    EXPECT_FALSE(preview.show(pagesOf(pages), PreviewSettings{})) << "script used up: Close";
    ASSERT_EQ(preview.showings().size(), 2u);
    const auto& first = preview.showings()[0];
    EXPECT_EQ(first.choice, PreviewChoice::Print);
    EXPECT_EQ(first.settings.initialZoom, -1);
    EXPECT_EQ(first.settings.zoomPercent, 120);
    EXPECT_EQ(first.pageCount, 2u);
    ASSERT_EQ(first.pages.size(), 2u);
    ASSERT_EQ(first.pages[0].size(), 2u);
    EXPECT_EQ(first.pages[0][1].band, "POZYCJA");
    EXPECT_EQ(first.pages[0][1].control, "NAZWA");
    EXPECT_EQ(first.pages[0][1].text, "Śruby M8, 100 szt.");
    EXPECT_EQ(first.pages[1][0].text, "Razem: 1 234,50 zł");
    ASSERT_EQ(first.logs.size(), 2u);
    EXPECT_NE(first.logs[0].find("POZYCJA|NAZWA|Śruby M8, 100 szt.|500,900"), std::string::npos)
        << first.logs[0];
    EXPECT_EQ(preview.showings()[1].choice, PreviewChoice::Close);

    HeadlessPreviewer printing(PreviewChoice::Print);
    EXPECT_TRUE(printing.show(pagesOf(pages), PreviewSettings{}));
}

TEST(Previewer, HostWritesAPdfAndPrintsItsPath) {
    ScratchDir dir;
    std::ostringstream out;
    HostPreviewer preview(dir / "podglad", out);
    auto pages = invoicePages();
    EXPECT_FALSE(preview.show(pagesOf(pages), PreviewSettings{}));
    EXPECT_FALSE(preview.show(pagesOf(pages), PreviewSettings{}));
    ASSERT_EQ(preview.files().size(), 2u);
    EXPECT_EQ(out.str(), preview.files()[0].string() + "\n" + preview.files()[1].string() + "\n");
    EXPECT_EQ(preview.files()[1].filename(), "podglad-0002.pdf");
    EXPECT_NE(pdfText(preview.files()[0]).find("Faktura VAT 7/2024"), std::string::npos);
    // A text is written as it is, beside the pages.
    preview.showText("Faktura\r\n");
    ASSERT_EQ(preview.files().size(), 3u);
    EXPECT_EQ(preview.files()[2].filename(), "podglad-0001.txt");
    EXPECT_EQ(readFile(preview.files()[2]), "Faktura\r\n");
    EXPECT_EQ(out.str().substr(out.str().rfind('/') + 1), "podglad-0001.txt\n");
}

}  // namespace
}  // namespace qv::kit
