// The factoring export run from the host on the demo database, as the application calls it:
// the trade documents of March 2025 marked in the document list, the output folder taken from
// WIN.INI, "Generuj pliki" pressed and the summary answered. The six delivery files (PLN, EUR
// and USD, positive and negative) are read by check_files.py and their totals and counts
// compared with plain SQLite sums over the same documents; the numbering grows by three for
// each kind. Two users exporting at once from two host processes: one delivery per number.
// And the Polish-letter entry the host calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/registers_exports/export_host_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::kMarzec2025;

class HostHellerTest : public qv::testing::ExportHostFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_host_heller"); }

    // The host with a configuration folder of the work folder's own (WIN.INI).
    static Result host(const std::vector<std::string>& arguments) {
        return ExportHostFixture::host(arguments, {"XDG_CONFIG_HOME=" + (work_ / "cfg").string()});
    }
    static int numer(int rodzaj, int rok) {
        return std::atoi(sqlite("select NUMER from NUMERACJA where ID_FIRMY=1 and ID_TYPU=" +
                                std::to_string(rodzaj) + " and ROK=" + std::to_string(rok))
                             .c_str());
    }
    // A delivery file's name.
    static std::string name(bool dodatni, int n) {
        char text[32];
        std::snprintf(text, sizeof text, "049%c%03d.txt", dodatni ? 'f' : 'k', n);
        return text;
    }
    // What check_files.py says of a file: name, total, count, currency code.
    static std::string expected(const std::string& name, const std::string& warunek,
                                const char* kwota, const char* kod) {
        const std::string from =
            " from DOKUMENT_HANDLOWY dh join KONTRAHENT k on k.ID_KONTRAHENTA = dh.ID_PLATNIKA "
            "where dh.ID_FIRMY=1 and dh.DATA_WYSTAWIENIA" +
            std::string(kMarzec2025) + " and " + warunek;
        return name + " " +
               sqlite(std::string("select printf('%.2f', sum(round(") + kwota + ", 2)))" + from) +
               " " + sqlite("select count(*)" + from) + " " + kod;
    }
};

