// The factoring export run from the host on the demo database, as the application calls it:
// the trade documents of March 2025 marked in the document list, the output folder taken from
// WIN.INI, "Generuj pliki" pressed and the summary answered. The six delivery files (PLN, EUR
// and USD, positive and negative) are read by check_files.py and their totals and counts
// compared with plain SQLite sums over the same documents; the numbering grows by three for
// each kind. And the Polish-letter entry the host calls.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::runProgram;

// 1 and 31 March 2025 as day numbers.
constexpr const char* kMarzec = "DATA_WYSTAWIENIA between 81878 and 81908";

class HostHellerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        work_ = fs::temp_directory_path() / ("qv_host_heller_" + std::to_string(getpid()));
        fs::create_directories(work_);
        ASSERT_EQ(host({"demo-db", "--db", database().string()}).exitCode, 0);
    }
    static void TearDownTestSuite() { fs::remove_all(work_); }
    static fs::path database() { return work_ / "demo.db"; }
    static qv::testing::ProgramResult host(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return runProgram(std::move(arguments), work_,
                          {"XDG_CONFIG_HOME=" + (work_ / "cfg").string()});
    }
    // A value the sqlite3 library reads from the database; the texts' collation compares
    // them as bytes here (the demo's symbols are plain ASCII).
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
    static int numer(int rodzaj, int rok) {
        return std::atoi(sql("select NUMER from NUMERACJA where ID_FIRMY=1 and ID_TYPU=" +
                             std::to_string(rodzaj) + " and ROK=" + std::to_string(rok))
                             .c_str());
    }
    // What check_files.py says of a file: name, total, count, currency code.
    static std::string expected(const std::string& name, const std::string& warunek,
                                const char* kwota, const char* kod) {
        const std::string from =
            " from DOKUMENT_HANDLOWY dh join KONTRAHENT k on k.ID_KONTRAHENTA = dh.ID_PLATNIKA "
            "where dh.ID_FIRMY=1 and dh." +
            std::string(kMarzec) + " and " + warunek;
        return name + " " +
               sql(std::string("select printf('%.2f', sum(round(") + kwota + ", 2)))" + from) +
               " " + sql("select count(*)" + from) + " " + kod;
    }

    static inline fs::path work_;
};

TEST_F(HostHellerTest, SixDeliveryFilesOfTheMarkedDocuments) {
    const fs::path out = work_ / "dostawy";
    fs::create_directories(out);
    fs::create_directories(work_ / "cfg" / "quorvane");
    std::ofstream(work_ / "cfg" / "quorvane" / "win.ini")
        << "[Ostrevin]\r\nKatalogGeneracjiPolecen=" << out.string() << "\r\n";
    const std::string ids = sql(std::string("select group_concat(ID_DOKUMENTU_HANDLOWEGO) from "
                                            "DOKUMENT_HANDLOWY where ID_FIRMY=1 and ") +
                                kMarzec);
    ASSERT_FALSE(ids.empty());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int rok = local.tm_year + 1900;
    const int plus = numer(101, rok), minus = numer(102, rok);
    const fs::path script = work_ / "heller.txt";
    std::ofstream(script) << "window \"Eksport do Handlowego-Hellera SA\"\npress ?Generuj\n"
                             "answer\n";
    const auto result = host({"call", "EKSPORTDOHELLERA", "--db", database().string(), "--mark",
                              "4=" + ids, "--script", script.string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Zakończono generację plików."), std::string::npos) << result.out;

    auto name = [](bool dodatni, int n) {
        char text[32];
        std::snprintf(text, sizeof text, "049%c%03d.txt", dodatni ? 'f' : 'k', n);
        return std::string(text);
    };
    const char* dodatnie = "dh.WARTOSC_BRUTTO*dh.RODZAJ_PLAT > 0";
    const char* ujemne = "dh.WARTOSC_BRUTTO*dh.RODZAJ_PLAT < 0";
    const std::string pln = " and dh.DOK_WAL = 0";
    const std::vector<std::string> lines = {
        expected(name(true, plus + 1), dodatnie + pln, "abs(dh.WARTOSC_BRUTTO)", "000"),
        expected(name(false, minus + 1), ujemne + pln, "dh.WARTOSC_BRUTTO*dh.RODZAJ_PLAT", "000"),
        expected(name(true, plus + 2),
                 "dh.WARTOSC_BRUTTO_WAL*dh.RODZAJ_PLAT > 0 and dh.DOK_WAL = 1 and "
                 "dh.SYM_WAL = 'EUR'",
                 "abs(dh.WARTOSC_BRUTTO_WAL)", "036"),
        expected(name(false, minus + 2),
                 "dh.WARTOSC_BRUTTO_WAL*dh.RODZAJ_PLAT < 0 and dh.DOK_WAL = 1 and "
                 "dh.SYM_WAL = 'EUR'",
                 "dh.WARTOSC_BRUTTO_WAL*dh.RODZAJ_PLAT", "036"),
        expected(name(true, plus + 3),
                 "dh.WARTOSC_BRUTTO_WAL*dh.RODZAJ_PLAT > 0 and dh.DOK_WAL = 1 and "
                 "dh.SYM_WAL = 'USD'",
                 "abs(dh.WARTOSC_BRUTTO_WAL)", "001"),
        expected(name(false, minus + 3),
                 "dh.WARTOSC_BRUTTO_WAL*dh.RODZAJ_PLAT < 0 and dh.DOK_WAL = 1 and "
                 "dh.SYM_WAL = 'USD'",
                 "dh.WARTOSC_BRUTTO_WAL*dh.RODZAJ_PLAT", "001"),
    };
    std::vector<std::string> words = {"/usr/bin/python3", QV_HELLER_DIR "/check_files.py"};
    std::string report;
    for (const std::string& line : lines) {
        words.push_back((out / line.substr(0, line.find(' '))).string());
        report += line + "\n";
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator(out)) {
        ++files;
    }
    EXPECT_EQ(files, 6u);
    const auto reader = runProgram(words, work_);
    EXPECT_EQ(reader.exitCode, 0) << reader.out << reader.err;
    EXPECT_EQ(reader.out, report);
    EXPECT_EQ(numer(101, rok), plus + 3);
    EXPECT_EQ(numer(102, rok), minus + 3);

    // The payer with Polish letters and a line break in the full name.
    std::ifstream in(out / name(true, plus + 1), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(bytes.find("Zaklad Slusarski"), std::string::npos);
}

TEST_F(HostHellerTest, PolishLettersEntry) {
    // A text function: with or without a database.
    for (const auto& arguments :
         {std::vector<std::string>{"call", "ELIMINACJAPOLSKICHLITER", "Łódź"},
          std::vector<std::string>{"call", "ELIMINACJAPOLSKICHLITER", "Łódź", "--db",
                                   database().string()}}) {
        const auto result = host(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, "Lodz\n");
    }
}

}  // namespace
