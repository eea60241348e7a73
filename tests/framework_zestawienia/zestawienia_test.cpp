// The report catalogue in both forms, driven by a scripted user on the embedded database: the
// categories and lists it shows, the own list kept in raport_uzytkownika, what a run of a row
// hands the print-configuration window or an outside runner, and the window's frame.

#include "framework/zestawienia/zestawienia.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/module.h"
#include "platform/os/recording_os.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/settings.h"
#include "tests/framework_dispatch/run_fixture.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Tests the catalogue window by letting a script act as the user against a small seeded database.
// The fixture fills in reports, their menu contexts, access rights and own lists, and opening the
// window then runs one form until its script closes it. Each time the catalogue waits for input,
// the screen stores a snapshot before it hands over the next step, so snapshot n shows the state
// after n catalogue steps. Tests compare those snapshots with the table rows, the recorded report
// calls and the programs that would have been started.
constexpr std::string_view kTitle = "Zestawienia i analizy";

// What the catalogue showed when it waited for the user.
struct Snapshot {
    Strings category;  // the names of the first tab's list
    Strings own;       // and of the second's
    // Caption of ?Dodaj, which switches between adding and removing as the user moves between the
    // tabs.
    std::string button;
    // Value of ?Sheet as text; "2" once the second tab is in front.
    std::string sheet;
    // A running count kept as text, so compare it through std::stoi rather than as a string.
    std::string redisplayed;
    // Count of runs after which the catalogue was re-armed; empty until the first one.
    std::string rearmed;
};

// Reads the first cell of each row in display order, so a comparison checks the sorting as well as
// the content. Duplicates are kept.
Strings names(const win::Control& list) {
    Strings out;
    for (const win::Row& row : list.rows) {
        out.push_back(row.at(0).text);
    }
    return out;
}

// Sits between the window and the scripted user: it observes the catalogue at each wait and leaves
// the choice of the next step to the base class.
class CatalogueScreen : public win::ScriptedScreen {
  public:
    using win::ScriptedScreen::ScriptedScreen;

    // Other windows, such as "Drukuj" or the print configuration, come through here too but leave
    // no snapshot. Steps spent in them must therefore be left out when working out an index into
    // waits.
    win::Input nextEvent(win::Window& window) override {
        if (window.title() == kTitle) {
            if (onCatalogue) {
                // The hook goes before the snapshot and before the scripted step, so a table it
                // drops is already gone when that step is handled.
                onCatalogue(window);
            }
            waits.push_back({names(window.control("?ListaZestawien")),
                             names(window.control("?ListaMoich")), window.control("?Dodaj").text,
                             window.value("?Sheet"), window.extra()["redisplayed"],
                             window.extra()["rearmed"]});
        }
        return win::ScriptedScreen::nextEvent(window);
    }

    // May be empty. It is called at each catalogue wait, not once per opening, so a hook that must
    // act a single time keeps its own flag.
    std::function<void(win::Window&)> onCatalogue;
    std::vector<Snapshot> waits;
};

