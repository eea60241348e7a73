// The register export to Vemor (report 25) on a small fixture: the file byte for byte against
// the layout golden.py builds from the column table, every file read back by the Python reader,
// the fields of the cases that matter, the selection by the variant's filters and kinds, the
// cancels that end silently, and the failures that leave no file at the name.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/module.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/rejestr_do_raksa.h"
#include "registers_exports/rejestr_do_vemora.h"
#include "tests/registers_exports/export_fixture.h"
#include "tests/support/file_size_limit.h"

namespace qv::registers {
namespace {

namespace fs = std::filesystem;
using temba::glo;

// The folder, given by the build as a macro, where the tests find the reader script golden.py and
// the expected file rejestr.vmx.
const fs::path kHere = QV_VEMOR_REJESTR_DIR;

// The scripted user, keeping the file dialogs it was shown.
class DialogScreen : public win::ScriptedScreen {
  public:
    using win::ScriptedScreen::ScriptedScreen;
    // Records the dialog before handing it to the scripted answer, so a dialog the script cancels
    // is kept as well.
    std::optional<std::string> fileDialog(const win::FileDialog& dialog) override {
        dialogs.push_back(dialog);
        return win::ScriptedScreen::fileDialog(dialog);
    }
    std::vector<win::FileDialog> dialogs;
};

// Each test gets the documents of fill() and the state of SetUp(), then runs the export through
// run() with a script of the user's steps, and checks the written file through czytaj() or its raw
// bytes. Documents 1 to 6 are the ones the default variant exports; 7 to 11 each miss a condition.
class VemorRejestrTest : public ExportFixture {
  protected:
    void fill(db::SqliteConnection& db) override {
        // Contractor 103 shares the classification 11 with 101 and the price group 22 with 102, so
        // a filter by classification and one by group choose different documents. Types 1 to 5
        // belong to company 1, type 6 to company 2 for document 7.
        const std::string setup[] = {
            "insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA) values (1, 1, 'MG', "
            "'Magazyn główny'), (2, 1, 'MB', 'Magazyn boczny')",
            "insert into KLASYFIKACJA_KONTRAHENTA values (11, 1, 'Hurt'), (12, 1, 'Usługi')",
            "insert into GRUPA_KONTRAHENTA values (21, 1, 'Grupa A', 0), (22, 1, 'Grupa B', 0)",
            "insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, TYP_DOKUMENTU) "
            "values (1, 1, 'FV', 's'), (2, 1, 'FZ', 'z'), (3, 1, 'FVk', 's'), (4, 1, 'FZk', "
            "'z'), (5, 1, 'KS', 'ks'), (6, 2, 'FV', 's')",
            // The street and the postal code with trailing blanks; a full name holding CR LF
            // and a TAB, without a street; a full name longer than its 70 columns.
            "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, "
            "KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, SYM_KRAJU, ID_KLASYFIKACJI, ID_GRUPY) "
            "values "
            "(101, 1, 'Łódź Hurt', 'Łódź Hurt Spółka z o.o.', 'PL 725-001-12-22', '90-001 ', "
            "'Łódź', 'Żółta 5  ', null, 11, 21), "
            "(102, 1, 'Ślusarz', 'Zakład Ślusarski\r\nJan Kowalski\tspółka jawna', "
            "'5250001009', '00-950', 'Warszawa', null, 'DE ', 12, 22), "
            "(103, 1, 'Gospodarstwo', 'Gospodarstwo Rolne Anna i Piotr Wiśniewscy – hodowla "
            "bydła mlecznego i trzody chlewnej', null, '00-950', 'Warszawa', 'Polna 3', 'PL', "
            "11, 22)",
        };
        for (const std::string& sql : setup) {
            db.execute(sql);
        }
        // One row of DOKUMENT_HANDLOWY. A `sold` of 0 stands for no sale date and is stored as
        // null. `correction` is SQL text put in without quotes, so it has to be "null" or a
        // number, while `kind` and `number` are quoted by the insert.
        struct Doc {
            int id, company, warehouse, type;
            const char* kind;
            const char* number;
            std::int32_t issued, sold;
            int contractor, payer;
            const char* correction;
            double net;
            int mode, trade, mp;
        };
        // Documents 2 and 3 are in warehouse 2, the other exported ones in warehouse 1. Of these
        // six, only document 6 has a payer other than its contractor, so it alone shows which of
        // the two a filter or a field uses.
        const Doc docs[] = {
            {1, 1, 1, 1, "s", "FV 1/2026", S + 1, S, 101, 101, "null", 343, 0, 1, 1},
            {2, 1, 2, 2, "z", "FZ 2/2026", S + 2, S + 1, 102, 102, "null", 200, 0, 1, 0},
            {3, 1, 2, 3, "s", "FVk 3/2026", S + 3, S + 3, 103, 103, "1", -55, 0, 1, 0},
            {4, 1, 1, 4, "z", "FZk 4/2026", S + 3, 0, 101, 101, "1", -20, 0, 1, 0},
            {5, 1, 1, 5, "ks", "KS 5/2026", S + 4, S + 4, 101, 101, "null", 10, 0, 1, 0},
            // The contractor 101, the payer 103: the line names the payer.
            {6, 1, 1, 1, "s", "FV 6/2026", S + 5, S + 5, 101, 103, "null", 30, 0, 1, 0},
            // Left out: another company, unregistered, no trade document, outside the range,
            // no VAT rows.
            {7, 2, 1, 6, "s", "FV 7/2026", S + 1, S + 1, 101, 101, "null", 10, 0, 1, 0},
            {8, 1, 1, 1, "s", "FV 8/2026", S + 2, S + 2, 101, 101, "null", 10, 1, 1, 0},
            {9, 1, 1, 1, "s", "WZ 9/2026", S + 2, S + 2, 101, 101, "null", 10, 0, 0, 0},
            {10, 1, 1, 1, "s", "FV 10/2026", S - 1, S - 1, 101, 101, "null", 10, 0, 1, 0},
            {11, 1, 1, 1, "s", "FV 11/2026", S + 6, S + 6, 101, 101, "null", 10, 0, 1, 0},
        };
        for (const Doc& d : docs) {
            // The net value goes in through std::to_string, so 343 becomes 343.000000 and is kept
            // apart from the VAT rows below. On document 1 the two agree: 100 + 100 + 10 + 20 + 10
            // + 5 + 8 + 50 + 40 = 343.
            db.execute(
                "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, "
                "ID_TYPU, TYP_DOKUMENTU, DOK_HANDLOWY, NUMER, DATA_WYSTAWIENIA, DATA_SPRZEDAZY, "
                "TRYBREJESTRACJI, ID_KONTRAHENTA, ID_PLATNIKA, DOK_KOREKTY, WARTOSC_NETTO, MP, "
                "DOK_ZAKSIEGOWANY) values (" +
                n(d.id) + ", " + n(d.company) + ", " + n(d.warehouse) + ", " + n(d.type) + ", '" +
                d.kind + "', " + n(d.trade) + ", '" + d.number + "', " + n(d.issued) + ", " +
                (d.sold == 0 ? std::string("null") : n(d.sold)) + ", " + n(d.mode) + ", " +
                n(d.contractor) + ", " + n(d.payer) + ", " + d.correction + ", " +
                std::to_string(d.net) + ", " + n(d.mp) + ", 0)");
        }
        // Two rows of the rate "22" and one of "23" on the first document: the slot of "22"
        // adds all three up.
        db.execute(
            "insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT) values "
            "(1, '22', 100, 22), (1, '22', 100, 22), (1, '12', 10, 1.2), (1, '7', 20, 1.4), "
            "(1, '3', 10, 0.3), (1, '0', 5, 0), (1, 'ZW', 8, 0), (1, 'NP', 50, 0), "
            "(1, '23', 40, 9.2), (2, '22', 200, 44), (3, '22', -50, -11), (3, 'ZW', -5, 0), "
            "(4, '7', -20, -1.4), (5, '22', 10, 2.2), (6, '12', 30, 3.6), (7, '22', 10, 2.2), "
            "(8, '22', 10, 2.2), (9, '22', 10, 2.2), (10, '22', 10, 2.2)");
    }

