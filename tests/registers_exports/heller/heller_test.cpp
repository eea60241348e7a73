// The factoring export from a small fixture: the four delivery files of the PLN and EUR
// documents byte for byte against the golden files golden.py lays out from the record tables,
// read back by check_files.py; the window's proposals by year, the folder kept in WIN.INI;
// the mended faults (PLN queued once, a currency without a code refused, proposals never
// lowering the stored numbering, an existing file replaced only on Yes, values too wide for
// their fields stopping the run); and the failures that leave no file and no changed number.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/module.h"
#include "platform/runtime/files/config_paths.h"
#include "platform/runtime/files/win_ini.h"
#include "registers_exports/eksport_do_hellera.h"
#include "registers_exports/eksport_do_hellera_generacja.h"
#include "registers_exports/eksport_do_hellera_rekord.h"
#include "tests/registers_exports/export_fixture.h"
#include "tests/support/file_size_limit.h"

namespace qv::registers {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kGolden = {"049f007.txt", "049k003.txt", "049f008.txt",
                                          "049k004.txt"};
constexpr const char* kOkno = "window \"Eksport do Handlowego-Hellera SA\"\n";

// The scripted user, who also notes each new state of the export's window (date, proposals,
// folder) as it waits.
class Uzytkownik : public win::ScriptedScreen {
  public:
    using ScriptedScreen::ScriptedScreen;
    win::Input nextEvent(win::Window& window) override {
        if (window.title() == "Eksport do Handlowego-Hellera SA") {
            const std::string stan =
                window.value("?DATAOPERACJI") + " " + window.value("?NRDORECZENIAPLUS") + " " +
                window.value("?NRDORECZENIAMINUS") + " " + window.value("?KATALOG");
            if (stany.empty() || stany.back() != stan) {
                stany.push_back(stan);
            }
        }
        return ScriptedScreen::nextEvent(window);
    }
    std::string boxes() const { return transcriptText(*this); }
    std::vector<std::string> stany;
};

class HellerFixture : public ExportFixture {
  protected:
    struct Dok {
        int id, payer;
        const char* number;
        std::int32_t issued, due;
        double gross, grossWal;
        int dokWal;
        const char* sym;
        int rodzaj;
    };

    void fill(db::SqliteConnection& db) override {
        db.execute(
            "insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, LOGIN, ID_FIRMY, ADMINISTRATOR) "
            "values (8, 'Jan', 'jan', 1, 1)");
        db.executeNative(
            "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, KOD_POCZTOWY, "
            "MIEJSCOWOSC, ULICA_LOKAL) values "
            "(201, 1, 'Ślusarz', 'Zakład Ślusarski', '90-001 ', 'Łódź', 'ul. Żółta 5'), "
            "(202, 1, 'Müller', 'Müller' || char(9) || 'GmbH' || char(13) || char(10) || "
            "'Handel mit Äpfeln und Birnen aus Brandenburg', '10115', 'Berlin', "
            "'Hauptstraße 1'), "
            "(203, 1, 'Dąb', 'Hurtownia „Pod Dębem”', null, 'Kępno', null)");
        const Dok docs[] = {
            {1, 201, "FV 1/2026", S + 1, S + 15, 1234.56, 0, 0, "", 1},
            {2, 202, "FZk 2/2026/KOREKTA", S + 2, S + 32, -100, 0, 0, "PLN", -1},
            {3, 203, "FVk 3/2026", S + 3, S + 3, -200.5, 0, 0, "PLN", 1},
            {4, 202, "FV 4/2026", S + 4, S + 11, 2150, 500, 1, "EUR", 1},
            {5, 201, "FZ 5/2026", S + 5, S + 35, 1290, 300, 1, "EUR", -1},
            {6, 201, "FV 6/2026", S + 6, S + 6, 0.04, 0.01, 1, "eur ", 1},
            {7, 201, "FV 7/2026", S + 7, S + 7, 77, 0, 0, "", 1},      // not marked
            {8, 201, "FV 8/2026", S + 8, S + 8, 88, 0, 0, "", 1},      // another user's mark
            {9, 201, "FV 9/2026", S + 9, S + 9, 99, 0, 0, "", 1},      // a mark of another list
            {10, 201, "FV 10/2026", S + 9, S + 9, 0, 0, 0, "PLN", 1},  // neither sign
        };
        for (const Dok& d : docs) {
            db.execute(
                "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, NUMER, "
                "DATA_WYSTAWIENIA, TERMIN_PLAT, ID_PLATNIKA, ID_KONTRAHENTA, WARTOSC_BRUTTO, "
                "WARTOSC_BRUTTO_WAL, DOK_WAL, SYM_WAL, RODZAJ_PLAT) values (" +
                n(d.id) + ", 1, '" + d.number + "', " + n(d.issued) + ", " + n(d.due) + ", " +
                n(d.payer) + ", " + n(d.payer) + ", " + std::to_string(d.gross) + ", " +
                std::to_string(d.grossWal) + ", " + n(d.dokWal) + ", '" + d.sym + "', " +
                n(d.rodzaj) + ")");
        }
        db.execute(
            "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (4, 7, 1), (4, 7, 2), "
            "(4, 7, 3), (4, 7, 4), (4, 7, 5), (4, 7, 6), (4, 7, 10), (4, 8, 8), (1, 7, 9)");
        db.execute(
            "insert into NUMERACJA (ID_NUMERACJI, ID_FIRMY, ID_TYPU, ROK, NUMER, MASKA) values "
            "(1, 1, 101, 2026, 6, ''), (2, 1, 102, 2026, 2, ''), (3, 2, 101, 2026, 50, ''), "
            "(4, 1, 101, 2025, 40, '')");
    }