class Catalogue : public testing::RunTest {
  protected:
    // The base fixture comes first because the inserts below need its database. User 7 is the one
    // the access rights and print settings are written for.
    void SetUp() override {
        RunTest::SetUp();
        module_ = std::make_unique<app::LoadedModule>();
        // Process id and test name keep tests that run in parallel out of each other's
        // directories; the remove_all clears what an interrupted run may have left.
        dir_ = fs::temp_directory_path() /
               ("qv_zestawienia_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Raporty");
        // Gives report 501 an existing file. Nothing creates brak.rpt, which is what makes report
        // 502 the missing-file case.
        std::ofstream(dir_ / "Raporty" / "zestawienie.rpt") << "rpt";
        // The same directory is set twice in different forms: LOCALPATH without a closing slash,
        // PATH with one.
        temba::glo().LOCALPATH = dir_.string();
        temba::glo().PATH = dir_.string() + "/";
        os_.temporary = dir_.string() + "/";
        // From here until TearDown program starts go to os_, which records them for programs().
        osScope_ = std::make_unique<os::ScopedOsServices>(os_);

        // CRYSTAL decides how a row is run: the tests below see 0 call a built-in report, 1 start
        // Lumrex.exe, 3 go to the registered wizard runner and 4 start Brelvox.exe. Report 600 is
        // attached to no context, so no list shows it; it serves only as a leftover row with
        // PAR_FILTR set.
        sql("insert into RAPORT (ID_RAPORTU, NAZWA, CRYSTAL, PLIK, PAR_FILTR, KLUCZ) values "
            "(1, 'Faktura VAT', 0, null, 0, null), (10, 'Rejestr sprzedaży VAT', 0, null, 0, "
            "null), "
            "(11, 'Najlepsi odbiorcy', 0, null, 0, null), (21, 'Stan magazynu', 0, null, 0, null), "
            "(34, 'Eksport do programu RAKS', 0, null, 0, null), "
            "(52, 'Najlepsi dostawcy', 0, null, 0, null), (99, 'Ukryty', 0, null, 0, null), "
            "(151, 'Aktywność użytkowników', 0, null, 0, null), "
            "(501, 'Analiza Crystal', 1, 'Raporty\\zestawienie.rpt', 0, null), "
            "(502, 'Brakujący Crystal', 1, 'brak.rpt', 0, null), "
            "(503, 'Serwer raportów', 4, 'sprzedaz', 0, null), "
            "(504, 'Kreator sprzedaży', 3, null, 0, null), "
            "(600, 'Filtrowany Crystal', 1, 'inny.rpt', 1, 'x.ID')");
        // Report 21 goes under two contexts on purpose, to show up twice in the full list. QD_FV_S
        // is not among the catalogue's contexts, so report 1 must stay out of it.
        attach("STAN_MAG", {21});
        attach("ANAL_SPRZ", {11, 21, 501, 502, 503, 504, 99});
        attach("REJ_DOK", {10, 34});
        attach("ANAL_ZAKUPU", {52});
        attach("QF_AktywnoscRR", {151});
        attach("QD_FV_S", {1});
        // The user may not see report 99.
        sql("insert into UZYTKOWNIKGRUPY (ID_UZYTKOWNIKA, ID_GRUPY) values (7, 5)");
        // Access type 0 for group 5, which user 7 was just put in, is what hides report 99
        // although ANAL_SPRZ lists it.
        sql("insert into DOSTEPDORAPORTOW (ID_GRUPY, ID_RAPORTU, RODZAJ_DOSTEPU) values (5, 99, "
            "0)");
        // User 7 owns two rows but sees one at first, since report 34 also needs the RAKS setting.
        // The row of user 8 proves that lists are kept apart.
        sql("insert into RAPORT_UZYTKOWNIKA (ID_RAPORTU, ID_UZYTKOWNIKA) values (11, 7), (34, 7), "
            "(52, 8)");
        // The built-in reports print at once, without their print-configuration window.
        sql("insert into INTER_RAPORT_UZYTKOWNIK (ID_UZYTKOWNIKA, ID_RAPORTU, IL_KOPII, DRUKARKA, "
            "ZAPYTAJOWARIANT, NIEPYTAJODRUKARKE, ID_WARIANTU) select 7, ID_RAPORTU, 1, '', 0, 1, 0 "
            "from RAPORT");
    }

    // Undoes SetUp in reverse: the recorded system services are withdrawn before the directory
    // they point to is deleted, and the base fixture goes last.
    void TearDown() override {
        osScope_.reset();
        module_.reset();
        fs::remove_all(dir_);
        RunTest::TearDown();
    }

    // KOLEJNOSC counts up from 1 in the order given, but the catalogue sorts by name. Report 11
    // comes first under ANAL_SPRZ and report 501 third, yet "Analiza Crystal" is shown above
    // "Najlepsi odbiorcy".
    void attach(std::string_view context, const std::vector<int>& reports) {
        int order = 0;
        for (int report : reports) {
            sql("insert into INTER_RAPORTMENU (ID_MENU, ID_RAPORTU, KOLEJNOSC, AKTYWNY) values ('" +
                std::string(context) + "', " + std::to_string(report) + ", " +
                std::to_string(++order) + ", 1)");
        }
    }

    // Opens a form of the catalogue with a script that must be used up.
    std::shared_ptr<CatalogueScreen> open(const std::string& steps, bool old = false,
                                          std::function<void(win::Window&)> onCatalogue = {}) {
        auto screen = std::make_shared<CatalogueScreen>(steps);
        // The hook has to be in place before the window opens, because the first wait already
        // calls it.
        screen->onCatalogue = std::move(onCatalogue);
        win::installScreen(screen);
        // Returns only when the window has closed, so whatever a test checks after open() is the
        // final state.
        old ? ZESTAWIENIA2_OLD() : ZESTAWIENIA2();
        // Steps left over mean that the window closed sooner than the script expected, which would
        // also make the snapshot indexes misleading.
        EXPECT_EQ(screen->remaining(), 0u) << steps;
        return screen;
    }

