// The contractor filter window "Filtr kontrahentów" and the lookups it opens, driven by a
// scripted user on the embedded database: what the window shows, what "Zatwierdź" stores and
// answers (each condition run on the database), the range checks, payer and salesman, country
// and province, the process-wide lists and their company, and the classifier values.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/module.h"
#include "framework/contractors/filtr_kontrahenta.h"
#include "framework/contractors/fk.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/classifiers.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;

// Plays scripted user steps against the real filter window and its lookups over an in-memory
// SQLite database. A test passes a script to filter(), which installs a WatchingScreen, calls
// FiltrKontrahenta() and returns its condition. Meanwhile the screen keeps a Seen snapshot for
// each wait and the connection keeps each statement. The test then compares the snapshots, the
// condition, the stored group and GLOBALRESPONSE with what it expects. The group, the kept lists,
// the sibling records and the request globals belong to the process, so SetUp resets them before
// each test.
constexpr const char* kFilter = "Filtr kontrahentów";

// Two companies: classifications, price groups, contractors and employees of each; countries,
// provinces and two classifier columns of contractors.
constexpr const char* kFixture = R"(
insert into KLASYFIKACJA_KONTRAHENTA (ID_KLASYFIKACJI, ID_FIRMY, NAZWA) values
(3, 1, 'Hurtownie'), (5, 1, 'Odbiorcy detaliczni z województwa mazowieckiego'),
(7, 2, 'Druga firma: hurt');
insert into GRUPA_KONTRAHENTA (ID_GRUPY, ID_FIRMY, NAZWA) values
(2, 1, 'Cennik A'), (4, 1, 'Cennik B'), (6, 2, 'Cennik obcy');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP, MIEJSCOWOSC, ULICA_LOKAL,
    DOSTAWCA, ODBIORCA, ID_PLATNIKA, ID_HANDLOWCA, TERMIN_NALEZNOSCI, LIMIT_KUPIECKI) values
(1, 1, 'Kowalski Jan', '111', 'Warszawa', 'ul. Polna 5', 0, 1, 3, 9, 14, 1500),
(2, 1, 'Kowalczyk Sp. z o.o.', '222', 'Kraków', 'Polna 1', 1, 0, null, 10, 30, 0),
(3, 1, 'Płatnik Główny S.A.', '333', 'Gdańsk', 'Długa 2', 0, 1, null, 9, 7, 500),
(4, 2, 'Obca firma', '444', 'Poznań', 'Polna 9', 0, 1, 3, 11, 14, 0);
insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values
(9, 1, 'Nowak', 'Jan'), (10, 1, 'Adamczyk', 'Ewa'), (11, 2, 'Obcy', 'Piotr');
insert into KRAJE (SYM_KRAJU, NAZWA, UE) values ('DE', 'Niemcy', 1), ('PL', 'Polska', 1),
('UA', 'Ukraina', 0);
insert into WOJEWODZTWO (ID_WOJEWODZTWA, NAZWA) values (1, 'dolnośląskie'), (2, 'małopolskie'),
(3, 'mazowieckie');
insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA, UZYWANY) values
('Kontrahent', 1, 'Kolor', 1), ('Kontrahent', 3, 'Rodzaj', 1);
insert into KLASYFIKATOR_WARTOSC (RODZAJ, ID, NR, WARTOSC) values
('Kontrahent', 1, 1, 'czerwony'), ('Kontrahent', 2, 1, 'zielony');
)";

// The real database, with every statement it was given written down.
class RecordingConnection : public db::Connection {
  public:
    // Shares ownership of the database. The fixture keeps its own pointer too, and what it runs
    // through that one is not written down here.
    explicit RecordingConnection(std::shared_ptr<db::SqliteConnection> db) : db_(std::move(db)) {}
    std::unique_ptr<db::Cursor> run(std::string_view sql) override {
        // Written down before it runs, so a statement that fails is in the list as well.
        statements.emplace_back(sql);
        return db_->run(sql);
    }
    long long execute(std::string_view sql) override {
        statements.emplace_back(sql);
        return db_->execute(sql);
    }
    // In the order sent, over the whole test and all the windows it opens. Queries made by
    // selected() land here too.
    std::vector<std::string> statements;

  private:
    std::shared_ptr<db::SqliteConnection> db_;
};

// What the user sees of a window when it waits for him: every control's value and state, a
// list's rows ("*" before the highlighted one), the focus.
struct Seen {
    std::string title;
    // Stays empty when no step other than "window" lines is left.
    std::string nextStep;  // the script step the window waits for
    // Keyed by the control's use name, such as "?FK1:NAZWA", as are the other maps and sets here.
    std::map<std::string, std::string> values;
    std::map<std::string, std::string> captions;
    std::set<std::string> disabled;
    std::set<std::string> hidden;
    // Only list controls get an entry, so at() on another control throws.
    std::map<std::string, std::string> rows;
    std::string focus;
};

// Copies everything out of the window, so the snapshot still holds after later steps change or
// close it.
Seen seenOf(const win::Window& w) {
    Seen seen;
    seen.title = w.title();
    seen.focus = w.useName(w.focus());
    for (int feq : w.fields()) {
        const win::Control& c = w.control(feq);
        seen.values[c.use] = c.value;
        seen.captions[c.use] = c.text;
        if (!w.enabled(feq)) {
            seen.disabled.insert(c.use);
        }
        if (!w.visible(feq)) {
            seen.hidden.insert(c.use);
        }
        if (c.kind == win::Kind::List) {
            std::string rows;
            for (std::size_t k = 0; k < c.rows.size(); ++k) {
                // Only the first column is kept, and current counts from 1 while k counts from 0.
                // Rows DE and PL with current 2 give "DE|*PL"; a current that matches no row
                // leaves all of them without a star.
                rows += (k ? "|" : "") +
                        std::string(c.current == static_cast<int>(k + 1) ? "*" : "") +
                        (c.rows[k].empty() ? "" : c.rows[k][0].text);
            }
            seen.rows[c.use] = rows;
        }
    }
    return seen;
}

