// Report 25 run from the host on the demo database, as a person runs it: the print window, the
// save dialog, the date range; the file read back by the Python reader, its line count, the sum
// of its net values and its rate slots against plain SQLite sums over the same documents. The
// demo's March 2025 holds a document at the rate "6", which the file has no slot for: the whole
// month is refused, naming it, and the documents from 4 March on are written. Then the variant
// edited through the print window's option window (sales only, no corrections).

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

    // The documents from 4 to 31 March 2025 the export must find, with a further condition.
    static std::string chosen(const std::string& condition) {
        return "a.ID_FIRMY=1 and a.DOK_HANDLOWY=1 and a.TRYBREJESTRACJI=0 and "
               "a.DATA_WYSTAWIENIA between 81881 and 81908 and exists (select 1 from "
               "KONTRAHENT k where k.ID_KONTRAHENTA = a.ID_PLATNIKA)" +
               condition;
    }
    // Their count and the sum of their net values in grosze, as "count sum".
    static std::string expected(const std::string& condition) {
        return sqlite(
            "select count(*) || ' ' || ifnull(sum(cast(round(a.WARTOSC_NETTO * 100) as "
            "integer)), 0) from DOKUMENT_HANDLOWY a where " +
            chosen(condition) +
            " and exists (select 1 from INTER_DOKH_VAT v where v.ID_DOKUMENTU_HANDLOWEGO = "
            "a.ID_DOKUMENTU_HANDLOWEGO)");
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
    static Result report(const std::string& steps, const fs::path& out,
                         const std::string& from = "2025-03-04") {
        return host({"report", "25", "--db", database().string(), "--from", from, "--to",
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
    // Every VAT row of the documents in a rate slot, today's rates too.
    EXPECT_EQ(sumyStawek("rejestr", file), wierszeVat(chosen("")));
    // The demo's cases, found by their contractors.
    std::map<std::string, std::string> country, address;
    for (const auto& line : lines) {
        country[line.at("nazwa")] = line.at("kraj");
        address[line.at("nazwa")] = line.at("adres");
    }
    EXPECT_EQ(country["Müller Handel GmbH"], "DE");
    EXPECT_EQ(address["Gospodarstwo Rolne Polna"], "ul.Polna 3, 00-950 Warszawa");
}

TEST_F(HostVemorRejestrTest, ARateWithoutASlotStopsTheExportBeforeAnythingIsWritten) {
    const fs::path out = work_ / "out_refused";
    const auto result = report(kRun, out, "2025-03-01");
    ASSERT_EQ(result.exitCode, 1) << result.out << result.err;  // the stop box: a failed run
    const std::string number = sqlite(
        "select rtrim(a.NUMER) from DOKUMENT_HANDLOWY a join INTER_DOKH_VAT v on "
        "v.ID_DOKUMENTU_HANDLOWEGO = a.ID_DOKUMENTU_HANDLOWEGO where a.ID_FIRMY=1 and "
        "v.KOD_VAT = '6' and a.DATA_WYSTAWIENIA" +
        std::string(kMarzec2025));
    ASSERT_FALSE(number.empty()) << "the demo's document at the rate 6";
    EXPECT_NE(result.out.find("Dokument " + number +
                              " ma stawkę VAT „6”, dla której plik wymiany nie ma pola."),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("Zakończono generację pliku wymiany."), std::string::npos);
    EXPECT_FALSE(fs::exists(out / "eksp2vem.vmx"));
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