    // Gives report/user pairs in order of insertion, for example "34/7". It reads the table
    // itself, so rows that the window hides are included.
    Strings ownRows() {
        Strings out;
        auto cursor = sqlite_->run(
            "select ID_RAPORTU, ID_UZYTKOWNIKA from RAPORT_UZYTKOWNIKA order by rowid");
        while (cursor->next()) {
            out.push_back(cursor->text(0) + "/" + cursor->text(1));
        }
        return out;
    }

    // Keeps just the file name of each started program, so the expectations do not depend on where
    // the program was looked up.
    Strings programs() const {
        Strings out;
        for (const auto& start : os_.startedPrograms) {
            out.push_back(fs::path(start.arguments.at(0)).filename().string());
        }
        return out;
    }

    std::unique_ptr<app::LoadedModule> module_;
    fs::path dir_;
    // Declared before osScope_, which is built on it: members are destroyed in reverse order, so
    // the scope is gone before the object it refers to.
    os::RecordingOs os_;
    std::unique_ptr<os::ScopedOsServices> osScope_;
};

// The fixture makes 13 attachments. Without report 99 (no access), report 34 (no RAKS) and report
// 1 (foreign context) ten rows remain, sorted by name, with report 21 there twice.
const Strings kAll = {"Aktywność użytkowników", "Analiza Crystal",   "Brakujący Crystal",
                      "Kreator sprzedaży",      "Najlepsi dostawcy", "Najlepsi odbiorcy",
                      "Rejestr sprzedaży VAT",  "Serwer raportów",   "Stan magazynu",
                      "Stan magazynu"};

// Six presses and the closing step give seven snapshots, so w[1] follows ?Zadanie2, w[2] follows
// ?Zadanie4, and so on.
TEST_F(Catalogue, TasksChooseTheCategoryList) {
    auto screen = open(
        "press ?Zadanie2\npress ?Zadanie4\npress ?Zadanie7\npress ?Zadanie3\npress ?Zadanie1\n"
        "press ?PanelZadanNaglowek\nclose");
    const auto& w = screen->waits;
    ASSERT_EQ(w.size(), 7u);
    // A report under two contexts comes twice under "Wszystkie" and once under each; report 99
    // (no access), report 34 (no RAKS) and the other places' reports are absent.
    EXPECT_EQ(w[0].category, kAll);
    EXPECT_EQ(w[1].category, Strings{"Stan magazynu"});
    EXPECT_EQ(w[2].category, (Strings{"Analiza Crystal", "Brakujący Crystal", "Kreator sprzedaży",
                                      "Najlepsi odbiorcy", "Serwer raportów", "Stan magazynu"}));
    EXPECT_EQ(w[3].category, Strings{"Rejestr sprzedaży VAT"});
    // ?Zadanie3 stands for STAN_ZAM, to which the fixture attaches nothing: an empty category
    // gives an empty list, not the previous one.
    EXPECT_TRUE(w[4].category.empty());
    EXPECT_EQ(w[5].category, kAll);
    EXPECT_EQ(w[0].own, Strings{"Najlepsi odbiorcy"});
    EXPECT_EQ(w[0].button, "Dodaj do Moich zestawień");
}

