// Report 25 run from the host on the demo database, as a person runs it: the print window, the
// save dialog, the date range; the file read back by the Python reader, its line count and the
// sum of its net values against a plain SQLite count and sum over the same documents. Then the
// variant edited through the print window's option window (sales only, no corrections).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/registers_exports/export_host_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::kMarzec2025;
using qv::testing::PolaLinii;

class HostVemorRejestrTest : public qv::testing::ExportHostFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_host_vemor_rejestr"); }

    // The documents of March 2025 the export must find, with a further condition: their count
    // and the sum of their net values in grosze, as "count sum".
    static std::string expected(const std::string& condition) {
        return sqlite(
            "select count(*) || ' ' || ifnull(sum(cast(round(a.WARTOSC_NETTO * 100) as "
            "integer)), 0) from DOKUMENT_HANDLOWY a where a.ID_FIRMY=1 and a.DOK_HANDLOWY=1 and "
            "a.TRYBREJESTRACJI=0 and a.DATA_WYSTAWIENIA" +
            std::string(kMarzec2025) +
            " and exists (select 1 from INTER_DOKH_VAT v where v.ID_DOKUMENTU_HANDLOWEGO = "
            "a.ID_DOKUMENTU_HANDLOWEGO) and exists (select 1 from KONTRAHENT k where "
            "k.ID_KONTRAHENTA = a.ID_PLATNIKA)" +
            condition);
    }
    // The lines of the file as the Python reader gives them.
    static std::vector<PolaLinii> read(const fs::path& file) {
        const auto result =
            python({std::string(QV_VEMOR_REJESTR_DIR) + "/golden.py", "--read", file.string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return qv::testing::liniePliku(result.out);
    }
    // The file's count of lines and the sum of their net values in grosze, as "count sum".
    static std::string counted(const std::vector<PolaLinii>& lines) {
        long long grosze = 0;
        for (const auto& line : lines) {
            const std::string& net = line.at("netto");
            const bool minus = net.starts_with('-');
            const std::string digits = net.substr(minus ? 1 : 0);
            const auto point = digits.find('.');
            const long long value =
                std::stoll(digits.substr(0, point)) * 100 + std::stoll(digits.substr(point + 1));
            grosze += minus ? -value : value;
        }
        return std::to_string(lines.size()) + " " + std::to_string(grosze);
    }
    static Result report(const std::string& steps, const fs::path& out) {
        return host({"report", "25", "--db", database().string(), "--from", "2025-03-01", "--to",
                     "2025-03-31", "--script", script("vemor.txt", steps).string(), "--out",
                     out.string()});
    }
};

constexpr const char* kRun =
    "press ?Drukuj\nfile eksp2vem.vmx\nwindow \"Zakres dat\"\ndefault\nanswer\n";

TEST_F(HostVemorRejestrTest, Report25WritesEveryDocumentOfTheRange) {
    const fs::path out = work_ / "out";
    const auto result = report(kRun, out);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Zakończono generację pliku wymiany."), std::string::npos);
    const fs::path file = out / "eksp2vem.vmx";
    ASSERT_TRUE(fs::exists(file)) << result.out;
    const auto lines = read(file);
    EXPECT_EQ(counted(lines), expected(""));
    // The demo's cases, found by their contractors.
    std::map<std::string, std::string> country, address;
    for (const auto& line : lines) {
        country[line.at("nazwa")] = line.at("kraj");
        address[line.at("nazwa")] = line.at("adres");
    }
    EXPECT_EQ(country["Müller Handel GmbH"], "DE");
    EXPECT_EQ(address["Gospodarstwo Rolne Polna"], "ul.Polna 3, 00-950 Warszawa");
    EXPECT_EQ(country["Zakład Ślusarski  Jan Kowal spółka cywilna"], "");
    EXPECT_EQ(address["Zakład Ślusarski  Jan Kowal spółka cywilna"], "90-001 Łódź");
}

TEST_F(HostVemorRejestrTest, TheVariantEditedInThePrintWindowChoosesSalesWithoutCorrections) {
    const fs::path out = work_ / "out_sales";
    const auto result = report(std::string("press ?EdycjaWariantu\nwindow \"Edycja wariantu\"\n"
                                           "press ?RodzajDokumentu:Rozchodu\npress ?PAR:KOREKTY\n"
                                           "press ?OK\n") +
                                   kRun,
                               out);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const fs::path file = out / "eksp2vem.vmx";
    ASSERT_TRUE(fs::exists(file)) << result.out;
    EXPECT_EQ(counted(read(file)),
              expected(" and a.TYP_DOKUMENTU = 's' and a.DOK_KOREKTY is null"));
    EXPECT_EQ(sqlite("select p.WARTOSC from WARIANT_PARAMETR p join WARIANT w on w.ID_WARIANTU = "
                     "p.ID_WARIANTU where w.ID_RAPORTU = 25 and p.KLUCZ = 'RodzajDokumentu'"),
              "2");
}

}  // namespace
