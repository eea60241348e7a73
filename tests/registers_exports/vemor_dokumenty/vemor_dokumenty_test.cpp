// The document export to Vemor on a small fixture: the file byte for byte against the one
// golden.py lays out from the column table, read back by the independent reader; the fields
// of a line by tables of cases; the window's checks, questions, e-mail mode and saved choices
// answered by the scripted user; the posted marks (set only once the file is complete and, by
// e-mail, handed over) and the failures that leave no file and mark nothing.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/module.h"
#include "platform/os/recording_os.h"
#include "platform/vorrun/settings.h"
#include "registers_exports/eksport_do_vemora.h"
#include "registers_exports/eksport_do_vemora_dokument.h"
#include "registers_exports/export_file.h"
#include "tests/registers_exports/export_fixture.h"
#include "tests/support/file_size_limit.h"

namespace qv::registers {
namespace {

namespace fs = std::filesystem;
using temba::glo;

// Opens the scripts that expect the export window, so that the steps after it are addressed to
// that window. The one script without it is for the refusal that comes before any window opens.
constexpr std::string_view kOkno = "window \"Eksport dokumentów do programu Vemor\"\n";

// The scripted user who also notes, each time our window waits, where its focus is and how
// it looks.
class WatchingScreen : public win::ScriptedScreen {
  public:
    using ScriptedScreen::ScriptedScreen;
    // Notes the state before the base class plays the next step, so entry 0 is the window as it
    // opened and the last entry is what the final step found. Other windows are ignored by name.
    win::Input nextEvent(win::Window& window) override {
        if (window.name() == "EksportDoVemora") {
            // A window with no focused control gives an empty entry and not a skipped one, which
            // keeps `focus` and `looks` the same length and index.
            focus.push_back(window.focus() != 0 ? window.useName(window.focus()) : "");
            looks.push_back(window.describe());
        }
        return ScriptedScreen::nextEvent(window);
    }
    std::vector<std::string> focus;
    std::vector<std::string> looks;
};

// fill() supplies the documents and SetUp() the folder; the helpers below run the export under a
// script and read back its message boxes, its file and the posted marks.
class VemorDokumentyTest : public ExportFixture {
  protected:
    void fill(db::SqliteConnection& db) override {
        // The contractors carry the awkward values: 101 a long name with Polish letters and blanks
        // after the postcode and street, 102 a long foreign tax number and a country, 103 a line
        // break and a tab inside the name, an empty tax number, no street and an empty country.
        // Type 12 has a signature that stands for no known kind of document, and type 13 belongs
        // to company 2.
        const std::string setup[] = {
            "update FIRMA set NAZWA_PELNA = 'Hurtownia Mazur Sp. z o.o.' where ID_FIRMY = 1",
            "insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, TYP_DOKUMENTU) "
            "values (1, 1, 'FV', 's'), (2, 1, 'FZ', 'z'), (3, 1, 'FVk', 'ks'), "
            "(4, 1, 'FZk', 'kz'), (5, 1, 'PR', 's'), (6, 1, 'PRk', 'ks'), (7, 1, 'RZ', 's'), "
            "(8, 1, 'FUE', 's'), (9, 1, 'FZUE', 'z'), (10, 1, 'FW', 's'), (11, 1, 'FR', 'z'), "
            "(12, 1, 'XX', 's'), (13, 2, 'FV', 's')",
            "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, "
            "KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, SYM_KRAJU) values "
            "(101, 1, 'Łódź Hurt', 'Łódź Hurt Spółka z ograniczoną odpowiedzialnością Oddział "
            "Śródmieście Północ', '725-001-12-22', '90-001 ', 'Łódź', 'ul. Żółta 5 ', null), "
            "(102, 1, 'Lieferant', 'Lieferant Handels GmbH', 'DE1234567890123', '10115', "
            "'Berlin', 'Hauptstraße 1', 'DE'), "
            "(103, 1, 'Zakład', 'Zakład Ślusarski' || char(13, 10) || 'Jan Nowak' || char(9) "
            "|| 'S.C.', '', '00-950', 'Warszawa', null, '')",
        };
        for (const std::string& sql : setup) {
            db.executeNative(sql);
        }
        // One row of DOKUMENT_HANDLOWY. The members held as text, other than kind and number, go
        // into the SQL unquoted, so "null" becomes a real NULL and "0" a number; the difference
        // between the two matters to the intra-EU question.
        struct Doc {
            int id, company, type;
            const char* kind;
            const char* number;
            int issued, sold, due;  // days from 1 March; due -1: none
            // mode goes to TRYBREJESTRACJI: the exported documents have 0 or 3, document 21 has 1.
            // payer fills both ID_KONTRAHENTA and ID_PLATNIKA.
            int mode, payer;
            const char* correction;
            double net;
            const char* mp;
            const char* confirmed;
            const char* triParty;
            const char* semaphore;
            // These go to DOK_HANDLOWY and DOK_ZAKSIEGOWANY. Only document 22 has trade 0 and only
            // document 25 starts as posted.
            int trade, posted;
        };
        // Documents 1 to 15 are the ones a March export of company 1 must take. Numbers 20 to 25
        // each miss it for one reason of their own, so a dropped condition shows up as one extra
        // document. Document 8 is the only exportable one with POTWIERDZONY_UE at 0 and so the one
        // that raises the intra-EU question; document 20 has 0 as well but is held open.
        const Doc docs[] = {
            {1, 1, 1, "s", "FV 1/2026", 2, 1, 16, 0, 101, "null", 195, "1", "null", "null", "null",
             1, 0},
            {2, 1, 2, "z", "FZ 2/2026", 3, 3, -1, 0, 102, "null", 155, "0", "null", "null", "null",
             1, 0},
            {3, 1, 3, "s", "FVk 3/2026", 3, 3, 10, 0, 101, "1", -50, "0", "null", "null", "null", 1,
             0},
            {4, 1, 4, "z", "FZk 4/2026", 4, 4, 4, 0, 102, "1", -10, "0", "null", "null", "null", 1,
             0},
            {5, 1, 5, "s", "PR 5/2026", 5, 5, 5, 0, 103, "0", 10, "0", "null", "null", "null", 1,
             0},
            {6, 1, 6, "s", "PRk 6/2026", 6, 6, 6, 0, 103, "1", -1, "null", "null", "null", "null",
             1, 0},
            {7, 1, 7, "s", "RZ 7/2026", 7, 7, 7, 0, 101, "null", 30, "0", "null", "null", "null", 1,
             0},
            {8, 1, 8, "s", "FUE 8/2026", 8, 8, 22, 0, 102, "null", 100, "0", "0", "1", "null", 1,
             0},
            {9, 1, 8, "s", "FUE 9/2026", 9, 9, 9, 0, 102, "null", 200, "0", "1", "1", "null", 1, 0},
            {10, 1, 8, "s", "FUE 10/2026", 10, 10, 10, 0, 102, "null", 300, "0", "1", "0", "null",
             1, 0},
            {11, 1, 9, "z", "FZUE 11/2026", 11, 11, 11, 0, 102, "null", 70, "0", "null", "null",
             "null", 1, 0},
            {12, 1, 10, "s", "FW 12/2026", 12, 12, 12, 0, 101, "null", 1, "0", "null", "null",
             "null", 1, 0},
            {13, 1, 11, "z", "FR 13/2026", 13, 13, 13, 0, 103, "null", 20, "1", "null", "null",
             "null", 1, 0},
            {14, 1, 12, "s", "XX 14/2026", 14, 14, 14, 0, 101, "null", 2, "0", "null", "null",
             "null", 1, 0},
            {15, 1, 1, "s", "FZAL 15/2026", 15, 15, 15, 3, 101, "null", 100, "0", "null", "null",
             "null", 1, 0},
            // Left out: open for editing, unregistered, not a trade document, the other
            // company, February, already posted.
            {20, 1, 1, "s", "FV 20/2026", 16, 16, 16, 0, 101, "null", 10, "0", "0", "0", "5", 1, 0},
            {21, 1, 1, "s", "FV 21/2026", 16, 16, 16, 1, 101, "null", 10, "0", "null", "null",
             "null", 1, 0},
            {22, 1, 1, "s", "FV 22/2026", 16, 16, 16, 0, 101, "null", 10, "0", "null", "null",
             "null", 0, 0},
            {23, 2, 13, "s", "FV 23/2026", 16, 16, 16, 0, 101, "null", 10, "0", "null", "null",
             "null", 1, 0},
            {24, 1, 1, "s", "FV 24/2026", -3, -3, -3, 0, 101, "null", 10, "0", "null", "null",
             "null", 1, 0},
            {25, 1, 1, "s", "FV 25/2026", 17, 17, 17, 0, 101, "null", 10, "0", "null", "null",
             "null", 1, 1},
        };
        for (const Doc& d : docs) {
            // Dates are offsets from S: issued -3 puts document 24 three days before the period,
            // and a negative due day is written as null and not as a date.
            db.executeNative(
                "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_TYPU, "
                "TYP_DOKUMENTU, DOK_HANDLOWY, NUMER, DATA_WYSTAWIENIA, DATA_SPRZEDAZY, "
                "TERMIN_PLAT, TRYBREJESTRACJI, ID_KONTRAHENTA, ID_PLATNIKA, DOK_KOREKTY, "
                "WARTOSC_NETTO, MP, POTWIERDZONY_UE, TROJSTRONNY_UE, SEMAFOR, DOK_ZAKSIEGOWANY) "
                "values (" +
                n(d.id) + ", " + n(d.company) + ", " + n(d.type) + ", '" + d.kind + "', " +
                n(d.trade) + ", '" + d.number + "', " + n(S + d.issued) + ", " + n(S + d.sold) +
                ", " + (d.due < 0 ? std::string("null") : n(S + d.due)) + ", " + n(d.mode) + ", " +
                n(d.payer) + ", " + n(d.payer) + ", " + d.correction + ", " +
                std::to_string(d.net) + ", " + d.mp + ", " + d.confirmed + ", " + d.triParty +
                ", " + d.semaphore + ", " + n(d.posted) + ")");
        }
        // For each document the net values here add up to its WARTOSC_NETTO: document 1 has 100 +
        // 10 + 20 + 50 + 10 + 5 = 195. Keep that when adding rows. Document 1 also has the pairs
        // that share a slot, 5 with 6 and 22 with 23.
        db.executeNative(
            "insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT) values "
            "(1, '22', 100, 22), (1, '5', 10, 0.5), (1, '6', 20, 1.2), (1, 'NP', 50, 0), "
            "(1, '12', 10, 1.2), (1, '23', 5, 1.15), "
            "(2, 'ZW', 40, 0), (2, '7', 10, 0.7), (2, '0', 5, 0), (2, '3', 100, 3), "
            "(3, '22', -50, -11), (4, '22', -10, -2.2), (5, '22', 10, 2.2), "
            "(6, '22', -1, -0.22), (7, 'ZW', 30, 0), (8, '0', 100, 0), (9, '0', 200, 0), "
            "(10, '0', 300, 0), (11, 'NP', 70, 0), (12, '22', 1, 0.22), (13, '7', 20, 1.4), "
            "(14, '22', 2, 0.44), (15, '22', 100, 22), (20, '22', 10, 2.2), "
            "(21, '22', 10, 2.2), (22, '22', 10, 2.2), (23, '22', 10, 2.2), "
            "(24, '22', 10, 2.2), (25, '22', 10, 2.2)");
    }