TEST_F(Catalogue, WindowModelOfTheTaskPanelForm) {
    std::vector<std::string> seen;
    auto screen = open("press ?PanelZadanNaglowek\nclose", false, [&](win::Window& window) {
        // An empty vector marks the first wait, when the whole window is examined. Later waits
        // only note whether the header press has hidden the tasks.
        if (!seen.empty()) {
            seen.push_back(window.control("?Zadanie1").hidden ? "folded" : "unfolded");
            return;
        }
        const win::Control& panel = window.control("?PanelZadan");
        EXPECT_EQ(panel.kind, win::Kind::Panel);
        EXPECT_EQ(panel.font.face, "MS Sans Serif");
        EXPECT_EQ(panel.extra.at("application"), "Quorvane.DLL");
        EXPECT_EQ(window.control("?PanelZadanNaglowek").text, "Zestawienia");
        for (int k = 1; k <= 8; ++k) {
            const win::Control& task = window.control("?Zadanie" + std::to_string(k));
            // The parent is stored as a field number, hence the lookup through feq.
            EXPECT_EQ(task.parent, window.feq("?PanelZadan"));
            seen.push_back(task.text + "|" + task.extra.at("text2") + "|" + task.extra.at("icon") +
                           "|" + task.extra.at("context"));
        }
        const win::Control& splitter = window.control("?Splitter");
        EXPECT_EQ(splitter.extra.at("orientation"), "vertical");
        EXPECT_EQ(splitter.extra.at("left"), "?PanelZadan");
        EXPECT_EQ(splitter.extra.at("right"), "?Sheet");
        EXPECT_EQ(window.control("?Tab1").text, "&1) Zestawienia");
        EXPECT_EQ(window.control("?Tab2").text, "&2) Moje zestawienia");
        EXPECT_EQ(window.control("?ListaZestawien").width, 400);
        EXPECT_EQ(window.control("?Drukuj").keyCode, win::key::Enter);
        EXPECT_EQ(window.control("?Konfiguracja").extra.at("icon"), "rapkonf.ico");
        EXPECT_EQ(window.control("?Dodaj").keyCode, win::key::Ctrl + 'M');
        EXPECT_EQ(window.control("?DodajKlawisz").text, "Ctrl+M");
        EXPECT_EQ(window.control("?ZamknijKlawisz").text, "Esc");
        EXPECT_EQ(window.extra().at("resizable"), "1");
        EXPECT_EQ(window.name(), "Zestawienia2");
    });
    // Each entry reads text, second text, icon, context. The first task has no context, which is
    // why it lists the reports of all the categories.
    EXPECT_EQ(seen, (Strings{
                        "Wszystkie|Wszystkie zestawienia|anal.ico|",
                        "Stany i obroty magazynowe||stanobrmag.ico|STAN_MAG",
                        "Stany zamówień i rezerwacji||stanzamrez.ico|STAN_ZAM",
                        "Analiza sprzedaży i zysku||analsprzedzys.ico|ANAL_SPRZ",
                        "Analiza zakupu||dokfin2.ico|ANAL_ZAKUPU",
                        "Analizy finansowe||analfin.ico|ZEST_FIN",
                        "Rejestry dokumentów||rejestrydok.ico|REJ_DOK",
                        "Analiza aktywności osób||analprac.ico|QF_AktywnoscRR",
                        "folded",
                    }));
}

TEST_F(Catalogue, RowIconsAndTheMissingFileColours) {
    win::Control list;
    // The hook copies the list at both waits and the later copy wins, so the rows examined are
    // those of ?Zadanie4, not of the opening list.
    open("press ?Zadanie4\nclose", false,
         [&](win::Window& window) { list = window.control("?ListaZestawien"); });
    Strings shown;
    for (const win::Row& row : list.rows) {
        const win::Cell& c = row.at(0);
        shown.push_back(c.text + " " + c.icon + " " + std::to_string(c.foreground) + "," +
                        std::to_string(c.background) + "," + std::to_string(c.selectedForeground) +
                        "," + std::to_string(c.selectedBackground));
    }
    // Report 502 alone changes colour. Report 503 names a file that does not exist here either,
    // but its CRYSTAL value is 4, and it keeps the normal colours.
    EXPECT_EQ(shown, (Strings{
                         "Analiza Crystal ~crystal.ico 0,-1,-1,-1",
                         "Brakujący Crystal ~crystal.ico 12632256,255,255,-1",
                         "Kreator sprzedaży ~raport.ico 0,-1,-1,-1",
                         "Najlepsi odbiorcy ~raport.ico 0,-1,-1,-1",
                         "Serwer raportów ~repserv.ico 0,-1,-1,-1",
                         "Stan magazynu ~raport.ico 0,-1,-1,-1",
                     }));
}