    void SetUp() override {
        open("qv_heller_");
        fs::create_directories(dir_ / "out");
        files::setWinIniPath(dir_ / "win.ini");
    }
    void TearDown() override {
        files::setWinIniPath({});
        ExportFixture::TearDown();
    }

    fs::path out() const { return dir_ / "out"; }

    // Runs the export under a script on 2 April 2026; checks the script was used up.
    static std::shared_ptr<Uzytkownik> run(const std::string& script) {
        return runScripted<Uzytkownik>(script, [] { EKSPORTDOHELLERA(); });
    }
    // The folder typed and "Generuj pliki" pressed.
    std::string generuj(const fs::path& katalog) const {
        return std::string(kOkno) + "type ?KATALOG \"" + katalog.string() + "\"\npress ?Generuj\n";
    }

    std::string numer(int firma, int rodzaj, int rok) {
        auto cursor = db_->run("select NUMER from NUMERACJA where ID_FIRMY=" + n(firma) +
                               " and ID_TYPU=" + n(rodzaj) + " and ROK=" + n(rok));
        return cursor->next() ? cursor->text(0) : "none";
    }
    std::vector<std::string> written() const { return fileNames(out()); }
    void expectGolden() {
        for (const std::string& name : kGolden) {
            SCOPED_TRACE(name);
            EXPECT_EQ(readWholeFile(out() / name), readWholeFile(fs::path(QV_HELLER_DIR) / name));
        }
    }
    // check_files.py over the files, its report returned.
    std::string reader(const std::vector<std::string>& names) const {
        std::vector<std::string> arguments = {std::string(QV_HELLER_DIR) + "/check_files.py"};
        for (const std::string& name : names) {
            arguments.push_back((out() / name).string());
        }
        const auto result = python(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        return result.out + result.err;
    }

    app::LoadedModule module_;
};

// PLN (documents with a blank symbol and with "PLN", one queue entry) first, then EUR (with
// "eur " among them): four files, the numbering then 8 and 4, the other company's and year's
// rows as they were.
TEST_F(HellerFixture, FourDeliveryFilesMatchTheGoldenFilesAndAdvanceTheNumbering) {
    auto screen = run(generuj(out()) + "answer\n");
    std::vector<std::string> sorted = kGolden;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(written(), sorted);  // nothing else, no temporary file
    expectGolden();
    EXPECT_EQ(reader(kGolden),
              "049f007.txt 1334.56 2 000\n049k003.txt -200.50 1 000\n"
              "049f008.txt 500.01 2 036\n049k004.txt -300.00 1 036\n");
    const std::string p = out().string();
    EXPECT_NE(screen->boxes().find(
                  "message box \"TOVARIX: Informacja\": \"Zakończono generację plików.\r\n"
                  "Wygenerowano następujące pliki:\r\n\r\n" +
                  p + "/049f007.txt - Dokumenty dodatnie dla waluty PLN  \r\n" + p +
                  "/049k003.txt - Dokumenty ujemne dla waluty PLN  \r\n" + p +
                  "/049f008.txt - Dokumenty dodatnie dla waluty EUR  \r\n" + p +
                  "/049k004.txt - Dokumenty ujemne dla waluty EUR  \r\n\""),
              std::string::npos)
        << screen->boxes();
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(numer(1, 101, 2026), "8");
    EXPECT_EQ(numer(1, 102, 2026), "4");
    EXPECT_EQ(numer(2, 101, 2026), "50");
    EXPECT_EQ(numer(1, 101, 2025), "40");
    EXPECT_EQ(files::winIni().read("Ostrevin", "KatalogGeneracjiPolecen", ""), p);
}

// The proposals of the operation date's year: typed or from the calendar, a year without rows
// starts at 1; a text that is no date is refused and the date stays. The folder comes from
// WIN.INI and from the folder dialog; a blank folder is refused.
TEST_F(HellerFixture, WindowProposalsFollowTheYearOfTheDate) {
    files::winIni().write("Ostrevin", "KatalogGeneracjiPolecen", "/z/ini");
    auto screen = run(std::string(kOkno) +
                      "type ?KATALOG \"\"\npress ?Generuj\nanswer\n"
                      "type ?DATAOPERACJI 15.01.2027\n"
                      "press ?Kalendarz\nwindow Kalendarz\ntype ?DATA 10.06.2025\npress ?OK\n"
                      "type ?DATAOPERACJI 31.02.2026\nanswer\n"
                      "press ?Folder\nfile /z/wybrany\npress ?Zamknij\n");
    const std::vector<std::string> expected = {
        "02.04.2026 007 003 /z/ini",  // from WIN.INI, then blanked and refused
        "02.04.2026 007 003 ",
        "15.01.2027 001 001 ",  // a year without rows
        "10.06.2025 041 001 ",  // from the calendar; the bad date changes nothing
        "10.06.2025 041 001 /z/wybrany"};
    EXPECT_EQ(screen->stany, expected);
    const std::string boxes = screen->boxes();
    EXPECT_NE(boxes.find("Proszę wprowadzić katalog generacji plików!"), std::string::npos);
    EXPECT_NE(boxes.find("Niepoprawna data."), std::string::npos);
    EXPECT_NE(boxes.find("Wybierz katalog, gdzie zostaną zapisane pliki"), std::string::npos)
        << boxes;
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(numer(1, 101, 2026), "6");
    EXPECT_EQ(files::winIni().read("Ostrevin", "KatalogGeneracjiPolecen", ""), "/z/ini");
}

// A currency outside the factoring company's table is refused with a warning naming it; the
// others are written as before.
TEST_F(HellerFixture, CurrencyWithoutCodeIsRefusedAndTheOthersGoOn) {
    db_->execute(
        "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, NUMER, "
        "DATA_WYSTAWIENIA, TERMIN_PLAT, ID_PLATNIKA, WARTOSC_BRUTTO, WARTOSC_BRUTTO_WAL, "
        "DOK_WAL, SYM_WAL, RODZAJ_PLAT) values (11, 1, 'FV 11/2026', " +
        n(S) + ", " + n(S) + ", 201, 40, 10, 1, 'CHF', 1)");
    db_->execute("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (4, 7, 11)");
    auto screen = run(generuj(out()) + "answer\nanswer\n");
    EXPECT_NE(screen->boxes().find("Waluta CHF"), std::string::npos) << screen->boxes();
    EXPECT_EQ(written().size(), 4u);
    expectGolden();
    EXPECT_EQ(numer(1, 101, 2026), "8");
}

// A number at or below the year's stored last number is refused when typed; an existing file
// is replaced only after Yes (No writes and stores nothing and keeps the window open).
TEST_F(HellerFixture, UsedNumbersRefusedAndExistingFilesReplacedOnlyOnYes) {
    writeFile(out() / "049f010.txt", "older");
    const std::string script =
        std::string(kOkno) + "type ?NRDORECZENIAPLUS 6\n" + "type ?KATALOG \"" + out().string() +
        "\"\npress ?Generuj\nanswer\n" + "type ?NRDORECZENIAPLUS 10\npress ?Generuj\n";
    auto refused = run(script + "answer No\npress ?Zamknij\n");
    EXPECT_NE(refused->boxes().find("Nr doręczenia 006 został już wykorzystany w roku 2026. "
                                    "Wprowadź liczbę całkowitą od 7 do 999."),
              std::string::npos)
        << refused->boxes();
    EXPECT_NE(refused->boxes().find("049f010.txt już istnieje."), std::string::npos);
    EXPECT_EQ(written(), std::vector<std::string>{"049f010.txt"});
    EXPECT_EQ(readWholeFile(out() / "049f010.txt"), "older");
    EXPECT_EQ(numer(1, 101, 2026), "6");
    EXPECT_EQ(numer(1, 102, 2026), "2");

    run(script + "answer Yes\nanswer\n");
    EXPECT_EQ(written(), (std::vector<std::string>{"049f010.txt", "049f011.txt", "049k003.txt",
                                                   "049k004.txt"}));
    EXPECT_EQ(readWholeFile(out() / "049f010.txt"),
              readWholeFile(fs::path(QV_HELLER_DIR) / "049f007.txt"));
    EXPECT_EQ(readWholeFile(out() / "049f011.txt"),
              readWholeFile(fs::path(QV_HELLER_DIR) / "049f008.txt"));
    EXPECT_EQ(numer(1, 101, 2026), "11");
    EXPECT_EQ(numer(1, 102, 2026), "4");
}

// Two users export at once, each on a connection of their own to one database file. User 8's
// whole export runs while user 7's files are complete but its numbers not yet claimed: user
// 8 delivers 049f007.txt, user 7 is told the number was taken, writes nothing, is offered 008
// and delivers under it. Every number holds one delivery.
TEST_F(HellerFixture, NumbersTakenByAnotherExportAreClaimedOnce) {
    const fs::path plik = dir_ / "wspolna.db";
    std::shared_ptr<db::SqliteConnection> pierwsze = database(plik.string());
    std::shared_ptr<db::SqliteConnection> drugie = db::SqliteConnection::open(plik.string());
    db_ = pierwsze;
    db::setCurrentConnection(pierwsze);
    bool przerwa = true;
    heller::ustawPrzedZajeciemNumerow([&] {
        if (!std::exchange(przerwa, false)) {
            return;
        }
        db::setCurrentConnection(drugie);
        temba::glo().ID_UZYTKOWNIKA = 8;
        heller::ZlecenieHellera z;
        z.dataOperacji = *toDayNumber(2026, 4, 2);
        z.numerDodatnich = 7;
        z.numerUjemnych = 3;
        z.katalog = out().string();
        EXPECT_EQ(heller::generujPlikiHellera(z).wynik, heller::Wynik::Zapisano);
        temba::glo().ID_UZYTKOWNIKA = 7;
        db::setCurrentConnection(pierwsze);
    });
    auto screen = run(generuj(out()) + "answer\npress ?Generuj\nanswer\n");
    heller::ustawPrzedZajeciemNumerow({});
    const std::string boxes = screen->boxes();
    EXPECT_NE(boxes.find("Nr doręczenia 007 dla dokumentów dodatnich został już wykorzystany "
                         "przez inny eksport. Nie zapisano żadnego pliku. Proponowane są "
                         "następne wolne numery."),
              std::string::npos)
        << boxes;
    EXPECT_EQ(screen->stany.back(), "02.04.2026 008 003 " + out().string());
    EXPECT_EQ(written(), (std::vector<std::string>{"049f007.txt", "049f008.txt", "049f009.txt",
                                                   "049k003.txt", "049k004.txt"}));
    const std::string uzytkownika8 = readWholeFile(out() / "049f007.txt");
    EXPECT_NE(uzytkownika8.find("FV 8/2026"), std::string::npos);
    EXPECT_EQ(uzytkownika8.find("FV 1/2026"), std::string::npos);
    EXPECT_EQ(readWholeFile(out() / "049f008.txt"),
              readWholeFile(fs::path(QV_HELLER_DIR) / "049f007.txt"));
    EXPECT_EQ(readWholeFile(out() / "049k004.txt"),
              readWholeFile(fs::path(QV_HELLER_DIR) / "049k004.txt"));
    EXPECT_EQ(numer(1, 101, 2026), "9");
    EXPECT_EQ(numer(1, 102, 2026), "4");
}

// A file that appears at a new name after the user was asked (another program's) is never
// replaced: the run stops naming it and nothing of the run stays.
TEST_F(HellerFixture, NewNamesAreTakenExclusively) {
    heller::ustawPrzedZajeciemNumerow([&] { writeFile(out() / "049f008.txt", "cudzy"); });
    auto screen = run(generuj(out()) + "answer\npress ?Zamknij\n");
    heller::ustawPrzedZajeciemNumerow({});
    EXPECT_NE(screen->boxes().find("Nie można zapisać pliku " + (out() / "049f008.txt").string() +
                                   ": plik o tej nazwie powstał w czasie eksportu."),
              std::string::npos)
        << screen->boxes();
    EXPECT_EQ(written(), std::vector<std::string>{"049f008.txt"});
    EXPECT_EQ(readWholeFile(out() / "049f008.txt"), "cudzy");
    EXPECT_EQ(numer(1, 101, 2026), "6");
}

// Six files, the sixth (049k008.txt) blocked by a folder of that name, the other five
// replacing older files the user agreed to replace: the run fails naming the sixth file, and
// the five older files are back at their names, the numbering as it was, nothing else left.
TEST_F(HellerFixture, FailedRunBringsTheOlderFilesBack) {
    db_->executeNative(
        "update NUMERACJA set NUMER=5 where ID_TYPU=102; "
        "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, NUMER, "
        "DATA_WYSTAWIENIA, TERMIN_PLAT, ID_PLATNIKA, WARTOSC_BRUTTO, WARTOSC_BRUTTO_WAL, DOK_WAL, "
        "SYM_WAL, RODZAJ_PLAT) values (11, 1, 'FV 11/2026', " +
        n(S) + ", " + n(S) + ", 201, 40, 10, 1, 'USD', 1), (12, 1, 'FK 12/2026', " + n(S) + ", " +
        n(S) +
        ", 201, 40, 10, 1, 'USD', -1); "
        "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (4, 7, 11), (4, 7, 12)");
    const std::vector<std::string> starsze = {"049f007.txt", "049f008.txt", "049f009.txt",
                                              "049k006.txt", "049k007.txt"};
    for (const std::string& nazwa : starsze) {
        writeFile(out() / nazwa, "starszy " + nazwa);
    }
    fs::create_directories(out() / "049k008.txt");
    std::string script = generuj(out());
    for (int i = 0; i < 6; ++i) {
        script += "answer Yes\n";
    }
    auto screen = run(script + "answer\npress ?Zamknij\n");
    const std::string boxes = screen->boxes();
    EXPECT_NE(boxes.find("message box \"TOVARIX\": \"Nie można zapisać pliku " +
                         (out() / "049k008.txt").string() +
                         ": pod tą nazwą jest katalog.\r\nNie zapisano żadnego pliku; numeracja "
                         "doręczeń i wcześniejsze pliki pozostały bez zmian.\""),
              std::string::npos)
        << boxes;
    std::vector<std::string> zostaly = starsze;
    zostaly.push_back("049k008.txt");
    EXPECT_EQ(written(), zostaly);  // no new file, no hidden one
    for (const std::string& nazwa : starsze) {
        EXPECT_EQ(readWholeFile(out() / nazwa), "starszy " + nazwa);
    }
    EXPECT_TRUE(fs::is_directory(out() / "049k008.txt"));
    EXPECT_EQ(numer(1, 101, 2026), "6");
    EXPECT_EQ(numer(1, 102, 2026), "5");
}

// The year's positive numbering used up at 999 (the window shows "###"): whether the field is
// left as it is or an already used number is typed, the user is told plainly and nothing is
// written or stored.
TEST_F(HellerFixture, NumberingUsedUpAt999WritesNothing) {
    for (const char* wpisany : {"", "type ?NRDORECZENIAPLUS 5\n"}) {
        SCOPED_TRACE(wpisany);
        reopenDatabase();
        db_->execute(
            "update NUMERACJA set NUMER=999 where ID_FIRMY=1 and ID_TYPU=101 and ROK=2026");
        auto screen = run(std::string(kOkno) + wpisany + "type ?KATALOG \"" + out().string() +
                          "\"\npress ?Generuj\nanswer\npress ?Zamknij\n");
        EXPECT_EQ(screen->stany.front().substr(0, 18), "02.04.2026 ### 003");
        EXPECT_NE(screen->boxes().find("Wykorzystano wszystkie trzycyfrowe numery doręczeń dla "
                                       "dokumentów dodatnich w roku 2026 (do 999). Nie zapisano "
                                       "żadnego pliku."),
                  std::string::npos)
            << screen->boxes();
        EXPECT_TRUE(written().empty());
        EXPECT_EQ(numer(1, 101, 2026), "999");
        EXPECT_EQ(numer(1, 102, 2026), "2");
    }
}

// A value too wide for its field stops the run with a warning naming the document: no file,
// the numbering as it was, the window open.
TEST_F(HellerFixture, ValuesTooWideForTheirFieldsStopTheRun) {
    struct Case {
        const char* name;
        const char* sql;
        const char* warning;
    };
    const Case cases[] = {
        {"term over 999 days",
         "update DOKUMENT_HANDLOWY set TERMIN_PLAT=DATA_WYSTAWIENIA+1000 where "
         "ID_DOKUMENTU_HANDLOWEGO=1",
         "Dokument FV 1/2026: termin płatności 1000 dni"},
        {"due before issue",
         "update DOKUMENT_HANDLOWY set TERMIN_PLAT=DATA_WYSTAWIENIA-1 where "
         "ID_DOKUMENTU_HANDLOWEGO=4",
         "Dokument FV 4/2026: termin płatności -1 dni"},
        {"amount of 13 digits",
         "update DOKUMENT_HANDLOWY set WARTOSC_BRUTTO=1000000000000 where "
         "ID_DOKUMENTU_HANDLOWEGO=1",
         "Dokument FV 1/2026: kwota 1000000000000.00"},
        {"negative amount of 12 digits",
         "update DOKUMENT_HANDLOWY set WARTOSC_BRUTTO=-100000000000 where "
         "ID_DOKUMENTU_HANDLOWEGO=3",
         "Dokument FVk 3/2026: kwota -100000000000.00"},
        {"payer id of 10 digits",
         "update KONTRAHENT set ID_KONTRAHENTA=1000000203 where ID_KONTRAHENTA=203; update "
         "DOKUMENT_HANDLOWY set ID_PLATNIKA=1000000203 where ID_DOKUMENTU_HANDLOWEGO=3",
         "Dokument FVk 3/2026: identyfikator płatnika 1000000203"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopenDatabase();
        db_->executeNative(c.sql);
        auto screen = run(generuj(out()) + "answer\npress ?Zamknij\n");
        EXPECT_NE(screen->boxes().find(c.warning), std::string::npos) << screen->boxes();
        EXPECT_EQ(screen->boxes().find("Zakończono"), std::string::npos);
        EXPECT_TRUE(written().empty());
        EXPECT_EQ(numer(1, 101, 2026), "6");
        EXPECT_EQ(numer(1, 102, 2026), "2");
    }
}

// Each failure shows the stop box and leaves no file at any name and the numbering as it was;
// the window stays open.
TEST_F(HellerFixture, FailuresLeaveNoFileAndTheNumberingUnchanged) {
    struct Case {
        const char* name;
        fs::path katalog;
        const char* sql;        // what breaks the database
        bool katalogNaMiejscu;  // a folder stands where the second file goes
        rlim_t limit;           // the files' size limit, 0 for none
        const char* answers;
    };
    const Case cases[] = {
        {"folder missing", out() / "brak", nullptr, false, 0, "answer\n"},
        {"failed query", out(), "drop table ZAZNACZONE", false, 0, "answer\n"},
        {"failing write", out(), nullptr, false, 400, "answer\n"},
        {"rename failing after the first file", out(), nullptr, true, 0, "answer Yes\nanswer\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopenDatabase();
        if (c.sql) {
            db_->executeNative(c.sql);
        }
        if (c.katalogNaMiejscu) {
            fs::create_directories(out() / "049k003.txt");
        }
        std::shared_ptr<Uzytkownik> screen;
        {
            std::optional<testing_support::FileSizeLimit> limit;
            if (c.limit) {
                limit.emplace(c.limit);
            }
            screen = run(generuj(c.katalog) + c.answers + "press ?Zamknij\n");
        }
        const std::string boxes = screen->boxes();
        EXPECT_NE(boxes.find("message box \"TOVARIX\""), std::string::npos) << boxes;
        EXPECT_EQ(boxes.find("Zakończono"), std::string::npos) << boxes;
        EXPECT_EQ(written(), c.katalogNaMiejscu ? std::vector<std::string>{"049k003.txt"}
                                                : std::vector<std::string>{});
        EXPECT_EQ(numer(1, 101, 2026), "6");
        EXPECT_EQ(numer(1, 102, 2026), "2");
        fs::remove_all(out() / "049k003.txt");
    }
}

// Nothing marked: no file, the summary's heading only, the numbering stored as it was.
TEST_F(HellerFixture, NothingMarkedWritesNoFile) {
    db_->execute("delete from ZAZNACZONE");
    auto screen = run(generuj(out()) + "answer\n");
    EXPECT_NE(screen->boxes().find("\"Zakończono generację plików.\r\nWygenerowano następujące "
                                   "pliki:\r\n\r\n\", buttons"),
              std::string::npos)
        << screen->boxes();
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(numer(1, 101, 2026), "6");
    EXPECT_EQ(numer(1, 102, 2026), "2");
}

TEST(HellerTexts, PolishLettersReplacedLengthKept) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Zakład Ślusarski", "Zaklad Slusarski"},
        {"Łódź      ", "Lodz      "},
        {"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ", "acelnoszz ACELNOSZZ"},
        {"Müller „Dąb”", "Müller „Dab”"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ELIMINACJAPOLSKICHLITER(c.text), c.expected) << c.text;
    }
}

TEST(HellerRecords, AmountsInFifteenCharacters) {
    struct Case {
        const char* amount;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"1234.56", "000000001234,56"},
        {"-1234.56", "-00000001234,56"},
        {"0", "000000000000,00"},
        {"1.005", "000000000001,01"},
        {"999999999999.99", "999999999999,99"},
        {"1000000000000", std::nullopt},
        {"-99999999999.99", "-99999999999,99"},
        {"-100000000000", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(heller::kwotaHellera(Decimal::fromText(c.amount)), c.expected) << c.amount;
    }
}

// A correction with a negative gross value: a GUT record with the signed amount and "506"
// where a REC record has the payment term.
TEST(HellerRecords, NegativeCorrectionIsAGutRecord) {
    heller::DokumentHellera d;
    d.platnik = 42;
    d.numer = "FVk 12/2026";
    d.wystawiony = S;
    d.terminPlatnosci = S - 5000;  // no term is written for GUT
    d.kwota = Decimal::fromText("-123.40");
    const std::string r = heller::rekordDokumentu(false, 49, 36, d);
    ASSERT_EQ(r.size(), heller::kDlugoscRekordu);
    EXPECT_EQ(r.substr(0, 32), "GUT 001 049K 000000042FVk 12/202");
    EXPECT_EQ(r.substr(33, 6), "010326");
    EXPECT_EQ(r.substr(39, 15), "-00000000123,40");
    EXPECT_EQ(r.substr(59, 3), "506");
    EXPECT_EQ(r.substr(63, 3), "036");
    EXPECT_EQ(r.substr(272), "\r\n");
    EXPECT_EQ(heller::nazwaPlikuHellera(49, false, 4), "049k004.txt");
}

}  // namespace
}  // namespace qv::registers