// The scripted user, who writes down each window as it waits and each message box.
class WatchingScreen : public win::ScriptedScreen {
  public:
    // The script is parsed a second time because steps_ is used to look ahead, while the base
    // class works through its own steps.
    explicit WatchingScreen(std::string_view script)
        : win::ScriptedScreen(script), steps_(win::parseScript(script)) {}

    // The snapshot is taken before the base class plays the next step, so it shows the result of
    // all earlier steps and nothing of the coming one.
    win::Input nextEvent(win::Window& window) override {
        Seen seen = seenOf(window);
        // The steps already used come to the total less the remaining ones, which is also the
        // index of the next step: 5 in all with 4 remaining starts at index 1. "window" lines are
        // passed over so that the snapshot is labelled with the action that follows them.
        for (std::size_t k = steps_.size() - remaining(); k < steps_.size(); ++k) {
            if (steps_[k].kind != win::Step::Kind::Window) {
                seen.nextStep = steps_[k].source;
                break;
            }
        }
        waits.push_back(std::move(seen));
        return win::ScriptedScreen::nextEvent(window);
    }

    int message(const win::MessageBox& box) override {
        // Noted before the base class answers, so a box is recorded even if the script has no
        // answer ready for it.
        messages.push_back(box.title + ": " + box.text());
        return win::ScriptedScreen::message(box);
    }

    // The window as it waited for a step (the first time it did).
    const Seen& before(std::string_view step, std::string_view title = kFilter) const {
        // The step must match its script line exactly, and the title tells apart equal steps in
        // different windows: "press ?OK" may occur in both "Pola dodatkowe" and the filter window.
        // Within one window a repeated step always finds its first wait, so tests put a distinct
        // step, such as a "select", where they need a later state.
        for (const Seen& seen : waits) {
            if (seen.nextStep == step && seen.title == title) {
                return seen;
            }
        }
        // A step that was never reached fails the test here, instead of handing back an empty
        // snapshot that some checks might accept.
        throw std::out_of_range("no window waited for " + std::string(step));
    }

    // In order over all windows opened under this script: front() is the first window before any
    // step, back() the last wait. References from before() point in here and end with the screen.
    std::vector<Seen> waits;
    std::vector<std::string> messages;

  private:
    std::vector<win::Step> steps_;
};

class FilterWindow : public ::testing::Test {
  protected:
    // The order matters in places: the schema has to exist before the fixture rows go in, and the
    // recording wrapper comes after both, so that statements starts empty.
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's directory.
        dir_ = fs::temp_directory_path() /
               ("qv_filter_window_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        temba::glo() = temba::GLO{};
        temba::glo().PATH_INI = (dir_ / "quorvane.ini").string();
        temba::glo().LOCALPATH = dir_.string();
        // Company 1 is the one the window works for. The fixture's rows of company 2 are there to
        // show that they stay out of the lists.
        temba::glo().ID_FIRMY = 1;
        temba::glo().ID_UZYTKOWNIKA = 7;
        module_ = std::make_unique<app::LoadedModule>();
        // Each open of ":memory:" gives a new, empty database that lives only as long as its
        // connection, so no rows pass from one test to the next.
        sqlite_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*sqlite_);
        sqlite_->executeNative(kFixture);
        connection_ = std::make_shared<RecordingConnection>(sqlite_);
        db::setCurrentConnection(connection_);
        temba::GLOBALREQUEST = 0;
        temba::GLOBALRESPONSE = 0;
        // Tests compare the whole call log, so calls left by an earlier test would break them.
        siblings::clearSiblingCalls();
        // A lookup leaves its choice in these records and a later one starts from it, so a
        // leftover symbol would change both the highlighted row and the logged call.
        siblings::wojewodztwo() = {};
        siblings::kraje() = {};
        siblings::pracownik() = {};
        siblings::kontrahent1() = {};
        // The lists outlive a window, so without this a test could see those read from an earlier
        // test's database.
        forgetContractorFilterLists();
        clearFk();
    }

    // Takes things down while what they may use is still there: the screen first, then VAX before
    // its connection is withdrawn, and the module before the globals are emptied.
    void TearDown() override {
        scope_.reset();
        db::VAX().close();
        db::setCurrentConnection(nullptr);
        forgetContractorFilterLists();
        clearFk();
        module_.reset();
        temba::glo() = temba::GLO{};
        fs::remove_all(dir_);
    }

    // Installs the script; the previous one's screen goes first.
    WatchingScreen& script(std::string_view steps) {
        // Assigning a new scope without this would construct it first and destroy the old one
        // afterwards, so the old scope's clean-up would run after the new screen was installed.
        scope_.reset();
        screen_ = std::make_shared<WatchingScreen>(steps);
        scope_ = std::make_unique<win::ScreenScope>(screen_);
        // Good until the next script() or filter() call, which replaces the screen.
        return *screen_;
    }

    // Opens the window under a script that must be used up.
    std::string filter(std::string_view steps) {
        script(steps);
        std::string condition = FiltrKontrahenta();
        // Steps left over mean that the window closed sooner than the script expected. EXPECT is
        // used because the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return condition;
    }

    // The ids of the company's contractors a condition selects, run on the database.
    std::set<int> selected(const std::string& condition) {
        std::set<int> ids;
        // The table is called A because the conditions write their columns as A.NAZWA and so on.
        // An empty condition means no filter and becomes 1=1 to keep the "where" valid. No company
        // term is added, so a row of company 2 that fits the condition would be returned too.
        auto cursor = connection_->run("select A.ID_KONTRAHENTA from KONTRAHENT A where " +
                                       (condition.empty() ? std::string("1=1") : condition));
        while (cursor->next()) {
            ids.insert(std::stoi(cursor->text(0)));
        }
        return ids;
    }

    std::vector<std::string> statementsStartingWith(std::string_view head) const {
        std::vector<std::string> out;
        // Compares the start of the text exactly, letter case included, and keeps the order in
        // which the statements were sent.
        for (const std::string& s : connection_->statements) {
            if (s.starts_with(head)) {
                out.push_back(s);
            }
        }
        return out;
    }

    std::vector<std::string> calls(std::string_view library) const {
        // Each text holds the lookup's name, the request it was called under and another value,
        // for the country lookup the symbol it starts at: "KRAJ_BRW(4,Q)" is a select request
        // starting at Q, and a 0 in front means plain browsing.
        return siblings::siblingCallTexts(library);
    }

    fs::path dir_;
    std::unique_ptr<app::LoadedModule> module_;
    // For changes made behind the window's back, which must not show up among the recorded
    // statements.
    std::shared_ptr<db::SqliteConnection> sqlite_;
    std::shared_ptr<RecordingConnection> connection_;
    std::shared_ptr<WatchingScreen> screen_;
    // Declared after screen_, so it is destroyed before the fixture's pointer to the screen.
    std::unique_ptr<win::ScreenScope> scope_;
};