TEST_F(Catalogue, TheOwnListPerUserAndTheRaksExport) {
    // User 7: report 34 on the list is hidden everywhere while the company does not work with
    // RAKS, and shows once it does.
    auto screen = open("close");
    EXPECT_EQ(screen->waits.at(0).own, Strings{"Najlepsi odbiorcy"});
    // Takes effect at the next opening; the same two stored rows then yield two visible ones.
    temba::glo().WSPOLPRACAZRAKSEM = 1;
    screen = open("press ?Zadanie7\nclose");
    EXPECT_EQ(screen->waits.at(0).own, (Strings{"Eksport do programu RAKS", "Najlepsi odbiorcy"}));
    EXPECT_EQ(screen->waits.at(1).category,
              (Strings{"Eksport do programu RAKS", "Rejestr sprzedaży VAT"}));
    // A report added twice (Ctrl+M pressed again) is still one row of its category and of the
    // own list once the window opens again.
    sql("insert into RAPORT_UZYTKOWNIKA (ID_RAPORTU, ID_UZYTKOWNIKA) values (11, 7)");
    screen = open("press ?Zadanie4\nclose");
    EXPECT_EQ(screen->waits.at(0).own, (Strings{"Eksport do programu RAKS", "Najlepsi odbiorcy"}));
    // Eleven rows: the ten of kAll and report 34, now visible under REJ_DOK. The doubled own-list
    // row of report 11 must not add a twelfth.
    EXPECT_EQ(screen->waits.at(0).category.size(), kAll.size() + 1);
    EXPECT_EQ(std::count(screen->waits.at(1).category.begin(), screen->waits.at(1).category.end(),
                         "Najlepsi odbiorcy"),
              1);
    // Another user has a list of his own.
    temba::glo().ID_UZYTKOWNIKA = 8;
    // The user is switched in the globals and in the SQL context alike, so that the two agree on
    // who is logged in.
    vorrun::setContext({8, 1});
    screen = open("close");
    EXPECT_EQ(screen->waits.at(0).own, Strings{"Najlepsi dostawcy"});
}

// Snapshots to read: w[2] after adding, w[3] after moving to the second tab, w[5] after removing
// and w[6] back on the first tab. The same key adds on one tab and removes on the other.
TEST_F(Catalogue, AddingAndRemovingOwnReports) {
    auto screen = open(
        "choose ?ListaZestawien \"Analiza Crystal\"\nkey Ctrl+M\n"
        "press ?Tab2\nchoose ?ListaMoich \"Najlepsi odbiorcy\"\nkey Ctrl+M\n"
        "press ?Tab1\nclose");
    const auto& w = screen->waits;
    ASSERT_EQ(w.size(), 7u);
    // Appended at the end, not sorted in.
    EXPECT_EQ(w[2].own, (Strings{"Najlepsi odbiorcy", "Analiza Crystal"}));
    EXPECT_EQ(w[3].button, "Usuń z Moich zestawień");
    EXPECT_EQ(w[3].sheet, "2");
    EXPECT_EQ(w[5].own, Strings{"Analiza Crystal"});
    // Removing leaves it under its category.
    EXPECT_EQ(w[5].category, kAll);
    EXPECT_EQ(w[6].button, "Dodaj do Moich zestawień");
    // Report 34 is still stored for user 7 although the window hid it, and the row of user 8 is
    // untouched. The new row stands last because it was inserted last.
    EXPECT_EQ(ownRows(), (Strings{"34/7", "52/8", "501/7"}));
    // Statements are compared exactly as the catalogue sent them, odd spacing included.
    EXPECT_EQ(statementsContaining("raport_uzytkownika(").at(0),
              " insert into raport_uzytkownika(id_raportu,id_uzytkownika)  values(501,7)");
    EXPECT_EQ(statementsContaining("delete raport_uzytkownika"),
              Strings{"delete raport_uzytkownika where id_raportu=11 and id_uzytkownika=7"});

    // Sorted again at the next opening.
    sql("insert into RAPORT_UZYTKOWNIKA (ID_RAPORTU, ID_UZYTKOWNIKA) values (10, 7)");
    screen = open("close");
    // Now report 10 was inserted after report 501 and also sorts after it; report 34 remains
    // hidden.
    EXPECT_EQ(screen->waits.at(0).own, (Strings{"Analiza Crystal", "Rejestr sprzedaży VAT"}));
}

