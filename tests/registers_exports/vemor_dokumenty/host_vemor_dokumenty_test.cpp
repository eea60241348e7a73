// The document export to Vemor run from the host on the demo database, from a menu for March
// 2025 as a person runs it: the intra-EU question answered Yes, the file read back by the
// independent reader, its net values and rate slots against the sqlite3 library's sums over
// the same documents' values and VAT rows, and the documents marked as posted (the one held open
// for editing not).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/registers_exports/export_host_fixture.h"

namespace {

using qv::testing::contains;
using qv::testing::kMarzec2025;

class HostVemorDokumentyTest : public qv::testing::ExportHostFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_host_vemor_dok"); }

    // check_file.py with the arguments: its output.
    static std::string reader(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), std::string(QV_VEMOR_DIR) + "/check_file.py");
        const auto result = python(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        return result.out;
    }

    // The documents the export takes under a condition on alias a, in plain SQLite: ordinary
    // and advance trade documents not held open, with a payer, a type and VAT rows.
    static std::string wybrane(const std::string& warunek) {
        return " from DOKUMENT_HANDLOWY a where " + warunekWybranych(warunek);
    }
    static std::string warunekWybranych(const std::string& warunek) {
        return "a.DOK_HANDLOWY=1 and a.TRYBREJESTRACJI in (0, 3) and a.SEMAFOR is null and " +
               warunek +
               " and exists (select 1 from INTER_DOKH_VAT v where v.ID_DOKUMENTU_HANDLOWEGO = "
               "a.ID_DOKUMENTU_HANDLOWEGO) and exists (select 1 from KONTRAHENT k where "
               "k.ID_KONTRAHENTA = a.ID_PLATNIKA) and exists (select 1 from "
               "TYP_DOKUMENTU_HANDLOWEGO t where t.ID_TYPU = a.ID_TYPU)";
    }
    // The count of the documents and the sum of their net values ("36 12345.67").
    static std::string liczbaISuma(const std::string& dokumenty) {
        return sqlite(
            "select count(*) || ' ' || printf('%.2f', sum(cast(round(a.WARTOSC_NETTO * 100) as "
            "integer)) / 100.0)" +
            dokumenty);
    }
};