    // The globals outlive a test, so what the export depends on is set again for each one: the
    // current warehouse, the documents folder and an empty last file name. The "Magazyny" value
    // "1" takes the documents of both warehouses; without it only those of the current warehouse
    // come out.
    void SetUp() override {
        open("qv_vemor_rejestr_");
        glo().ID_MAGAZYNU = 1;
        glo().CUDOCUMENTS = dir_.string();
        NazwaPlikuEksportu().clear();
        variant({{"Magazyny", "1"}});
    }

    // The current variant of report 25 with these values only.
    static void variant(const std::vector<std::pair<std::string, std::string>>& values) {
        // Has to come before the values are written: the tests that loop over cases count on
        // nothing staying from the case before, for example a picker switched on by
        // "ZapytajOMagazyn".
        vorrun::INICJUJWARIANT(25, 0);
        for (const auto& [key, value] : values) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
    }

    // Runs the export under a script; the script must be used up. What the user saw, a line
    // each.
    std::string run(const std::string& script) {
        // The dialogs are copied out because the screen ends with this call. They replace those of
        // the previous run, so dialogs_ describes the last run only.
        const auto screen = runScripted<DialogScreen>(script, [] { REJESTRDOVEMORA(1); });
        dialogs_ = screen->dialogs;
        return transcriptText(*screen);
    }