TEST_F(Catalogue, TheRightClickMenusAndAFailedStatement) {
    // Answers to the popup menu are not catalogue waits. Snapshot 2 therefore follows the first
    // menu, 5 the dismissed one and 6 the removal.
    auto screen = open(
        "choose ?ListaZestawien \"Stan magazynu\"\nkey MouseRight\nmenu 1\n"
        "press ?Tab2\nchoose ?ListaMoich \"Stan magazynu\"\nkey MouseRight\nmenu none\n"
        "key MouseRight\nmenu \"Usuń z Moich zestawień\"\nclose");
    EXPECT_EQ(screen->waits.at(2).own, (Strings{"Najlepsi odbiorcy", "Stan magazynu"}));
    // Dismissing the menu must leave the list as it was.
    EXPECT_EQ(screen->waits.at(5).own, (Strings{"Najlepsi odbiorcy", "Stan magazynu"}));
    EXPECT_EQ(screen->waits.at(6).own, Strings{"Najlepsi odbiorcy"});
    Strings menus;
    for (const std::string& line : screen->transcript()) {
        if (line.find("menu") != std::string::npos) {
            menus.push_back(line);
        }
    }
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_NE(menus[0].find("Dodaj do Moich zestawień"), std::string::npos) << menus[0];
    EXPECT_NE(menus[1].find("Usuń z Moich zestawień"), std::string::npos) << menus[1];

    // The table goes away while the window is open: nothing changes and nothing is said.
    bool dropped = false;
    screen = open("choose ?ListaZestawien \"Stan magazynu\"\nkey Ctrl+M\nclose", false,
                  [&](win::Window&) {
                      // Dropping the table at the first wait lets the window load its lists
                      // normally, so only the insert behind Ctrl+M fails. The script holds no
                      // answer step, since no message is expected.
                      if (!dropped) {
                          sql("drop table RAPORT_UZYTKOWNIKA");
                          dropped = true;
                      }
                  });
    EXPECT_EQ(screen->waits.at(2).own, Strings{"Najlepsi odbiorcy"});
}

TEST_F(Catalogue, RunningARowClearsTheReportParameters) {
    std::vector<std::string> seen;
    // The parameters are copied at the moment the report is called, because that is when they have
    // to be empty already.
    onCall = [&](testing::ReportCallRecord& call) {
        const auto& p = temba::parametryRaportu();
        call.extra = "F=" + p.FILTR.str() + " FS=" + p.FILTRSQL.str() + " O=" + p.ORDER.str() +
                     " L=" + std::to_string(static_cast<int>(p.ID_LONG)) +
                     " S=" + p.ID_STRING.str();
    };
    std::vector<std::string> wizard;
    // Stands in for the wizard and notes the report, the preview flag and the context it is
    // started with.
    registerWizardReportRunner([&](std::int32_t report, std::uint8_t preview, win::Window*) {
        wizard.push_back(std::to_string(report) + "," + std::to_string(preview) + " @" +
                         temba::parametryRaportu().KONTEKST.str());
    });
    // Fills each parameter with a leftover from some other list, so that a field the catalogue
    // forgot to clear would show up in call.extra.
    auto& p = temba::parametryRaportu();
    p.FILTR = "DOKH:NUMER like 'F%'";
    p.FILTRSQL = "+a.ID_FIRMY=1";
    p.ORDER = "a.NUMER";
    p.ID_LONG = 17;
    p.ID_STRING = "FV 1/2026";
    auto screen = open(
        "press ?Zadanie7\nchoose ?ListaZestawien \"Rejestr sprzedaży VAT\"\nkey Enter\n"
        "press ?Zadanie4\nchoose ?ListaZestawien \"Kreator sprzedaży\"\ndblclick "
        "?ListaZestawien \"Kreator sprzedaży\"\n"
        "press ?Tab2\npress ?Drukuj\nclose");
    // Three rows are run but two calls recorded: the double-clicked wizard report goes to the
    // registered runner instead.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "RejestrSprzedazy_Rap(0)");
    EXPECT_EQ(calls[0].kontekst, "REJ_DOK");
    EXPECT_EQ(calls[0].extra, "F= FS= O= L=0 S=");
    // The own list's row runs from the second tab.
    EXPECT_EQ(calls[1].text, "NajlepsiOdbiorcy_Rap(0,0)");
    // RAPORT_UZYTKOWNIKA stores no context, yet the run from the own list still gets the one
    // report 11 is attached to.
    EXPECT_EQ(calls[1].kontekst, "ANAL_SPRZ");
    EXPECT_EQ(wizard, Strings{"504,0 @ANAL_SPRZ"});
    // Neither built-in reports nor the wizard may start an outside program.
    EXPECT_TRUE(programs().empty());
}