    void SetUp() override {
        // open() comes first because the next line uses dir_. Pointing CUDOCUMENTS there makes an
        // export without a typed path land in the test's own folder, where leftFiles() can see it.
        open("qv_vemor_dok_");
        glo().CUDOCUMENTS = dir_.string();
    }

    // Runs the export under a script.
    static std::shared_ptr<WatchingScreen> run(const std::string& script) {
        // Returns the screen after the export has ended, so that a test can look at the transcript
        // and at the window states noted on the way.
        return runScripted<WatchingScreen>(script, [] { EKSPORTDOVEMORA(); });
    }

    // The path is quoted in the script, so blanks in it do not split the value.
    static std::string file(const fs::path& path) {
        return std::string(kOkno) + "type ?PLIK \"" + path.string() + "\"\n";
    }

    // The message boxes the user saw, each as "title: text -> answer".
    static std::vector<std::string> boxes(const win::ScriptedScreen& screen) {
        // Takes whole transcript lines, so a comparison covers the title, the text, the buttons
        // and the answer given, and the number of lines is the number of boxes shown.
        std::vector<std::string> out;
        for (const std::string& line : screen.transcript()) {
            if (line.starts_with("message box ")) {
                out.push_back(line);
            }
        }
        return out;
    }
    // Looks for a part of a box's line. Callers include the quotation marks when they mean the
    // complete text, and leave them out when only a fragment is known.
    static bool saw(const win::ScriptedScreen& screen, std::string_view text) {
        for (const std::string& line : boxes(screen)) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // check_file.py with the arguments: its output and errors; the test fails when the reader
    // finds a fault.
    std::string reader(std::vector<std::string> arguments) const {
        // The script's path has to stand before its arguments. Errors are appended to the output
        // returned, so anything the reader prints besides the expected text breaks an exact
        // comparison.
        arguments.insert(arguments.begin(), std::string(QV_VEMOR_DIR) + "/check_file.py");
        const auto result = python(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        return result.out + result.err;
    }
    // The document numbers in the order of the file's lines, one to a line.
    std::string numbers(const fs::path& path) const {
        return reader({"--pole", "numer", path.string()});
    }
    // Lists the whole folder and not just the target, so that a temporary file left behind is
    // noticed too.
    std::vector<std::string> leftFiles() const { return fileNames(dir_); }

    app::LoadedModule module_;
};

// The order is that of the dates of issue. It is part of the expectation, because the text is
// compared with the numbers as they stand in the file.
const std::string kWszystkie =
    "FV 1/2026\nFZ 2/2026\nFVk 3/2026\nFZk 4/2026\nPR 5/2026\nPRk 6/2026\nRZ 7/2026\n"
    "FUE 8/2026\nFUE 9/2026\nFUE 10/2026\nFZUE 11/2026\nFW 12/2026\nFR 13/2026\nXX 14/2026\n"
    "FZAL 15/2026\n";
// The posted documents after a full export: 1 to 15 from the export itself, and 25, which was
// posted from the start.
const std::set<int> kWyslane = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 25};

// The first answer goes to the intra-EU question raised by document 8, the second closes the final
// message.
TEST_F(VemorDokumentyTest, PeriodExportMatchesTheGoldenFileAndMarksWhatItWrote) {
    const fs::path plik = dir_ / "dokumenty.vmx";
    auto screen = run(file(plik) + "press ?Zatwierdz\nanswer Yes\nanswer\n");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_TRUE(fs::exists(plik));
    // Compared as bytes, so encoding, padding and line ends count as much as the values do.
    EXPECT_EQ(readWholeFile(plik), readWholeFile(fs::path(QV_VEMOR_DIR) / "dokumenty.vmx"));
    // The target being alone in the folder shows that nothing used during the writing was left
    // over.
    EXPECT_EQ(leftFiles(), std::vector<std::string>{"dokumenty.vmx"});
    EXPECT_EQ(reader({plik.string()}), plik.string() + ": 15 lines\n");
    // Neither the document open for editing (20) nor any other left out is marked.
    EXPECT_EQ(posted(), kWyslane);
    const auto seen = boxes(*screen);
    // An ASSERT, because the next checks index the vector.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0],
              "message box \"TOVARIX: Pytanie\": \"Wykryto dokumenty niepotwierdzone WDT! Czy "
              "kontynuować eksport?\", buttons [Tak] [Nie] -> Tak");
    EXPECT_EQ(seen[1],
              "message box \"TOVARIX: Informacja\": \"Zakończono generację pliku wymiany.\", "
              "buttons [OK] -> OK");
}

// The first run posts documents 1 to 15, so the second has nothing left to send. The file is
// replaced all the same, by one with no document lines.
TEST_F(VemorDokumentyTest, SecondExportOfThePeriodFindsNothingNewAndLeavesAnEmptyFrame) {
    const fs::path plik = dir_ / "dokumenty.vmx";
    run(file(plik) + "press ?Zatwierdz\nanswer Yes\nanswer\n");
    // Here the Yes agrees to replacing the existing file. It is not for the intra-EU question,
    // which no longer arises now that document 8 is posted.
    auto screen = run(file(plik) +
                      "press ?Zatwierdz\nanswer Yes\nanswer\n"  // replace it; nothing found
                      "press ?Rezygnuj\n");
    EXPECT_TRUE(saw(*screen, "\"Brak dokumentów do eksportu!\""));
    EXPECT_FALSE(saw(*screen, "WDT")) << "the posted documents are not asked about";
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled) << "the window stayed open";
    // With no documents the file is reduced to a line end and the closing byte 0xFF; the fifteen
    // lines of the first run are gone.
    EXPECT_EQ(readWholeFile(plik), "\r\n\xFF");
    EXPECT_EQ(posted(), kWyslane);
}

TEST_F(VemorDokumentyTest, CheckBoxesDecideWhatIsSkippedAndMarked) {
    const fs::path plik = dir_ / "wszystko.vmx";
    // Both boxes are ticked when the window opens, so each press clears one. The posted document
    // is then no longer skipped, and nothing is marked afterwards.
    run(file(plik) +
        "press ?POMINZAKSIEGOWANEDOKUMENTY\npress ?BLOKADADOKUMENTOW\npress ?Zatwierdz\n"
        "answer Yes\nanswer\n");
    EXPECT_EQ(numbers(plik), kWszystkie + "FV 25/2026\n") << "the posted one too";
    // Document 25 was posted before the run; 1 to 15 were written to the file but must not have
    // joined it.
    EXPECT_EQ(posted(), std::set<int>{25}) << "nothing marked";
}

TEST_F(VemorDokumentyTest, ListExportTakesTheListsFilterAndTheShortNames) {
    // This context switches the export from the period to the list's own condition, which is put
    // together from FILTR and FILTRSQL.
    glo().KONTEKST = "ListaDH";
    glo().DATA_OD = glo().DATA_DO = 0;  // the list's documents, whatever the period
    temba::parametryRaportu().FILTR = "DOKH:ID_PLATNIKA=102";
    // The condition joins both parts: payer 102 from FILTR, and numbers beginning with F in
    // company 1 from here. That leaves documents 2, 4, 8, 9, 10 and 11; number 8 among them is why
    // the script has to answer the intra-EU question.
    temba::parametryRaportu().FILTRSQL = "+a.NUMER like 'F%' and a.ID_FIRMY=1";
    const fs::path plik = dir_ / "lista.vmx";
    run(file(plik) + "choose ?OP_NAZWA Skrócona\npress ?Zatwierdz\nanswer Yes\nanswer\n");
    EXPECT_EQ(numbers(plik),
              "FZ 2/2026\nFZk 4/2026\nFUE 8/2026\nFUE 9/2026\nFUE 10/2026\n"
              "FZUE 11/2026\n");
    EXPECT_EQ(reader({"--pole", "nazwa", plik.string()}),
              "Lieferant\nLieferant\nLieferant\nLieferant\nLieferant\nLieferant\n");
    EXPECT_EQ(posted(), (std::set<int>{2, 4, 8, 9, 10, 11, 25}));
}

TEST_F(VemorDokumentyTest, UnconfirmedDeliveryAnsweredNoKeepsTheWindowOpen) {
    const fs::path plik = dir_ / "nie.vmx";
    // The bare "answer" takes the default button. The window then waits again, which is why the
    // script must leave it with ?Rezygnuj.
    auto screen = run(file(plik) + "press ?Zatwierdz\nanswer\npress ?Rezygnuj\n");
    EXPECT_TRUE(saw(*screen, "WDT! Czy kontynuować eksport?\", buttons [Tak] [Nie] -> Nie"))
        << "No is the default";
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    // The question comes before the target is created, so a refusal leaves no trace on the disk
    // and only document 25 posted.
    EXPECT_FALSE(fs::exists(plik));
    EXPECT_EQ(posted(), std::set<int>{25});
}

TEST_F(VemorDokumentyTest, EachCheckWarnsAndPutsTheFocusOnItsEntry) {
    struct Case {
        const char* steps;
        const char* message;
        const char* focus;
    };
    // Each case breaks one condition and meets those checked before it. The last one fills in the
    // recipient, since an empty one would be reported first and the check of the subject never
    // reached.
    const Case cases[] = {
        {"type ?PLIK \"\"\n", "Proszę wprowadzić nazwę pliku!", "?PLIK"},
        {"press ?RODZAJEKSPORTU:Radio2\n", "Proszę wprowadzić adresata poczty!", "?EMAIL"},
        {"press ?RODZAJEKSPORTU:Radio2\ntype ?EMAIL biuro@firma.pl\ntype ?TEMATMAILA \"\"\n",
         "Proszę wprowadzić temat wiadomości!", "?TEMATMAILA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto screen =
            run(std::string(kOkno) + c.steps + "press ?Zatwierdz\nanswer\npress ?Rezygnuj\n");
        const auto seen = boxes(*screen);
        // Exactly one box: the first failed check ends the attempt and the later ones are not
        // reported with it.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], "message box \"TOVARIX: Ostrzeżenie\": \"" + std::string(c.message) +
                               "\", buttons [OK] -> OK");
        // The last state noted is the one after the warning was answered, when the script was
        // about to press ?Rezygnuj.
        EXPECT_EQ(screen->focus.back(), c.focus);
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    }
    EXPECT_EQ(leftFiles(), std::vector<std::string>{});
    EXPECT_EQ(posted(), std::set<int>{25});
}

// Python's email package reads the draft: recipient, subject, the file attached.
constexpr std::string_view kDraftCheck =
    "import email, email.policy, sys\n"
    "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)\n"
    "a = [p for p in m.iter_attachments() if p.get_filename() == 'eksp2vem.vmx']\n"
    "print(m['To'], '|', m['Subject'], '|', len(a), '|',\n"
    "      a[0].get_content() == open(sys.argv[2], 'rb').read() if a else None)\n";

// Posting has to wait for the draft, because a document marked too early would be skipped on the
// next try and never reach the recipient.
TEST_F(VemorDokumentyTest, EmailModeMarksOnlyOnceTheDraftIsMade) {
    os::RecordingOs recording;
    // The services are replaced for this test only: drafts are recorded and not opened, and the
    // temporary folder lies inside the test's own. It has to exist before the export runs.
    recording.temporary = (dir_ / "tmp").string() + "/";
    fs::create_directories(dir_ / "tmp");
    os::ScopedOsServices services(recording);
    // The file name is cleared on purpose. In e-mail mode that is allowed, and the export falls
    // back on eksp2vem.vmx in the documents folder, the path used below.
    const std::string email =
        std::string(kOkno) + "type ?PLIK \"\"\npress ?RODZAJEKSPORTU:Radio2\n";
    // An address the draft refuses: the file is there, nothing is marked, the window stays.
    auto first = run(email +
                     "type ?EMAIL \"to nie adres <\"\npress ?Zatwierdz\nanswer Yes\n"
                     "answer\ntype ?EMAIL biuro@firma.pl\npress ?Zatwierdz\n"
                     "answer Yes\nanswer Yes\n");
    const fs::path plik = dir_ / "eksp2vem.vmx";
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_TRUE(saw(*first, "\"TOVARIX: Ostrzeżenie\""));
    // An ASSERT, because the draft's path is read from this list below. A second entry would mean
    // that the refused address had produced a draft too.
    ASSERT_EQ(recording.openedDocuments.size(), 1u) << "one draft, on the second try";
    // The retry, posted documents still skipped, found them all: the first try marked none.
    EXPECT_EQ(numbers(plik), kWszystkie);
    EXPECT_EQ(posted(), kWyslane);
    const fs::path script = dir_ / "draft.py";
    writeFile(script, std::string(kDraftCheck));
    // The script gets the draft and the exported file, and prints True only when the attachment's
    // bytes equal the file's. The 1 in front of it is the number of attachments with the expected
    // name.
    const auto draftRead = python({script.string(), recording.openedDocuments[0], plik.string()});
    EXPECT_EQ(draftRead.exitCode, 0) << draftRead.out << draftRead.err;
    EXPECT_EQ(draftRead.out + draftRead.err,
              "biuro@firma.pl | Eksport dokumentów z Tovarixa z dnia 02.04.2026 | 1 | True\n");
    const std::string draft = readWholeFile(recording.openedDocuments[0]);
    EXPECT_NE(draft.find("z firmy"), std::string::npos);
}

TEST_F(VemorDokumentyTest, SavedChoicesReadWithDefaultsAndWrittenInOrderOnCancel) {
    // Registered before the run so that the check further down has something to see disappear:
    // leaving the window by ?Rezygnuj must end the registration as well.
    vorrun::registerWindow("EKSPORTVEMOR");
    auto first = run(std::string(kOkno) +
                     "press ?Folder\nfile wybrany.vmx\ntype ?EMAIL ksiegowa@firma.pl\n"
                     "type ?OP_PARAGON \"Paragony fiskalne\"\nchoose ?OP_NAZWA Skrócona\n"
                     "press ?Rezygnuj\n");
    // The first state was noted before any step was played, so it shows the defaults and not the
    // values the script typed.
    const std::string& opened = first->looks.front();
    // The subject and the text are filled in already but hidden, since the export starts in file
    // mode. Both tick boxes start ticked, on which the tests that press them depend.
    for (const char* shown :
         {"?PLIK entry = \"eksp2vem.vmx\"", "?EMAIL entry\n",
          "?OP_PARAGON entry = \"Sprzedaż "
          "detaliczna\"",
          "?OP_RACHUNEK entry = \"Sprzedaż towarów i usług\"",
          "?OP_FVATS entry = \"Sprzedaż towarów i usług\"",
          "?OP_FVATZ entry = \"Zakup towarów i usług\"", "?OP_KORS entry = \"Korekta sprzedaży\"",
          "?OP_KORZ entry = \"Korekta zakupu\"", "?OP_NAZWA droplist = \"Pełna\"",
          "?TEMATMAILA entry = \"Eksport dokumentów z Tovarixa z dnia 02.04.2026\" [hidden]",
          "?TEKSTMAILA text = \"Eksport dokumentów z Tovarixa z dnia 02.04.2026 z firmy\r\n"
          "Hurtownia Mazur Sp. z o.o.\" [hidden]",
          "?BLOKADADOKUMENTOW check \"Ustaw wskaźnik księgowania na dokumentach\" = \"1\"",
          "?POMINZAKSIEGOWANEDOKUMENTY check \"Pomiń zaksięgowane dokumenty\" = \"1\""}) {
        EXPECT_NE(opened.find(shown), std::string::npos) << shown << "\n" << opened;
    }
    const auto& seen = first->transcript();
    EXPECT_NE(std::find(seen.begin(), seen.end(),
                        "file dialog \"Zapisz plik jako\" (Pliki wymiany|*.vmx) -> wybrany.vmx"),
              seen.end());
    EXPECT_FALSE(vorrun::isWindowOpen("EKSPORTVEMOR"));
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    std::string saved;
    // Read in the order of the rows' creation, so the expected text below fixes the sequence of
    // the writes as well as the values.
    auto cursor = db_->run(
        "select KLUCZ, WARTOSC from PARAMETR_KONFIGURACJI where ZAKRES='s' order by rowid");
    while (cursor->next()) {
        saved += cursor->text(0) + "=" + cursor->text(1) + "\n";
    }
    // All nine choices are written although the window was cancelled, the untouched defaults
    // together with the changed ones. The subject and the text of the message are not among them.
    EXPECT_EQ(saved,
              "VemorPlik=wybrany.vmx\nVemorEmail=ksiegowa@firma.pl\n"
              "VemorParagon=Paragony fiskalne\nVemorRachunek=Sprzedaż towarów i usług\n"
              "VemorFVATS=Sprzedaż towarów i usług\nVemorFVATZ=Zakup towarów i usług\n"
              "VemorKORS=Korekta sprzedaży\nVemorKORZ=Korekta zakupu\n"
              "VemorKontrahent=Skrócona\n");
    // A new run on the same database has to open with the values just stored. One typed entry, the
    // picked file and the list choice stand for the rest.
    auto second = run(std::string(kOkno) + "press ?Rezygnuj\n");
    const std::string& again = second->looks.front();
    EXPECT_NE(again.find("?PLIK entry = \"wybrany.vmx\""), std::string::npos) << again;
    EXPECT_NE(again.find("?OP_PARAGON entry = \"Paragony fiskalne\""), std::string::npos);
    EXPECT_NE(again.find("?OP_NAZWA droplist = \"Skrócona\""), std::string::npos);
}

TEST_F(VemorDokumentyTest, ExplanationByLaunchAndPictureByTerminalSetting) {
    struct Case {
        const char* kontekst;
        const char* marks;
        const char* grafika;
        const char* line;
        bool hidden;
    };
    // A row of ZAZNACZONE counts as a mark of this list only with use 4 and session 7 together.
    // (4, 8, 3) has another session and (1, 7, 5) another use, so the third case speaks of the
    // visible documents and not of the marked ones. The picture is hidden by "Tak" and shown for
    // "Nie" and for an empty setting.
    const Case cases[] = {
        {"", "", "Nie", "przesłanie dokumentów z wybranego okresu do programu Vemor", false},
        {"ListaDH", "(4, 7, 3), (4, 7, 5)", "Tak",
         "przesłanie zaznaczonych dokumentów (liczba: 16) do programu Vemor", true},
        {"ListaDH", "(4, 8, 3), (1, 7, 5)", "",
         "przesłanie widocznych dokumentów (liczba: 16) do programu Vemor", false},
    };
    // Company 1's documents the export takes, whatever the period, but the posted one.
    temba::parametryRaportu().FILTRSQL = "+a.ID_FIRMY=1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        glo().KONTEKST = c.kontekst;
        // Marks of the previous case would otherwise change the wording in the next one.
        db_->executeNative("delete from ZAZNACZONE");
        if (*c.marks != '\0') {
            db_->executeNative(
                std::string("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values ") + c.marks);
        }
        vorrun::USTAWPARAMKONF("u", "TerminalGrafika", c.grafika);
        auto screen = run(std::string(kOkno) + "press ?Rezygnuj\n");
        const std::string& looks = screen->looks.front();
        EXPECT_NE(looks.find("Operacja spowoduje " + std::string(c.line)), std::string::npos)
            << looks;
        EXPECT_NE(looks.find(". Dane można zapisać do pliku lub przesłać pocztą\""),
                  std::string::npos);
        // Compared with the flag and not merely looked for, so a picture hidden when it should be
        // shown fails as well.
        EXPECT_EQ(looks.find("?Obraz image \"vemor.jpg\" [hidden]") != std::string::npos, c.hidden);
    }
}