// Takes off the blanks at both ends and keeps inner ones: "  2 500,50 " becomes "2 500,50". With
// nothing but blanks the first erase removes everything, and the second then starts at npos + 1,
// which is 0, and leaves the empty text alone.
std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A group with something in every part the window shows.
FK richFilter() {
    // Starts from the defaults, so fields not set below keep the values a cleared window shows.
    FK f = defaultFk();
    f.DOST_ODB = 1;
    f.NAZWA = "Kow";
    f.ID_KLAS = 3;
    f.ID_GRUP = 4;
    f.CZY_LIMIT = 1;
    f.LIMIT = Decimal::fromText("100");
    f.LIMIT_DO = Decimal::fromText("2500.5");
    f.ID_PLATNIKA = 3;
    f.ID_HANDLOWCA = 9;
    f.ZABLOKOWANY = 2;
    vorrun::ClassifierValues values;
    // Index 0 belongs to the entry ?USE1, the classifier column with NR 1.
    values[0] = "czerwony";
    f.TAB_USE = vorrun::packClassifierValues(values);
    return f;
}

// Covers the plain way through: open on a cleared group, set a few fields, accept, then check the
// condition, the rows it selects and the stored group.
TEST_F(FilterWindow, ClearedGroupOpensAsEveryoneAndZatwierdzStoresWhatWasSet) {
    const std::string condition = filter(
        "window \"Filtr kontrahentów\"\n"
        "press ?FK1:DOST_ODB:Radio3\n"
        "type ?FK1:NAZWA Kow\n"
        "type ?FK1:ULICA Polna\n"
        "press ?OK\n");

    // The first wait comes before any step is played, so this is the window exactly as it opened.
    const Seen& opened = screen_->waits.front();
    EXPECT_EQ(opened.title, kFilter);
    EXPECT_EQ(opened.captions.at("?Header"), "Filtr kontrahenta");
    EXPECT_EQ(opened.values.at("?FK1:PLATNIKVAT"), "2");  // "wszyscy"
    EXPECT_EQ(opened.values.at("?FK1:DOST_ODB"), "0");
    EXPECT_EQ(opened.values.at("?FK1:ZABLOKOWANY"), "wszyscy");
    EXPECT_EQ(opened.values.at("?CHECK_POLA"), "0");
    // The company's rows after "wszystkie", names cut to 29 characters.
    EXPECT_EQ(opened.rows.at("?ListKlas"), "*wszystkie|Hurtownie|Odbiorcy detaliczni z wojewód");
    // "Cennik obcy" is missing because it belongs to company 2.
    EXPECT_EQ(opened.rows.at("?ListGrup"), "*wszystkie|Cennik A|Cennik B");
    // Six bounds and two lookup buttons hang on boxes that open unticked, so all eight have to
    // open disabled.
    for (const char* use :
         {"?FK1:LIMIT", "?FK1:LIMIT_DO", "?FK1:TERMINNAL", "?FK1:TERMINNAL_DO", "?FK1:TERMINZOB",
          "?FK1:TERMINZOB_DO", "?WybierzPlatnika", "?WybierzHandlowca"}) {
        EXPECT_TRUE(opened.disabled.count(use)) << use;
    }

    // The name has to match from its start, while the street may match anywhere: the leading % is
    // what lets "ul. Polna 5" through.
    EXPECT_EQ(condition, "A.odbiorca=1 and A.NAZWA LIKE 'Kow%' and A.ULICA_LOKAL LIKE '%Polna%'");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    // Contractor 2 also begins with "Kow" but has ODBIORCA 0, and contractors 3 and 4 fail on the
    // name.
    EXPECT_EQ(selected(condition), (std::set<int>{1}));
    // The whole group is compared, so a field the window changed without being asked would fail
    // here too.
    FK expected = defaultFk();
    // The radio buttons count from 0 in the group: the third one stores 2.
    expected.DOST_ODB = 2;
    expected.NAZWA = "Kow";
    expected.ULICA = "Polna";
    EXPECT_EQ(fk(), expected);  // VAT payer back to 2
}