TEST_F(Catalogue, ARunReArmsTheWindowTheUserIsBackIn) {
    // Run at once (the user's setting), the catalogue is re-armed by each run; with the print
    // window shown (the suppliers' ranking), a preview re-arms the print window, which stays
    // open, and a print the catalogue, since the print window closes.
    sql("update INTER_RAPORT_UZYTKOWNIK set NIEPYTAJODRUKARKE=0 where ID_RAPORTU=52");
    auto screen = open(
        "press ?Zadanie4\nchoose ?ListaZestawien \"Najlepsi odbiorcy\"\nkey Enter\nkey Enter\n"
        "press ?Zadanie5\nchoose ?ListaZestawien \"Najlepsi dostawcy\"\nkey Enter\n"
        "window \"Drukuj\"\nkey F9\nwindow \"Drukuj\"\nclose\n"
        "window \"Zestawienia i analizy\"\nkey Enter\nwindow \"Drukuj\"\nkey F10\n"
        "window \"Zestawienia i analizy\"\nclose");
    // Two immediate runs of the customers' ranking, then the F9 preview and the F10 print of the
    // suppliers' one.
    ASSERT_EQ(calls.size(), 4u);
    Strings rearmed;
    for (const Snapshot& wait : screen->waits) {
        rearmed.push_back(wait.rearmed);
    }
    // The waits: two before the first run, one after it, three after the second (the category,
    // the row, Enter), one after the preview, one after the print.
    EXPECT_EQ(rearmed, (Strings{"", "", "", "1", "2", "2", "2", "2", "3"}));
}

TEST_F(Catalogue, OutsideReportsRunWithTheirWholeRow) {
    // A row left in the buffer by an earlier choice, with the filter flag set.
    ASSERT_TRUE(temba::fetchRaport(600));
    auto screen = open(
        "press ?Zadanie4\nchoose ?ListaZestawien \"Analiza Crystal\"\nkey Enter\n"
        "choose ?ListaZestawien \"Brakujący Crystal\"\nkey Enter\n"
        "choose ?ListaZestawien \"Serwer raportów\"\nkey Enter\nclose");
    // Report 502 starts its program too: the missing file changes the colours of the row but does
    // not stop the run.
    EXPECT_EQ(programs(), (Strings{"Lumrex.exe", "Lumrex.exe", "Brelvox.exe"}));
    // The buffer is left holding the last row that was run, with its name as well as its id.
    EXPECT_EQ(temba::raport().ID_RAPORTU, 503);
    EXPECT_EQ(temba::raport().NAZWA.str(), "Serwer raportów");
    EXPECT_EQ(temba::parametryRaportu().KONTEKST.str(), "ANAL_SPRZ");
    // The Crystal run read its own row's flag: no filter went into the product INI file.
    std::ifstream ini(dir_ / "tovarix.ini");
    const std::string text{std::istreambuf_iterator<char>(ini), {}};
    EXPECT_EQ(text.find("Filtr="), std::string::npos) << text;
    // Proves that the file was really written; without this check an absent file would read as
    // empty text and satisfy the test above it.
    EXPECT_NE(text.find("[Crystal]"), std::string::npos) << text;
    EXPECT_TRUE(calls.empty());
}

// Counterpart of the run test: opening the configuration with F2 must not clear the filter that a
// run would clear.
TEST_F(Catalogue, ConfiguringARowKeepsTheReportParameters) {
    temba::parametryRaportu().FILTR = "KON:NAZWA like 'A%'";
    temba::parametryRaportu().KONTEKST = "QF_Kontrahent";
    auto screen = open(
        "press ?Zadanie4\nchoose ?ListaZestawien \"Najlepsi odbiorcy\"\nkey F2\n"
        "window \"Konfiguracja wydruku\"\nkey Esc\nclose");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(temba::parametryRaportu().FILTR.str(), "KON:NAZWA like 'A%'");
    // The catalogue waits for the press, the choice, F2 and the close; the Esc goes to the
    // configuration window and is not counted.
    EXPECT_EQ(screen->waits.size(), 4u);
}