    // The file named in the save dialog, the range as it stands, `between` for the pickers,
    // the closing box answered.
    static std::string script(const std::string& file = "eksp2vem.vmx",
                              const std::string& between = "") {
        // The steps stand in the order the export asks: file, date range, pickers, closing box.
        // `between` has to end with its own newline, since "answer" follows it directly. There is
        // no step for the question about overwriting, so the file must not exist yet.
        return "file " + file + "\nwindow \"Zakres dat\"\ndefault\n" + between + "answer\n";
    }

    fs::path plik() const { return dir_ / "eksp2vem.vmx"; }

    // The files' lines as the Python reader gives their fields.
    std::vector<PolaLinii> czytaj(const std::vector<fs::path>& files) {
        // All the files go to one run of the reader, and their lines come back as a single list
        // without a mark of which file each came from.
        std::vector<std::string> args = {(kHere / "golden.py").string(), "--read"};
        for (const fs::path& f : files) {
            args.push_back(f.string());
        }
        const auto result = python(args);
        // A failed read is reported but does not stop the test, so the lines returned after it may
        // be missing or incomplete and further failures can follow from that.
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        return liniePliku(result.out);
    }
    std::vector<PolaLinii> czytaj(const fs::path& file) {
        return czytaj(std::vector<fs::path>{file});
    }

    // Keeps the order of the lines, so comparing the result checks both which documents were
    // written and their sequence.
    static std::vector<std::string> numery(const std::vector<PolaLinii>& lines) {
        std::vector<std::string> out;
        for (const PolaLinii& line : lines) {
            out.push_back(line.at("numer"));
        }
        return out;
    }