// "Czyść ustawienia" empties only the window; the way out decides what the group becomes.
TEST_F(FilterWindow, ClearSettingsTouchesTheGroupOnlyThroughZatwierdz) {
    struct Case {
        const char* wayOut;
        bool stores;
    };
    for (const Case& c : {Case{"press ?Cancel", false}, Case{"key Esc", false},
                          Case{"close", false}, Case{"press ?OK", true}}) {
        SCOPED_TRACE(c.wayOut);
        // Kept apart from the stored group, so that the three ways out that do not store can be
        // checked against it.
        const FK before = richFilter();
        // Set again on each pass, so no case depends on what the one before it left.
        setFk(before);
        const std::string condition =
            filter(std::string("window \"Filtr kontrahentów\"\nkey Ctrl+C\n") + c.wayOut + "\n");

        // ID_KLAS 3 and ID_GRUP 4 appear as the second and third rows, since "wszystkie" always
        // takes the first.
        const Seen& opened = screen_->waits.front();
        EXPECT_EQ(opened.rows.at("?ListKlas"),
                  "wszystkie|*Hurtownie|Odbiorcy detaliczni z wojewód");
        EXPECT_EQ(opened.rows.at("?ListGrup"), "wszystkie|Cennik A|*Cennik B");
        // The group holds only the payer's id. A non-zero id ticks the box, and the name beside it
        // is read from the database.
        EXPECT_EQ(opened.values.at("?CZY_PLAT"), "1");
        EXPECT_EQ(opened.values.at("?NAZWA_PLATNIKA"), "Płatnik Główny S.A.");
        EXPECT_EQ(opened.values.at("?CZY_HANDL"), "1");
        EXPECT_EQ(opened.values.at("?HANDLOWIEC"), "Nowak Jan");
        EXPECT_EQ(opened.values.at("?CHECK_POLA"), "1");
        EXPECT_EQ(trimmed(opened.values.at("?FK1:LIMIT_DO")), "2 500,50");
        EXPECT_EQ(opened.values.at("?FK1:ZABLOKOWANY"), "nie zablokowani");
        EXPECT_FALSE(opened.disabled.count("?FK1:LIMIT"));
        EXPECT_FALSE(opened.disabled.count("?WybierzPlatnika"));

        // This wait lies between Ctrl+C and the way out, so it shows the emptied window before
        // anything is decided.
        const Seen& cleared = screen_->before(c.wayOut);
        EXPECT_EQ(cleared.rows.at("?ListKlas"),
                  "*wszystkie|Hurtownie|Odbiorcy detaliczni z wojewód");
        EXPECT_EQ(cleared.rows.at("?ListGrup"), "*wszystkie|Cennik A|Cennik B");
        EXPECT_EQ(cleared.values.at("?FK1:NAZWA"), "");
        EXPECT_EQ(cleared.values.at("?FK1:PLATNIKVAT"), "2");
        EXPECT_EQ(cleared.values.at("?CZY_PLAT"), "0");
        EXPECT_EQ(cleared.values.at("?NAZWA_PLATNIKA"), "");
        EXPECT_EQ(cleared.values.at("?HANDLOWIEC"), "");
        EXPECT_EQ(cleared.values.at("?CHECK_POLA"), "0");
        EXPECT_EQ(cleared.values.at("?FK1:ZABLOKOWANY"), "wszyscy");
        EXPECT_TRUE(cleared.disabled.count("?FK1:LIMIT_DO"));
        EXPECT_TRUE(cleared.disabled.count("?WybierzPlatnika"));
        EXPECT_TRUE(cleared.disabled.count("?WybierzHandlowca"));
        EXPECT_EQ(cleared.title, kFilter);  // still open

        // Empty on all four ways out: a cancelled window answers nothing, and an accepted window
        // without settings has no condition. A caller can only tell the two apart by
        // GLOBALRESPONSE.
        EXPECT_EQ(condition, "");
        if (c.stores) {
            EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
            EXPECT_EQ(fk(), defaultFk());
        } else {
            EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
            EXPECT_EQ(fk(), before);
        }
    }
    // The names were read with the statements as the window sends them.
    EXPECT_EQ(statementsStartingWith("select nazwa from kontrahent").front(),
              "select nazwa from kontrahent where id_kontrahenta=3");
    EXPECT_EQ(statementsStartingWith("select nazwisko").front(),
              "select nazwisko+' '+imie_1 from pracownik where id_pracownika=9");
}

// Each range refuses an upper bound below its lower one when the bound is accepted; a lower
// bound raised above it later is refused by "Zatwierdź" with the same message, and nothing is
// stored until the range holds.
TEST_F(FilterWindow, InvertedRangesAreRefusedAtTheUpperBoundAndAtZatwierdz) {
    struct Range {
        const char* box;
        const char* lower;
        const char* upper;
        const char* message;
        // The condition expected once the range has been put right to 30 and 40.
        const char* piece;
    };
    const Range ranges[] = {
        {"?FK1:CZY_LIMIT", "?FK1:LIMIT", "?FK1:LIMIT_DO", "Niepoprawny zakres limitów kupieckich!",
         "A.LIMIT_KUPIECKI BETWEEN 30 and 40"},
        {"?FK1:CZY_TERMINNAL", "?FK1:TERMINNAL", "?FK1:TERMINNAL_DO",
         "Niepoprawny zakres terminów należności!", "A.TERMIN_NALEZNOSCI BETWEEN 30 and 40"},
        {"?FK1:CZY_TERMINZOB", "?FK1:TERMINZOB", "?FK1:TERMINZOB_DO",
         "Niepoprawny zakres terminów zobowiązań!", "A.TERMIN_ZOBOWIAZAN BETWEEN 30 and 40"},
    };
    // clearFk() at the start of each pass keeps the previous range out, so the condition holds one
    // piece only.
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.box);
        clearFk();
        const std::string box = r.box, lower = r.lower, upper = r.upper;
        // Typing 5 over a lower bound of 10 is refused at once, and 20 is then accepted. Raising
        // the lower bound to 30 brings no message, so 30 to 20 stands until ?OK refuses it. With
        // 40 the range holds and the second ?OK stores it. The "answer" steps reply to the two
        // message boxes, and the two "select" steps mark the waits whose focus is checked below.
        const std::string condition = filter(
            "window \"Filtr kontrahentów\"\n"
            "press " +
            box +
            "\n"
            "type " +
            lower +
            " 10\n"
            "type " +
            upper +
            " 5\n"
            "answer\n"
            "select ?FK1:NAZWA\n"  // the focus was on the upper bound
            "type " +
            upper +
            " 20\n"
            "type " +
            lower +
            " 30\n"  // not refused here
            "press ?OK\n"
            "answer\n"
            "select ?FK1:UWAGI\n"  // the focus was on the upper bound again
            "type " +
            upper +
            " 40\n"
            "press ?OK\n");

        const std::string text = "TOVARIX: Ostrzeżenie: " + std::string(r.message);
        // Exactly two messages: a third would mean that raising the lower bound, or the final ?OK,
        // was refused as well.
        EXPECT_EQ(screen_->messages, (std::vector<std::string>{text, text}));
        EXPECT_EQ(screen_->before("select ?FK1:NAZWA").focus, upper);
        EXPECT_EQ(screen_->before("select ?FK1:UWAGI").focus, upper);
        EXPECT_EQ(screen_->before("select ?FK1:UWAGI").title, kFilter);
        EXPECT_EQ(condition, r.piece);
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    }
    // This is the group from the last pass, the TERMINZOB range. CZY_LIMIT from the first pass is
    // back at 0 because of clearFk().
    const FK stored = fk();
    EXPECT_EQ(stored.TERMINZOB, 30);
    EXPECT_EQ(stored.TERMINZOB_DO, 40);
    EXPECT_EQ(stored.CZY_LIMIT, 0);
}