TEST_F(Catalogue, OpeningAndClosing) {
    struct Case {
        int request;
        int response;
    };
    // The way of closing is the same in both rounds, so the different response comes from the
    // request alone.
    for (const Case c : {Case{0, temba::RequestCompleted}, Case{temba::SelectRecord, 2}}) {
        SCOPED_TRACE(c.request);
        // Marks the window as open beforehand, so that the last check shows the catalogue removing
        // the entry when it closes.
        ASSERT_TRUE(vorrun::registerWindow("RAPWYDRZEST"));
        temba::glo().BRWOPENING = 1;
        temba::GLOBALREQUEST = c.request;
        std::string opening;
        auto screen = open("select ?ListaZestawien\npress ?Zamknij", false, [&](win::Window&) {
            // Only the first wait counts: the flag set to 1 above must be cleared by the time the
            // user can act.
            if (opening.empty()) {
                opening = std::to_string(temba::glo().BRWOPENING);
            }
        });
        EXPECT_EQ(opening, "0");
        EXPECT_EQ(temba::GLOBALRESPONSE, c.response);
        EXPECT_FALSE(vorrun::isWindowOpen("RAPWYDRZEST"));
    }
}

TEST_F(Catalogue, AFailingCatalogueStatementWarnsAndCloses) {
    // Contrast with the dropped own-list table: this one is needed to build the lists, so the
    // failure is reported and the window never gets as far as waiting.
    sql("drop table INTER_RAPORTMENU");
    // The single step answers the warning box; no close step is needed because the catalogue ends
    // by itself.
    auto screen = open("answer");
    EXPECT_TRUE(screen->waits.empty());
    ASSERT_EQ(screen->transcript().size(), 1u);
    EXPECT_NE(screen->transcript()[0].find(
                  "\"TOVARIX: Ostrzeżenie\": \"no such table: inter_raportmenu\""),
              std::string::npos)
        << screen->transcript()[0];
}

TEST_F(Catalogue, TheExplorerPanelForm) {
    Strings items;
    std::string layouts;
    auto screen = open(
        "choose ?PanelEksploratora \"Analiza zakupu\"\nchoose ?PanelEksploratora Zestawienia\n"
        "choose ?PanelEksploratora \"Wszystkie zestawienia\"\n"
        "choose ?PanelEksploratora \"Stany zamówień i rezerwacji\"\nclose",
        true, [&](win::Window& window) {
            // The first wait inspects the window and posts one event; each later wait reads the
            // layout count again, so the value kept is the one before closing.
            if (items.empty()) {
                for (const win::Row& row : window.control("?PanelEksploratora").rows) {
                    items.push_back(row.at(0).text + "|" + row.at(0).icon);
                }
                EXPECT_EQ(window.find("?PanelZadan"), 0);
                EXPECT_EQ(window.find("?Splitter"), 0);
                EXPECT_EQ(window.control("?Tab1").text, "Zestawienia");
                EXPECT_EQ(window.control("?Tab2").text, "Moje zestawienia");
                EXPECT_EQ(window.name(), "Zestawienia2_old");
                window.post(0x230);
            } else {
                layouts = window.control("?PanelEksploratora").extra.at("layouts");
            }
        });
    // The first line is the group heading, without an icon. The order also differs from the task
    // panel: "Stany zamówień i rezerwacji" is third there but next to last here.
    EXPECT_EQ(items, (Strings{
                         "Zestawienia|",
                         "Wszystkie zestawienia|anal.ico",
                         "Stany i obroty magazynowe|stanobrmag.ico",
                         "Analiza sprzedaży i zysku|analsprzedzys.ico",
                         "Analiza zakupu|dokfin2.ico",
                         "Analizy finansowe|analfin.ico",
                         "Rejestry dokumentów|rejestrydok.ico",
                         "Stany zamówień i rezerwacji|stanzamrez.ico",
                         "Analiza aktywności osób|analprac.ico",
                     }));
    // One posted event gives one layout, and choosing lines in the panel adds none.
    EXPECT_EQ(layouts, "1");
    const auto& w = screen->waits;
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[0].category, kAll);
    EXPECT_EQ(w[1].category, Strings{"Najlepsi dostawcy"});
    // The group line redisplays and changes nothing.
    EXPECT_EQ(w[2].category, Strings{"Najlepsi dostawcy"});
    // The names alone could not show that the group line did anything, since the list stays the
    // same; the growing count does.
    EXPECT_GT(std::stoi(w[2].redisplayed), std::stoi(w[1].redisplayed));
    EXPECT_EQ(w[3].category, kAll);
    EXPECT_TRUE(w[4].category.empty());
}

}  // namespace
}  // namespace qv::framework
