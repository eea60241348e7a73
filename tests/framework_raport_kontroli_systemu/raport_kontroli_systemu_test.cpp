// The check journal printout over a small journal of its own: the header of a check and of a
// repair, category separators and paths, the numbering per function, the technical details,
// the calling list's filter and its aliases, the variant's switches, text mode and the e-mail
// subject.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/output_state.h"
#include "framework/raport_kontroli_systemu/raport_kontroli_systemu.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "tests/framework_report/recording_text_printer.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;
using temba::glo;

// Journal 1 is a check by Jan Kowalski, 2 a repair and 3 a run of another kind by Anna Nowak.
// Categories: the root (1), "1.1" with "1.1.1" below it, and "1.2.1" below a category of
// another program. Function 14's name and finding hold "A." and "C." that are no aliases.
constexpr const char* kJournal = R"(
insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA) values (1, 'Jan Kowalski  '), (2, 'Anna Nowak');
insert into TOVARIX_DZIENNIK_KONTROLI values
  (1, 'K', 1, '2026-11-30 18:42:07'), (2, 'N', 2, '2026-12-01 07:15:33'),
  (3, 'X', 2, '2026-12-02 23:59:59');
insert into TOVARIX_KATEGORIA_KONTROLI values
  (1, '000000', 'Kontrola danych', '1', 3, 0),
  (2, '0000011.', 'Dokumenty', '1.1', 3, 1),
  (3, '0000011.1 .', 'Faktury', '1.1.1', 3, 2),
  (4, '0000022.', 'Obcy program', '1.2', 5, 1),
  (5, '0000022.1.', 'Płace', '1.2.1', 3, 2);
insert into TOVARIX_FUNKCJA_KONTROLI values
  (10, 1, 'Słowniki', 'QK_Slowniki'), (11, 3, 'Faktury bez pozycji', 'QK_Faktury'),
  (12, 3, 'Ceny zerowe', 'QK_Ceny'), (13, 5, 'Listy płac', 'QK_Listy'),
  (14, 2, 'Firma A.B.C. i DATA.', 'QK_Firma');
insert into TOVARIX_ZAPIS_DZIENNIKA_KONTROLI values
  (100, 1, 10), (101, 1, 11), (102, 1, 12), (103, 1, 13), (104, 1, 14), (200, 2, 11);
insert into TOVARIX_DOKUMENTY_DO_KONTROLI values
  (1000, 100, 'Słownik stawek VAT niepełny', '', '', '', 'Hurtownia', 'W'),
  (1001, 101, 'Faktura bez pozycji', 'FV 1/2026', 'Numer dokumentu', 'DOKUMENT_HANDLOWY', '', 'W'),
  (1002, 101, 'Druga faktura bez pozycji', '', '', 'DOKUMENT_HANDLOWY', 'Hurtownia', 'W'),
  (1003, 102, 'Cena zerowa', '7', 'Id ceny', 'CENA', 'Hurtownia', 'W'),
  (1004, 103, 'Lista pusta', '3', 'Numer listy', 'LISTA_PLAC', 'Hurtownia', 'W'),
  (1005, 104, 'A.B. zapis', '5', 'Id', 'FIRMA', 'Hurtownia', 'W'),
  (2000, 200, 'Naprawiono fakturę', 'FV 9/2026', 'Numer dokumentu', 'DOKUMENT_HANDLOWY',
   'Hurtownia', 'N');
)";