TEST_F(VemorDokumentyTest, ListModeRefusesABlankConditionAndCountsWhatItsConditionSelects) {
    glo().KONTEKST = "ListaDH";
    // A blank list condition (the marker character alone too) would take every document of
    // every company: refused before the window opens.
    for (const char* filtrSql : {"", "+", "+   "}) {
        SCOPED_TRACE(filtrSql);
        temba::parametryRaportu().FILTRSQL = filtrSql;
        // The script has no window line because only the message appears: the refusal comes before
        // the export window is opened.
        auto screen = run("answer\n");
        EXPECT_EQ(boxes(*screen),
                  std::vector<std::string>{
                      "message box \"TOVARIX: Ostrzeżenie\": \"Eksport wymaga listy dokumentów z "
                      "warunkiem: bez niego nie zostanie wykonany.\", buttons [OK] -> OK"});
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    }
    EXPECT_EQ(leftFiles(), std::vector<std::string>{});
    EXPECT_EQ(posted(), std::set<int>{25});
    // With a condition the sentence gives the number of documents it selects, the posted one
    // counted once posted documents are no longer skipped; the file then holds that many.
    temba::parametryRaportu().FILTR = "DOKH:ID_PLATNIKA=101";
    // FILTRSQL still holds the loop's last value, the marker with blanks, which adds nothing.
    // FILTR alone decides, and with no company in it document 23 of company 2 is selected too.
    const fs::path plik = dir_ / "lista.vmx";
    auto screen = run(file(plik) + "press ?POMINZAKSIEGOWANEDOKUMENTY\npress ?Zatwierdz\nanswer\n");
    // Three waits: before the path is typed, before the box is cleared and before ?Zatwierdz.
    // Entry 0 is therefore the state on opening and entry 2 the state after the box was cleared.
    ASSERT_EQ(screen->looks.size(), 3u);
    // Returns the two characters after the marker, so "8)" proves a number of a single digit,
    // where 16 would come back as "16". An empty text means that the sentence was not there.
    const auto liczba = [](const std::string& looks) {
        const std::string znacznik = "dokumentów (liczba: ";
        const auto at = looks.find(znacznik);
        return at == std::string::npos ? std::string() : looks.substr(at + znacznik.size(), 2);
    };
    // Payer 101 has eight unposted documents that can be exported: 1, 3, 7, 12, 14, 15, 23 and 24.
    // Number 25 makes the ninth once posted ones are no longer skipped.
    EXPECT_EQ(liczba(screen->looks[0]), "8)") << screen->looks[0];
    EXPECT_EQ(liczba(screen->looks[2]), "9)") << screen->looks[2];
    // The list's condition alone, as the list gives it: the other company's document too.
    EXPECT_EQ(numbers(plik),
              "FV 24/2026\nFV 1/2026\nFVk 3/2026\nRZ 7/2026\nFW 12/2026\nXX 14/2026\n"
              "FZAL 15/2026\nFV 23/2026\nFV 25/2026\n");
}

