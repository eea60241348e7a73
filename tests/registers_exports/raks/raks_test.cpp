// The RAKS posting exports from a small fixture: the two tables byte for byte against the
// golden files that golden.py lays out from the field tables and the expected postings, read
// back by two independent readers (check_tables.py), the documents marked as posted only after
// a complete table, the failures that leave no file and mark nothing, the file-name rules and
// the overwrite question, and the selection conditions.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/module.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/export_file.h"
#include "registers_exports/rejestr_do_raksa.h"
#include "tests/registers_exports/export_fixture.h"

namespace qv::registers {
namespace {

namespace fs = std::filesystem;
using temba::glo;

// Runs the two posting exports and their option window through scripted answers, over a small
// database and a set of option values. fill inserts documents that an export must take beside
// others that miss one of its conditions, so the ids read back by posted and postedFinancial show
// which condition failed. SetUp then puts the warehouse, the export file name and the options into
// global state that the exports read. A test joins prompt or script with further answers, passes
// them to run, and compares the table, the marks and the transcript. The tests after the fixture
// call the name, account and condition functions directly, without a database.
class RaksFixture : public ExportFixture {
  protected:
    void fill(db::SqliteConnection& db) override {
        // The contractors differ in their codes: 101 has one with trailing blanks, 102 one of
        // twelve characters, 103 just the number in KOD_KONTRAHENTA and 104 none. Type 4 repeats
        // the signature FV in company 2, so a type looked up by signature alone would be
        // ambiguous.
        const std::string setup[] = {
            "insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, TYP_DOKUMENTU) "
            "values (1, 1, 'FV', 's'), (2, 1, 'FZ', 'z'), (3, 1, 'PR', 's'), (4, 2, 'FV', 's')",
            "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, "
            "KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, REGON, RAKS_KOD_KONTRAHENTA, "
            "KOD_KONTRAHENTA) values "
            "(101, 1, 'Łódź Hurt', 'Łódź Hurt Sp. z o.o.', '7250011222', '90-001 ', 'Łódź', "
            "'ul. Żółta 5', '123456785', 'K17  ', null), "
            "(102, 1, 'Dostawca', 'Dostawca pełna', '5250001009', '10-001', 'Olsztyn', "
            "'Polna 1', null, 'ABCDEFGHIJKL', null), "
            "(103, 1, 'Klient HE', 'Klient HE pełna', '1111111111', '00-950', 'Warszawa', "
            "'Długa 2', null, null, 42), "
            "(104, 1, 'Bez kodu', 'Bez kodu pełna', '2222222222', '00-950', 'Warszawa', "
            "'Długa 3', null, null, null)",
            "insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, NR_EWIDENCYJNY) values "
            "(1, 1, 'Nowak', 'E-007')",
            "insert into TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, ZNAK) values "
            "(1, 1, 'KP', 1), (2, 1, 'KW', -1), (3, 1, 'BP', 1)",
            "insert into KASY_FIRMY values (1, 1, 'Kasa główna', 'K1', 'PLN'), (2, 1, 'Boczna', "
            "'K2', 'PLN')",
            "insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, NUMER_RACHUNKU) values (5, 1, "
            "'11 1111')",
            "insert into WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO values (1, 80), (21, 1000)",
            "insert into ROZRACHUNEK (ID_ROZRACHUNKU, TYP_DOK, ID_DOKUMENTU, NUMER) values "
            "(1, 'h', 1, 'FV 1/2026'), (2, 'h', 5, 'FV 9/2026'), (3, 'f', 20, 'ZAL 1')",
            "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, "
            "ID_ROZRACHUNKU, KWOTA) values (1, 11, 1, 100), (2, 11, 2, 82.70), (3, 12, 3, -50), "
            "(4, 14, 2, 10), (5, 15, 1, 5)",
            "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_DOK_HANDLOWEGO, RODZAJ_ARTYKULU, "
            "WARTOSC_NETTO, WARTOSC_BRUTTO) values (23, 'U', 200, 246), (23, 'T', 300, 369)",
        };
        for (const std::string& sql : setup) {
            db.execute(sql);
        }
        // The rows below are filled by position, so the order of these fields matters. Dates are
        // day numbers counted from S. The correction is a piece of SQL, either null or a document
        // id, and goes into the statement without quotes.
        struct Doc {
            int id, company, warehouse, type;
            const char* kind;
            const char* number;
            std::int32_t issued, sold, due;
            int mode, payer;
            const char* correction;
            double net, gross;
            const char* form;
        };
        // Documents 1 and 2 meet the conditions of report 34. Number 3 has the type that Paragony
        // 0 leaves out, 4 is of company 2, 5 was issued ten days before S and 6 has registration
        // mode 1. Numbers 21 to 24 lie in warehouse 2 for report 36, with 24 in the other company.
        // A new row here changes the expected sets and the golden tables.
        const Doc docs[] = {
            {1, 1, 1, 1, "s", "FV 1/2026", S + 1, S, S + 15, 0, 101, "null", 160, 183.2, ""},
            {2, 1, 1, 2, "z", "FZ 2/2026", S + 2, S + 2, S + 30, 0, 102, "null", 40, 40, ""},
            {3, 1, 1, 3, "s", "PR 3/2026", S + 3, S + 3, S + 3, 0, 101, "null", 10, 12.3, ""},
            {4, 2, 1, 4, "s", "FV 4/2026", S + 1, S + 1, S + 1, 0, 101, "null", 10, 12.3, ""},
            {5, 1, 1, 1, "s", "FV 9/2026", S - 10, S - 10, S, 0, 101, "null", 10, 12.3, ""},
            {6, 1, 1, 1, "s", "FV 6/2026", S + 4, S + 4, S + 4, 1, 101, "null", 10, 12.3, ""},
            {21, 1, 2, 1, "s", "FH 1/2026", S + 1, S + 1, S + 31, 0, 103, "null", 1000, 1230,
             "przelew HE  "},
            {22, 1, 2, 1, "s", "KH 2/2026", S + 2, S + 2, S + 2, 0, 104, "1", -100, -123,
             "gotówka"},
            {23, 1, 2, 1, "s", "FH 3/2026", S + 3, S + 3, S + 33, 0, 103, "null", 500, 615,
             "przelew"},
            {24, 2, 2, 4, "s", "FH 4/2026", S + 3, S + 3, S + 3, 0, 103, "null", 5, 6.15, ""},
        };
        for (const Doc& d : docs) {
            // The payer is written as contractor and payer alike. DOK_ZAKSIEGOWANY starts at 0, so
            // a mark found later was set by an export.
            db.execute(
                "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, "
                "ID_TYPU, TYP_DOKUMENTU, DOK_HANDLOWY, NUMER, DATA_WYSTAWIENIA, DATA_SPRZEDAZY, "
                "TERMIN_PLAT, TRYBREJESTRACJI, ID_KONTRAHENTA, ID_PLATNIKA, DOK_KOREKTY, "
                "WARTOSC_NETTO, WARTOSC_BRUTTO, FORMA_PLATNOSCI, DOK_ZAKSIEGOWANY) values (" +
                n(d.id) + ", " + n(d.company) + ", " + n(d.warehouse) + ", " + n(d.type) + ", '" +
                d.kind + "', 1, '" + d.number + "', " + n(d.issued) + ", " + n(d.sold) + ", " +
                n(d.due) + ", " + n(d.mode) + ", " + n(d.payer) + ", " + n(d.payer) + ", " +
                d.correction + ", " + std::to_string(d.net) + ", " + std::to_string(d.gross) +
                ", '" + d.form + "', 0)");
        }
        // Document 1 spreads over five rates, which exercises several rate fields for one
        // document. Numbers 21 to 24 get no rows here, and the wholesale test still expects 21 to
        // 23 to be exported.
        db.execute(
            "insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT) values "
            "(1, '22', 100, 22), (1, 'NP', 50, 0), (1, '12', 10, 1.2), (1, '8', 30, 2.4), "
            "(1, '5', 20, 1), (2, 'zw', 40, 0), "
            "(3, '23', 10, 2.3), (4, '23', 10, 2.3), (5, '23', 10, 2.3), (6, '23', 10, 2.3)");
        // The desk holds the id of a cash desk or, for document 14, of the bank account 5. The
        // payer's kind tells which table its id belongs to: k goes with the contractors 101 and
        // 102, p with employee 1.
        struct Fin {
            int id, type, desk;
            const char* number;
            std::int32_t date;
            const char* payerKind;
            int payer;
            const char* title;
        };
        // Documents 11, 12 and 14 are the ones to be marked. Number 13 has no row in
        // INTER_FIN_ROZRACH, and 15 has one but belongs to cash desk 2. Number 11 settles two
        // invoices, 100 + 82.70, so one document leads to several settlement rows.
        const Fin fins[] = {
            {11, 1, 1, "KP 1/2026", S + 5, "k", 101, "Zapłata za faktury"},
            {12, 2, 1, "KW 2/2026", S + 6, "p", 1, "Zaliczka"},
            {13, 1, 1, "KP 3/2026", S + 6, "k", 101, "Bez rozrachunku"},
            {14, 3, 5, "BP 1/2026", S + 7, "k", 102, "Wpłata"},
            {15, 1, 2, "KP 1/K2", S + 7, "k", 101, "Inna kasa"},
        };
        for (const Fin& f : fins) {
            db.execute(
                "insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, "
                "ID_RACHUNKU_KASY, NUMER, DATA, TYP_PLATNIKA, ID_PLATNIKA, TYTULEM, "
                "TRYBREJESTRACJI, DOK_ZAKSIEGOWANY) values (" +
                n(f.id) + ", 1, " + n(f.type) + ", " + n(f.desk) + ", '" + f.number + "', " +
                n(f.date) + ", '" + f.payerKind + "', " + n(f.payer) + ", '" + f.title +
                "', 0, 0)");
        }
    }