// What a run printed, band by band: "LINIA", "T:<dash line>", "K:<category>",
// "F:<function>" and "Z:<ordinal> <finding>".
std::vector<std::string> body(const std::vector<std::string>& logs) {
    std::vector<std::string> out;
    for (const std::string& log : logs) {
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> part;
            std::istringstream cells(line);
            // Empty cells between two bars are kept, but nothing is added after a closing bar, so
            // "a|b|" gives two parts. A text that itself holds a bar is cut at it.
            for (std::string cell; std::getline(cells, cell, '|');) {
                part.push_back(cell);
            }
            // A row needs a band, a control and a text; shorter lines are skipped so that the
            // three indexes below stay within the vector.
            if (part.size() < 3) {
                continue;
            }
            const std::string& band = part[0];
            const std::string& control = part[1];
            const std::string& text = part[2];
            // The two line bands are told by their band name alone; for the rest the control
            // decides.
            if (band == "LINIA") {
                out.push_back("LINIA");
            } else if (band == "LINIATXT") {
                out.push_back("T:" + text);
            } else if (control == "KATEGORIA") {
                out.push_back("K:" + text);
            } else if (control == "FUNKCJA") {
                out.push_back("F:" + text);
            } else if (control == "LP") {
                out.push_back("Z:" + text);
            } else if (control == "ZAPIS") {
                // The finding's text joins the entry its ordinal opened: "Z:1." and "Cena zerowa"
                // become "Z:1. Cena zerowa". The LP cell therefore has to come before the ZAPIS
                // cell, and back() needs an entry to exist.
                out.back() += " " + text;
            }
        }
    }
    return out;
}

// Gives each test a fresh in-memory database filled from kJournal, a directory of its own and
// reset globals. The tests change globals or variant parameters after SetUp, call run(), and then
// read the body rows it returns and single controls through shown().
class JournalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A parameterised test's name holds a slash, as in "KindDateAndUserOfTheRun/check", which
        // makes a nested directory; create_directories below builds all its levels. The name has
        // no process id, so what an earlier run left is removed first.
        dir_ = fs::temp_directory_path() /
               ("qv_journal_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "instance");
        db_ = db::SqliteConnection::open(":memory:");
        // The tables must exist before the journal's inserts run.
        db::applySchema(*db_);
        db_->executeNative(kJournal);
        db::setCurrentConnection(db_);
        vorrun::INICJUJWARIANT(210, 0);
        // These globals outlive a test, so a filter or an e-mail switch set by one would otherwise
        // reach the next. The reset comes before the assignments below, which it would wipe out.
        temba::glo() = temba::GLO{};
        temba::parametryRaportu().clear();
        glo().CUINSTANCE = (dir_ / "instance").string();
        glo().LOCALPATH = dir_.string();
        glo().ILOSCKOPII = 1;
        app::outputState() = app::OutputState{};
        // With true the runs end in the preview; the e-mail test sets false and finds a message
        // file instead.
        app::outputState().setTrybWyjscia(true);
        app::outputState().TekstStopkiWydruku = "Wydrukowano z programu Tovarix dla Windows";
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
    }
    void TearDown() override {
        db::setCurrentConnection(nullptr);
        fs::remove_all(dir_);
    }

    // Runs the report; returns what the preview showed of its body.
    std::vector<std::string> run(double journal, TextModePrinter* text = nullptr,
                                 const std::string& script = {}) {
        // The screen is kept in a member so that the steps left in its script can be counted after
        // the report returns.
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        // The three scope objects are named locals because they have to live until the report
        // returns; unnamed temporaries would end on their own line.
        win::ScreenScope screen(screen_);
        os::ScopedOsServices os(os_);
        ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        RaportKontroliSystemu_Rap(1, journal, text);
        // A step left over means that a box the test expected never came, so this fails even where
        // the test looks only at the printed rows.
        EXPECT_EQ(screen_->remaining(), 0u);
        // An empty result has two meanings: no preview at all, or a preview without body rows.
        // Tests that care also check the number of showings.
        if (previewer_.showings().empty()) {
            return {};
        }
        return body(previewer_.showings().back().logs);
    }

    // The first text of a control in the last preview.
    std::string shown(const std::string& control) const {
        for (const auto& page : previewer_.showings().back().pages) {
            for (const auto& text : page) {
                if (text.control == control) {
                    return text.text;
                }
            }
        }
        return "<none>";
    }

    fs::path dir_;
    std::shared_ptr<db::SqliteConnection> db_;
    os::RecordingOs os_;
    // Collects the showings of the whole test, which is why run() and shown() look at the last
    // one.
    kit::HeadlessPreviewer previewer_;
    // Created in SetUp because its directory depends on the test's name.
    std::unique_ptr<kit::FilePrinter> printer_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