    app::LoadedModule module_;
    std::vector<win::FileDialog> dialogs_;
};

TEST_F(VemorRejestrTest, FileMatchesTheGoldenLayoutAndEndsWithTheClosingBox) {
    const std::string seen = run(script());
    ASSERT_TRUE(fs::exists(plik())) << seen;
    // Compares whole files, so a change in the padding, the encoding or the line ends fails here
    // even where the reader would give the same fields.
    EXPECT_EQ(readWholeFile(plik()), readWholeFile(kHere / "rejestr.vmx"));
    // The numbers run upwards by issue date and by id alike; documents 3 and 4 share the issue
    // date S + 3.
    EXPECT_EQ(numery(czytaj(plik())),
              (std::vector<std::string>{"FV 1/2026", "FZ 2/2026", "FVk 3/2026", "FZk 4/2026",
                                        "KS 5/2026", "FV 6/2026"}));
    // Has to be an ASSERT: with no dialog recorded, dialogs_[0] below would read past the end of
    // an empty vector.
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].title, "Zapisz plik jako");
    EXPECT_EQ(dialogs_[0].file, "eksp2vem.vmx");
    EXPECT_EQ(dialogs_[0].filter, "Pliki wymiany|*.vmx");
    EXPECT_TRUE(dialogs_[0].save);
    EXPECT_NE(seen.find("TOVARIX"), std::string::npos) << seen;  // the progress window
    EXPECT_NE(seen.find("\"Zakończono generację pliku wymiany.\""), std::string::npos) << seen;
    // The script typed a bare name, while the remembered one is the full path in the folder that
    // SetUp() put in CUDOCUMENTS.
    EXPECT_EQ(NazwaPlikuEksportu(), plik().string());
    EXPECT_EQ(fileNames(dir_), std::vector<std::string>{"eksp2vem.vmx"});  // no temporary file left
    // Nothing is marked as posted.
    EXPECT_TRUE(posted().empty());
}

// The fields of the cases that matter, as the Python reader finds them in the file.
TEST_F(VemorRejestrTest, FieldsOfTheCases) {
    run(script());
    // Works as long as the document numbers in the fixture are distinct; of two lines with the
    // same number only the later would be kept.
    std::map<std::string, PolaLinii> byNumber;
    for (const PolaLinii& line : czytaj(plik())) {
        byNumber[line.at("numer")] = line;
    }
    struct Case {
        const char* number;
        const char* field;
        const char* expected;
        const char* why;
    };
    // The expected values are text, so blanks and zeros count: the kind is two columns wide and 7
    // reads as " 7". The slot of 22 on document 1 is 100 + 100 + 40 = 240.00 net and 22 + 22 + 9.2
    // = 53.20 VAT. Its tax number "PL 725-001-12-22" has 16 characters and is cut to 13.
    const Case cases[] = {
        {"FV 1/2026", "adres", "ul.Żółta 5, 90-001 Łódź", "street and postal code clipped"},
        {"FZ 2/2026", "adres", "00-950 Warszawa", "no street"},
        {"FVk 3/2026", "adres", "ul.Polna 3, 00-950 Warszawa", "the farm at Polna 3"},
        {"FZ 2/2026", "kraj", "DE", "the country symbol"},
        {"FV 1/2026", "kraj", "", "no country symbol"},
        {"FZ 2/2026", "nazwa", "Zakład Ślusarski  Jan Kowalski spółka jawna", "CR LF TAB"},
        {"FV 6/2026", "nazwa",
         "Gospodarstwo Rolne Anna i Piotr Wiśniewscy – hodowla bydła mlecznego i",
         "the payer's full name, its first 70 characters"},
        {"FV 1/2026", "opis", "Sprzedaż towarów", "sale"},
        {"FZ 2/2026", "opis", "Zakup towarów", "purchase"},
        {"FVk 3/2026", "opis", "Zwrot od odbiorcy", "sale correction"},
        {"FZk 4/2026", "opis", "Zwrot do dostawcy", "purchase correction"},
        {"FVk 3/2026", "rodzaj", " 7", "sale correction"},
        {"FVk 3/2026", "korekta", "2", "sale correction"},
        {"FVk 3/2026", "zakup", "0", "sale correction"},
        {"FZk 4/2026", "rodzaj", "10", "purchase correction"},
        {"FZk 4/2026", "korekta", "2", "purchase correction"},
        {"FZk 4/2026", "zakup", "1", "purchase correction"},
        {"FZk 4/2026", "data_sprzedazy", "", "no sale date"},
        {"KS 5/2026", "opis", "", "type letter k"},
        {"KS 5/2026", "rodzaj", "10", "type letter k"},
        {"KS 5/2026", "zakup", "1", "type letter k"},
        {"KS 5/2026", "korekta", "1", "type letter k"},
        {"FV 1/2026", "netto_22", "240.00", "two rows of 22 and one of 23 added"},
        {"FV 1/2026", "vat_22", "53.20", "two rows of 22 and one of 23 added"},
        {"FV 1/2026", "netto_12", "10.00", "12 in columns 285-296"},
        {"FV 1/2026", "vat_12", "1.20", "12 in columns 369-380"},
        {"FV 1/2026", "netto_zw_2", "8.00", "exempt net twice"},
        {"FV 1/2026", "netto_np", "50.00", "not subject to VAT"},
        {"FV 1/2026", "netto", "343.00", "the document's net value"},
        {"FV 1/2026", "nip", "PL 725-001-12", "the tax number's first 13 characters"},
        {"FV 1/2026", "mp", "1", "cash method"},
        {"FZ 2/2026", "mp", "0", "no cash method"},
    };
    for (const Case& c : cases) {
        // Checked first because byNumber[...] would quietly add an empty entry for a missing
        // number, and at() would then throw instead of naming the case.
        ASSERT_TRUE(byNumber.contains(c.number)) << c.number;
        EXPECT_EQ(byNumber[c.number].at(c.field), c.expected)
            << c.number << " " << c.field << ": " << c.why;
    }
    // The country symbol left-aligned as stored.
    const std::string bytes = readWholeFile(plik());
    // The file opens with CR LF, and each line of 517 bytes takes 519 with its line end, so the
    // second line starts at 2 + 519 = 521. The raw bytes are needed because the reader gives the
    // country as "DE", without its trailing blank.
    const std::string linia2 = bytes.substr(2 + 519, 517);
    EXPECT_EQ(linia2.substr(497, 3), "DE ");
}