    // The file name is cleared because it is global and keeps the value of the last export. The
    // variant is chosen before its values are written, since ZAPISZWARTOSCPARAMETRU is given a key
    // and a value but no report.
    void SetUp() override {
        open("qv_raks_");
        glo().ID_MAGAZYNU = 1;
        NazwaPlikuEksportu().clear();
        vorrun::INICJUJWARIANT(34, 0);
        // Magazyny 0 limits the export to the warehouse set above, and Paragony 0 leaves out type
        // 3. The X of an account template is the place of the code; it appears here in both cases,
        // and once between blanks.
        const std::pair<const char*, const char*> variant[] = {
            {"Dostawca", "0"},
            {"Magazyny", "0"},
            {"Paragony", "0"},
            {"RozliczeniezOdbiorcami", "201-x"},
            {"RozliczeniezDostawcami", "202-X"},
            {"PrzychodzeSprzedazy", "730"},
            {"VATNaliczony", "221-1"},
            {"VATNalezny", "221-2"},
            {"Towary", "330"},
            {"WartoscZakupu", "731"},
            {"Kasa", "100-X"},
            {"Bank", "131"},
            {"Pracownicy", " X "},
            {"FakturyZakupu", "1"},
            {"KorektyZakupu", "1"},
            {"FakturySprzedazy", "1"},
            {"KorektySprzedazy", "1"},
            {"OperacjeKasowe", "1"},
            {"OperacjeBankowe", "1"},
            {"TrescZakupu", "Zakup towarów"},
            {"TrescKorektyZakupu", "Korekta zakupu"},
            {"TrescSprzedazy", "Sprzedaż towarów"},
            {"TrescKorektySprzedazy", "Korekta sprzedaży"},
        };
        for (const auto& [key, value] : variant) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
    }
    // Runs an export under a script.
    static std::shared_ptr<win::ScriptedScreen> run(void (*eksport)(std::uint8_t),
                                                    const std::string& script) {
        // Both exports take one byte argument, which the lambda fixes at 1. The screen is returned
        // so that a test can read the transcript after the run has ended.
        return runScripted(script, [eksport] { eksport(1); });
    }

