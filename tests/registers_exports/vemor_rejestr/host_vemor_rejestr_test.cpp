// Report 25 run from the host on the demo database, as a person runs it: the print window, the
// save dialog, the date range; the file read back by the Python reader, its line count and the
// sum of its net values against a plain SQLite count and sum over the same documents. Then the
// variant edited through the print window's option window (sales only, no corrections).

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::runProgram;

// The system's day number of a date (1 January 1801 is day 4).
long dayNumber(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days date =
        year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    const sys_days zero = year_month_day{std::chrono::year{1800}, December, std::chrono::day{28}};
    return (date - zero).count();
}

class HostVemorRejestrTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        work_ = fs::temp_directory_path() / ("qv_host_vemor_rejestr_" + std::to_string(getpid()));
        fs::create_directories(work_);
        ASSERT_EQ(host({"demo-db", "--db", database().string()}).exitCode, 0);
    }
    static void TearDownTestSuite() { fs::remove_all(work_); }
    static fs::path database() { return work_ / "demo.db"; }
    static qv::testing::ProgramResult host(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return runProgram(std::move(arguments), work_);
    }
    static fs::path script(const std::string& name, const std::string& text) {
        const fs::path path = work_ / name;
        std::ofstream(path) << text;
        return path;
    }
    // A value the sqlite3 library reads from the database (the texts' collation compares bytes
    // here; the conditions below compare plain ASCII codes).
    static std::string sql(const std::string& statement) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_create_collation(db, "TSQL", SQLITE_UTF8, nullptr,
                                 [](void*, int la, const void* a, int lb, const void* b) {
                                     const int n = la < lb ? la : lb;
                                     const int c = std::memcmp(a, b, static_cast<std::size_t>(n));
                                     return c != 0 ? c : la - lb;
                                 });
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, statement.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr) {
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }
    // The documents of March 2025 the export must find, with a further condition: their count
    // and the sum of their net values in grosze, as "count sum".
    static std::string expected(const std::string& condition) {
        return sql(
            "select count(*) || ' ' || ifnull(sum(cast(round(a.WARTOSC_NETTO * 100) as "
            "integer)), 0) from DOKUMENT_HANDLOWY a where a.ID_FIRMY=1 and a.DOK_HANDLOWY=1 and "
            "a.TRYBREJESTRACJI=0 and a.DATA_WYSTAWIENIA between " +
            std::to_string(dayNumber(2025, 3, 1)) + " and " +
            std::to_string(dayNumber(2025, 3, 31)) +
            " and exists (select 1 from INTER_DOKH_VAT v where v.ID_DOKUMENTU_HANDLOWEGO = "
            "a.ID_DOKUMENTU_HANDLOWEGO) and exists (select 1 from KONTRAHENT k where "
            "k.ID_KONTRAHENTA = a.ID_PLATNIKA)" +
            condition);
    }
    // The lines of the file as the Python reader gives them.
    static std::vector<std::map<std::string, std::string>> read(const fs::path& file) {
        const auto result =
            runProgram({"/usr/bin/python3", std::string(QV_VEMOR_REJESTR_DIR) + "/golden.py",
                        "--read", file.string()},
                       work_);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::vector<std::map<std::string, std::string>> lines(1);
        std::size_t at = 0;
        while (at < result.out.size()) {
            const std::size_t end = result.out.find('\n', at);
            const std::string line = result.out.substr(at, end - at);
            at = end + 1;
            if (line == "--") {
                lines.emplace_back();
            } else if (const auto tab = line.find('\t'); tab != std::string::npos) {
                lines.back()[line.substr(0, tab)] = line.substr(tab + 1);
            }
        }
        lines.pop_back();
        return lines;
    }
    // The file's count of lines and the sum of their net values in grosze, as "count sum".
    static std::string counted(const std::vector<std::map<std::string, std::string>>& lines) {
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
    static qv::testing::ProgramResult report(const std::string& steps, const fs::path& out) {
        return host({"report", "25", "--db", database().string(), "--from", "2025-03-01", "--to",
                     "2025-03-31", "--script", script("vemor.txt", steps).string(), "--out",
                     out.string()});
    }

    static inline fs::path work_;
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
    EXPECT_EQ(sql("select p.WARTOSC from WARIANT_PARAMETR p join WARIANT w on w.ID_WARIANTU = "
                  "p.ID_WARIANTU where w.ID_RAPORTU = 25 and p.KLUCZ = 'RodzajDokumentu'"),
              "2");
}

}  // namespace
