// The user ranking's (152) and the staff turnover's (153) option windows through the quorvane
// command line on a demo database: a scripted user picks the kinds, the letters, an article and
// an employee in the lookups, and the saved variant's keys are read back in their order.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/host/host_fixture.h"

namespace {

namespace fs = std::filesystem;

class RankingOptionsTest : public qv::testing::HostFixture {
  protected:
    static void SetUpTestSuite() { makeWork("qv_host_ranking_options_test", "5"); }

    // Runs the report's option window on a new variant with the script; the saved variant's
    // keys and values, a line each, in the order they were written.
    static std::string saved(const std::string& report, const std::string& name,
                             const std::string& steps) {
        const fs::path script = writeFile("script_" + report + ".txt", steps);
        const Result result = host({"options", report, "--db", database().string(), "--user", "1",
                                    "--script", script.string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const std::string prefix = "Variant: " + name + " (id ";
        const std::size_t at = result.out.find(prefix);
        if (at == std::string::npos) {
            ADD_FAILURE() << result.out;
            return {};
        }
        const std::size_t start = at + prefix.size();
        const std::string id = result.out.substr(start, result.out.find(')', start) - start);
        return rows(database(), "select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU=" +
                                    id + " order by rowid");
    }
};

TEST_F(RankingOptionsTest, TheUserRankingSavesItsTwelveKeysWithThePickedArticle) {
    const std::string article =
        value("select ID_ARTYKULU from ARTYKUL where ID_FIRMY=1 order by NAZWA, ID_ARTYKULU");
    ASSERT_FALSE(article.empty());
    EXPECT_EQ(saved("152", "Ranking artykułu",
                    "type ?NAZWAWARIANTU \"Ranking artykułu\"\npress ?PAR:MAGAZYNOWY\n"
                    "press ?PAR:ARTYKUL\npress ?PAR:CZY_ARTYKUL\npress ?ARTYKULB\n"
                    "choose ?Browse 1\npress ?Select\nchoose ?PAR:SORTOWANIE ilości\n"
                    "choose ?PAR:PRZ_ROZ przychód\npress ?DOD_AKT:Radio2\npress ?OK\n"),
              "Magazynowy\t1\nHandlowy\t0\nZamówienie\t0\nFinansowy\t0\nRozrachunek\t0\n"
              "Zlecenie\t0\nKontrahent\t0\nArtykuł\t1\nSortowanie\ti\nPrzychód_Rozchód\tp\n"
              "Dodanie_Aktualizacja\ta\nId_Artykułu\t" +
                  article + "\n");
}

TEST_F(RankingOptionsTest, TheStaffTurnoverSavesItsNineKeysWithThePickedEmployee) {
    const std::string employee = value(
        "select ID_PRACOWNIKA from PRACOWNIK where ID_FIRMY=1 order by NAZWISKO, IMIE_1, "
        "ID_PRACOWNIKA");
    ASSERT_FALSE(employee.empty());
    // The finance documents alone take no direction: the chosen one falls back to all.
    EXPECT_EQ(saved("153", "Obroty pracownika",
                    "type ?NAZWAWARIANTU \"Obroty pracownika\"\npress ?PAR:ROZRACHUNEK\n"
                    "choose ?PAR:PRZ_ROZ rozchód\npress ?PAR:FINANSOWY\npress ?PAR:ROZRACHUNEK\n"
                    "press ?PAR:CZY_PRAC\npress ?PRACOWNIKB\nchoose ?Browse 1\npress ?Select\n"
                    "press ?OK\n"),
              "Magazynowy\t0\nHandlowy\t0\nZamówienie\t0\nFinansowy\t1\nRozrachunek\t0\n"
              "Sortowanie\tp\nPrzychód_Rozchód\tw\nId_Artykułu\t0\nId_Pracownika\t" +
                  employee + "\n");
}

}  // namespace