    // Answers the file prompt and nothing after it. The caller adds what follows in its case: an
    // overwrite question, the date range, or the closing box.
    static std::string prompt(const fs::path& file) {
        return "window \"Eksport dokumentów do programu RAKS\"\ntype ?NazwaPliku \"" +
               file.string() + "\"\npress ?Zatwierdz\n";
    }
    // The prompt, the date range, the cash desk and the bank account answered by default.
    static std::string script(const fs::path& file, const std::string& end = "answer\n") {
        // The closing answer fits a success and a failure alike, as both end in a box; a test that
        // expects another ending passes its own.
        return prompt(file) + "window \"Zakres dat\"\ndefault\ndefault\ndefault\n" + end;
    }

    std::set<int> postedFinancial() const {
        return posted("DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO");
    }

    // check_tables.py over the files; skipped when the Python readers are not installed.
    void independentReaders(const std::vector<fs::path>& files) {
        // GTEST_SKIP returns from this helper alone and not from the test that called it, so call
        // it last, when the byte comparisons and the marks have already been checked.
        std::vector<std::string> arguments = {std::string(QV_RAKS_DIR) + "/check_tables.py"};
        for (const fs::path& f : files) {
            arguments.push_back(f.string());
        }
        const auto result = python(arguments);
        // The script's exit code 77 means that there was nothing to read the tables with; another
        // code than 0 is a real mismatch and fails the test.
        if (result.exitCode == 77) {
            GTEST_SKIP() << result.out << result.err;
        }
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it spans the whole
    // test.
    app::LoadedModule module_;
};

TEST_F(RaksFixture, PostingExportMatchesGoldenTableAndMarksWhatItRead) {
    const fs::path file = dir_ / "raks.dbf";
    auto screen = run(REJESTRDORAKSA, script(file));
    ASSERT_TRUE(fs::exists(file));
    // The comparison covers the header too, so nothing in the table may depend on the day or the
    // place of the run.
    EXPECT_EQ(readWholeFile(file), readWholeFile(fs::path(QV_RAKS_DIR) / "raks.dbf"));
    // Numbers 3 to 6 and the documents of warehouse 2 must stay unmarked: a wider set means that a
    // selection condition was lost.
    EXPECT_EQ(posted(), (std::set<int>{1, 2}));
    EXPECT_EQ(postedFinancial(), (std::set<int>{11, 12, 14}));
    // The path that was typed stays in the global name after the run.
    EXPECT_EQ(NazwaPlikuEksportu(), file.string());
    // The two texts are looked for separately; their order in the transcript is not checked.
    bool progress = false, done = false;
    for (const std::string& line : screen->transcript()) {
        progress = progress || line.find("TOVARIX") != std::string::npos;
        done = done || line.find("Zakończono generację pliku wymiany.") != std::string::npos;
    }
    EXPECT_TRUE(progress && done);
    EXPECT_EQ(fileNames(dir_), std::vector<std::string>{"raks.dbf"});  // no temporary file left
    // The second table is the golden one of report 36. The wholesale test holds that export to the
    // same bytes, so reading the golden file here covers both.
    independentReaders({file, fs::path(QV_RAKS_DIR) / "raks_hurt.dbf"});
}

TEST_F(RaksFixture, WholesaleExportMatchesGoldenTableWithinTheCompany) {
    // The SQL condition follows a leading X and uses the alias a of the documents. It picks
    // warehouse 2 although the global warehouse is 1, and it says nothing of the company: the
    // export has to add that itself, or document 24 would be taken.
    temba::parametryRaportu().FILTRSQL = "Xa.ID_MAGAZYNU=2";
    const fs::path file = dir_ / "raks_hurt.dbf";
    // Report 36 asks for no dates, cash desk or bank account, so the script goes from the prompt
    // straight to the closing box.
    run(REJESTRDORAKSAHURT, prompt(file) + "answer\n");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(readWholeFile(file), readWholeFile(fs::path(QV_RAKS_DIR) / "raks_hurt.dbf"));
    EXPECT_EQ(posted(), (std::set<int>{21, 22, 23}));  // not 24 of the other company
    EXPECT_TRUE(postedFinancial().empty());
}

TEST_F(RaksFixture, WholesaleExportTakesTheListFilterAndRefusesNoCondition) {
    // This is the list's own form of a filter, with the DOKH: prefix in place of an alias. Both
    // parts count: warehouse 2 alone would give three documents of the company, and the correction
    // leaves 22.
    temba::parametryRaportu().FILTR = "DOKH:ID_MAGAZYNU=2 AND DOKH:DOK_KOREKTY=1";
    const fs::path file = dir_ / "kor.dbf";
    run(REJESTRDORAKSAHURT, prompt(file) + "answer\n");
    EXPECT_EQ(posted(), (std::set<int>{22}));

    temba::parametryRaportu().FILTR = "";
    // An X followed by blanks carries no condition. The export must then refuse, because running
    // without one would take and mark documents that nobody selected.
    temba::parametryRaportu().FILTRSQL = "X   ";
    const fs::path none = dir_ / "none.dbf";
    // The script holds a single answer and no file prompt: the refusal comes before a name is
    // asked for.
    auto screen = run(REJESTRDORAKSAHURT, "answer\n");
    EXPECT_FALSE(fs::exists(none));
    // The mark on 22 is from the first run, so an unchanged set shows that the second one added
    // nothing.
    EXPECT_EQ(posted(), (std::set<int>{22}));
}

// Each failure shows its box and ends: no file at the name (an older one stays as it was), no
// temporary file, nothing marked.
TEST_F(RaksFixture, FailuresLeaveNoFileAndMarkNothing) {
    const fs::path file = dir_ / "raks.dbf";
    // The older file makes the export ask about overwriting, and its content shows afterwards
    // whether it was touched.
    writeFile(file, "older");
    struct Case {
        const char* name;
        const char* sql;  // what breaks
        fs::path target;
        std::string box;  // the box's text begins with it
    };
    // The file's errors name the target (never the temporary file), the system's text after a
    // Polish sentence and the step's digit apart; an amount names its document.
    const Case cases[] = {
        {"unwritable folder", nullptr, dir_ / "brak" / "raks.dbf",
         "Nie można utworzyć pliku " + (dir_ / "brak" / "raks.dbf").string() +
             ": No such file or directory (1)"},
        {"failed query", "drop view INTER_DOKH_VAT_V", file,
         "select count(*) from DOKUMENT_HANDLOWY a"},
        {"amount too wide for its field",
         "update DOKUMENT_HANDLOWY set WARTOSC_BRUTTO=12345678901 where "
         "ID_DOKUMENTU_HANDLOWEGO=2",
         file, "Dokument FZ 2/2026: kwota 12345678901.00 nie mieści się w polu KWOTA (12 znaków)."},
        {"amount out of the decimal range",
         "update DOKUMENT_HANDLOWY set WARTOSC_BRUTTO=1e300 where ID_DOKUMENTU_HANDLOWEGO=2", file,
         "Dokument FZ 2/2026: kwota poza zakresem liczb"},
        {"rate without a slot", "update INTER_DOKH_VAT set KOD_VAT='6' where KOD_VAT='ZW'", file,
         "Dokument FZ 2/2026 ma stawkę VAT „6”, dla której plik wymiany nie ma pola."},
    };
    // The cases fail at different stages: the target's folder, the query, the width of a field,
    // the number itself and the choice of a rate field. For the width, 12345678901.00 has 14
    // characters against the 12 of KWOTA, while 1e300 cannot become a decimal at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The statements below change the data or drop a view, so the database is reopened before
        // a case applies its own; otherwise it could fail for the reason of the one before.
        reopenDatabase();
        if (c.sql) {
            db_->executeNative(c.sql);
        }
        const std::string answer = "answer\n";
        // The existing target needs a Yes between the prompt and the date range. The target in the
        // missing folder raises no such question, and an extra answer would shift the rest of the
        // script.
        auto screen =
            run(REJESTRDORAKSA, c.target == file ? prompt(file) + "answer Yes\n" +
                                                       "window \"Zakres dat\"\ndefault\ndefault\n"
                                                       "default\n" +
                                                       answer
                                                 : script(c.target));
        // A missing folder is reported and not created.
        EXPECT_FALSE(fs::exists(dir_ / "brak"));
        // The content survives although Yes was given: consent alone does not replace the file, a
        // complete table does.
        EXPECT_EQ(readWholeFile(file), "older");
        EXPECT_TRUE(posted().empty());
        EXPECT_TRUE(postedFinancial().empty());
        const std::string boxes = transcriptText(*screen);
        EXPECT_EQ(boxes.find("Zakończono"), std::string::npos) << boxes;
        EXPECT_NE(boxes.find(c.box), std::string::npos) << boxes;
        EXPECT_EQ(boxes.find("/."), std::string::npos) << boxes;  // no temporary file named
        // One name in the folder means the older file and nothing beside it.
        EXPECT_EQ(fileNames(dir_).size(), 1u);
    }
}

// A killed export leaves its temporary file beside the target: the next export to that target
// removes it, and leaves alone files of other names, other targets' temporaries and the
// temporary of an export still writing (locked by it).
TEST_F(RaksFixture, StaleTemporariesOfTheTargetAreRemoved) {
    const fs::path file = dir_ / "raks.dbf";
    // A temporary name is a dot, the target's name, a dot, six letters or digits and .tmp; these
    // two fit it and are locked by nobody.
    const std::vector<std::string> stale = {".raks.dbf.Ab12Cd.tmp", ".raks.dbf.000000.tmp"};
    // Each of the first six breaks the pattern in its own way: text after .tmp, a hyphen among the
    // six characters, five characters in place of six, no leading dot, no .tmp ending, another
    // target. The seventh fits the pattern and is kept by its lock.
    const std::vector<std::string> kept = {".raks.dbf.Ab12Cd.tmp.old", ".raks.dbf.Ab-2Cd.tmp",
                                           ".raks.dbf.Ab12C.tmp",      "raks.dbf.Ab12Cd.tmp",
                                           ".raks.dbf.backup",         ".inny.dbf.Ab12Cd.tmp",
                                           ".raks.dbf.Live00.tmp"};
    for (const auto& name : stale) {
        writeFile(dir_ / name, "half");
    }
    for (const auto& name : kept) {
        writeFile(dir_ / name, "other");
    }
    // Folder has six letters, so this name fits the pattern as well; it must stay because it is a
    // directory.
    fs::create_directory(dir_ / ".raks.dbf.Folder.tmp");
    // A read-only descriptor is enough for flock, and O_CLOEXEC keeps a child process from
    // inheriting the descriptor and with it the lock.
    const int live = ::open((dir_ / ".raks.dbf.Live00.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    // An flock lock belongs to the open file description and not to the process, so the export run
    // below meets it as if another program held it. The descriptor must stay open until that run
    // ends.
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    run(REJESTRDORAKSA, script(file));
    ::close(live);
    // The cleaning must not disturb the export itself, which still gives the full table.
    EXPECT_EQ(readWholeFile(file), readWholeFile(fs::path(QV_RAKS_DIR) / "raks.dbf"));
    for (const auto& name : stale) {
        EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    }
    for (const auto& name : kept) {
        EXPECT_EQ(readWholeFile(dir_ / name), "other") << name;
    }
    EXPECT_TRUE(fs::is_directory(dir_ / ".raks.dbf.Folder.tmp"));
}

// Both exports once their table is complete: a file that took the name meanwhile is asked about
// again (No: it stays, nothing marked), and a database that takes no marks leaves the table at
// its name with a message that says so.
TEST_F(RaksFixture, ANameTakenMeanwhileIsAskedAgainAndMarksThatFailAreTold) {
    // The flag chooses the windows to be answered and the golden table to compare with.
    struct Eksport {
        const char* name;
        void (*run)(std::uint8_t);
        bool hurt;
    };
    const Eksport eksporty[] = {{"34", REJESTRDORAKSA, false}, {"36", REJESTRDORAKSAHURT, true}};
    // Meant for report 36. Report 34 runs under it too and must still give its usual table with
    // the documents of warehouse 1, so it may not apply this filter.
    temba::parametryRaportu().FILTRSQL = "Xa.ID_MAGAZYNU=2";
    const fs::path file = dir_ / "raks.dbf";
    for (const Eksport& e : eksporty) {
        SCOPED_TRACE(e.name);
        // No overwrite answer follows the prompt, since the file does not exist when the name is
        // typed.
        const std::string start = e.hurt ? prompt(file)
                                         : prompt(file) +
                                               "window \"Zakres dat\"\ndefault\n"
                                               "default\ndefault\n";
        reopenDatabase();
        // The table left by the previous export would bring up the overwrite question at the
        // prompt, which this script does not answer.
        fs::remove(file);
        {
            // The callback creates the file after the name was accepted, a moment that scripted
            // answers cannot reach. The object lives in this block, so the second run is not
            // interrupted.
            PauzaTestowa pauza([&] { writeFile(file, "inny"); });
            auto screen = run(e.run, start + "answer No\n");
            const std::string seen = transcriptText(*screen);
            EXPECT_NE(seen.find("Plik " + file.string() + " już istnieje."), std::string::npos)
                << seen;
            EXPECT_EQ(readWholeFile(file), "inny");
            EXPECT_TRUE(posted().empty());
            // After No the finished table is dropped together with its temporary file, and just
            // the other program's file is left.
            EXPECT_EQ(fileNames(dir_), std::vector<std::string>{"raks.dbf"});
        }
        fs::remove(file);
        // With the database read-only the reading and the table succeed, and the marking
        // afterwards fails.
        bazaNaPliku(true);
        auto screen = run(e.run, start + "answer\n");
        const std::string seen = transcriptText(*screen);
        // The table is put in place before the marks are written. A failure between the two leaves
        // a file with unmarked documents, which the user is told of, and never marked documents
        // without a file.
        EXPECT_NE(seen.find("\"TOVARIX\": \"Plik " + file.string() +
                            " został zapisany, ale dokumentów nie oznaczono jako zaksięgowane.\n"
                            "attempt to write a readonly database\""),
                  std::string::npos)
            << seen;
        EXPECT_EQ(readWholeFile(file),
                  readWholeFile(fs::path(QV_RAKS_DIR) / (e.hurt ? "raks_hurt.dbf" : "raks.dbf")));
        // The usual closing message must not appear, as it would suggest that the marks were made.
        EXPECT_EQ(seen.find("Zakończono"), std::string::npos) << seen;
    }
}

TEST_F(RaksFixture, OverwriteQuestionBothWaysAndRefusedNames) {
    const fs::path file = dir_ / "raks.dbf";
    writeFile(file, "older");
    // No: back to the prompt, then cancelled: nothing written or marked.
    run(REJESTRDORAKSA, prompt(file) +
                            "answer No\nwindow \"Eksport dokumentów do programu "
                            "RAKS\"\npress ?Rezygnuj\n");
    // Neither the No nor the cancelled prompt may change the file.
    EXPECT_EQ(readWholeFile(file), "older");
    EXPECT_TRUE(posted().empty());
    // ".." and a name without a file part are refused with a warning; Yes replaces.
    run(REJESTRDORAKSA, prompt(dir_ / ".." / "x.dbf") + "answer\n" + prompt(dir_ / "") +
                            "answer\n" + prompt(file) + "answer Yes\n" +
                            "window \"Zakres dat\"\ndefault\ndefault\ndefault\nanswer\n");
    // This one run passes three prompts: the refused names lead back to it, and the third name is
    // accepted. The path made with an empty last part ends in a separator, so it names a folder.
    EXPECT_EQ(readWholeFile(file), readWholeFile(fs::path(QV_RAKS_DIR) / "raks.dbf"));
    // Here the table would have landed if the two dots had been followed.
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "x.dbf"));
}

// The option window on a saved variant: the contractor check keeps the window open, then the 32
// keys are saved in their order, the two accounts without a control as they were loaded.
TEST_F(RaksFixture, OptionWindowChecksAndSavesTheKeysInOrder) {
    // The variant is saved with four keys, so the full set found after OK shows that the window
    // also writes those it did not find.
    db_->execute("insert into WARIANT values (900, 34, 'Stary')");
    db_->execute(
        "insert into WARIANT_PARAMETR values (900, 'Opakowania', '240-OP'), (900, "
        "'DostawyNiefakturowane', '303-DN'), (900, 'Kasa', '100-X'), (900, 'Magazyny', '1')");
    // The first OK comes with a chosen contractor required and none given, and the answer closes
    // the warning. The window then has to be still open for the remaining steps: all contractors,
    // the file button cancelled, and a second OK.
    auto screen = std::make_shared<win::ScriptedScreen>(
        "press ?Dostawca:Wybrany\npress ?OK\nanswer\npress ?Dostawca:Wszyscy\n"
        "press ?WybierzPlik\nfile cancel\npress ?OK\n");
    win::ScreenScope scope(screen);
    EXPECT_EQ(REJESTRDORAKSA_WAR(34, 900, "Stary"), "Stary");
    // No step is left over, so the window took the whole script and did not close at the first OK.
    EXPECT_EQ(screen->remaining(), 0u);
    const std::string boxes = transcriptText(*screen);
    EXPECT_NE(boxes.find("Proszę wybrać kontrahenta."), std::string::npos) << boxes;
    std::map<std::string, std::string> values;
    auto saved = db_->run("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU=900");
    while (saved->next()) {
        values[saved->text(0)] = saved->text(1);
    }
    // A map folds repeated keys together, so this counts different keys; repeats and order are
    // checked on the new variant below.
    EXPECT_EQ(values.size(), 32u);
    EXPECT_EQ(values["Opakowania"], "240-OP");
    EXPECT_EQ(values["DostawyNiefakturowane"], "303-DN");
    EXPECT_EQ(values["Kasa"], "100-X");
    EXPECT_EQ(values["Magazyny"], "1");
    // Cancelling the file dialog keeps the default name that the button had set.
    EXPECT_EQ(values["PlikEksportowy"], "tovarix.dbf");  // the folder button sets it first

    // A new variant: every key written once, in the order of the window's table.
    auto fresh = std::make_shared<win::ScriptedScreen>("type ?NAZWAWARIANTU Nowy\npress ?OK\n");
    win::ScreenScope again(fresh);
    // An id of 0 and an empty name stand for a new variant; the typed name is returned.
    EXPECT_EQ(REJESTRDORAKSA_WAR(34, 0, ""), "Nowy");
    std::vector<std::string> keys;
    // The new variant is taken as the highest id for report 34, so it has to be above the 900
    // inserted earlier. Sorting by rowid gives the order in which the keys were inserted.
    auto cursor = db_->run(
        "select p.KLUCZ from WARIANT_PARAMETR p where p.ID_WARIANTU=(select max(ID_WARIANTU) "
        "from WARIANT where ID_RAPORTU=34) order by p.rowid");
    while (cursor->next()) {
        keys.push_back(cursor->text(0));
    }
    const std::vector<std::string> order = {"ZapytajOKontrahenta",
                                            "ZapytajOGrupe",
                                            "Dostawca",
                                            "IdKontrahenta",
                                            "IdGrupy",
                                            "Magazyny",
                                            "ZapytajOMagazyn",
                                            "IdMagazynu",
                                            "Paragony",
                                            "PlikEksportowy",
                                            "RozliczeniezOdbiorcami",
                                            "RozliczeniezDostawcami",
                                            "PrzychodzeSprzedazy",
                                            "VATNaliczony",
                                            "VATNalezny",
                                            "Towary",
                                            "Opakowania",
                                            "DostawyNiefakturowane",
                                            "WartoscZakupu",
                                            "Kasa",
                                            "Bank",
                                            "Pracownicy",
                                            "FakturyZakupu",
                                            "KorektyZakupu",
                                            "FakturySprzedazy",
                                            "KorektySprzedazy",
                                            "OperacjeKasowe",
                                            "OperacjeBankowe",
                                            "TrescZakupu",
                                            "TrescKorektyZakupu",
                                            "TrescSprzedazy",
                                            "TrescKorektySprzedazy"};
    // Comparing whole lists catches a missing key, a repeated one and a changed order at once.
    EXPECT_EQ(keys, order);
}

TEST(RaksNames, TypedNamesBecomePathsInTheInstanceFolder) {
    const fs::path here = fs::current_path();
    auto& documents = glo().CUDOCUMENTS;
    // A copy, because documents is a reference to the global value that is changed below and has
    // to be restored at the end.
    const std::string saved = documents;
    documents = "/srv/dok";  // a bare name goes under the documents folder
    EXPECT_EQ(exportFilePath("raks.dbf  "), fs::path("/srv/dok/raks.dbf"));
    // The backslash counts as a separator, so this name has a folder part and goes under the
    // current folder even while a documents folder is set.
    EXPECT_EQ(exportFilePath("eksport\\raks.dbf"), here / "eksport" / "raks.dbf");
    documents = "";
    EXPECT_EQ(exportFilePath("raks.dbf  "), here / "raks.dbf");
    EXPECT_EQ(exportFilePath("eksport\\raks.dbf"), here / "eksport" / "raks.dbf");
    EXPECT_EQ(exportFilePath("C:\\..\\raks.dbf"), std::nullopt);
    // The path would lead to /tmp/raks.dbf, a valid target, and is still refused: the two dots are
    // rejected wherever they stand, not judged by where they lead.
    EXPECT_EQ(exportFilePath("/tmp/a/../raks.dbf"), std::nullopt);
    // Nothing is left for a file name, neither after the last separator nor, below, in a name of
    // blanks.
    EXPECT_EQ(exportFilePath("/tmp/"), std::nullopt);
    EXPECT_EQ(exportFilePath("   "), std::nullopt);
    EXPECT_EQ(exportFilePath("/tmp/raks.dbf"), fs::path("/tmp/raks.dbf"));
    documents = saved;
}

TEST(RaksAccounts, TemplatesTakeTheCodeWithoutTrailingBlanks) {
    // The X is replaced whether large or small, and the code loses its trailing blanks first, so
    // no gap enters the account.
    EXPECT_EQ(kontoZSzablonu("201-X", "K17  "), "201-K17");
    EXPECT_EQ(kontoZSzablonu("201-x", "K17"), "201-K17");
    // A template without an X is a complete account and is returned unchanged; with an empty code,
    // below, the X simply disappears.
    EXPECT_EQ(kontoZSzablonu("201", "K17"), "201");
    EXPECT_EQ(kontoZSzablonu("100-X", ""), "100-");
}

TEST(RaksConditions, DocumentKindsInTheirOrder) {
    struct Case {
        int fz, kz, fs, ks, paragony;
        const char* rodzaje;
    };
    // With all four kinds on, no kind is excluded, and the receipts' flag decides whether type 3
    // is left out. With sales invoices off and receipts on, the condition narrows to type 3. With
    // everything off, the four kinds are excluded one by one. The company condition closes the
    // text in all the cases.
    const Case cases[] = {
        {1, 1, 1, 1, 0, " and a.id_typu<>3 and a.id_firmy=1"},
        {1, 1, 1, 1, 1, " and a.id_firmy=1"},
        {1, 1, 0, 1, 1, " and a.id_typu=3 and a.id_firmy=1"},
        {0, 0, 0, 0, 0,
         " and not (a.TYP_DOKUMENTU='z' and a.DOK_KOREKTY is null) and not "
         "(a.TYP_DOKUMENTU='z' and a.DOK_KOREKTY is not null) and not (a.TYP_DOKUMENTU='s' and "
         "a.DOK_KOREKTY is null) and not (a.TYP_DOKUMENTU='s' and a.DOK_KOREKTY is not null) and "
         "a.id_firmy=1"},
    };
    for (const Case& c : cases) {
        OpcjeRaks o;
        o.FakturyZakupu = c.fz;
        o.KorektyZakupu = c.kz;
        o.FakturySprzedazy = c.fs;
        o.KorektySprzedazy = c.ks;
        o.Paragony = c.paragony;
        // The arguments after the options are company 1, warehouse 4 and the receipts' type 3,
        // which reappear in the expected text.
        EXPECT_EQ(warunkiRaks(o, 1, 4, "3").rodzaje, c.rodzaje);
    }
    OpcjeRaks o;
    // Dostawca 1 limits the export to the contractor in IdKontrahenta.
    o.Dostawca = 1;
    o.IdKontrahenta = 101;
    o.Magazyny = 0;
    const WarunkiRaks w = warunkiRaks(o, 1, 4, "3");
    EXPECT_EQ(w.kontrahent, " and a.ID_KONTRAHENTA=101");
    EXPECT_EQ(w.magazyn, " and a.ID_MAGAZYNU=4");
    // The options are changed by the call: with Magazyny 0 the current warehouse is written back
    // into IdMagazynu, so a caller that reuses the object sees it there.
    EXPECT_EQ(o.IdMagazynu, 4);
}

}  // namespace
}  // namespace qv::registers