TEST_F(HostVemorDokumentyTest, MarchFromTheMenuWritesAndMarksThePeriodsDocuments) {
    // The documents the export must take: the company's, issued in March, not posted.
    const std::string warunek =
        warunekWybranych(std::string("a.ID_FIRMY=1 and a.DATA_WYSTAWIENIA") + kMarzec2025) +
        " and a.DOK_ZAKSIEGOWANY = 0";
    const std::string niezaksiegowane = " from DOKUMENT_HANDLOWY a where " + warunek;
    const std::string oczekiwane = liczbaISuma(niezaksiegowane);
    const std::string wierszeDokumentow = wierszeVat(warunek);
    const double zaksiegowanePrzed =
        number("select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY = 1");
    const std::string trzymanyId = sqlite(
        std::string("select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY where ID_FIRMY=1 and "
                    "SEMAFOR is not null and DOK_ZAKSIEGOWANY = 0 and DATA_WYSTAWIENIA") +
        kMarzec2025);
    ASSERT_FALSE(trzymanyId.empty()) << "the demo holds one document open for editing";
    const std::string trzymany =
        sqlite("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" + trzymanyId);

    const auto commands = script("vemor.txt",
                                 "window \"Eksport dokumentów do programu Vemor\"\n"
                                 "press ?Zatwierdz\nanswer Yes\nanswer\n");
    const auto result = host({"call", "EKSPORTDOVEMORA", "--db", database().string(), "--from",
                              "2025-03-01", "--to", "2025-03-31", "--script", commands.string(),
                              "--out", (work_ / "out").string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(contains(result.out, "Wykryto dokumenty niepotwierdzone WDT!")) << result.out;
    EXPECT_TRUE(contains(result.out, "Response: 1")) << result.out;

    const std::string plik = (work_ / "out" / "eksp2vem.vmx").string();
    EXPECT_TRUE(contains(result.out, "Export file: " + plik + "\n")) << result.out;
    EXPECT_EQ(reader({"--suma", plik}), oczekiwane + "\n");
    // Every VAT row of the documents in a rate slot, today's rates too.
    EXPECT_EQ(sumyStawek("dokumenty", plik), wierszeDokumentow);
    EXPECT_FALSE(contains(reader({"--pole", "numer", plik}), trzymany + "\n"));
    // The demo's cases: the locksmith's name on one line, his address without a street, the
    // 5% and 6% rows of one invoice in one slot, the confirmed intra-EU deliveries, the
    // countries.
    EXPECT_TRUE(contains(reader({"--pole", "nazwa", plik}), "Zakład Ślusarski  Jan Kowal spółka"));
    EXPECT_TRUE(contains(reader({"--pole", "adres", plik}), "\n90-001 Łódź\n"));
    EXPECT_TRUE(contains(reader({"--pole", "netto_5", plik}), "\n300.00\n"));
    EXPECT_TRUE(contains(reader({"--pole", "rodzaj", plik}), "\n4\n"));
    const std::string kraje = reader({"--pole", "kraj", plik});
    for (const char* kraj : {"\n DE\n", "\n US\n", "\n PL\n"}) {
        EXPECT_TRUE(contains(kraje, kraj)) << kraj;
    }
    // Every document written is marked, and only those.
    EXPECT_EQ(sqlite("select count(*)" + niezaksiegowane), "0");
    const double zaksiegowanePo =
        number("select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY = 1");
    EXPECT_EQ(std::to_string(static_cast<long long>(zaksiegowanePo - zaksiegowanePrzed)),
              oczekiwane.substr(0, oczekiwane.find(' ')));
    EXPECT_EQ(sqlite("select DOK_ZAKSIEGOWANY from DOKUMENT_HANDLOWY where "
                     "ID_DOKUMENTU_HANDLOWEGO=" +
                     trzymanyId),
              "0");
}

TEST_F(HostVemorDokumentyTest, FromTheListWritesAndMarksOnlyTheListsDocuments) {
    // The trade-document list filtered to one payer, no period given: the documents of the
    // list, not of every period.
    const std::string lista = wybrane("a.ID_PLATNIKA = 8") + " and a.DOK_ZAKSIEGOWANY = 0";
    const std::string oczekiwane = liczbaISuma(lista);
    const std::string liczba = oczekiwane.substr(0, oczekiwane.find(' '));
    ASSERT_NE(liczba, "0");
    const auto db = copyOfDatabase("lista.db");
    const std::string zaksiegowane =
        "select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY = 1";
    const double przed = std::stod(rows(db, zaksiegowane));

    const auto commands = script("lista.txt",
                                 "window \"Eksport dokumentów do programu Vemor\"\n"
                                 "press ?Zatwierdz\nanswer\n");
    const auto out = work_ / "lista";
    const auto result =
        host({"call", "EKSPORTDOVEMORA", "--db", db.string(), "--context", "ListaDH", "--filter",
              "DOKH:ID_PLATNIKA = 8", "--script", commands.string(), "--out", out.string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(reader({"--suma", (out / "eksp2vem.vmx").string()}), oczekiwane + "\n");
    // The list's documents are marked as posted, and no other.
    EXPECT_EQ(rows(db, "select count(*)" + lista), "0\n");
    EXPECT_EQ(std::stod(rows(db, zaksiegowane)) - przed, std::stod(liczba));
}

// Two users at once, each a host of his own in a folder of his own: the first held at the
// test's pause (its file complete, its transaction open) through a FIFO it reads a byte from.
class HostDwajUzytkownicy : public HostVemorDokumentyTest {
  protected:
    struct Uzytkownik {
        std::filesystem::path folder;
        std::future<qv::testing::ProgramResult> wynik;
    };

    // The export from the list of one payer's documents under a script, run in `folder`, its
    // file going to `out`, held at the pause when `fifo` is given.
    static Uzytkownik eksport(const std::filesystem::path& db, const std::string& platnik,
                              const std::string& folder, const std::filesystem::path& out,
                              const std::string& kroki, const std::string& fifo = {}) {
        const auto dir = work_ / folder;
        std::filesystem::create_directories(dir);
        const auto commands =
            script(folder + ".txt", "window \"Eksport dokumentów do programu Vemor\"\n" + kroki);
        std::vector<std::string> words = {QV_HOST_BINARY,
                                          "call",
                                          "EKSPORTDOVEMORA",
                                          "--db",
                                          db.string(),
                                          "--context",
                                          "ListaDH",
                                          "--filter",
                                          "DOKH:ID_PLATNIKA = " + platnik,
                                          "--script",
                                          commands.string(),
                                          "--out",
                                          out.string()};
        std::vector<std::string> env;
        if (!fifo.empty()) {
            env.push_back("QV_EXPORT_TEST_PAUSE=" + fifo);
        }
        return {dir, std::async(std::launch::async, [words, dir, env] {
                    return qv::testing::runProgram(words, dir, env);
                })};
    }

    // Waits, 30 s at most, for the held export to open the FIFO; then the pause's end is in the
    // test's hands: the descriptor returned, written to when the export may go on.
    static int wstrzymany(const std::string& fifo) {
        const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < koniec) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                return fd;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    static void wznow(int fd) {
        EXPECT_EQ(::write(fd, "x", 1), 1);
        ::close(fd);
    }
    static std::string fifo(const std::string& name) {
        const std::string path = (work_ / name).string();
        ::unlink(path.c_str());
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
};

TEST_F(HostDwajUzytkownicy, TheSecondExportOfTheSameDocumentsFindsThemPosted) {
    const auto db = copyOfDatabase("dwaj.db");
    const std::string lista = wybrane("a.ID_PLATNIKA = 8") + " and a.DOK_ZAKSIEGOWANY = 0";
    const std::string liczba = rows(db, "select count(*)" + lista);
    ASSERT_NE(liczba, "0\n");
    const std::string pauza = fifo("dwaj.fifo");
    auto pierwszy =
        eksport(db, "8", "pierwszy", work_ / "pierwszy", "press ?Zatwierdz\nanswer\n", pauza);
    const int fd = wstrzymany(pauza);
    ASSERT_GE(fd, 0) << "the first export never reached its pause";
    // The second user starts while the first holds its transaction; the first goes on a moment
    // later (whenever it does, the second cannot select before the first has committed).
    auto drugi =
        eksport(db, "8", "drugi", work_ / "drugi", "press ?Zatwierdz\nanswer\npress ?Rezygnuj\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    wznow(fd);
    const auto a = pierwszy.wynik.get();
    const auto b = drugi.wynik.get();
    EXPECT_EQ(a.exitCode, 0) << a.out << a.err;
    EXPECT_TRUE(contains(a.out, "Response: 1")) << a.out;
    EXPECT_TRUE(contains(b.out, "Brak dokumentów do eksportu!")) << b.out << b.err;
    EXPECT_FALSE(contains(b.out, "Response: 1")) << b.out;
    // One export per document: the first user's file holds the list's documents, each marked.
    const std::string plik = (work_ / "pierwszy" / "eksp2vem.vmx").string();
    EXPECT_EQ(reader({"--suma", plik}).substr(0, liczba.size() - 1) + "\n", liczba);
    EXPECT_EQ(rows(db, "select count(*)" + lista), "0\n");
    EXPECT_EQ(qv::testing::readWholeFile(work_ / "drugi" / "eksp2vem.vmx"), "\r\n\xFF");
}

TEST_F(HostDwajUzytkownicy, TwoExportsToOneFileNameAskTheSecondUserAgain) {
    const auto db = copyOfDatabase("jeden_plik.db");
    const std::string drugiego = wybrane("a.ID_PLATNIKA = 20") + " and a.DOK_ZAKSIEGOWANY = 0";
    const std::string liczba = rows(db, "select count(*)" + drugiego);
    ASSERT_NE(liczba, "0\n");
    const std::string pierwszego = wybrane("a.ID_PLATNIKA = 8") + " and a.DOK_ZAKSIEGOWANY = 0";
    const std::string liczbaPierwszego = rows(db, "select count(*)" + pierwszego);
    const auto wspolny = work_ / "wspolny";
    std::filesystem::remove_all(wspolny);
    const std::string pauza = fifo("jeden_plik.fifo");
    auto pierwszy = eksport(db, "8", "pierwszy_jp", wspolny, "press ?Zatwierdz\nanswer\n", pauza);
    const int fd = wstrzymany(pauza);
    ASSERT_GE(fd, 0) << "the first export never reached its pause";
    // The second user, another payer's documents to the same name, declines to replace the
    // first user's file whenever he is asked (the name free when he confirmed, or already
    // taken): his documents stay unposted.
    auto drugi =
        eksport(db, "20", "drugi_jp", wspolny, "press ?Zatwierdz\nanswer No\npress ?Rezygnuj\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    wznow(fd);
    const auto a = pierwszy.wynik.get();
    const auto b = drugi.wynik.get();
    EXPECT_EQ(a.exitCode, 0) << a.out << a.err;
    EXPECT_TRUE(contains(b.out, "eksp2vem.vmx już istnieje.")) << b.out << b.err;
    const std::string plik = (wspolny / "eksp2vem.vmx").string();
    // The file is the first user's, whose documents are posted; the second user's are not.
    const std::string suma = reader({"--suma", plik});
    EXPECT_EQ(suma.substr(0, suma.find(' ')) + "\n", liczbaPierwszego);
    EXPECT_EQ(rows(db, "select count(*)" + pierwszego), "0\n");
    EXPECT_EQ(rows(db, "select count(*)" + drugiego), liczba);
    for (const auto& e : std::filesystem::directory_iterator(wspolny)) {
        EXPECT_FALSE(e.path().filename().string().starts_with(".eksp2vem.vmx"))
            << "a temporary file left: " << e.path();
    }
}

}  // namespace