struct HeaderCase {
    const char* name;
    double journal;
    const char* title;
    const char* performedBy;
};

class JournalHeader : public JournalTest, public ::testing::WithParamInterface<HeaderCase> {};

// The journal stores seconds and a padded user name, while the header shows neither: 18:42:07
// becomes "18:42" and 'Jan Kowalski  ' loses its blanks.
TEST_P(JournalHeader, KindDateAndUserOfTheRun) {
    const HeaderCase c = GetParam();
    run(c.journal);
    ASSERT_EQ(previewer_.showings().size(), 1u);
    EXPECT_EQ(shown("TYTUL"), c.title);
    EXPECT_EQ(shown("WYKONAL"), c.performedBy);
    EXPECT_EQ(shown("TEKSTSTOPKI"), "Wydrukowano z programu Tovarix dla Windows");
    EXPECT_EQ(shown("CPCSPGOFPGSTR"), "1");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);  // a preview answers 2
}

// Journal 3 has kind 'X', which is neither check nor repair, and takes the repair wording because
// only 'K' is singled out. It also has no findings, so it shows that the header is printed without
// them.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JournalHeader,
    ::testing::Values(
        HeaderCase{"check", 1, "Raport kontroli danych Tovarix dla Windows z dnia 2026-11-30 18:42",
                   "Kontrola wykonana przez Jan Kowalski"},
        HeaderCase{"repair", 2, "Raport naprawy danych Tovarix dla Windows z dnia 2026-12-01 07:15",
                   "Naprawa wykonana przez Anna Nowak"},
        HeaderCase{"otherKind", 3,
                   "Raport naprawy danych Tovarix dla Windows z dnia 2026-12-02 23:59",
                   "Naprawa wykonana przez Anna Nowak"}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows follow the category order, then the function name, so "Ceny zerowe" (12) comes before
// "Faktury bez pozycji" (11). A category's number is its order key without the first six
// characters and without blanks: "0000011.1 ." gives "1.1." and "0000022.1." gives "2.1.". The
// whole path is printed again when the category changes, so "1. Dokumenty" appears twice.
TEST_F(JournalTest, NewVariantPrintsCategoryPathsAndNumbersEachFunctionFromOne) {
    // Nothing saved: categories printed, no technical details. The root category (id 1) has no
    // separator and no path; a category of another program is left out of a path.
    EXPECT_EQ(run(1), (std::vector<std::string>{
                          "F:Słowniki",
                          "Z:1. Słownik stawek VAT niepełny",
                          "LINIA",
                          "K:1. Dokumenty",
                          "F:Firma A.B.C. i DATA.",
                          "Z:1. A.B. zapis",
                          "LINIA",
                          "K:1. Dokumenty",
                          "K:1.1. Faktury",
                          "F:Ceny zerowe",
                          "Z:1. Cena zerowa",
                          "F:Faktury bez pozycji",
                          "Z:1. Faktura bez pozycji",
                          "Z:2. Druga faktura bez pozycji",
                          "LINIA",
                          "K:2.1. Płace",
                          "F:Listy płac",
                          "Z:1. Lista pusta",
                      }));
    EXPECT_EQ(shown("FILTRY"), "");
}

TEST_F(JournalTest, VariantLeavesCategoriesOutAndAddsTheTechnicalDetails) {
    // DrukujKat works the other way round from its name: 1 leaves the categories out, and the
    // separator lines go with them. Infotech set to 1 adds the details. Finding 1003 shows their
    // form: table CENA, description "Id ceny" and identifier 7 give "Tabela CENA (Id ceny=7)",
    // followed by the company.
    vorrun::ZAPISZWARTOSCPARAMETRU("DrukujKat", 1.0);
    vorrun::ZAPISZWARTOSCPARAMETRU("Infotech", 1.0);
    // Without a table only the description; a blank identifier or company is "<brak zapisu>".
    EXPECT_EQ(run(1), (std::vector<std::string>{
                          "F:Słowniki",
                          "Z:1. Słownik stawek VAT niepełny",
                          "F:Firma A.B.C. i DATA.",
                          "Z:1. A.B. zapis Tabela FIRMA (Id=5) [Firma: Hurtownia]",
                          "F:Ceny zerowe",
                          "Z:1. Cena zerowa Tabela CENA (Id ceny=7) [Firma: Hurtownia]",
                          "F:Faktury bez pozycji",
                          "Z:1. Faktura bez pozycji Tabela DOKUMENT_HANDLOWY (Numer "
                          "dokumentu=FV 1/2026) [Firma: <brak zapisu>]",
                          "Z:2. Druga faktura bez pozycji Tabela DOKUMENT_HANDLOWY (<brak "
                          "zapisu>=<brak zapisu>) [Firma: Hurtownia]",
                          "F:Listy płac",
                          "Z:1. Lista pusta Tabela LISTA_PLAC (Numer listy=3) [Firma: Hurtownia]",
                      }));
}

TEST_F(JournalTest, CallingListsFilterIsNotedAndItsAliasesOnlyAreRenamed) {
    // The list's condition names its aliases A. and C.; the literal's "A." and "C." and the
    // column DATA. are no aliases.
    temba::parametryRaportu().FILTR = "ZDDK:OPIS like 'A.%'   ";
    // The leading plus is dropped, A. becomes ZDDK. and C. becomes ZZDK. Only finding 1005, "A.B.
    // zapis" of function 14, meets both parts. Were the literal renamed as well, the pattern would
    // become 'ZDDK.%' and nothing would be found.
    temba::parametryRaportu().FILTRSQL =
        "+(A.OPIS like 'A.%' or A.OPIS = 'C.') and C.ID_FUNKCJI_KONTROLI=14";
    EXPECT_EQ(run(1), (std::vector<std::string>{"LINIA", "K:1. Dokumenty", "F:Firma A.B.C. i DATA.",
                                                "Z:1. A.B. zapis"}));
    // The note comes from FILTR, the readable text, and loses its trailing blanks; the rows were
    // chosen by FILTRSQL. A test that sets only one of them changes only that side.
    EXPECT_EQ(shown("FILTRY"), "Ustawiono filtry: ZDDK:OPIS like 'A.%'");
}

TEST(JournalCondition, OnlyTheAliasesChange) {
    struct Case {
        const char* given;
        const char* expected;
    };
    // An alias is a capital A or C followed by a dot, outside quotes and square brackets, with no
    // letter, digit or underscore before it. A doubled apostrophe does not end a literal, so the
    // "A." in 'it''s A. here' stays. "ŁA." shows that a letter of more than one byte counts as a
    // letter too. One leading plus is dropped, while a minus is kept.
    const Case cases[] = {
        {"", ""},
        {"+", ""},
        {"+A.X=1", "ZDDK.X=1"},
        {"A.X=1 and C.Y=2", "ZDDK.X=1 and ZZDK.Y=2"},
        {"(A.X='A.' or [C.A.]=\"C.\")", "(ZDDK.X='A.' or [C.A.]=\"C.\")"},
        {"A.X='it''s A. here' and C.Y=1", "ZDDK.X='it''s A. here' and ZZDK.Y=1"},
        {"DATA.X=1 and TABLICA.Y=2 and X_A.Z=3 and 1A.W=4",
         "DATA.X=1 and TABLICA.Y=2 and "
         "X_A.Z=3 and 1A.W=4"},
        {"ŁA.X=1 or a.X=1", "ŁA.X=1 or a.X=1"},
        {"-A.X=1", "-ZDDK.X=1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(journalCondition(c.given), c.expected) << c.given;
    }
}

// The texts are compared character by character, double blanks included, so a change in spacing
// alone fails here.
TEST(JournalStatements, TextsAsTheReportSendsThem) {
    const RaportKontroliSql with = raportKontroliSql(7, "ZDDK.X=1");
    // The journal's number stands in a join condition, not in a where clause. With inner joins the
    // rows are the same, and the where clause is left free for the caller's filter.
    const std::string joins =
        " from TOVARIX_DOKUMENTY_DO_KONTROLI ZDDK inner join TOVARIX_ZAPIS_DZIENNIKA_KONTROLI "
        "ZZDK on (ZDDK.ID_ZAPISU_DZIENNIKA=ZZDK.ID_ZAPISU_DZIENNIKA) inner join "
        "TOVARIX_FUNKCJA_KONTROLI ZFK on (ZZDK.ID_FUNKCJI_KONTROLI=ZFK.ID_FUNKCJI_KONTROLI and "
        "ZZDK.ID_DZIENNIKA=7) inner join TOVARIX_KATEGORIA_KONTROLI ZKK on "
        "(ZFK.ID_KATEGORII=ZKK.ID_KATEGORII) ";
    EXPECT_EQ(with.ilosc, "select count(*)" + joins + " where ZDDK.X=1  ");
    EXPECT_EQ(with.zapisy,
              "select ZFK.ID_KATEGORII,ZFK.ID_FUNKCJI_KONTROLI,ZFK.NAZWA,ZFK.NAZWA_PROCEDURY,"
              "ZDDK.opis,ZDDK.nr_identyf,ZDDK.opis_identyf,ZDDK.tablica,ZDDK.firma,ZDDK.status" +
                  joins + " where ZDDK.X=1  order by ZKK.kolejnosc,ZFK.NAZWA,ZDDK.ID_ZAPISU");
    // An empty filter must drop the word "where" as well, since a where with nothing behind it is
    // no valid SQL.
    const RaportKontroliSql without = raportKontroliSql(7, "");
    EXPECT_EQ(without.ilosc, "select count(*)" + joins);
    EXPECT_EQ(without.wykonal,
              "select case when ZDK.RODZAJ='K' then 'Kontrola' else 'Naprawa' end+' wykonana "
              "przez '+rtrim(u.nazwa) from UZYTKOWNIK u inner join TOVARIX_DZIENNIK_KONTROLI "
              "ZDK on (ZDK.ID_UZYTKOWNIKA=U.ID_UZYTKOWNIKA)  where ZDK.ID_DZIENNIKA=7");
    EXPECT_EQ(without.tytul,
              "select case when RODZAJ='K' then 'Raport kontroli' else 'Raport naprawy' end+' "
              "danych Tovarix dla Windows z dnia '+rtrim(convert(varchar(50),DATAICZAS,120)) "
              "from TOVARIX_DZIENNIK_KONTROLI where ID_DZIENNIKA = 7");
    // The path is the set of categories whose tree code begins the code of the given one. For
    // category 3, code "1.1.1", these are "1", "1.1" and "1.1.1"; the level test then removes the
    // root and the program test removes categories of other programs. Ordering by kolejnosc puts
    // the outer category first.
    EXPECT_EQ(sciezkaKategoriiSql("3"),
              "select id_kategorii,rtrim(replace(right(kolejnosc,len(kolejnosc)-6),' ','')) as "
              "numer,nazwa from tovarix_kategoria_kontroli where  (select kod_tree from "
              "tovarix_kategoria_kontroli where id_kategorii=3) like kod_tree+'%'  and prgkod=3 "
              "and poziom >0 order by kolejnosc");
}

TEST(JournalSubject, TitleUpToWindowsElseSevenCharacters) {
    EXPECT_EQ(tematRaportuKontroli("Raport kontroli danych Tovarix dla Windows z dnia 2026-11-30"),
              "Raport kontroli danych Tovarix dla Windows");
    EXPECT_EQ(tematRaportuKontroli("Sprawdzenie bazy"), "Sprawdz");
    // The result is at most 49 characters long, even when "Windows" lies beyond that point. The
    // usual check title up to "Windows" has 42 characters and fits.
    EXPECT_EQ(tematRaportuKontroli(std::string(60, 'x') + " Windows"), std::string(49, 'x'));
    // Seven characters are counted, not bytes: "Łącznoś" takes ten bytes in UTF-8, and a byte
    // count would cut it short.
    EXPECT_EQ(tematRaportuKontroli("Łączność"), "Łącznoś");
    EXPECT_EQ(tematRaportuKontroli(""), "");
}

// The announced bands follow the same order as the preview of journal 1, with LINIATXT where the
// preview has LINIA: five functions, six findings, four category lines and three separators.
// INICJUJ opens the sequence and VIEW closes it, so a band moved or sent twice shows up here.
TEST_F(JournalTest, TextModeAnnouncesEveryBandWithItsWidthHeightAndFlags) {
    glo().DRUKUJTEKSTOWO = 2;
    glo().EMAILADRESS = "kontrola@example.com";
    testing::RecordingTextPrinter text;
    run(1, &text);
    EXPECT_TRUE(previewer_.showings().empty());  // the text window shows it instead
    const std::vector<std::string> expected = {
        "INICJUJ",
        "ANALIZUJ NAGLOWEKRAPORTUP 100 1060 ",
        "ANALIZUJ FUNKCJE 100 260 1",
        "ANALIZUJ ZAPISY 100 200 ",
        "ANALIZUJ LINIATXT 100 180 1",
        "ANALIZUJ KATEGORIE 100 280 ",
        "ANALIZUJ FUNKCJE 100 260 1",
        "ANALIZUJ ZAPISY 100 200 ",
        "ANALIZUJ LINIATXT 100 180 1",
        "ANALIZUJ KATEGORIE 100 280 ",
        "ANALIZUJ KATEGORIE 100 280 ",
        "ANALIZUJ FUNKCJE 100 260 1",
        "ANALIZUJ ZAPISY 100 200 ",
        "ANALIZUJ FUNKCJE 100 260 1",
        "ANALIZUJ ZAPISY 100 200 ",
        "ANALIZUJ ZAPISY 100 200 ",
        "ANALIZUJ LINIATXT 100 180 1",
        "ANALIZUJ KATEGORIE 100 280 ",
        "ANALIZUJ FUNKCJE 100 260 1",
        "ANALIZUJ ZAPISY 100 200 ",
        "VIEW 0",
    };
    EXPECT_EQ(text.calls, expected);
    // The recipient stays as the caller set it; the subject is the title without its date.
    EXPECT_EQ(glo().EMAILADRESS, "kontrola@example.com");
    EXPECT_EQ(glo().SUBJECT, "Raport kontroli danych Tovarix dla Windows");
}

// Calls the report directly because run() passes 1 as the first argument and this case needs 0.
// The text printer's last call is then DRUKUJ with the subject, where the text mode test above
// ends in VIEW.
TEST_F(JournalTest, EmailedTextGoesWithTheSubject) {
    glo().DRUKUJTEKSTOWO = 2;
    glo().EMAILRAPORT = 1;
    testing::RecordingTextPrinter text;
    screen_ = std::make_shared<win::ScriptedScreen>("");
    {
        win::ScreenScope screen(screen_);
        os::ScopedOsServices os(os_);
        ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        RaportKontroliSystemu_Rap(0, 2, &text);
    }
    ASSERT_FALSE(text.calls.empty());
    EXPECT_EQ(text.calls.back(), "DRUKUJ Raport naprawy danych Tovarix dla Windows 3 ");
}

// The scripted user, who also notes what the progress window's cancel button says.
class ProgressWatch final : public win::Screen {
  public:
    win::Input nextEvent(win::Window& window) override {
        // find gives 0 for a window without this button, so other windows add no caption. The
        // caption is noted before the event goes on to the script, which means it is the text at
        // the moment the user could act.
        if (int cancel = window.find("?PROGRESS:CANCEL"); cancel != 0) {
            captions.push_back(window.control(cancel).text);
        }
        return script_.nextEvent(window);
    }
    int message(const win::MessageBox& box) override { return script_.message(box); }
    int popup(const win::PopupMenu& menu) override { return script_.popup(menu); }
    std::optional<std::string> fileDialog(const win::FileDialog& dialog) override {
        return script_.fileDialog(dialog);
    }

    std::vector<std::string> captions;

  private:
    win::ScriptedScreen script_{""};
};

TEST_F(JournalTest, ProgressWindowCancelsWithAnuluj) {
    // The test keeps its own pointer to the screen, so the captions can still be read after the
    // scope below has ended.
    auto watch = std::make_shared<ProgressWatch>();
    {
        win::ScreenScope screen(watch);
        os::ScopedOsServices os(os_);
        ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        RaportKontroliSystemu_Rap(1, 1);
    }
    ASSERT_FALSE(watch->captions.empty());
    EXPECT_EQ(watch->captions.back(), "Anuluj");
    // One showing proves that the report ran through to its preview and was not cancelled on the
    // way.
    EXPECT_EQ(previewer_.showings().size(), 1u);
}

TEST_F(JournalTest, EmailRunWritesTheMessageWithTheTitleAsItsSubject) {
    app::outputState().setTrybWyjscia(false);
    glo().EMAILADRESS = "kontrola@example.com";
    run(1);
    EXPECT_EQ(glo().SUBJECT, "Raport kontroli danych Tovarix dla Windows");
    EXPECT_EQ(glo().EMAILADRESS, "kontrola@example.com");
    // The file name carries the marker for temporary files, read here after the run so that it is
    // the value then in force.
    const fs::path message =
        dir_ / "instance" / "VH" /
        ("vh" + std::to_string(app::outputState().ZnacznikPlikowTymczasowych) + ".eml");
    ASSERT_TRUE(fs::exists(message));
    std::ifstream in(message);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The line end right after "Windows" is part of the check: it proves that the date was cut
    // from the subject.
    EXPECT_NE(text.find("Subject: Raport kontroli danych Tovarix dla Windows\r\n"),
              std::string::npos)
        << text.substr(0, 400);
    EXPECT_NE(text.find("To: kontrola@example.com"), std::string::npos);
}

// Journal 99 has no row at all, and the run shows one box, answered with Ok. Journal 3, in
// contrast, has a row without findings and still gets a preview.
TEST_F(JournalTest, NoJournalRowIsNothingToPreview) {
    EXPECT_TRUE(run(99, nullptr, "answer Ok\n").empty());
    EXPECT_TRUE(previewer_.showings().empty());
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
}

TEST_F(JournalTest, FailedFindingsQueryStillPrintsTheHeaderWithoutAMessage) {
    // The unknown column breaks only the statements that take the filter. The title and the
    // performer come from statements of their own, so the header remains while the body is empty.
    temba::parametryRaportu().FILTRSQL = "+A.NO_SUCH_COLUMN = 1";
    EXPECT_TRUE(run(1).empty());  // no box was scripted, and none came
    ASSERT_EQ(previewer_.showings().size(), 1u);
    EXPECT_EQ(shown("WYKONAL"), "Kontrola wykonana przez Jan Kowalski");
}

TEST_F(JournalTest, FailedCategoryQueryPrintsNoCategoryLines) {
    // Only the path query reads this column; the findings query sorts by kolejnosc and goes on
    // working. So the separators still mark each change of category, but no category names follow
    // them.
    db_->executeNative("alter table TOVARIX_KATEGORIA_KONTROLI rename column KOD_TREE to DRZEWO");
    EXPECT_EQ(run(1),
              (std::vector<std::string>{
                  "F:Słowniki", "Z:1. Słownik stawek VAT niepełny", "LINIA",
                  "F:Firma A.B.C. i DATA.", "Z:1. A.B. zapis", "LINIA", "F:Ceny zerowe",
                  "Z:1. Cena zerowa", "F:Faktury bez pozycji", "Z:1. Faktura bez pozycji",
                  "Z:2. Druga faktura bez pozycji", "LINIA", "F:Listy płac", "Z:1. Lista pusta"}));
}

}  // namespace
}  // namespace qv::framework