// Two ranges are set and only one box is unticked, which shows that the bounds of the other are
// left alone.
TEST_F(FilterWindow, ClearedRangeBoxZeroesItsBoundsForGood) {
    FK before = defaultFk();
    before.CZY_TERMINNAL = 1;
    before.TERMINNAL = 5;
    before.TERMINNAL_DO = 10;
    before.CZY_LIMIT = 1;
    before.LIMIT = Decimal::fromText("100");
    before.LIMIT_DO = Decimal::fromText("200");
    setFk(before);
    const std::string condition = filter(
        "window \"Filtr kontrahentów\"\n"
        "press ?FK1:CZY_TERMINNAL\n"
        "press ?OK\n");

    const Seen& cleared = screen_->before("press ?OK");
    EXPECT_EQ(trimmed(cleared.values.at("?FK1:TERMINNAL")), "0");
    EXPECT_EQ(trimmed(cleared.values.at("?FK1:TERMINNAL_DO")), "0");
    EXPECT_TRUE(cleared.disabled.count("?FK1:TERMINNAL"));
    EXPECT_TRUE(cleared.disabled.count("?FK1:TERMINNAL_DO"));
    EXPECT_FALSE(cleared.disabled.count("?FK1:LIMIT_DO"));
    EXPECT_EQ(condition, "A.LIMIT_KUPIECKI BETWEEN 100 and 200");
    // The limits in the fixture are 1500, 0, 500 and 0, so none lies between 100 and 200.
    EXPECT_EQ(selected(condition), (std::set<int>{}));
    const FK stored = fk();
    EXPECT_EQ(stored.CZY_TERMINNAL, 0);
    EXPECT_EQ(stored.TERMINNAL, 0);
    EXPECT_EQ(stored.TERMINNAL_DO, 0);
}

// A text the field cannot hold is refused with a message and the entry gets back its value.
TEST_F(FilterWindow, EntriesRefuseWhatTheirFieldCannotHold) {
    struct Case {
        const char* use;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"?FK1:ID_KONTRAHENTA", "12a", "Wprowadzona wartość jest nieprawidłowa."},
        {"?FK1:ID_KONTRAHENTA", "1234567890123", "Wprowadzona wartość jest nieprawidłowa."},
        {"?FK1:KOD", "ab-cde", "Wprowadzona wartość jest nieprawidłowa."},
        {"?FK1:TERMINNAL", "1,5", "Wprowadź liczbę całkowitą od -2147483648 do 2147483647."},
        {"?FK1:LIMIT", "dużo", "Wprowadzona wartość jest nieprawidłowa."},
    };
    // Both range boxes are ticked first in every case, because the bounds stay disabled until
    // then.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.use) + " " + c.typed);
        clearFk();
        const std::string use = c.use;
        const std::string condition = filter(
            "window \"Filtr kontrahentów\"\n"
            "press ?FK1:CZY_LIMIT\n"
            "press ?FK1:CZY_TERMINNAL\n"
            "type " +
            use + " \"" + c.typed +
            "\"\n"
            "answer\n"
            "press ?OK\n");
        EXPECT_EQ(screen_->messages,
                  (std::vector<std::string>{"TOVARIX: Ostrzeżenie: " + std::string(c.message)}));
        // The focus stays on the refused entry, but its text is no longer what was typed.
        EXPECT_NE(screen_->before("press ?OK").values.at(use), c.typed);
        EXPECT_EQ(screen_->before("press ?OK").focus, use);
        // The ticked boxes with untouched bounds give the two "0 and 0" pieces. The refused text
        // adds nothing, so no piece for ID_KONTRAHENTA or KOD appears.
        EXPECT_EQ(condition,
                  "A.LIMIT_KUPIECKI BETWEEN 0 and 0 and A.TERMIN_NALEZNOSCI BETWEEN 0 and 0");
    }
    // What fits is taken as the user means it.
    clearFk();
    // Numbers are typed the Polish way, with a blank between thousands and a decimal comma: "1
    // 000,5" shows as "1 000,50" and goes into the condition as 1000.5. An unfinished postal code
    // such as "80-" is accepted and matches as a prefix.
    const std::string condition = filter(
        "window \"Filtr kontrahentów\"\n"
        "type ?FK1:ID_KONTRAHENTA 3\n"
        "type ?FK1:KOD 80-\n"
        "press ?FK1:CZY_LIMIT\n"
        "type ?FK1:LIMIT \"1 000,5\"\n"
        "type ?FK1:LIMIT_DO 1500\n"
        "press ?OK\n");
    EXPECT_EQ(screen_->messages, std::vector<std::string>{});
    EXPECT_EQ(trimmed(screen_->before("press ?OK").values.at("?FK1:LIMIT")), "1 000,50");
    EXPECT_EQ(condition,
              "A.ID_KONTRAHENTA = 3 and A.KOD_POCZTOWY LIKE '80-%' and "
              "A.LIMIT_KUPIECKI BETWEEN 1000.5 and 1500");
}