// Whatever goes wrong before the file is complete, the three outcomes are the same: an older file
// of that name keeps its content, nothing else stays in the folder and no document is marked.
TEST_F(VemorDokumentyTest, FailuresLeaveNoFileAtTheNameAndMarkNothing) {
    const fs::path stary = dir_ / "stary.vmx";
    // Setup is SQL that spoils the data for one case, empty where the file system is what fails.
    // The message is a fragment of the box's line that begins at its title, so the kind of box is
    // checked too.
    struct Case {
        const char* what;
        fs::path plik;
        const char* setup;
        long limit;  // bytes a file may grow to; 0 no limit
        const char* message;
    };
    // The limit of 600 bytes is passed early, because each of the fifteen lines is longer than
    // 500. The amount 1000000000000.00 takes 16 characters, while the amount columns are 12 wide.
    const Case cases[] = {
        {"a folder that is not there", dir_ / "brak" / "x.vmx", "", 0,
         "\"TOVARIX: Ostrzeżenie\": \"Wystąpił błąd otwarcia pliku! Sprawdź scieżkę i ponów "
         "operację!\""},
        {"a disk that fills up", stary, "", 600, "\"TOVARIX\": \"Błąd zapisu do pliku"},
        {"an amount too wide for its field", stary,
         "update DOKUMENT_HANDLOWY set WARTOSC_NETTO=1e12 where ID_DOKUMENTU_HANDLOWEGO=7", 0,
         "\"TOVARIX\": \"Dokument RZ 7/2026: Kwota 1000000000000.00 nie mieści się"},
        {"an amount out of the decimal range", stary,
         "update INTER_DOKH_VAT set NETTO=1e300 where ID_DOKUMENTU_HANDLOWEGO=13", 0,
         "\"TOVARIX\": \"Dokument FR 13/2026: kwota poza zakresem liczb ("},
        {"a failed query", stary, "drop view INTER_DOKH_VAT_V", 0,
         "\"TOVARIX\": \"no such table: INTER_DOKH_VAT_V"},
        {"a rate the file has no slot for", stary,
         "update INTER_DOKH_VAT set KOD_VAT='4' where ID_DOKUMENTU_HANDLOWEGO=13", 0,
         "\"TOVARIX\": \"Dokument FR 13/2026 ma stawkę VAT „4”, dla której plik wymiany nie "
         "ma pola."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setups are destructive, one even drops a view, so each case starts from a database
        // without the damage of the one before. Otherwise the amount spoiled in document 7 would
        // stop the later cases ahead of their own error.
        reopenDatabase();
        if (*c.setup != '\0') {
            db_->executeNative(c.setup);
        }
        writeFile(stary, "stary");
        // Only an existing target raises the question about replacing it, so that answer is put
        // into the script just for the cases that write to stary.vmx.
        const bool replace = c.plik == stary;
        std::shared_ptr<WatchingScreen> screen;
        {
            // The block ends the limit as soon as the export is over, so the checks and the next
            // case can write files freely.
            std::optional<testing_support::FileSizeLimit> limit;
            if (c.limit > 0) {
                limit.emplace(static_cast<rlim_t>(c.limit));
            }
            screen = run(file(c.plik) + "press ?Zatwierdz\nanswer Yes\n" +
                         (replace ? "answer Yes\n" : "") + "answer\npress ?Rezygnuj\n");
        }
        EXPECT_TRUE(saw(*screen, c.message)) << ::testing::PrintToString(boxes(*screen));
        // The export works on another file until its content is complete, so even a case that
        // fails half way leaves the old content untouched.
        EXPECT_EQ(readWholeFile(stary), "stary") << "the older file stays as it was";
        EXPECT_EQ(leftFiles(), std::vector<std::string>{"stary.vmx"}) << "no file left behind";
        EXPECT_EQ(posted(), std::set<int>{25});
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    }
}

// ---------------------------------------------------------------------------------------------
// Two users at once, and a database that takes no marks: the fixture's database on a file, the
// first export held by the test at its pause, its file complete and not yet at its name.

// A second connection waiting for a lock: the first wait told once, then waits of 5 ms, at
// most about 10 s in all.
struct Czekanie {
    // Lets the first thread learn that the second one really is waiting, and so spares the test a
    // guess by sleeping.
    std::promise<void> zaczete;
    bool zgloszone = false;
};
// A busy handler in SQLite's sense: `proby` is the number of earlier calls for the same lock, a
// result other than 0 means try again, and 0 gives up with a busy error.
int naZajeta(void* stan, int proby) {
    auto* c = static_cast<Czekanie*>(stan);
    // The flag is needed because a promise can be fulfilled only once; a second set_value would
    // throw from inside SQLite's callback.
    if (!c->zgloszone) {
        c->zgloszone = true;
        c->zaczete.set_value();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // 2000 waits of 5 ms make the 10 seconds. The limit keeps the test from hanging if the first
    // export never releases its lock.
    return proby < 2000 ? 1 : 0;
}

TEST_F(VemorDokumentyTest, ASecondExportWaitsForTheFirstAndThenFindsItsDocumentsPosted) {
    // Both connections must open the same file, so the fixture's database is first put on disk.
    // The handler is set on the second connection alone.
    std::shared_ptr<db::SqliteConnection> drugie = db::SqliteConnection::open(bazaNaPliku());
    Czekanie czekanie;
    sqlite3_busy_handler(drugie->handle(), naZajeta, &czekanie);
    // Held at its pause, the first export lets the second user start on a connection of his
    // own: his transaction has to wait for the first export's, and then he finds the
    // period's documents posted.
    std::future<std::string> nieoznaczone;
    // The thread is declared out here because it outlives the callback: it is started during the
    // pause and can finish only after run() has let the first export commit.
    std::thread drugi;
    bool wstrzymany = false, pierwszy = true;
    // The callback runs inside the first export, at the point where its file is complete and its
    // transaction still open. The export goes no further until it returns.
    PauzaTestowa pauza([&] {
        // exchange gives back the old value, so the first call sees true and goes on. The pause
        // reached by the second export at the end of the test sees false and returns at once.
        if (!std::exchange(pierwszy, false)) {
            return;  // the second user's own export, below
        }
        // A packaged task carries both the count and any exception to nieoznaczone.get(), where an
        // exception leaving a bare thread would end the whole program.
        std::packaged_task<std::string()> start([&] {
            // "begin immediate" asks for the write lock at once, and so must wait for the first
            // export. A plain "begin" would take no lock yet, and the count could be read before
            // the marks were committed.
            drugie->executeNative("begin immediate");
            auto c = drugie->run(
                "select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY=0 and "
                "ID_DOKUMENTU_HANDLOWEGO between 1 and 15");
            c->next();
            std::string n = c->text(0);
            drugie->executeNative("rollback");
            return n;
        });
        // The future is taken before the task is moved into the thread; afterwards `start` no
        // longer holds it.
        nieoznaczone = start.get_future();
        drugi = std::thread(std::move(start));
        // Holds the first export until the second connection has met the lock. If that never
        // happens within 10 s the result is false, and the check below reports it.
        wstrzymany = czekanie.zaczete.get_future().wait_for(std::chrono::seconds(10)) ==
                     std::future_status::ready;
    });
    const fs::path plik = dir_ / "dokumenty.vmx";
    run(file(plik) + "press ?Zatwierdz\nanswer Yes\nanswer\n");
    // When the pause was never reached no thread exists, and join() on it would throw.
    ASSERT_TRUE(drugi.joinable());
    drugi.join();
    EXPECT_TRUE(wstrzymany) << "the second user started while the first export was running";
    // None of documents 1 to 15 was unposted by the time the second connection got its lock, which
    // means the first export had committed by then.
    EXPECT_EQ(nieoznaczone.get(), "0");
    EXPECT_EQ(numbers(plik), kWszystkie);
    EXPECT_EQ(posted(), kWyslane);
    // The second user's own export, once the first has ended: nothing to send.
    sqlite3_busy_handler(drugie->handle(), nullptr, nullptr);
    // From here the export runs on the second user's connection. It finds no unposted document, so
    // there is no intra-EU question and the one answer goes to the warning.
    db::setCurrentConnection(drugie);
    auto screen = run(file(dir_ / "drugi.vmx") + "press ?Zatwierdz\nanswer\npress ?Rezygnuj\n");
    EXPECT_EQ(boxes(*screen),
              std::vector<std::string>{"message box \"TOVARIX: Ostrzeżenie\": \"Brak dokumentów "
                                       "do eksportu!\", buttons [OK] -> OK"});
    EXPECT_EQ(readWholeFile(dir_ / "drugi.vmx"), "\r\n\xFF");
    EXPECT_EQ(numbers(plik), kWszystkie) << "the first export's file as it was";
}

// Another writer holding the database: the export's start is tried again while it is busy (each
// wait cut short here by a busy handler that gives up at once) and goes on once the other has
// ended; held to the last try, the user is told in the system's words and nothing is written.
struct InnyPiszacy {
    // The connection that holds the write lock, passed along so that the handler can end its
    // transaction at a chosen moment.
    db::SqliteConnection* polaczenie;
    int zwolnijPrzy;  // the busy wait at which the other writer ends; 0 never
    // Counts the calls of the handler, that is the failed attempts to get the lock.
    int czekania = 0;
};
// Returns 0 each time, so SQLite itself does not wait and each further attempt has to come from
// the export. With zwolnijPrzy 3 the third call ends the other transaction but still reports busy;
// the fourth attempt then finds the lock free and makes no call, so the count stays at 3. The
// counter starts from 1, so it never equals 0 and that value keeps the lock held.
int zwolnijInnego(void* stan, int) {
    auto* s = static_cast<InnyPiszacy*>(stan);
    if (++s->czekania == s->zwolnijPrzy) {
        s->polaczenie->executeNative("rollback");
    }
    return 0;
}

TEST_F(VemorDokumentyTest, AnExportWaitsForAnotherWriterAndSaysSoWhenItCannot) {
    // A connection of its own on the same file; within one connection no lock conflict could
    // arise.
    auto inny = db::SqliteConnection::open(bazaNaPliku().string());
    const fs::path plik = dir_ / "dokumenty.vmx";
    struct Case {
        int zwolnijPrzy;
        const char* rest;
        bool written;
    };
    // When the export succeeds the last answer closes its final message. When it fails the same
    // answer closes the busy message, and the window, still open, has to be left by ?Rezygnuj.
    const Case cases[] = {{3, "answer\n", true}, {0, "answer\npress ?Rezygnuj\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zwolnijPrzy);
        // An old file would add a question about replacing it, for which the script has no answer.
        fs::remove(plik);
        // Undoes the marks of the case before. It has to come before the other connection takes
        // its lock, which would block this write.
        db_->executeNative(
            "update DOKUMENT_HANDLOWY set DOK_ZAKSIEGOWANY=0 where ID_DOKUMENTU_HANDLOWEGO<>25");
        InnyPiszacy stan{inny.get(), c.zwolnijPrzy};
        inny->executeNative("begin immediate");
        // Set only after the lock is taken and removed straight after the run, since it points to
        // `stan`, which lives for one pass of the loop.
        sqlite3_busy_handler(db_->handle(), zwolnijInnego, &stan);
        auto screen = run(file(plik) + "press ?Zatwierdz\nanswer Yes\n" + c.rest);
        sqlite3_busy_handler(db_->handle(), nullptr, nullptr);
        const bool zajeta = saw(*screen,
                                "\"TOVARIX\": \"Baza danych jest zajęta przez innego "
                                "użytkownika. Spróbuj ponownie za chwilę.\"");
        // The message must appear exactly when nothing was written, so an export that succeeded
        // after some waiting must not mention a busy database.
        EXPECT_EQ(zajeta, !c.written) << ::testing::PrintToString(boxes(*screen));
        EXPECT_EQ(fs::exists(plik), c.written);
        if (c.written) {
            EXPECT_EQ(stan.czekania, 3);
            EXPECT_EQ(numbers(plik), kWszystkie);
            EXPECT_EQ(posted(), kWyslane);
        } else {
            // A minute of the connection's busy waits (and the saved choices' writes on close).
            EXPECT_GE(stan.czekania, 12);
            // In this case the handler never ended the other transaction, so the test does it here
            // and leaves no lock behind.
            inny->executeNative("rollback");
            EXPECT_EQ(posted(), std::set<int>{25});
        }
    }
}

TEST_F(VemorDokumentyTest, AFileThatTookTheNameMeanwhileIsAskedAboutAgain) {
    const fs::path plik = dir_ / "marzec.vmx";
    // Another export's file takes the name while this one is writing: the user, who was asked
    // nothing when the name was free, is asked now.
    PauzaTestowa pauza([&] { writeFile(plik, "inny"); });
    struct Case {
        const char* answer;
        const char* rest;
        bool replaced;
    };
    // The refusal has to come first: it leaves documents 1 to 15 unposted, so the second case
    // still finds all of them. The other way round the refusing case would have nothing to export.
    const Case cases[] = {
        {"No", "press ?Rezygnuj\n", false},
        {"Yes", "answer\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Removes the file the previous case left, so that the question can come only from the one
        // written during the pause.
        fs::remove(plik);
        auto screen =
            run(file(plik) + "press ?Zatwierdz\nanswer Yes\nanswer " + c.answer + "\n" + c.rest);
        EXPECT_TRUE(saw(*screen, "\"Plik " + plik.string() + " już istnieje."))
            << ::testing::PrintToString(boxes(*screen));
        // One file in both cases: after a refusal the export's own complete file has to be removed
        // as well.
        EXPECT_EQ(leftFiles(), std::vector<std::string>{"marzec.vmx"});
        if (c.replaced) {
            EXPECT_EQ(numbers(plik), kWszystkie);
            EXPECT_EQ(posted(), kWyslane);
            EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
        } else {
            EXPECT_EQ(readWholeFile(plik), "inny");
            EXPECT_EQ(posted(), std::set<int>{25}) << "nothing marked";
            EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled) << "the window stayed open";
        }
    }
}

TEST_F(VemorDokumentyTest, AReadOnlyDatabaseTellsThatTheFileIsWrittenAndNothingMarked) {
    // The argument makes the file's connection read-only: the documents can be selected but not
    // marked.
    bazaNaPliku(true);
    const fs::path plik = dir_ / "dokumenty.vmx";
    auto screen = run(file(plik) + "press ?Zatwierdz\nanswer Yes\nanswer\npress ?Rezygnuj\n");
    // Unlike the failures above, this one comes when the file is complete, so the file is kept and
    // the message has to tell the user both facts. The last line of the text is SQLite's own
    // error.
    EXPECT_TRUE(saw(*screen, "\"TOVARIX\": \"Plik " + plik.string() +
                                 " został zapisany, ale dokumentów nie oznaczono jako "
                                 "zaksięgowane.\nattempt to write a readonly database\""))
        << ::testing::PrintToString(boxes(*screen));
    EXPECT_EQ(numbers(plik), kWszystkie) << "the file is complete at its name";
    EXPECT_EQ(posted(), std::set<int>{25});
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
}

// ---------------------------------------------------------------------------------------------
// The line's fields, one by one.

std::string kolumny(const LiniaVemora& l, int od, int doKolumny) {
    // Columns are counted from 1 and both ends are included, as in the column table: 505 to 510
    // becomes substr(504, 6).
    return l.bajty().substr(static_cast<std::size_t>(od - 1),
                            static_cast<std::size_t>(doKolumny - od + 1));
}

TEST(VemorDokumentLine, SignatureTable) {
    // Six short texts that differ from one another, so that the expected value shows which
    // description was taken.
    const vemor::OpisyZdarzen o{"par", "rach", "fvs", "fvz", "kors", "korz"};
    struct Case {
        const char* sygnatura;
        int v;
        const char* opis;
        int rodzaj;
    };
    // For FUE the value 10 is the boundary: 0, 1 and 9 give kind 3, while 10 and 11 give kind 4.
    // Trailing blanks in a signature do not matter but letter case does, so "fv" is as unknown as
    // "WZ" and yields an empty text and kind 0.
    const Case cases[] = {
        {"PR", 0, "par", 3},    {"PRk", 0, "par", 3},  {"RZ", 0, "rach", 3},
        {"FV", 0, "fvs", 3},    {"FZ", 0, "fvz", 1},   {"FVk", 0, "kors", 3},
        {"FZk", 0, "korz", 1},  {"FUE", 0, "fvs", 3},  {"FUE", 1, "fvs", 3},
        {"FUE", 9, "fvs", 3},   {"FUE", 10, "fvs", 4}, {"FUE", 11, "fvs", 4},
        {"FZUE", 11, "fvz", 2}, {"FW", 0, "fvs", 5},   {"FR", 0, "fvz", 1},
        {"FV   ", 0, "fvs", 3}, {"fv", 0, "", 0},      {"WZ", 0, "", 0},
        {"", 0, "", 0},
    };
    for (const Case& c : cases) {
        const auto r = vemor::opisWgSygnatury(c.sygnatura, c.v, o);
        EXPECT_EQ(r.opis, c.opis) << c.sygnatura << " " << c.v;
        EXPECT_EQ(r.rodzaj, c.rodzaj) << c.sygnatura << " " << c.v;
    }
}

TEST(VemorDokumentLine, FlagsCountryAndAddress) {
    struct Flags {
        const char* kolumna;
        int v;
        const char* kolumny505do510;
    };
    // The first character of the text is the flag in column 505 and the rest is the country, cut
    // to three characters and set to the right: "1DE" gives "100 DE" and "0DEUX" gives "000DEU".
    // With no country, PL is used. Column 507 follows the last digit of the number: 11 and 1 set
    // it, 10 does not.
    const Flags flags[] = {
        {"1DE", 0, "100 DE"}, {"0", 11, "001 PL"},   {"1", 10, "100 PL"},    {"", 1, "001 PL"},
        {"0  ", 0, "000 PL"}, {"0USA", 0, "000USA"}, {"0DEUX", 0, "000DEU"},
    };
    for (const Flags& f : flags) {
        // The flags are carried through a whole line and read from its columns, so the test covers
        // their place in the file as well as their values.
        const auto flagi = vemor::flagiDokumentu(f.kolumna, f.v);
        vemor::DokumentVemora d;
        d.mp = flagi.mp;
        d.trojstronny = flagi.trojstronny;
        d.kodKraju = flagi.kodKraju;
        EXPECT_EQ(kolumny(vemor::liniaDokumentu(1, d), 505, 510), f.kolumny505do510) << f.kolumna;
    }
    EXPECT_EQ(vemor::adresKontrahenta("ul. Polna 3  ", "00-950 ", "Warszawa"),
              "ul. Polna 3, 00-950 Warszawa");
    // Without a street the comma goes too, for an empty text and for one of blanks alike.
    EXPECT_EQ(vemor::adresKontrahenta("   ", "00-950 ", "Warszawa"), "00-950 Warszawa");
    EXPECT_EQ(vemor::adresKontrahenta("", "00-950", "Warszawa"), "00-950 Warszawa");
    // Each control character becomes one blank, so CR LF leaves two. The length does not change
    // and no line break can split a line of the file.
    EXPECT_EQ(vemor::bezZnakowSterujacych("A\r\nB\tC"), "A  B C");
}

TEST(VemorDokumentLine, SideAndCorrectionColumns) {
    struct Case {
        const char* typ;
        bool korekta;
        const char* c214;
        const char* c257;
        const char* c271;
    };
    // Columns 214 and 271 depend on the side of the document and column 257 on the correction
    // alone. The rows "z" and "z " show that a trailing blank does not change the side.
    const Case cases[] = {
        // The sale letter is the first character: "ks" reads as "k", neither a sale nor "z".
        {"s", false, " 7", "1", "0"}, {"s", true, " 7", "2", "0"},  {"ks", true, "10", "2", "1"},
        {"z", false, "10", "1", "1"}, {"kz", true, "10", "2", "1"}, {"z ", true, "10", "2", "1"},
    };
    for (const Case& c : cases) {
        vemor::DokumentVemora d;
        d.sprzedaz = vemor::dokumentSprzedazy(c.typ);
        d.korekta = c.korekta;
        const LiniaVemora l = vemor::liniaDokumentu(3, d);
        EXPECT_EQ(kolumny(l, 214, 215), c.c214) << c.typ;
        EXPECT_EQ(kolumny(l, 257, 257), c.c257) << c.typ;
        EXPECT_EQ(kolumny(l, 271, 271), c.c271) << c.typ;
        // The line number 3 is set to the right in the first eight columns and followed by a 0.
        EXPECT_EQ(kolumny(l, 1, 9), "       30");
    }
}

TEST(VemorDokumentLine, RatesIntoTheirSlots) {
    vemor::DokumentVemora d;
    d.numer = "FV 1/2026";
    // Each call adds to the same document, so codes that share a slot accumulate there before the
    // line is laid out.
    const auto add = [&d](const char* kod, const char* netto, const char* vat) {
        vemor::dodajStawke(d, kod, Decimal::fromText(netto), Decimal::fromText(vat));
    };
    add("5", "10.00", "0.50");
    add("6", "20.00", "1.20");  // added to the 5% slot
    add("22", "100.00", "22.00");
    add("23", "5.00", "1.15");  // in the slot of 22, added
    add("8", "3.00", "0.24");   // in the slot of 7
    add("12", "10.00", "1.20");
    add("ZW", "40.00", "9.99");  // net only
    add("zw", "7.00", "0.00");   // the same code as "ZW"
    const LiniaVemora l = vemor::liniaDokumentu(1, d);
    // 10.00 + 20.00 from codes 5 and 6, with their VAT 0.50 + 1.20 = 1.70 in the columns of the
    // next check.
    EXPECT_EQ(kolumny(l, 285, 296), "       30.00");
    EXPECT_EQ(kolumny(l, 369, 380), "        1.70");
    // 100.00 + 5.00 from codes 22 and 23, and their VAT 22.00 + 1.15 = 23.15 below.
    EXPECT_EQ(kolumny(l, 273, 284), "      105.00");
    EXPECT_EQ(kolumny(l, 357, 368), "       23.15");
    EXPECT_EQ(kolumny(l, 297, 308), "        3.00");
    EXPECT_EQ(kolumny(l, 381, 392), "        0.24");
    EXPECT_EQ(kolumny(l, 333, 344), "       10.00") << "rate 12's net";
    EXPECT_EQ(kolumny(l, 393, 404), "        1.20") << "rate 12's VAT";
    // 40.00 + 7.00, since "ZW" and "zw" are one code. The same sum stands in columns 441 to 452,
    // and the 9.99 given as VAT is dropped because this slot keeps net values only.
    EXPECT_EQ(kolumny(l, 345, 356), "       47.00");
    EXPECT_EQ(kolumny(l, 441, 452), "       47.00");
    EXPECT_EQ(kolumny(l, 405, 416), "        0.00");
    // A code without a slot must stop the export: leaving the row out would give a file whose
    // rates no longer add up to the document's net value.
    EXPECT_THROW(add("4", "1.00", "0.04"), StawkaBezPola);
}

TEST(VemorDokumentLine, Conditions) {
    // An end date of 0 means no upper limit and is replaced by 99999, so the condition always has
    // both ends of a between.
    EXPECT_EQ(vemor::warunekOkresu(1, 82000, 0),
              " and a.id_firmy=1 and a.DATA_WYSTAWIENIA between 82000 and 99999");
    EXPECT_EQ(vemor::warunekOkresu(2, 1, 5),
              " and a.id_firmy=2 and a.DATA_WYSTAWIENIA between 1 and 5");
    // The list's prefix DOKH: becomes the query's alias a., trailing blanks are dropped and the
    // leading + of the second part gives way to " and ". Both parts come out ready to be appended
    // to an existing where.
    EXPECT_EQ(listCondition("DOKH:ID_FIRMY=1 and DOKH:NUMER like 'F%'  ", "+a.MP=1"),
              " and a.ID_FIRMY=1 and a.NUMER like 'F%' and a.MP=1");
    // The marker with nothing after it counts as no condition. An empty result is what lets the
    // export recognise a list without a filter and refuse it.
    EXPECT_EQ(listCondition("", "+"), "");
    EXPECT_EQ(listCondition("  ", ""), "");
    // The whole text is compared, the runs of blanks included, so even a change of spacing in the
    // query has to be repeated here.
    EXPECT_EQ(vemor::zapytanieNiepotwierdzonychWdt(" and a.id_firmy=1"),
              "select 1 from dokument_handlowy a where a.POTWIERDZONY_UE=0 and a.DOK_HANDLOWY=1 "
              "and   a.TRYBREJESTRACJI=0  and   a.SEMAFOR is null    and a.id_firmy=1");
}

}  // namespace
}  // namespace qv::registers