// The variant's filters and kinds choose the documents; the pickers asked replace the ids.
TEST_F(VemorRejestrTest, TheVariantChoosesTheDocuments) {
    // `pickers` holds the extra script steps for the windows the variant asks for, empty when it
    // asks for none; `numbers` are the documents expected, in file order.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> variant;
        std::string pickers;
        std::vector<std::string> numbers;
    };
    const std::string fv1 = "FV 1/2026", fz2 = "FZ 2/2026", fvk3 = "FVk 3/2026",
                      fzk4 = "FZk 4/2026", ks5 = "KS 5/2026", fv6 = "FV 6/2026";
    // Document 6 tells contractor from payer. The filter for contractor 101 keeps it though its
    // payer is 103, and price group 22 keeps it because 103 is in that group while 101 is in 21.
    // Document 5, of type "ks", falls under neither purchases nor sales. Where a picker is asked,
    // the variant holds another id than the one picked: warehouse 1 is stored, MB is chosen, and
    // the documents of warehouse 2 come out.
    const Case cases[] = {
        {"purchase invoices only",
         {{"Magazyny", "1"}, {"RodzajDokumentu", "1"}, {"KOREKTY", "1"}},
         "",
         {fz2}},
        {"purchases", {{"Magazyny", "1"}, {"RodzajDokumentu", "1"}}, "", {fz2, fzk4}},
        {"sales", {{"Magazyny", "1"}, {"RodzajDokumentu", "2"}}, "", {fv1, fvk3, fv6}},
        {"no corrections", {{"Magazyny", "1"}, {"KOREKTY", "1"}}, "", {fv1, fz2, ks5, fv6}},
        {"the current warehouse", {}, "", {fv1, fzk4, ks5, fv6}},
        {"a chosen warehouse", {{"Magazyny", "2"}, {"IdMagazynu", "2"}}, "", {fz2, fvk3}},
        {"the warehouse asked",
         {{"Magazyny", "2"}, {"IdMagazynu", "1"}, {"ZapytajOMagazyn", "1"}},
         "window \"Magazyny\"\nchoose ?Browse MB\npress ?Select\n",
         {fz2, fvk3}},
        {"the document's contractor",
         {{"Magazyny", "1"}, {"Dostawca", "1"}, {"IdKontrahenta", "101"}},
         "",
         {fv1, fzk4, ks5, fv6}},
        {"the payer's classification",
         {{"Magazyny", "1"}, {"Dostawca", "2"}, {"IdGrupy", "11"}},
         "",
         {fv1, fvk3, fzk4, ks5, fv6}},
        {"the payer's price group",
         {{"Magazyny", "1"}, {"Dostawca", "3"}, {"IdGrupy", "22"}},
         "",
         {fz2, fvk3, fv6}},
        {"the classification asked",
         {{"Magazyny", "1"}, {"Dostawca", "2"}, {"IdGrupy", "11"}, {"ZapytajOGrupe", "1"}},
         "window \"Klasyfikacje kontrahentów\"\nchoose ?Browse Usługi\npress ?Select\n",
         {fz2}},
    };
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        variant(c.variant);
        // A new name for each case, r0.vmx, r1.vmx and so on, because an existing file would bring
        // up the overwrite question that script() does not answer.
        const fs::path file = dir_ / ("r" + std::to_string(files.size()) + ".vmx");
        const std::string seen = run(script(file.filename().string(), c.pickers));
        ASSERT_TRUE(fs::exists(file)) << seen;
        EXPECT_EQ(numery(czytaj(file)), c.numbers);
        files.push_back(file);
    }
}