TEST_F(FilterWindow, PayerAndSalesmanComeFromTheirLookupsAndGoWithTheirBoxes) {
    const std::string condition = filter(
        "window \"Filtr kontrahentów\"\n"
        "press ?CZY_PLAT\n"
        "press ?WybierzPlatnika\n"
        "window Kontrahenci\n"
        "choose ?Browse \"Płatnik Główny S.A.\"\n"
        "press ?Select\n"
        "window \"Filtr kontrahentów\"\n"
        "press ?CZY_HANDL\n"
        "press ?WybierzHandlowca\n"
        "window Pracownicy\n"
        "dblclick ?Browse 2\n"
        "window \"Filtr kontrahentów\"\n"
        "press ?OK\n");

    // Only the company's contractors and employees are offered.
    EXPECT_EQ(
        screen_->before("choose ?Browse \"Płatnik Główny S.A.\"", "Kontrahenci").rows.at("?Browse"),
        "*Kowalczyk Sp. z o.o.|Kowalski Jan|Płatnik Główny S.A.");
    // The rows are ordered by surname and not by id, so the double click on row 2 picks Nowak,
    // whose id is 9.
    EXPECT_EQ(screen_->before("dblclick ?Browse 2", "Pracownicy").rows.at("?Browse"),
              "*Adamczyk|Nowak");
    const Seen& chosen = screen_->before("press ?OK");
    EXPECT_EQ(chosen.values.at("?NAZWA_PLATNIKA"), "Płatnik Główny S.A.");
    EXPECT_EQ(chosen.values.at("?HANDLOWIEC"), "Nowak Jan");
    EXPECT_EQ(condition, "A.ID_PLATNIKA=3 and A.ID_HANDLOWCA=9");
    // Contractor 4 has payer 3 as well, but its salesman is 11, so only contractor 1 meets both
    // pieces.
    EXPECT_EQ(selected(condition), (std::set<int>{1}));
    EXPECT_EQ(calls("MERVANT"), (std::vector<std::string>{"KONTRAHENT1_BRW(4,1)"}));
    EXPECT_EQ(calls("DIKTAR"), (std::vector<std::string>{"PRACOWNIK_BRW(4,1)"}));

    // Unticked after a choice: no payer at all.
    const std::string unticked = filter(
        "window \"Filtr kontrahentów\"\n"
        "press ?WybierzPlatnika\n"
        "window Kontrahenci\n"
        "choose ?Browse \"Kowalski Jan\"\n"
        "press ?Select\n"
        "window \"Filtr kontrahentów\"\n"
        "press ?CZY_PLAT\n"
        "press ?OK\n");
    // The second window opened on the group stored by the first, so the payer box was already
    // ticked and pressing it unticks it, dropping the newly chosen Kowalski Jan. filter() has
    // replaced the screen by now, so "chosen" above must not be used any more.
    const Seen& cleared = screen_->before("press ?OK");
    EXPECT_EQ(cleared.values.at("?NAZWA_PLATNIKA"), "");
    EXPECT_TRUE(cleared.disabled.count("?WybierzPlatnika"));
    // The salesman was not touched in this window and comes from the group the first one stored.
    EXPECT_EQ(unticked, "A.ID_HANDLOWCA=9");
    EXPECT_EQ(fk().ID_PLATNIKA, 0);
}

TEST_F(FilterWindow, IdsWithoutRowsOpenWithTheBoxSetAndAnEmptyName) {
    FK before = defaultFk();
    before.ID_PLATNIKA = 4;  // another company's contractor is still named
    before.ID_HANDLOWCA = 99;
    // Id 4 has a row, though in company 2, and id 99 has none. Both boxes open ticked, because the
    // tick follows the id and not the name that was found.
    setFk(before);
    filter("window \"Filtr kontrahentów\"\nclose\n");
    const Seen& opened = screen_->waits.front();
    EXPECT_EQ(opened.values.at("?CZY_PLAT"), "1");
    EXPECT_EQ(opened.values.at("?NAZWA_PLATNIKA"), "Obca firma");
    EXPECT_EQ(opened.values.at("?CZY_HANDL"), "1");
    EXPECT_EQ(opened.values.at("?HANDLOWIEC"), "");
    EXPECT_FALSE(opened.disabled.count("?WybierzHandlowca"));
}

