// The report catalogue from the host on the demo database, in both forms: a script opens
// "Analiza sprzedaży i zysku", previews "Najlepsi odbiorcy" and adds it to the own list with
// Ctrl+M; the preview is read with pdftotext and the own list with the sqlite3 shell.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/host/host_fixture.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;
using qv::testing::runProgram;

class CatalogueHost : public qv::testing::HostFixture {
  protected:
    static void SetUpTestSuite() { makeWork("qv_catalogue_host", "20250101"); }

    static std::string ownListOfUser1(const fs::path& db) {
        const Result result =
            runProgram({"sqlite3", db.string(),
                        "select ID_RAPORTU from RAPORT_UZYTKOWNIKA where ID_UZYTKOWNIKA=1 order "
                        "by ID_RAPORTU"},
                       work_);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }

    // Runs the catalogue with the script whose first step chooses the category.
    static void runsTheRankingAndKeepsIt(const std::string& name, const std::string& chooseStep,
                                         bool old) {
        const fs::path db = copyOfDatabase(name + ".db");
        const fs::path out = work_ / name;
        ASSERT_EQ(ownListOfUser1(db), "10\n34\n");
        const fs::path script = writeFile(name + ".txt", chooseStep +
                                                             "\nchoose ?ListaZestawien \"Najlepsi "
                                                             "odbiorcy\"\nkey Enter\n"
                                                             "window \"Drukuj\"\nkey F9\n"
                                                             "window \"Drukuj\"\nclose\n"
                                                             "window \"Zestawienia i analizy\"\n"
                                                             "key Ctrl+M\nclose\n");
        std::vector<std::string> arguments = {"catalogue",     "--db",   db.string(),  "--script",
                                              script.string(), "--from", "2025-01-01", "--to",
                                              "2025-12-31",    "--out",  out.string()};
        if (old) {
            arguments.push_back("--old");
        }
        const Result run = host(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        ASSERT_TRUE(fs::exists(out / "podglad-0001.pdf")) << run.out;
        const std::string text =
            runProgram({"pdftotext", "-layout", (out / "podglad-0001.pdf").string(), "-"}, work_)
                .out;
        EXPECT_NE(text.find("Najlepsi odbiorcy"), std::string::npos) << text;
        EXPECT_NE(run.out.find("Moje zestawienia of user 1:\n  10 \"Rejestr sprzedaży VAT\"\n"
                               "  11 \"Najlepsi odbiorcy\"\n"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(ownListOfUser1(db), "10\n11\n34\n");
    }
};

TEST_F(CatalogueHost, TheTaskPanelRunsTheRankingAndKeepsItOnTheOwnList) {
    runsTheRankingAndKeepsIt("zadania", "press ?Zadanie4", false);
}

TEST_F(CatalogueHost, TheExplorerPanelDoesTheSame) {
    runsTheRankingAndKeepsIt("eksplorator",
                             "choose ?PanelEksploratora \"Analiza sprzedaży i zysku\"", true);
}

TEST_F(CatalogueHost, WithoutAScriptTheCatalogueOpensAndCloses) {
    const Result run = host({"catalogue", "--db", database().string(), "--user", "2", "--out",
                             (work_ / "bez").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Moje zestawienia of user 2:\n  11 \"Najlepsi odbiorcy\"\n  52 "
                           "\"Najlepsi dostawcy\"\nThe catalogue output nothing.\n"),
              std::string::npos)
        << run.out;
}

TEST_F(CatalogueHost, ARunReArmsTheWindowTheUserIsBackIn) {
    // The suppliers' ranking runs at once, without its print window (the user's setting).
    const fs::path db = copyOfDatabase("powrot.db");
    const Result set = host({"sql", "--db", db.string(),
                             "delete from INTER_RAPORT_UZYTKOWNIK where ID_UZYTKOWNIKA=1 and "
                             "ID_RAPORTU=52; insert into INTER_RAPORT_UZYTKOWNIK (ID_UZYTKOWNIKA, "
                             "ID_RAPORTU, IL_KOPII, DRUKARKA, ZAPYTAJOWARIANT, NIEPYTAJODRUKARKE, "
                             "ID_WARIANTU) values (1, 52, 1, '', 0, 1, 0)"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    // The customers' ranking previewed (its print window stays open) and printed (it closes),
    // then the suppliers' ranking.
    const fs::path script =
        writeFile("powrot.txt",
                  "press ?Zadanie4\nchoose ?ListaZestawien \"Najlepsi odbiorcy\"\nkey Enter\n"
                  "window \"Drukuj\"\nkey F9\nwindow \"Drukuj\"\nkey F10\n"
                  "window \"Zestawienia i analizy\"\npress ?Zadanie5\n"
                  "choose ?ListaZestawien \"Najlepsi dostawcy\"\nkey Enter\n"
                  "window \"Zestawienia i analizy\"\nclose\n");
    const fs::path out = work_ / "powrot";
    const Result run = host({"catalogue", "--db", db.string(), "--script", script.string(),
                             "--from", "2025-01-01", "--to", "2025-12-31", "--out", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(fs::exists(out / "podglad-0001.pdf")) << run.out;
    EXPECT_TRUE(fs::exists(out / "drukarka" / "wydruk-0001.pdf")) << run.out;
    EXPECT_TRUE(fs::exists(out / "drukarka" / "wydruk-0002.pdf")) << run.out;
    // The print window was re-armed by its preview; the catalogue by the print and by the run
    // without a window.
    EXPECT_NE(
        run.out.find(
            "  key F9\n  window \"Drukuj\"\n  key F10\n  re-armed \"Drukuj\" after 1 run(s)\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("  close\n  re-armed \"Zestawienia i analizy\" after 2 run(s)\n"),
              std::string::npos)
        << run.out;
}

}  // namespace
}  // namespace qv::framework