TEST_F(HostHellerTest, SixDeliveryFilesOfTheMarkedDocuments) {
    const fs::path out = work_ / "dostawy";
    fs::create_directories(out);
    fs::create_directories(work_ / "cfg" / "quorvane");
    std::ofstream(work_ / "cfg" / "quorvane" / "win.ini")
        << "[Ostrevin]\r\nKatalogGeneracjiPolecen=" << out.string() << "\r\n";
    const std::string ids = sqlite(std::string("select group_concat(ID_DOKUMENTU_HANDLOWEGO) from "
                                               "DOKUMENT_HANDLOWY where ID_FIRMY=1 and "
                                               "DATA_WYSTAWIENIA") +
                                   kMarzec2025);
    ASSERT_FALSE(ids.empty());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int rok = local.tm_year + 1900;
    const int plus = numer(101, rok), minus = numer(102, rok);
    const fs::path commands = script(
        "heller.txt", "window \"Eksport do Handlowego-Hellera SA\"\npress ?Generuj\nanswer\n");
    const auto result = host({"call", "EKSPORTDOHELLERA", "--db", database().string(), "--mark",
                              "4=" + ids, "--script", commands.string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Zakończono generację plików."), std::string::npos) << result.out;

    // PLN first, then the currencies in the order of their files.
    std::vector<std::string> lines = {
        expected(name(true, plus + 1), "dh.WARTOSC_BRUTTO*dh.RODZAJ_PLAT > 0 and dh.DOK_WAL = 0",
                 "abs(dh.WARTOSC_BRUTTO)", "000"),
        expected(name(false, minus + 1), "dh.WARTOSC_BRUTTO*dh.RODZAJ_PLAT < 0 and dh.DOK_WAL = 0",
                 "dh.WARTOSC_BRUTTO*dh.RODZAJ_PLAT", "000")};
    const std::pair<const char*, const char*> waluty[] = {{"EUR", "036"}, {"USD", "001"}};
    int numerPliku = 2;
    for (const auto& [symbol, kod] : waluty) {
        const std::string waluta =
            " and dh.DOK_WAL = 1 and dh.SYM_WAL = '" + std::string(symbol) + "'";
        lines.push_back(expected(name(true, plus + numerPliku),
                                 "dh.WARTOSC_BRUTTO_WAL*dh.RODZAJ_PLAT > 0" + waluta,
                                 "abs(dh.WARTOSC_BRUTTO_WAL)", kod));
        lines.push_back(expected(name(false, minus + numerPliku),
                                 "dh.WARTOSC_BRUTTO_WAL*dh.RODZAJ_PLAT < 0" + waluta,
                                 "dh.WARTOSC_BRUTTO_WAL*dh.RODZAJ_PLAT", kod));
        ++numerPliku;
    }
    std::vector<std::string> words = {QV_HELLER_DIR "/check_files.py"};
    std::string report;
    for (const std::string& line : lines) {
        words.push_back((out / line.substr(0, line.find(' '))).string());
        report += line + "\n";
    }
    EXPECT_EQ(qv::testing::fileNames(out).size(), 6u);
    const auto reader = python(words);
    EXPECT_EQ(reader.exitCode, 0) << reader.out << reader.err;
    EXPECT_EQ(reader.out, report);
    EXPECT_EQ(numer(101, rok), plus + 3);
    EXPECT_EQ(numer(102, rok), minus + 3);

    // The payer with Polish letters and a line break in the full name.
    EXPECT_TRUE(qv::testing::contains(qv::testing::readWholeFile(out / name(true, plus + 1)),
                                      "Zaklad Slusarski"));
}

// Users 1 and 2 export their own marked documents (positive, in PLN: one file each) from two
// host processes at once. The test holds the database's write lock until both have proposed
// the same number and written their file under a temporary name, so both claim it: one
// delivers under it, the other is told the number was taken, is offered the next one and
// delivers under that (the host presses the default button). Every number holds one user's
// documents.
TEST_F(HostHellerTest, TwoUsersAtOnceDeliverEachNumberOnce) {
    const fs::path out = work_ / "dwaj";
    fs::create_directories(out);
    fs::create_directories(work_ / "cfg" / "quorvane");
    std::ofstream(work_ / "cfg" / "quorvane" / "win.ini")
        << "[Ostrevin]\r\nKatalogGeneracjiPolecen=" << out.string() << "\r\n";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int rok = local.tm_year + 1900;
    const int plus = numer(101, rok);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
    auto exec = [db](const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
    };
    // The positive PLN documents of March 2025, every other one for each user.
    exec(
        "delete from ZAZNACZONE where UZYCIE=4; insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) "
        "select 4, 1 + (ID_DOKUMENTU_HANDLOWEGO % 2), ID_DOKUMENTU_HANDLOWEGO from "
        "DOKUMENT_HANDLOWY where ID_FIRMY=1 and DOK_WAL=0 and WARTOSC_BRUTTO*RODZAJ_PLAT > 0 "
        "and DATA_WYSTAWIENIA" +
        std::string(kMarzec2025));
    const fs::path commands =
        script("dwaj.txt", "window \"Eksport do Handlowego-Hellera SA\"\npress ?Generuj\n");
    Result wyniki[2];
    exec("begin immediate");
    std::vector<std::thread> uzytkownicy;
    for (int u = 0; u < 2; ++u) {
        const fs::path folder = work_ / ("uzytkownik" + std::to_string(u + 1));
        fs::create_directories(folder);
        uzytkownicy.emplace_back([&, u, folder] {
            wyniki[u] = qv::testing::runProgram(
                {QV_HOST_BINARY, "call", "EKSPORTDOHELLERA", "--db", database().string(), "--user",
                 std::to_string(u + 1), "--script", commands.string()},
                folder, {"XDG_CONFIG_HOME=" + (work_ / "cfg").string()});
        });
    }
    // Both files complete under temporary names (two hidden names each) before either
    // process may claim; bounded well within the processes' wait for the lock.
    auto ukryte = [&out] {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(out)) {
            n += entry.path().filename().string().front() == '.' ? 1 : 0;
        }
        return n;
    };
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (ukryte() < 4 && std::chrono::steady_clock::now() < koniec) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ukryte(), 4);
    exec("rollback");
    for (std::thread& t : uzytkownicy) {
        t.join();
    }
    sqlite3_close(db);

    int powiadomieni = 0;
    for (const Result& w : wyniki) {
        EXPECT_EQ(w.exitCode, 0) << w.out << w.err;
        EXPECT_NE(w.out.find("Zakończono generację plików."), std::string::npos) << w.out;
        powiadomieni +=
            w.out.find("został już wykorzystany przez inny eksport") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(powiadomieni, 1) << wyniki[0].out << wyniki[1].out;
    const std::string pierwszy = name(true, plus + 1), drugi = name(true, plus + 2);
    EXPECT_EQ(qv::testing::fileNames(out), (std::vector<std::string>{pierwszy, drugi}));
    // Each file holds the documents of one user: their counts make up the two users' marks.
    std::vector<std::string> liczby;
    for (const std::string& nazwa : {pierwszy, drugi}) {
        const auto reader = python({QV_HELLER_DIR "/check_files.py", (out / nazwa).string()});
        EXPECT_EQ(reader.exitCode, 0) << reader.err;
        const std::string linia = reader.out.substr(0, reader.out.find('\n'));
        const auto kod = linia.rfind(' ');
        liczby.push_back(
            linia.substr(linia.rfind(' ', kod - 1) + 1, kod - linia.rfind(' ', kod - 1) - 1));
    }
    std::sort(liczby.begin(), liczby.end());
    std::vector<std::string> oczekiwane = {
        sqlite("select count(*) from ZAZNACZONE where UZYCIE=4 and ID_SESJI=1"),
        sqlite("select count(*) from ZAZNACZONE where UZYCIE=4 and ID_SESJI=2")};
    std::sort(oczekiwane.begin(), oczekiwane.end());
    EXPECT_EQ(liczby, oczekiwane);
    EXPECT_EQ(numer(101, rok), plus + 2);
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