TEST_F(FilterWindow, CountryAndProvinceAreLookedUp) {
    // An unknown country opens its lookup as soon as it is typed, while "pl" is found although the
    // table holds "PL". The province "ma" opens nothing by itself and waits for its button.
    const std::string condition = filter(
        "window \"Filtr kontrahentów\"\n"
        "type ?FK1:KRAJ pl\n"  // known: no lookup
        "type ?FK1:KRAJ Q\n"
        "window Kraje\n"
        "close\n"
        "window \"Filtr kontrahentów\"\n"
        "select ?FK1:NAZWA\n"
        "type ?FK1:KRAJ X\n"
        "window Kraje\n"
        "choose ?Browse DE\n"
        "press ?Select\n"
        "window \"Filtr kontrahentów\"\n"
        "type ?FK1:WOJEWODZTWO ma\n"
        "press ?WybierzWojewodztwo\n"
        "window Województwa\n"
        "key Down\n"
        "key Enter\n"
        "window \"Filtr kontrahentów\"\n"
        "press ?WybierzKraj\n"
        "window Kraje\n"
        "press ?Close\n"
        "window \"Filtr kontrahentów\"\n"
        "press ?OK\n");

    // A cancelled lookup keeps the entry and the focus on it.
    const Seen& cancelled = screen_->before("select ?FK1:NAZWA");
    EXPECT_EQ(cancelled.values.at("?FK1:KRAJ"), "Q");
    EXPECT_EQ(cancelled.focus, "?FK1:KRAJ");
    // Each lookup starts at the text it was given.
    const auto& waits = screen_->waits;
    // One entry for each wait, not for each lookup: the four lookups wait 1, 2, 2 and 1 times,
    // which makes the six entries below.
    std::vector<std::string> lookups;
    for (const Seen& seen : waits) {
        if (seen.title != kFilter) {
            lookups.push_back(seen.title + " " + seen.rows.at("?Browse"));
        }
    }
    // The highlight goes to the first row not below the given text: Q lies between PL and UA, and
    // "ma" finds małopolskie. X lies after every symbol, so the last row is taken.
    EXPECT_EQ(lookups,
              (std::vector<std::string>{
                  "Kraje DE|PL|*UA",  // Q: after every symbol but the last
                  "Kraje DE|PL|*UA",  // X: after every symbol
                  "Kraje *DE|PL|UA", "Województwa dolnośląskie|*małopolskie|mazowieckie",
                  "Województwa dolnośląskie|małopolskie|*mazowieckie", "Kraje *DE|PL|UA"}));
    // Down moved the highlight from małopolskie to mazowieckie before Enter chose it.
    EXPECT_EQ(screen_->before("press ?WybierzKraj").values.at("?FK1:WOJEWODZTWO"), "mazowieckie");
    EXPECT_EQ(screen_->before("press ?WybierzKraj").focus, "?FK1:KRAJ");
    EXPECT_EQ(calls("DIKTAR"),
              (std::vector<std::string>{"KRAJ_BRW(4,Q)", "KRAJ_BRW(4,X)", "WOJEWODZTWO_BRW(4,ma)",
                                        "KRAJ_BRW(4,DE)"}));
    // DE comes from the second country lookup; the last one was closed without a choice and left
    // it in place.
    EXPECT_EQ(condition, "A.WOJEWODZTWO LIKE 'mazowieckie%' and A.SYM_KRAJU LIKE 'DE%'");
}

// The lists are read once for the company and kept for the process; a refresh reads one again,
// another company reads both again, and a list that could not be read is tried again.
TEST_F(FilterWindow, ListsAreKeptPerCompanyUntilARefresh) {
    const std::string classificationsOf1 =
        "select id_klasyfikacji,nazwa from KLASYFIKACJA_KONTRAHENTA where id_firmy=1";
    const std::string groupsOf1 = "select id_grupy,nazwa from GRUPA_KONTRAHENTA where id_firmy=1";
    // The first opening reads both lists. The rows inserted next are therefore in the tables but
    // not in the kept lists.
    filter("window \"Filtr kontrahentów\"\npress ?Cancel\n");
    sqlite_->executeNative(
        "insert into KLASYFIKACJA_KONTRAHENTA (ID_KLASYFIKACJI, ID_FIRMY, NAZWA) values "
        "(1, 1, 'Nowa'); "
        "insert into GRUPA_KONTRAHENTA (ID_GRUPY, ID_FIRMY, NAZWA) values (8, 1, 'Cennik C')");
    filter(
        "window \"Filtr kontrahentów\"\n"
        "choose ?ListKlas Hurtownie\n"
        "press ?OdswiezKlas\n"
        "press ?OK\n");
    EXPECT_EQ(screen_->waits.front().rows.at("?ListKlas"),
              "*wszystkie|Hurtownie|Odbiorcy detaliczni z wojewód");
    // Read again in the server's order; the highlight stays on the chosen classification.
    EXPECT_EQ(screen_->before("press ?OK").rows.at("?ListKlas"),
              "wszystkie|Nowa|*Hurtownie|Odbiorcy detaliczni z wojewód");
    // Only the classifications were refreshed, so "Cennik C" is still missing here although its
    // row is already in the table.
    EXPECT_EQ(screen_->before("press ?OK").rows.at("?ListGrup"), "*wszystkie|Cennik A|Cennik B");
    // The new row moved Hurtownie from second to third place, and its id is still the one stored:
    // the choice follows the id, not the position.
    EXPECT_EQ(fk().ID_KLAS, 3);
    EXPECT_EQ(statementsStartingWith("select id_klasyfikacji"),
              (std::vector<std::string>{classificationsOf1, classificationsOf1}));
    // A single read over two openings shows that the groups came from the kept list the second
    // time.
    EXPECT_EQ(statementsStartingWith("select id_grupy"), std::vector<std::string>{groupsOf1});

    temba::glo().ID_FIRMY = 2;
    filter("window \"Filtr kontrahentów\"\nclose\n");
    // The stored classification is not the company's: no row stands for it.
    EXPECT_EQ(screen_->waits.front().rows.at("?ListKlas"), "wszystkie|Druga firma: hurt");
    // No group was chosen, so the first row is highlighted here, unlike in the classifications.
    EXPECT_EQ(screen_->waits.front().rows.at("?ListGrup"), "*wszystkie|Cennik obcy");

    // Going back to company 1 makes the window read both lists again, and with the table renamed
    // the read of the groups fails. The list then holds only "wszystkie".
    temba::glo().ID_FIRMY = 1;
    sqlite_->executeNative("alter table GRUPA_KONTRAHENTA rename to GRUPA_ODLOZONA");
    filter("window \"Filtr kontrahentów\"\nclose\n");
    EXPECT_EQ(screen_->waits.front().rows.at("?ListGrup"), "*wszystkie");
    // The company is the same as in the opening before, so "Cennik C" can only appear if the
    // failed read was not kept as an empty list.
    sqlite_->executeNative("alter table GRUPA_ODLOZONA rename to GRUPA_KONTRAHENTA");
    filter("window \"Filtr kontrahentów\"\nclose\n");
    EXPECT_EQ(screen_->waits.front().rows.at("?ListGrup"), "*wszystkie|Cennik A|Cennik B|Cennik C");
}

