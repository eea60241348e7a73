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

}  // namespace
}  // namespace qv::framework