TEST_F(VemorRejestrTest, NothingMatchingGivesTheBareFrameAndTheClosingBox) {
    // The script accepts the date window as it stands, so the range has to be set before the run.
    // May 2026 holds none of the fixture's documents.
    glo().DATA_OD = *toDayNumber(2026, 5, 1);
    glo().DATA_DO = *toDayNumber(2026, 5, 31);
    const std::string seen = run(script());
    // An empty selection still writes a file: the opening CR LF and the closing byte FF, with no
    // line between them.
    EXPECT_EQ(readWholeFile(plik()), "\r\n\xFF");
    EXPECT_TRUE(czytaj(plik()).empty());
    EXPECT_NE(seen.find("Zakończono generację pliku wymiany."), std::string::npos) << seen;
}

// A cancel anywhere before the file is written ends the export without a word or a file.
TEST_F(VemorRejestrTest, CancelsEndSilently) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> variant;
        const char* script;
    };
    // Each script stops at the cancel. Since run() needs the script used up and no step answers a
    // later window, the export has to end right there. Answering No to the overwrite question
    // brings the file dialog back, which is why the last case cancels it afterwards.
    const Case cases[] = {
        {"file dialog", {}, "file cancel\n"},
        {"date range", {}, "file eksp2vem.vmx\nwindow \"Zakres dat\"\npress ?Cancel\n"},
        {"warehouse picker",
         {{"Magazyny", "2"}, {"ZapytajOMagazyn", "1"}},
         "file eksp2vem.vmx\nwindow \"Zakres dat\"\ndefault\nwindow \"Magazyny\"\npress "
         "?Close\n"},
        {"kept older file", {}, "file eksp2vem.vmx\nanswer No\nfile cancel\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(plik());
        // The case name works as a switch here and in the check below, so renaming the case means
        // changing both. The std::string makes it a comparison of text, not of pointers.
        if (std::string(c.name) == "kept older file") {
            writeFile(plik(), "older");
        }
        variant(c.variant);
        const std::string seen = run(c.script);
        EXPECT_EQ(seen.find("message box \"TOVARIX\""), std::string::npos) << seen;
        EXPECT_EQ(seen.find("Zakończono"), std::string::npos) << seen;
        if (std::string(c.name) == "kept older file") {
            EXPECT_EQ(readWholeFile(plik()), "older");
        } else {
            EXPECT_FALSE(fs::exists(plik()));
        }
    }
}