// Classifier values are edited in "Pola dodatkowe" (Ctrl+P or the box); a condition longer than
// the window's old 999 characters comes back whole.
TEST_F(FilterWindow, ClassifierValuesAndALongConditionComeBackWhole) {
    const std::string condition = filter(
        "window \"Filtr kontrahentów\"\n"
        "key Ctrl+P\n"
        "window \"Pola dodatkowe\"\n"
        "type ?USE1 czerwony\n"
        "press ?OK\n"
        "window \"Filtr kontrahentów\"\n"
        "press ?OK\n");
    // "press ?OK" occurs in "Pola dodatkowe" first; the default title picks the wait of the filter
    // window.
    EXPECT_EQ(screen_->before("press ?OK").values.at("?CHECK_POLA"), "1");
    EXPECT_EQ(vorrun::classifierValues(fk().TAB_USE)[0], "czerwony");
    // The answer has to equal the condition built afresh from the stored group, so what is stored
    // and what is returned cannot drift apart.
    EXPECT_EQ(condition, FiltrKontrahentaSQL(fk()));
    EXPECT_EQ(selected(condition), (std::set<int>{1}));

    // With the 50 characters for WYROZNIK and the 6 of O'Neil, the typed values come to 553
    // characters. The SQL around them takes the condition past 999.
    const std::string a49(49, 'a'), b100(100, 'b'), c99(99, 'c'), v100(100, 'v');
    const std::string longCondition = filter(
        "window \"Filtr kontrahentów\"\n"
        "type ?FK1:NAZWA " +
        a49 +
        "\n"
        "type ?FK1:NAZWA_PELNA " +
        b100 +
        "\n"
        "type ?FK1:UWAGI " +
        c99 +
        "\n"
        "type ?FK1:NUMER_KONTA " +
        a49 +
        "\n"
        "type ?FK1:WYROZNIK " +
        a49 +
        "a\n"
        "type ?FK1:MIASTO O'Neil\n"
        "press ?CHECK_POLA\n"
        "window \"Pola dodatkowe\"\n"
        "type ?USE1 " +
        v100 +
        "\n"
        "type ?USE3 " +
        v100 +
        "\n"
        "press ?OK\n"
        "window \"Filtr kontrahentów\"\n"
        "press ?OK\n");
    EXPECT_GT(longCondition.size(), 999u);
    EXPECT_EQ(longCondition, FiltrKontrahentaSQL(fk()));
    // The quote is doubled so that it does not end the SQL text early.
    EXPECT_NE(longCondition.find("A.MIEJSCOWOSC LIKE 'O''Neil%'"), std::string::npos);
    // The last piece is the value typed into ?USE3, so finding it complete at the very end shows
    // that nothing was cut off.
    EXPECT_TRUE(longCondition.ends_with("WARTOSC='" + v100 + "')"));
    // No contractor fits, but running it proves that the database accepts the long condition.
    EXPECT_EQ(selected(longCondition), (std::set<int>{}));
}

// The lookups alone: a choice only under the select request, the record untouched otherwise.
TEST_F(FilterWindow, LookupsAnswerTheChosenRecordOnlyWhenAskedForOne) {
    // One script serves three lookup calls in a row: a choice, an Esc and a plain close.
    script(
        "window Kraje\n"
        "choose ?Browse PL\n"
        "press ?Select\n"
        "window Kraje\n"
        "key Esc\n"
        "window Kraje\n"
        "close\n");
    // The request reaches the lookup through this global, so it is set before each call.
    temba::GLOBALREQUEST = temba::SelectRecord;
    siblings::KRAJ_BRW();
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(siblings::kraje().SYM_KRAJU, "PL");
    EXPECT_EQ(siblings::kraje().NAZWA, "Polska");
    EXPECT_EQ(siblings::kraje().UE, 1);

    temba::GLOBALREQUEST = temba::SelectRecord;
    siblings::KRAJ_BRW();
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    // Still the PL of the first call: cancelling neither empties the record nor changes it.
    EXPECT_EQ(siblings::kraje().SYM_KRAJU, "PL");

    temba::GLOBALREQUEST = 0;  // browsing only: nothing to choose
    siblings::KRAJ_BRW();
    EXPECT_EQ(siblings::kraje().SYM_KRAJU, "PL");
    // back() is the browsing window and front() the one opened under the select request, so the
    // select button is hidden only when there is nothing to answer.
    EXPECT_TRUE(screen_->waits.back().hidden.count("?Select"));
    EXPECT_FALSE(screen_->waits.front().hidden.count("?Select"));
    EXPECT_EQ(calls("DIKTAR"),
              (std::vector<std::string>{"KRAJ_BRW(4,)", "KRAJ_BRW(4,PL)", "KRAJ_BRW(0,PL)"}));

    // A table that cannot be read is told, and nothing is chosen.
    sqlite_->executeNative("drop table WOJEWODZTWO");
    // There is no "window" line because the message box is all the user gets to see.
    script("answer\n");
    temba::GLOBALREQUEST = temba::SelectRecord;
    siblings::WOJEWODZTWO_BRW();
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    // ASSERT stops the test here, since the next line reads messages[0] and must not do so on an
    // empty list.
    ASSERT_EQ(screen_->messages.size(), 1u);
    EXPECT_NE(screen_->messages[0].find("WOJEWODZTWO"), std::string::npos);
}

}  // namespace
}  // namespace qv::framework