// Each failure shows the stop box and ends: no file at the name (an older one stays as it
// was), no temporary file, no closing box.
TEST_F(VemorRejestrTest, FailuresLeaveNoFileAtTheName) {
    // `sql` may be null when the database stays whole, and `sizeLimit` is set only for the case
    // where writing itself has to fail.
    struct Case {
        const char* name;
        const char* sql;  // what breaks
        bool unwritableFolder;
        std::optional<rlim_t> sizeLimit;
        const char* box;  // the stop box holds it
    };
    // The full file is 2 + 6 * 519 + 1 = 3117 bytes, so the limit of 1200 is reached within the
    // third line, after writing has begun. The cases with bad data change documents 5 and 6, the
    // last in file order, so good documents come before the bad one and still none may reach the
    // file.
    const Case cases[] = {
        {"unwritable folder", nullptr, true, std::nullopt, "Nie można utworzyć pliku"},
        {"failed query", "drop table INTER_DOKH_VAT", false, std::nullopt, "INTER_DOKH_VAT"},
        {"failing write", nullptr, false, 1200, "Błąd zapisu do pliku"},
        {"amount too wide",
         "update DOKUMENT_HANDLOWY set WARTOSC_NETTO=12345678901 where "
         "ID_DOKUMENTU_HANDLOWEGO=5",
         false, std::nullopt, "Dokument KS 5/2026: Kwota 12345678901.00 nie mieści się"},
        {"amount out of the decimal range",
         "update INTER_DOKH_VAT set NETTO=1e300 where ID_DOKUMENTU_HANDLOWEGO=6", false,
         std::nullopt, "Dokument FV 6/2026: kwota poza zakresem liczb ("},
        {"rate without a slot",
         "update INTER_DOKH_VAT set KOD_VAT='6' where ID_DOKUMENTU_HANDLOWEGO=6", false,
         std::nullopt,
         "Dokument FV 6/2026 ma stawkę VAT „6”, dla której plik wymiany nie ma pola."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One case drops INTER_DOKH_VAT and later ones update it, so each case needs its database
        // fresh. The variant is set afterwards because its parameters are kept in the database
        // too.
        reopenDatabase();
        variant({{"Magazyny", "1"}});
        if (c.sql) {
            db_->executeNative(c.sql);
        }
        writeFile(plik(), "older");
        // The folder "brak" is not created by the test, so a file cannot be made in it. With
        // nothing at that path there is no overwrite question either, hence the empty `overwrite`
        // below; the other cases meet the older file and have to answer Yes.
        const std::string target =
            c.unwritableFolder ? (dir_ / "brak" / "eksp2vem.vmx").string() : "eksp2vem.vmx";
        const std::string overwrite = c.unwritableFolder ? "" : "answer Yes\n";
        std::string seen;
        {
            // The inner block keeps the limit to the export alone; it ends before the checks and
            // before the next case writes its files. The optional lets the other cases run with no
            // limit set.
            std::optional<testing_support::FileSizeLimit> limit;
            if (c.sizeLimit) {
                limit.emplace(*c.sizeLimit);
            }
            // The last "answer" closes the stop box here, not the closing box, which the check for
            // "Zakończono" below rules out.
            seen = run("file " + target + "\n" + overwrite +
                       "window \"Zakres dat\"\ndefault\nanswer\n");
        }
        EXPECT_NE(seen.find("message box \"TOVARIX\": \""), std::string::npos) << seen;
        EXPECT_NE(seen.find(c.box), std::string::npos) << seen;
        EXPECT_EQ(seen.find("Zakończono"), std::string::npos) << seen;
        // The user has agreed to overwrite, yet the older content must survive, so the file may be
        // replaced only once the new one is complete.
        EXPECT_EQ(readWholeFile(plik()), "older");
        // Lists the whole folder, so a temporary file left behind under whatever name would show
        // up.
        EXPECT_EQ(fileNames(dir_), std::vector<std::string>{"eksp2vem.vmx"});
    }
}

}  // namespace
}  // namespace qv::registers
