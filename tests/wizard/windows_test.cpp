// The wizard's windows on the demo database, driven by the scripted user: the templates of the
// start window, the start window itself, the field chooser and editor with the stored condition
// form, the workbench's marks, option rules, saving and output.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/module.h"
#include "framework/report/report_devices.h"
#include "platform/db/demo/demo.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/request.h"
#include "platform/vorrun/rights.h"
#include "tests/wizard/wizard_test_support.h"
#include "wizard/field_chooser.h"
#include "wizard/kreator.h"
#include "wizard/option_rules.h"
#include "wizard/query.h"
#include "wizard/templates.h"
#include "wizard/workbench.h"

namespace qv::wizard {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using Rows = std::vector<std::vector<std::string>>;

// A scripted user that also keeps the text of every statement preview it was shown.
class PreviewReadingScreen : public win::ScriptedScreen {
  public:
    using ScriptedScreen::ScriptedScreen;
    // The preview text is taken when the window asks for its next event, and the scripted step is
    // then played as usual. One entry is added per event in that window, so a preview that is
    // closed at once leaves one.
    win::Input nextEvent(win::Window& window) override {
        if (window.title() == "Podgląd zapytanie") {
            previews.push_back(window.value("?TEKST"));
        }
        return ScriptedScreen::nextEvent(window);
    }
    std::vector<std::string> previews;
};

// Fixture for the windows. It generates the demo database in memory, makes it current and resets
// the shared request, report, output and statement state. Tests drive a window through run(), or
// through a screen of their own when they need to look at its controls, and then examine Q1, QU1
// and the tables.
class WizardWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        module_ = std::make_unique<app::LoadedModule>();
        registerWizardServerFunctions();
        db_ = db::SqliteConnection::open(":memory:");
        db::demo::generate(*db_, db::demo::Options{});
        db::setCurrentConnection(db_);
        dir_ = fs::temp_directory_path() /
               ("qv_wizard_windows_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // These objects are global to the process, so they are set back to their defaults before
        // the few values the windows need are filled in. Otherwise a value from an earlier test
        // could change the result.
        temba::glo() = temba::GLO{};
        temba::glo().ID_FIRMY = 1;
        temba::glo().ID_MAGAZYNU = 1;
        temba::glo().ID_UZYTKOWNIKA = 1;
        temba::glo().CUINSTANCE = dir_.string();
        temba::glo().LOCALPATH = dir_.string();
        temba::glo().CUDOCUMENTS = dir_.string();
        temba::raport() = temba::RAPORT{};
        app::outputState() = app::OutputState{};
        Q1().clear();
        QU1() = QU1Group{};
        LIS().clear();
        // The rights are loaded for the user and the database set above, so this has to come after
        // both. deny() loads them once more after changing the tables.
        vorrun::LADUJUPRAWNIENIARAPORTU();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs what the user does against the script; every step must be taken.
    template <typename Call>
    void run(const std::string& script, Call call) {
        // The screen stays in screen_ after the call for told() and for the previews. Tests with a
        // screen type of their own do not go through here, and assign screen_ themselves if they
        // want to use told().
        screen_ = std::make_shared<PreviewReadingScreen>(script);
        win::ScreenScope scope(screen_);
        os::ScopedOsServices os(os_);
        call();
        // An unused step means that an expected window or question did not appear, so it is an
        // error just as an unexpected window is.
        EXPECT_EQ(screen_->remaining(), 0u);
    }

    bool told(const std::string& text) const {
        for (const auto& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Refuses one right to user 1: the administrator flag is cleared, a refusal is inserted and
    // the loaded rights are refreshed. There is no way back within a test, so whatever needs the
    // right has to run first.
    void deny(const std::string& right) {
        db_->executeNative("update UZYTKOWNIK set ADMINISTRATOR=0 where ID_UZYTKOWNIKA=1");
        db_->executeNative(
            "insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, DOZWOLONE) values ('" + right +
            "', 1, 0, 0)");
        vorrun::LADUJUPRAWNIENIARAPORTU();
    }

    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<db::SqliteConnection> db_;
    fs::path dir_;
    os::RecordingOs os_;
    std::shared_ptr<PreviewReadingScreen> screen_;
};

// ---- the templates -------------------------------------------------------------------------

// The fields of Q1 written as the template table writes them: the code, a caption or width in
// brackets where it is not the catalogue's, asc/desc and sum/computed.
std::string written(const std::vector<Q1Entry>& fields) {
    // Builds one text for the whole list, for example "kat.Nazwa; art.Nazwa1 [width 180]".
    // Comparing texts makes a failure readable and also checks the order of the fields.
    std::string out;
    for (const Q1Entry& f : fields) {
        // The catalogue is looked up by code and table together. A field that is not in it makes
        // at(0) throw, so a misspelt code ends the test instead of passing unnoticed.
        const Rows catalogue =
            rows("select NAZWAPOLA, SZEROKOSCKOLUMNY from POLEKREATORA where KOD='" + f.KOD +
                 "' and TABELA='" + f.TABELA + "'");
        std::string own;
        if (f.NAZWAPOLA != catalogue.at(0)[0]) {
            own = "\"" + f.NAZWAPOLA + "\"";
        }
        // The width is compared as text because rows() returns texts. When the caption differs as
        // well, both go into the same brackets, as in ["Cena sprzedaży netto", width 60].
        if (std::to_string(f.SZEROKOSCKOLUMNY) != catalogue.at(0)[1]) {
            own += (own.empty() ? "" : ", ") + std::string("width ") +
                   std::to_string(f.SZEROKOSCKOLUMNY);
        }
        // The marks follow the brackets in a fixed order, first the sort and then the total, so
        // "desc sum" is possible and "sum desc" is not. The expected texts must keep to it.
        out += (out.empty() ? "" : "; ") + f.KOD + (own.empty() ? "" : " [" + own + "]") +
               (f.SORTOWANIE == 1   ? " asc"
                : f.SORTOWANIE == 2 ? " desc"
                                    : "") +
               (f.TOTAL == 1    ? " sum"
                : f.TOTAL == 10 ? " computed"
                                : "");
    }
    return out;
}

// The options that differ from the settings common to all templates.
std::string ownOptions(std::uint8_t zakres) {
    const QU1Group& q = QU1();
    // Each option is paired with its distance from the common setting, so 0 means nothing to
    // report. Two settings depend on the range: FILTR0 equals it, and GRUPUJ1 is 1 for range 2.
    // The order here is the order in which the expected texts must name the options.
    const std::vector<std::pair<const char*, int>> seen = {
        {"GRUPUJ1", q.GRUPUJ1 - (zakres == 2 ? 1 : 0)},
        {"GRUPUJ2", q.GRUPUJ2},
        {"GRUPUJ3", q.GRUPUJ3},
        {"POMINPOZYCJE3", q.POMINPOZYCJE3},
        {"LP3", q.LP3},
        {"FILTR1", q.FILTR1},
        {"FILTR3", q.FILTR3},
        {"FILTR4", q.FILTR4},
        {"FILTR6", q.FILTR6 - 1},
        {"ZAPYTAJID1", q.ZAPYTAJID1},
        {"FILTR0", q.FILTR0 - zakres},
        {"FILTR5", q.FILTR5 - 1},
        {"FILTR7", q.FILTR7 - 1},
        {"FILTR8", q.FILTR8 - 1},
        {"FILTR9", q.FILTR9 - 1},
        {"RODZAJRAPORTU", q.RODZAJRAPORTU},
        {"ROZMIARNAGLOWKA", q.ROZMIARNAGLOWKA - 1},
        {"SZEROKOSCLP", q.SZEROKOSCLP - 21},
        {"LP1", q.LP1},
        {"LP2", q.LP2},
        {"LP4", q.LP4},
    };
    std::string out;
    for (const auto& [name, difference] : seen) {
        if (difference != 0) {
            // FILTR6 normally is 1, so its difference is turned back into the value: 0 gives the
            // difference -1 and is written as "FILTR6 0". The other options are written as the
            // difference, which is the value itself where the common setting is 0.
            const int value = std::string(name) == "FILTR6" ? 1 + difference : difference;
            out += (out.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(value);
        }
    }
    return out;
}

// One template with what it should produce. The options are in the form of ownOptions() and the
// fields in the form of written(), without the warehouse field, which the test puts in front for
// range 2.
struct TemplateCase {
    int number;
    const char* title;
    const char* options;
    const char* fields;
    std::vector<const char*> description;
};

const char* const kSales =
    "Raport bazuje na pozycjach dokumentów handlowych: faktury, paragony, korekty.";
const char* const kGoods = "Zawiera towary oraz usługi.";
const std::string kReceipts =
    "kat.Nazwa; art.Nazwa1 [width 180]; art.NrKatalogowy; dm.Numer [\"Numer dokumentu "
    "magazynowego\"]; dm.DatawystawieniaSys; dh.Numer [\"Numer dokumentu handlowego\"]; "
    "poz.Ilosc sum; poz.Jednostka [\"J.m.\"]; poz.CenaNetto; poz.WartoscNetto sum";
const std::string kSalesFields =
    "kat.Nazwa; art.Nazwa1 [width 180]; art.NrKatalogowy; dh.Numer [\"Numer dokumentu "
    "handlowego\"]; dh.DataWystawieniaSys; kon.Nazwa [\"Kontrahent\"]; poz.Ilosc sum; "
    "poz.Jednostka [\"J.m.\"]; poz.CenaNetto; poz.WartoscNetto sum";
// The text starts with a separator because it is appended to a complete list of fields.
const std::string kProfit =
    "; poz.WartoscZakupuNetto sum; poz.MarzaNaPozycji computed; poz.NarzutNaPozycji computed; "
    "poz.ZyskNetto sum";
// The two placeholders stand for the marks of the net value and of the profit, since the rankings
// differ in which of them is sorted.
const std::string kRanking =
    "art.Nazwa1 [width 147]; art.NrKatalogowy [width 64]; poz.Ilosc sum; poz.CenaNetto "
    "computed; poz.WartoscNetto %s sum; poz.WartoscZakupuNetto sum; poz.MarzaNaPozycji "
    "computed; poz.NarzutNaPozycji computed; poz.ZyskNetto %s";

// The first replacement removes the first placeholder, so the second search finds the one for the
// profit. Swapping the two lines would put the marks on the wrong fields.
std::string ranking(const char* value, const char* profit) {
    std::string text = kRanking;
    text.replace(text.find("%s"), 2, value);
    text.replace(text.find("%s"), 2, profit);
    // An empty mark leaves two spaces, as in "poz.WartoscNetto  sum" for the ranking by profit.
    // One is erased until no pair is left, because written() puts a single space between its
    // parts.
    for (std::size_t at; (at = text.find("  ")) != std::string::npos;) {
        text.erase(at, 1);
    }
    return text;
}

std::vector<TemplateCase> templateCases() {
    // These strings are static because the cases keep pointers to their characters. As ordinary
    // locals they would be gone once the function returned.
    static const std::string receipts = kReceipts + "; poz.Pozostalo sum";
    static const std::string issues = kReceipts + kProfit;
    static const std::string sales = kSalesFields + kProfit;
    // Templates 11 and 13 rank by net value and 12 by profit. Templates 12 and 13 have the
    // category in front, and 11 does without it.
    static const std::string rank11 = ranking("desc", "sum");
    static const std::string rank12 = "kat.Nazwa; " + ranking("", "desc sum");
    static const std::string rank13 = "kat.Nazwa; " + rank11;
    // The shared profit fields are not used here, because the purchase value has a caption of its
    // own and there is no markup field.
    static const std::string deliveries =
        kSalesFields +
        "; pd.CenaNetto; poz.WartoscZakupuNetto [\"Wartość netto z dostawy\"] sum; "
        "poz.MarzaNaPozycji computed; poz.ZyskNetto sum";
    static const std::string turnover =
        "kat.Nazwa; art.Nazwa1 [width 164] asc; art.NrKatalogowy [width 69]; poz.Ilosc sum; "
        "poz.CenaNetto computed; poz.WartoscNetto sum" +
        kProfit;
    // The numbers are the ones given to zastosujSzablon(). Some templates share a title and some
    // share their fields, so a case is recognised by its number together with its options: 5 and 6
    // have the same fields and differ in FILTR3.
    return {
        {0,
         "Lista towarów i usług",
         "GRUPUJ2 1, LP3 1",
         "kat.Nazwa; art.Nazwa1 asc; art.NrKatalogowy; art.NrHandlowy; art.PLU; art.SWWKU; "
         "art.PKWIU; art.CenaNettoZakupu; art.CenaNettoSprzedazyDomyslna [\"Cena sprzedaży "
         "netto\", width 60]",
         {}},
        {1,
         "Oferta handlowa",
         "GRUPUJ2 1, LP3 1",
         "kat.Nazwa; art.Nazwa1 asc; art.NrKatalogowy; art.CenaNettoSprzedazyDomyslna [\"Cena "
         "sprzedaży netto\", width 60]; art.CenaBruttoSprzedazyDomyslna [\"Cena sprzedaży "
         "brutto\", width 60]",
         {}},
        {2,
         "Oferta handlowa",
         "GRUPUJ2 1, LP3 1, ZAPYTAJID1 1",
         "kat.Nazwa; art.Nazwa1 [width 0]; ind.NazwaIndywidualna [\"Nazwa artykułu\"] asc; "
         "ind.NrKatalogowyIndywidualny [\"Indeks katalogowy\"]; "
         "ind.CenaNettoSprzedazyIndywidualna [\"Cena sprzedaży netto\", width 60]; "
         "ind.CenaBruttoSprzedazyIndywidualna [\"Cena sprzedaży brutto\", width 60]",
         {}},
        {3,
         "Zestawienie przychodowe",
         "GRUPUJ2 1, GRUPUJ3 1, FILTR1 1, FILTR6 0",
         receipts.c_str(),
         {}},
        {4,
         "Zestawienie rozchodowe",
         "GRUPUJ2 1, GRUPUJ3 1, FILTR1 2, FILTR6 0",
         issues.c_str(),
         {}},
        {5,
         "Analiza sprzedaży",
         "GRUPUJ2 1, GRUPUJ3 1, FILTR1 2, FILTR4 1",
         sales.c_str(),
         {kSales, kGoods}},
        {6,
         "Analiza korekt",
         "GRUPUJ2 1, GRUPUJ3 1, FILTR1 2, FILTR3 2, FILTR4 1",
         sales.c_str(),
         {"Raport bazuje na pozycjach korekt dokumentów handlowych: faktury, paragony, korekty.",
          kGoods}},
        {7,
         "Analiza zwrotów do zakupów",
         "GRUPUJ2 1, GRUPUJ3 1, FILTR1 1, FILTR3 2, FILTR6 0",
         receipts.c_str(),
         {"Raport bazuje na pozycjach korekt do dokumentów zakupu.", "Nie zawiera usług."}},
        {8,
         "Zestawienie ilościowo-wartościowe",
         "GRUPUJ2 1, LP3 1, FILTR6 0",
         "kat.Nazwa; art.Nazwa1 asc; art.NrKatalogowy; art.Stan [\"Stan aktualny\"] sum; "
         "hz1.StanArtykulu sum; hz1.WartoscArtykulu sum; hz2.StanArtykulu sum; "
         "hz2.WartoscArtykulu sum; hz3.StanArtykulu sum; hz3.WartoscArtykulu sum",
         {"Raport przedstawia wartości magazynu w rzeczywistych cenach zakupu.",
          "Stan i wartość początkowa oznaczają stan i wartość magazynu na początek "
          "wprowadzonego zakresu dat.",
          "Zestawienie nie zawiera usług."}},
        {9,
         "Stan magazynu",
         "GRUPUJ2 1, LP3 1, FILTR6 0",
         "kat.Nazwa; art.Nazwa1 asc; art.NrKatalogowy; art.CenaNettoZakupu; "
         "art.CenaNettoSprzedazyDomyslna [\"Cena sprzedaży netto\", width 60]; art.Stan sum",
         {}},
        {10,
         "Analiza obrotów pozycji asortymentowych",
         "GRUPUJ2 1, POMINPOZYCJE3 1, FILTR1 2, FILTR4 1",
         turnover.c_str(),
         {kSales, kGoods}},
        {11,
         "Ranking pozycji asortymentowych",
         "POMINPOZYCJE3 1, LP3 1, FILTR1 2, FILTR4 1",
         rank11.c_str(),
         {kSales, kGoods, "Ranking opiera sie na wysokości obrotu.",
          "Ranking nie odbywa sie w ramach kategorii asortymentowych."}},
        {12,
         "Ranking pozycji asortymentowych",
         "GRUPUJ2 1, POMINPOZYCJE3 1, LP3 1, FILTR1 2, FILTR4 1",
         rank12.c_str(),
         {kSales, kGoods, "Ranking opiera sie na wysokości zysku netto."}},
        {13,
         "Ranking pozycji asortymentowych",
         "GRUPUJ2 1, POMINPOZYCJE3 1, LP3 1, FILTR1 2, FILTR4 1",
         rank13.c_str(),
         {kSales, kGoods, "Ranking opiera sie na wysokości obrotu.",
          "Ranking odbywa sie w ramach kategorii asortymentowych."}},
        {14,
         "Analiza sprzedaży z wyszczególnieniem pozycji dostaw",
         "GRUPUJ2 1, GRUPUJ3 1, FILTR1 2, FILTR4 1",
         deliveries.c_str(),
         {kSales, kGoods, "Pokazuje dostawy, z których nastąpiła sprzedaż."}},
    };
}

// The written fields without the purchase prices, values, profit, margin and markup.
std::string withoutPurchaseFields(const std::string& fields) {
    // The fields expected to disappear when the right to purchase prices is refused. Profit,
    // margin and markup are among them, as the purchase price could be worked out from them.
    static const std::vector<std::string> hidden = {
        "art.CenaNettoZakupu",     "art.CenaBruttoZakupu", "poz.WartoscZakupuNetto",
        "poz.WartoscZakupuBrutto", "poz.ZyskNetto",        "poz.MarzaNaPozycji",
        "poz.NarzutNaPozycji",     "pd.CenaNetto",         "pd.CenaBrutto",
        "pd.WartoscNetto",         "pd.WartoscBrutto"};
    // The list is split at semicolons, so the captions in the expected texts must not contain one.
    // Spaces in a caption do no harm, because only the first word of an item is compared.
    std::stringstream in(fields);
    std::string item, out;
    while (std::getline(in, item, ';')) {
        const std::string trimmedItem = item.substr(item.find_first_not_of(' '));
        // A field without brackets or marks has no space. The search then returns npos and
        // substr() takes the whole item as the code.
        const std::string code = trimmedItem.substr(0, trimmedItem.find(' '));
        if (std::find(hidden.begin(), hidden.end(), code) == hidden.end()) {
            out += (out.empty() ? "" : "; ") + trimmedItem;
        }
    }
    return out;
}

std::string joinedLines(const std::vector<const char*>& lines) {
    // Lines are joined with a carriage return and line feed between them and nothing after the
    // last. No lines give an empty text, which is what templates without a description are
    // compared with.
    std::string text;
    for (const char* line : lines) {
        text += (text.empty() ? "" : "\r\n") + std::string(line);
    }
    return text;
}

// Runs a statement to its end; the driver's text when it fails.
std::string failureOf(const std::string& sql) {
    // The rows are read to the end because a statement can be accepted and still fail on a later
    // row. An empty result means success, so a test can compare it with "" and see the driver's
    // text on failure.
    try {
        auto cursor = db::currentConnection()->run(sql);
        while (cursor->next()) {
        }
        return {};
    } catch (const db::Error& error) {
        return error.what();
    }
}

TEST_F(WizardWindowsTest, EachTemplateBuildsItsStatementForEveryRangeAndRightAndItsQueryRuns) {
    // The pass with the right comes first because deny() cannot be undone. With 15 templates and 3
    // ranges the two passes make 90 statements.
    for (const bool purchaseRight : {true, false}) {
        if (!purchaseRight) {
            deny("ArtykCenOZ");
        }
        for (const TemplateCase& t : templateCases()) {
            for (const std::uint8_t zakres : {0, 1, 2}) {
                SCOPED_TRACE("template " + std::to_string(t.number) + ", range " +
                             std::to_string(zakres) + (purchaseRight ? "" : ", no ArtykCenOZ"));
                // The template is applied over what the previous round left in Q1 and QU1, without
                // clearing them here. The comparisons below therefore also show that it sets up
                // its own fields and options in full.
                zastosujSzablon(t.number, zakres);
                // Range 2 adds the warehouse name in front of the fields and, as checked below,
                // groups by it.
                const std::string fields =
                    (zakres == 2 ? "mag.Nazwa; " : "") + std::string(t.fields);
                EXPECT_EQ(written(Q1()), purchaseRight ? fields : withoutPurchaseFields(fields));
                EXPECT_EQ(ownOptions(zakres), t.options);
                EXPECT_EQ(QU1().GRUPUJ1, zakres == 2 ? 1 : 0);
                EXPECT_EQ(QU1().NAGLOWEKRAPORTU, t.title);
                EXPECT_EQ(QU1().OPISNAGLOWKARAPORTU, joinedLines(t.description));
                EXPECT_EQ(QU1().ZRODLO, "Artykuł");
                for (const Q1Entry& f : Q1()) {
                    // Numbers and dates are expected with alignment 2 and the remaining types with
                    // 0. The type "data" belongs to the first group.
                    const bool number =
                        f.TYPDANYCH == "dec" || f.TYPDANYCH == "int" || f.TYPDANYCH == "data";
                    EXPECT_EQ(f.WYROWNANIE, number ? 2 : 0) << f.KOD;
                }
                const std::string sql = GENERATEQUERY();
                ASSERT_FALSE(sql.empty());
                // The statement is run on the demo database, which catches a wrong column or join
                // that a comparison of fields cannot see. The statement itself is printed when it
                // fails.
                EXPECT_EQ(failureOf(sql), "") << sql;
            }
        }
    }
}

TEST_F(WizardWindowsTest, TheStockTemplateCaptionsItsHistoricalColumns) {
    zastosujSzablon(8, 0);
    std::vector<std::string> captions;
    // The first three fields are the category, the article and its catalogue number. The captions
    // after them are spelled out here because written() leaves out a caption that agrees with the
    // catalogue.
    for (std::size_t i = 3; i < Q1().size(); ++i) {
        captions.push_back(Q1()[i].NAZWAPOLA);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "Stan aktualny", "Stan początkowy", "Wartość początkowa",
                            "Stan końcowy", "Wartość końcowa", "Zmiana stanu", "Zmiana wartości"}));
}

TEST_F(WizardWindowsTest, ApplyingATemplateAgainGivesTheSameStatement) {
    zastosujSzablon(5, 2);
    const std::string first = written(Q1());
    // An option is changed between the two calls. It has to be back at 0, and the fields must not
    // be doubled.
    QU1().FILTR3 = 2;
    zastosujSzablon(5, 2);
    EXPECT_EQ(written(Q1()), first);
    EXPECT_EQ(QU1().FILTR3, 0);
}

// ---- the start window ----------------------------------------------------------------------

// The start window's back and next buttons as the user saw them, step by step.
struct StepButtons : PreviewReadingScreen {
    using PreviewReadingScreen::PreviewReadingScreen;
    // The state is written as the step number, then b if back is enabled and n if next is, with a
    // dash for a disabled button: "1-n" is the first step, where going back is impossible. A state
    // is kept only when it differs from the last one, so events that stay on a step add nothing.
    win::Input nextEvent(win::Window& window) override {
        if (window.title() == "Kreator zestawień ") {
            const std::string now = window.value("?Sheet") +
                                    (window.enabled(window.feq("?Wstecz")) ? "b" : "-") +
                                    (window.enabled(window.feq("?Dalej")) ? "n" : "-");
            if (seen.empty() || seen.back() != now) {
                seen.push_back(now);
            }
        }
        return PreviewReadingScreen::nextEvent(window);
    }
    std::vector<std::string> seen;
};

TEST_F(WizardWindowsTest, StartWindowStepsAndNameChecks) {
    // The name contains apostrophes, doubled here for SQL. It proves that the check for an
    // existing name also copes with quotes in what the user types.
    db_->executeNative(
        "insert into RAPORT (ID_RAPORTU, NAZWA, CRYSTAL) values (9001, 'Raport ''A''', 3)");
    const std::string before = rows("select count(*) from RAPORT")[0][0];
    // The user walks to the fourth step and back, then confirms without a name and is told so.
    // Typing the used name brings a message at once, and confirming it brings the second one,
    // hence the two answers. Cancelling at the end must leave the number of reports unchanged.
    auto screen = std::make_shared<StepButtons>(
        "window \"Kreator zestawień \"\n"
        "press ?Dalej\npress ?Dalej\npress ?Dalej\n"
        "press ?Wstecz\npress ?Wstecz\npress ?Wstecz\n"
        "press ?OK\nanswer\n"
        "type ?NazwaRaportu \"Raport 'A'\"\nanswer\npress ?OK\nanswer\n"
        "press ?Cancel\n");
    {
        win::ScreenScope scope(screen);
        KREATORZESTAWIEN();
    }
    // The screen is handed to the fixture after the run, because told() searches the transcript of
    // screen_.
    screen_ = screen;
    EXPECT_EQ(screen->remaining(), 0u);
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(screen->seen,
              (std::vector<std::string>{"1-n", "2bn", "3bn", "4b-", "3bn", "2bn", "1-n"}));
    EXPECT_TRUE(told("Proszę wprowadzić nazwę raportu!"));
    EXPECT_TRUE(told("Raport o podanej nazwie już istnieje!\nProszę zmienić nazwę raportu."));
    EXPECT_EQ(rows("select count(*) from RAPORT")[0][0], before);
    EXPECT_FALSE(told("pomyślnie utworzony"));
}

TEST_F(WizardWindowsTest, ConfirmingOnTheFirstStepCreatesTheListOfGoodsAndOpensTheWorkbench) {
    // The workbench opens after the start window and is cancelled, and the final answer closes the
    // message about the created report. The report must exist although the workbench was
    // cancelled.
    run("window \"Kreator zestawień \"\ntype ?NazwaRaportu \"Towary\"\npress ?OK\n"
        "window \"Generator zestawień asortymentowych\"\npress ?Cancel\nanswer\n",
        [&] { KREATORZESTAWIEN(); });
    EXPECT_TRUE(told("Raport został pomyślnie utworzony i jest dostępny pod klawiszem [Wydruki]"));
    // The join finds a row only if the report and its parameters were both stored. FILTR0 is 0
    // because the range was left as it was.
    const Rows saved = rows(
        "select r.ID_RAPORTU, p.NAGLOWEKRAPORTU, p.FILTR0 from RAPORT r join PARAMETRY_RAPORTU p "
        "on p.ID_RAPORTU=r.ID_RAPORTU where r.NAZWA='Towary'");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0][1], "Lista towarów i usług");
    EXPECT_EQ(saved[0][2], "0");
}

TEST_F(WizardWindowsTest, OtherTemplatesWithoutAChoiceIsTheSalesAnalysisAndNoEditorWhenCleared) {
    // The sixth style leads to the other templates, and the next step is passed without choosing
    // one. The third range brings the warehouse field and its grouping. Pressing the editor box
    // clears it, so the script has no workbench window before the answer.
    run("window \"Kreator zestawień \"\ntype ?NazwaRaportu \"Bez wyboru\"\npress ?Dalej\n"
        "press ?STYL:Radio6\npress ?Dalej\npress ?ZAKRES:Radio3\npress ?Dalej\n"
        "press ?POKAZEDYTORZESTAWIENIA\npress ?OK\nanswer\n",
        [&] { KREATORZESTAWIEN(); });
    EXPECT_EQ(QU1().NAGLOWEKRAPORTU, "Analiza sprzedaży");
    EXPECT_EQ(Q1().front().KOD, "mag.Nazwa");
    EXPECT_EQ(QU1().GRUPUJ1, 1);
}

// ---- the field editor's conditions ---------------------------------------------------------

TEST(ConditionForm, TheOperatorIsTakenOnlyAtTheStart) {
    // A leading operator is kept and followed by one space, and a condition without one gets "= "
    // in front. The word like is stored with a space before it and two after. An operator further
    // inside belongs to the value, as in "Nazwa>=5". The last case shows the length limit: of 120
    // characters 97 are kept, which with "= " makes 99.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"   ", ""},
        {">=   10", ">= 10"},
        {"10", "= 10"},
        {"like 'a%'", " like  'a%'"},
        {"  <> 'x'  ", "<> 'x'"},
        {"<5", "< 5"},
        {"like 'a=b%'", " like  'a=b%'"},
        {"Nazwa>=5", "= Nazwa>=5"},
        {"'a<b'", "= 'a<b'"},
        {std::string(120, 'x'), ("= " + std::string(97, 'x'))},
    };
    for (const auto& [typed, stored] : cases) {
        EXPECT_EQ(normaliseCondition(typed), stored) << typed;
    }
}

// ---- the field chooser and editor ----------------------------------------------------------

TEST_F(WizardWindowsTest, ChooserOffersClassifiersUnderTheirNamesAndHidesWhatMayNotBeChosen) {
    // Two classifier fields are added to the catalogue, but just the first has an active
    // classifier behind it. It should be offered under the classifier's name, and Pole 8 should be
    // missing from the list. The name contains a closing bracket to test how it is quoted in the
    // statement.
    db_->executeNative(
        "insert into KLASYFIKATOR_GRUPA (KOD_KLAS_GRUPY, NAZWA) values (9, 'Pozycja dokumentu "
        "magazynowego');"
        "insert into KLASYFIKATOR_POLE (ID_POLA, KOD_KLAS_GRUPY, NAZWA_POLA_MAP, NAZWA_POLA, "
        "MASKA_POLA, typ_danych, CZY_AKTYWNE) values (901, 9, 'Pole9', 'Kolor]x', '@s20', "
        "'tekst', 1);"
        "insert into POLEKREATORA (TABELA, ID_POLA, KOD, NAZWAPOLA, NAZWAPOLA_VIEW, TYPDANYCH, "
        "SZEROKOSCKOLUMNY, MASKA, PODLEGA_WARUNKOM) values "
        "('Pozycja dokumentu', 901, 'pd_poz.Pole9', 'Pole 9', 'pd_poz.Pole9', 'char', 40, 's10', "
        "1),"
        "('Pozycja dokumentu', 902, 'pd_poz.Pole8', 'Pole 8', 'pd_poz.Pole8', 'char', 40, 's10', "
        "1)");
    deny("ArtykCenOZ");
    Q1() = {field("Artykuł", "art.Nazwa1")};
    Q1()
    [0].NAZWAPOLA_VIEW =
        rows("select NAZWAPOLA_VIEW from POLEKREATORA where KOD='art.Nazwa1'")[0][0];
    struct Peek : PreviewReadingScreen {
        using PreviewReadingScreen::PreviewReadingScreen;
        // The offered fields are noted before each step is played. The first entry therefore shows
        // the window as it opened, and the second the list after the other table was chosen.
        win::Input nextEvent(win::Window& window) override {
            if (window.title() == "Edycja pól") {
                seen.push_back(window.control(window.feq("?Dostepne")).rows);
                chosen = window.control(window.feq("?Wybrane")).rows.size();
            }
            return PreviewReadingScreen::nextEvent(window);
        }
        std::vector<std::vector<win::Row>> seen;
        std::size_t chosen = 0;
    };
    // The classifier field is added after the article name and then moved up, so the final order
    // also tests the move.
    auto screen = std::make_shared<Peek>(
        "window \"Edycja pól\"\nchoose ?Kartoteka \"Pozycja dokumentu\"\n"
        "choose ?Dostepne \"Kolor]x\"\npress ?Dodaj\nchoose ?Wybrane 2\npress ?Gora\n"
        "press ?OK\n");
    {
        win::ScreenScope scope(screen);
        WYBIERZPOLA(1, "Artykuł");
    }
    EXPECT_EQ(screen->remaining(), 0u);
    ASSERT_FALSE(screen->seen.empty());
    // The first cell of a row is its caption.
    const auto captions = [](const std::vector<win::Row>& rowsShown) {
        std::vector<std::string> out;
        for (const auto& row : rowsShown) {
            out.push_back(row[0].text);
        }
        return out;
    };
    const std::vector<std::string> first = captions(screen->seen.front());
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
    // The article name is already among the chosen fields, so it must not be offered again. The
    // purchase prices are missing for another reason, the refused right.
    EXPECT_EQ(std::count(first.begin(), first.end(), "Nazwa artykułu"), 0);
    for (const char* purchase : {"Cena netto zakupu", "Cena brutto zakupu"}) {
        EXPECT_EQ(std::count(first.begin(), first.end(), purchase), 0) << purchase;
    }
    const std::vector<std::string> second = captions(screen->seen.at(1));
    EXPECT_EQ(std::count(second.begin(), second.end(), "Kolor]x"), 1);
    EXPECT_EQ(std::count(second.begin(), second.end(), "Pole 8"), 0);
    EXPECT_EQ(std::count(second.begin(), second.end(), "Wartość zakupu netto"), 0);
    ASSERT_EQ(Q1().size(), 2u);
    EXPECT_EQ(Q1()[0].NAZWAPOLA, "Kolor]x");
    // The name is put in brackets because it is not a plain identifier, and a closing bracket
    // inside it is doubled: Kolor]x becomes [Kolor]]x].
    EXPECT_EQ(Q1()[0].NAZWAPOLA_VIEW, "pd_poz.[Kolor]]x]");
    // The stored mask is "@s20" and the field gets it without the leading sign.
    EXPECT_EQ(Q1()[0].MASKA, "s20");
    // The positions are numbered again after the move, starting from 1 without gaps.
    EXPECT_EQ(Q1()[0].KOLEJNOSC, 1);
    EXPECT_EQ(Q1()[1].KOD, "art.Nazwa1");
    EXPECT_EQ(Q1()[1].KOLEJNOSC, 2);
}

TEST_F(WizardWindowsTest, ChooserCancelledLeavesTheFieldsAndAllFieldsAreAlignedAsOneByOne) {
    Q1() = {field("Artykuł", "art.Nazwa1")};
    // Adding everything and then cancelling must leave the single field, so the window may not
    // change the statement before OK.
    run("window \"Edycja pól\"\npress ?DodajWszystkie\npress ?Cancel\n",
        [&] { WYBIERZPOLA(1, "Artykuł"); });
    ASSERT_EQ(Q1().size(), 1u);
    // After everything was removed and the warehouse table added as a whole, the fields must come
    // from that table alone, be numbered from 1 and be aligned by type as when they are added
    // singly.
    run("window \"Edycja pól\"\npress ?UsunWszystkie\nchoose ?Kartoteka Magazyn\n"
        "press ?DodajWszystkie\npress ?OK\n",
        [&] { WYBIERZPOLA(1, "Artykuł"); });
    ASSERT_FALSE(Q1().empty());
    for (std::size_t i = 0; i < Q1().size(); ++i) {
        const Q1Entry& f = Q1()[i];
        EXPECT_EQ(f.TABELA, "Magazyn");
        EXPECT_EQ(f.KOLEJNOSC, static_cast<std::int32_t>(i + 1));
        const bool number = f.TYPDANYCH == "dec" || f.TYPDANYCH == "int" || f.TYPDANYCH == "data";
        EXPECT_EQ(f.WYROWNANIE, number ? 2 : 0) << f.KOD;
    }
}

TEST_F(WizardWindowsTest, FieldEditorStatesMaskLimitAndStoredConditions) {
    // Grouping by article is switched on and the article name arrives with an ascending sort. The
    // editor is expected to disable the sort and to hand the field back with SORTOWANIE 0.
    QU1().GRUPUJ3 = 1;
    Q1Entry name = field("Artykuł", "art.Nazwa1");
    name.SORTOWANIE = 1;
    struct States : PreviewReadingScreen {
        using PreviewReadingScreen::PreviewReadingScreen;
        win::Input nextEvent(win::Window& window) override {
            // The value -1 means not looked at yet, so the controls are read once, as the window
            // opened, before the script changes them.
            if (window.title() == "Edycja pola" && sortEnabled < 0) {
                sortEnabled = window.enabled(window.feq("?Q1:SORTOWANIE")) ? 1 : 0;
                sumEnabled = window.enabled(window.feq("?Q1:TOTAL")) ? 1 : 0;
                sumCaption = window.control(window.feq("?Q1:TOTAL")).text;
            }
            return PreviewReadingScreen::nextEvent(window);
        }
        int sortEnabled = -1, sumEnabled = -1;
        std::string sumCaption;
    };
    // A mask of 256 characters is refused with a message and the window stays open. The corrected
    // 255 passes, and the three conditions are stored in the form that the test of
    // normaliseCondition() describes.
    auto screen = std::make_shared<States>(
        "window \"Edycja pola\"\ntype ?Q1:MASKA s256\npress ?OK\nanswer\n"
        "type ?Q1:MASKA s255\ntype ?Q1:FILTR \">=   10\"\ntype ?Q1:OR1 \"like 'a%'\"\n"
        "type ?Q1:OR2 abc\npress ?OK\n");
    {
        win::ScreenScope scope(screen);
        EXPECT_EQ(EdycjaPola(name), temba::RequestCompleted);
    }
    EXPECT_EQ(screen->remaining(), 0u);
    EXPECT_EQ(screen->sortEnabled, 0);
    // The field is a text, so it cannot be summed, and the box keeps its plain caption. For the
    // margin further down the box is enabled and its caption speaks of computing an average.
    EXPECT_EQ(screen->sumEnabled, 0);
    EXPECT_EQ(screen->sumCaption, "Sumuj pole");
    EXPECT_EQ(name.SORTOWANIE, 0);
    EXPECT_EQ(name.MASKA, "s255");
    EXPECT_EQ(name.FILTR, ">= 10");
    EXPECT_EQ(name.OR1, " like  'a%'");
    EXPECT_EQ(name.OR2, "= abc");
    bool refused = false;
    for (const auto& line : screen->transcript()) {
        refused =
            refused || line.find("Maska nie może być większa niż 255 znaków!") != std::string::npos;
    }
    EXPECT_TRUE(refused);

    // The second round checks a field whose total is computed. It is cancelled, as just the
    // opening state is of interest.
    Q1Entry margin = money("poz.MarzaNaPozycji");
    auto second = std::make_shared<States>("window \"Edycja pola\"\npress ?Cancel\n");
    {
        win::ScreenScope scope(second);
        EXPECT_EQ(EdycjaPola(margin), temba::RequestCancelled);
    }
    EXPECT_EQ(second->sumCaption, "Oblicz marżę, narzut średni");
    EXPECT_EQ(second->sumEnabled, 1);
}

// ---- option rules --------------------------------------------------------------------------

struct RuleCase {
    const char* name;
    std::vector<std::string> codes;  // "group|code"
    std::function<void(QU1Group&)> set;
    // Calls the rule and returns the message it gave, empty when it had nothing to object to.
    std::function<std::string()> rule;
    // Packs the options of interest into one number, so that a single comparison can check several
    // of them.
    std::function<int(const QU1Group&)> read;
    int value;
    bool warned;
};

std::vector<Q1Entry> fieldsOf(const std::vector<std::string>& codes) {
    std::vector<Q1Entry> out;
    for (const std::string& c : codes) {
        // Splits at the bar: "Artykuł|art.Nazwa1" becomes the field art.Nazwa1 of the table
        // Artykuł. An entry without a bar would not be split properly, so each needs one.
        out.push_back(field(c.substr(0, c.find('|')), c.substr(c.find('|') + 1)));
    }
    return out;
}

TEST_F(WizardWindowsTest, OptionRulesSwitchOffWhatDoesNotFitTheFields) {
    const std::string mag = "Magazyn|mag.Nazwa", kat = "Kategoria asortymentowa|kat.Nazwa",
                      tree = "Kategoria wielopoziomowa|kattree.Nazwa", art = "Artykuł|art.Nazwa1",
                      poz = "Pozycja dokumentu|poz.Ilosc", dm = "Dokument magazynowy|dm.Numer",
                      pd = "Pozycja dostawy|pd.CenaNetto";
    // The codes are the chosen fields and set switches the options on. After the rule has run,
    // read must give value. Where two options are combined as first * 10 + second, 11 means that
    // both stayed and 10 that only the first did.
    const std::vector<RuleCase> cases = {
        {"R1 without",
         {art},
         [](QU1Group& q) {
             q.GRUPUJ1 = 1;
             q.PAGEGR1 = 1;
         },
         ruleR1,
         [](const QU1Group& q) { return q.GRUPUJ1 * 10 + q.PAGEGR1; },
         0,
         true},
        {"R1 with",
         {mag},
         [](QU1Group& q) {
             q.GRUPUJ1 = 1;
             q.PAGEGR1 = 1;
         },
         ruleR1,
         [](const QU1Group& q) { return q.GRUPUJ1 * 10 + q.PAGEGR1; },
         11,
         false},
        {"R1 cleared",
         {mag},
         [](QU1Group& q) {
             // The grouping itself is off here, so the page break and the counter that depend on
             // it are cleared without a message, though the field is present.
             q.PAGEGR1 = 1;
             q.LP1 = 1;
         },
         ruleR1,
         [](const QU1Group& q) { return q.PAGEGR1 + q.LP1; },
         0,
         false},
        {"R2 tree with kat",
         {kat},
         [](QU1Group& q) { q.GRUPUJ2 = 2; },
         ruleR2,
         [](const QU1Group& q) { return q.GRUPUJ2; },
         0,
         true},
        {"R2 tree with tree",
         {tree},
         [](QU1Group& q) { q.GRUPUJ2 = 2; },
         ruleR2,
         [](const QU1Group& q) { return q.GRUPUJ2; },
         2,
         false},
        {"R3 without",
         {kat},
         [](QU1Group& q) { q.GRUPUJ3 = 1; },
         [] { return ruleR3(true); },
         [](const QU1Group& q) { return q.GRUPUJ3; },
         0,
         true},
        {"R3 clears R4",
         {art},
         [](QU1Group& q) {
             // Grouping by article and one row per article exclude each other, and the rule that
             // runs clears the other option. ruleR3 therefore leaves 10, and in the next case
             // ruleR4, starting from the same options, leaves 1. Neither case is told to the user.
             q.GRUPUJ3 = 1;
             q.POMINPOZYCJE3 = 1;
         },
         [] { return ruleR3(true); },
         [](const QU1Group& q) { return q.GRUPUJ3 * 10 + q.POMINPOZYCJE3; },
         10,
         false},
        {"R4 clears R3",
         {art, poz},
         [](QU1Group& q) {
             q.GRUPUJ3 = 1;
             q.POMINPOZYCJE3 = 1;
         },
         ruleR4,
         [](const QU1Group& q) { return q.GRUPUJ3 * 10 + q.POMINPOZYCJE3; },
         1,
         false},
        {"R4 deliveries",
         {art, pd},
         [](QU1Group& q) { q.POMINPOZYCJE3 = 1; },
         ruleR4,
         [](const QU1Group& q) { return q.POMINPOZYCJE3; },
         0,
         true},
        {"R4 cleared with deliveries",
         {art, pd},
         [](QU1Group&) {},
         ruleR4,
         [](const QU1Group& q) { return q.POMINPOZYCJE3; },
         0,
         false},
        {"R5 articles only",
         {art},
         [](QU1Group& q) {
             // With nothing but article fields, options that concern documents make no sense. The
             // three are added up, so 0 proves that all of them were cleared.
             q.LP4 = 1;
             q.USUWAJPUSTENAGLOWKI = 1;
             q.WYBORKONTR2 = 1;
         },
         ruleR5,
         [](const QU1Group& q) { return q.LP4 + q.USUWAJPUSTENAGLOWKI + q.WYBORKONTR2; },
         0,
         true},
        {"R5 documents",
         {art, dm},
         [](QU1Group& q) { q.LP4 = 1; },
         ruleR5,
         [](const QU1Group& q) { return q.LP4; },
         1,
         false},
        {"R6 articles only",
         {art},
         [](QU1Group& q) {
             // The rule is given the option that the user has just changed and clears that one
             // alone: FILTR4 goes to 0 while FILTR1 keeps its 2, which makes 20.
             q.FILTR1 = 2;
             q.FILTR4 = 1;
         },
         [] { return ruleR6(&QU1Group::FILTR4); },
         [](const QU1Group& q) { return q.FILTR1 * 10 + q.FILTR4; },
         20,
         true},
        {"R6 warehouse documents",
         {dm},
         [](QU1Group& q) { q.FILTR1 = 2; },
         [] { return ruleR6(&QU1Group::FILTR1); },
         [](const QU1Group& q) { return q.FILTR1; },
         2,
         false},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Q1() = fieldsOf(c.codes);
        // The options start from their defaults for each case, as a rule may clear more than the
        // case reads.
        QU1() = QU1Group{};
        c.set(QU1());
        std::string told;
        // An answer is prepared only where a warning is expected. An unexpected message therefore
        // fails the case, and a missing one shows as an empty text below.
        auto screen = std::make_shared<win::ScriptedScreen>(c.warned ? "answer\n" : "");
        {
            win::ScreenScope scope(screen);
            told = c.rule();
        }
        EXPECT_EQ(!told.empty(), c.warned) << told;
        EXPECT_EQ(c.read(QU1()), c.value);
    }
}

TEST_F(WizardWindowsTest, AvailabilityAfterAFieldChoiceClearsSilently) {
    // The same idea as the option rules, but run after the fields were changed and without telling
    // the user. The reads are sums where several options must go, so 0 means that none is left.
    const std::vector<
        std::tuple<const char*, std::vector<std::string>, std::function<void(QU1Group&)>,
                   std::function<int(const QU1Group&)>, int>>
        cases = {
            {"A1",
             {"Artykuł|art.Nazwa1"},
             [](QU1Group& q) {
                 q.GRUPUJ1 = 1;
                 q.LP1 = 1;
             },
             [](const QU1Group& q) { return q.GRUPUJ1 + q.LP1; },
             0},
            {"A2 keeps tree",
             {"Kategoria wielopoziomowa|kattree.Nazwa"},
             [](QU1Group& q) { q.GRUPUJ2 = 2; },
             [](const QU1Group& q) { return q.GRUPUJ2; },
             2},
            {"A2",
             {"Artykuł|art.Nazwa1"},
             [](QU1Group& q) { q.GRUPUJ2 = 1; },
             [](const QU1Group& q) { return q.GRUPUJ2; },
             0},
            {"A3",
             {"Magazyn|mag.Nazwa"},
             [](QU1Group& q) {
                 q.GRUPUJ3 = 1;
                 q.PAGEGR3 = 1;
             },
             [](const QU1Group& q) { return q.GRUPUJ3 + q.PAGEGR3; },
             0},
            {"A4",
             {"Dokument magazynowy|dm.Numer"},
             [](QU1Group& q) {
                 // The three options are expected to go although a document field is chosen.
                 // ruleR6 keeps FILTR1 for that same field, so the two sets of rules cannot stand
                 // in for each other.
                 q.FILTR1 = 2;
                 q.LP4 = 1;
                 q.USUWAJPUSTENAGLOWKI = 1;
             },
             [](const QU1Group& q) { return q.FILTR1 + q.LP4 + q.USUWAJPUSTENAGLOWKI; },
             0},
            {"A5",
             {"Pozycja dokumentu|poz.Ilosc"},
             [](QU1Group& q) { q.WYBORKONTR1 = 1; },
             [](const QU1Group& q) { return q.WYBORKONTR1; },
             0},
            {"A6",
             {"Artykuł|art.Nazwa1"},
             [](QU1Group& q) { q.ID1 = 5; },
             [](const QU1Group& q) { return static_cast<int>(q.ID1); },
             0},
            {"A6 kept",
             {"Artykuł|ind.NazwaIndywidualna"},
             [](QU1Group& q) { q.ID1 = 5; },
             [](const QU1Group& q) { return static_cast<int>(q.ID1); },
             5},
            {"A7",
             {"Artykuł|art.Nazwa1"},
             [](QU1Group& q) { q.ID3 = 3; },
             [](const QU1Group& q) { return static_cast<int>(q.ID3); },
             0},
            {"A7 kept",
             {"Artykuł|art.CenaNettoSprzedazyWybrana"},
             [](QU1Group& q) { q.ID3 = 3; },
             [](const QU1Group& q) { return static_cast<int>(q.ID3); },
             3},
        };
    for (const auto& [name, codes, set, read, value] : cases) {
        SCOPED_TRACE(name);
        Q1() = fieldsOf(codes);
        QU1() = QU1Group{};
        set(QU1());
        std::string contractor = "X", price = "Y";
        // The empty script proves the silence: a message box would throw.
        auto quiet = std::make_shared<win::ScriptedScreen>("");
        win::ScreenScope scope(quiet);
        availabilityAfterChoice(contractor, price);
        EXPECT_EQ(read(QU1()), value);
    }
}

// ---- the workbench -------------------------------------------------------------------------

TEST(WorkbenchPieces, IconsAndExportNames) {
    // The sort gives 0, 1 or 2, and a total of either kind adds 3. An ascending field with a
    // computed total therefore has the icon 1 + 3 = 4.
    EXPECT_EQ(fieldIcon(0, 0), 0);
    EXPECT_EQ(fieldIcon(1, 0), 1);
    EXPECT_EQ(fieldIcon(2, 0), 2);
    EXPECT_EQ(fieldIcon(0, 1), 3);
    EXPECT_EQ(fieldIcon(1, 10), 4);
    EXPECT_EQ(fieldIcon(2, 1), 5);
    // Without a name the folder and "eksport" are used with the extension of the kind. Otherwise
    // known extensions in the name are exchanged wherever they stand, so "a.xls.txt" becomes
    // "a.csv.csv" for kind 2. Kind 0 writes no export and leaves the name alone.
    EXPECT_EQ(exportFileName("", 2, "C:\\Moje"), "C:\\Moje/eksport.csv");
    EXPECT_EQ(exportFileName("/d/eksport.csv", 3, "/d"), "/d/eksport.txt");
    EXPECT_EQ(exportFileName("/d/a.xls.txt", 2, "/d"), "/d/a.csv.csv");
    EXPECT_EQ(exportFileName("/d/a.txt", 0, "/d"), "/d/a.txt");
}

TEST_F(WizardWindowsTest, WorkbenchWithoutTheRightShowsNoWindow) {
    deny("RapObrStanMagKreator");
    // The script answers one message and mentions no window, so opening the workbench despite the
    // missing right would fail the run.
    run("answer\n", [&] { EXPECT_EQ(ANALIZATOR(1), 0); });
    EXPECT_TRUE(told("Brak uprawnień do kreatora zestawień!"));
}

TEST_F(WizardWindowsTest, WorkbenchMarksMovesAndModeOneState) {
    struct Peek : PreviewReadingScreen {
        using PreviewReadingScreen::PreviewReadingScreen;
        win::Input nextEvent(win::Window& window) override {
            // The state is read at the first event only, while no field is chosen yet. After that
            // the script changes what the window shows.
            if (window.title() == "Generator zestawień asortymentowych" && !opened) {
                opened = true;
                name = window.value("?RAP:NAZWA");
                status = window.value("?Status");
                generateEnabled = window.enabled(window.feq("?Generuj"));
                kinds = window.value("?QU1:FILTR5") + window.value("?QU1:FILTR9");
            }
            return PreviewReadingScreen::nextEvent(window);
        }
        bool opened = false, generateEnabled = true;
        std::string name, status, kinds;
    };
    // Mode 1 opens empty; the fields come from the chooser.
    auto screen = std::make_shared<Peek>(
        "window \"Generator zestawień asortymentowych\"\npress ?WyborPol\n"
        "window \"Edycja pól\"\nchoose ?Dostepne \"Nazwa artykułu\"\npress ?Dodaj\n"
        "choose ?Kartoteka \"Pozycja dokumentu\"\nchoose ?Dostepne \"Marża %\"\npress ?Dodaj\n"
        "choose ?Dostepne \"Wartość netto\"\npress ?Dodaj\npress ?OK\n"
        // Marks on the second field (margin): sum twice, sort up, down, down.
        "choose ?ListaPol 2\npress ?Suma\n"
        "choose ?ListaPol 3\npress ?Suma\npress ?Suma\npress ?Suma\n"
        "press ?Malejaco\npress ?Rosnaco\n"
        "choose ?ListaPol 1\npress ?Suma\nanswer\npress ?Gora\n"
        "choose ?ListaPol 3\npress ?Dol\n"
        "press ?Cancel\n");
    {
        win::ScreenScope scope(screen);
        os::ScopedOsServices os(os_);
        EXPECT_EQ(ANALIZATOR(1), 0);
    }
    EXPECT_EQ(screen->remaining(), 0u);
    EXPECT_EQ(screen->name, "Nowy raport");
    EXPECT_EQ(screen->status,
              "Wynik zapytania [Proszę wybrać pola do wyświetlania], [F5 - Odśwież listę]");
    // Nothing can be generated while no field is chosen.
    EXPECT_FALSE(screen->generateEnabled);
    EXPECT_EQ(screen->kinds, "11");
    EXPECT_EQ(QU1().ROZMIARNAGLOWKA, 1);
    ASSERT_EQ(Q1().size(), 3u);
    EXPECT_EQ(Q1()[0].KOD, "art.Nazwa1");
    EXPECT_EQ(Q1()[0].TOTAL, 0);
    EXPECT_EQ(Q1()[1].KOD, "poz.MarzaNaPozycji");
    EXPECT_EQ(Q1()[1].TOTAL, 10);
    EXPECT_EQ(Q1()[2].KOD, "poz.WartoscNetto");
    EXPECT_EQ(Q1()[2].TOTAL, 1);
    EXPECT_EQ(Q1()[2].SORTOWANIE, 1);
    // An ascending sort and a sum together: 1 + 3 = 4.
    EXPECT_EQ(Q1()[2].IKONA, 4);
    bool textWarned = false;
    for (const auto& line : screen->transcript()) {
        textWarned =
            textWarned || line.find("Sumować można jedynie pola numeryczne!") != std::string::npos;
    }
    EXPECT_TRUE(textWarned);
}

TEST_F(WizardWindowsTest, WorkbenchSaveWritesAccessRowsOnceAndARefusedSaveKeepsItOpen) {
    // Two groups belong to the user's company 1 and one to another company. The saved report
    // should get access rows for the first two and for group 1, but none for group 9.
    db_->executeNative(
        "insert into GRUPAUZYTKOWNIKOW (ID_GRUPY, NAZWA, ID_FIRMY) values (7, 'Handel', 1), "
        "(8, 'Magazyn', 1), (9, 'Inna firma', 2)");
    const std::string used = rows("select top 1 NAZWA from RAPORT where CRYSTAL=3")[0][0];
    // An empty name is refused inside the name window, which stays open. A used name is refused
    // when saving. Both times, and after the name window is cancelled, the workbench must still be
    // there for the next OK. Only the save under a new name closes it with result 1.
    run("window \"Generator zestawień asortymentowych\"\npress ?WyborPol\n"
        "window \"Edycja pól\"\nchoose ?Dostepne \"Nazwa artykułu\"\npress ?Dodaj\npress ?OK\n"
        // An empty name, then a used one: the prompt, then the save refuse; the window stays.
        "press ?OK\nwindow \"Dane raportu\"\ntype ?RAP:NAZWA \"\"\npress ?OK\nanswer\n"
        "type ?RAP:NAZWA \"" +
            used +
            "\"\npress ?OK\nanswer\n"
            "press ?OK\nwindow \"Dane raportu\"\npress ?Cancel\n"
            "press ?OK\nwindow \"Dane raportu\"\ntype ?RAP:NAZWA \"Stan nowy\"\npress ?OK\n"
            "answer\n",
        [&] { EXPECT_EQ(ANALIZATOR(1), 1); });
    EXPECT_TRUE(told("Proszę wprowadzić nazwę raportu!"));
    EXPECT_TRUE(told("Raport o podanej nazwie już istnieje"));
    EXPECT_TRUE(told("Raport został zapisany i jest dostępny pod klawiszem [Wydruki]"));
    const Rows created = rows("select ID_RAPORTU from RAPORT where NAZWA='Stan nowy'");
    ASSERT_EQ(created.size(), 1u);
    const std::string id = created[0][0];
    EXPECT_EQ(rows("select ID_GRUPY, RODZAJ_DOSTEPU from DOSTEPDORAPORTOW where ID_RAPORTU=" + id +
                   " order by ID_GRUPY"),
              (Rows{{"1", "1"}, {"7", "1"}, {"8", "1"}}));
    // An administrator limits the report; a re-save of the saved statement keeps the limit.
    db_->executeNative("update DOSTEPDORAPORTOW set RODZAJ_DOSTEPU=2 where ID_GRUPY=7");
    // The saved report is made the current one, and the workbench is then opened in mode 0. This
    // time OK asks for no name and tells nothing, and the access rows must be left as they are,
    // including the changed 2 of group 7.
    temba::fetchRaport(std::stod(id));
    run("window \"Generator zestawień asortymentowych\"\npress ?OK\n",
        [&] { EXPECT_EQ(ANALIZATOR(0), 1); });
    EXPECT_EQ(rows("select ID_GRUPY, RODZAJ_DOSTEPU from DOSTEPDORAPORTOW where ID_RAPORTU=" + id +
                   " order by ID_GRUPY"),
              (Rows{{"1", "1"}, {"7", "2"}, {"8", "1"}}));
}

TEST_F(WizardWindowsTest, WorkbenchSqlPreviewCsvNamesAndAKeptPreviewFile) {
    zastosujSzablon(9, 1);
    // The statement is built before the window opens. The preview must show the same text, so
    // opening the workbench on a statement in hand must not alter it.
    const std::string expected = GENERATEQUERY();
    const std::string file = (dir_ / "moj.csv").string();
    // The kind goes from CSV to text and back before a file is picked, so the dialog must offer
    // the filter of the final kind. The chosen name has to survive the generating, and the file is
    // handed to the desktop and kept on the disk.
    run("window \"Generator zestawień asortymentowych\"\npress ?PodgladSQL\n"
        "window \"Podgląd zapytanie\"\npress ?Zamknij\n"
        "press ?QU1:RODZAJRAPORTU:Radio3\npress ?QU1:RODZAJRAPORTU:Radio4\n"
        "press ?QU1:RODZAJRAPORTU:Radio3\npress ?WybierzPlik\nfile " +
            file +
            "\npress ?QU1:OTWORZPROGRAM\npress ?Generuj\n"
            "press ?Cancel\n",
        [&] { EXPECT_EQ(ANALIZATOR(2), 0); });
    ASSERT_EQ(screen_->previews.size(), 1u);
    EXPECT_EQ(screen_->previews[0], expected);
    EXPECT_TRUE(told("file dialog \"Zapisz plik jako\" (Pliki CSV|*.csv)"));
    EXPECT_EQ(os_.openedDocuments, std::vector<std::string>{file});
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(QU1().NAZWAPLIKU, file);
}

TEST_F(WizardWindowsTest, WorkbenchDefaultExportNameFollowsTheKind) {
    zastosujSzablon(9, 1);
    // No file is picked here. The default name first ends in .csv and must change to .txt with the
    // second press.
    run("window \"Generator zestawień asortymentowych\"\n"
        "press ?QU1:RODZAJRAPORTU:Radio3\npress ?QU1:RODZAJRAPORTU:Radio4\npress ?Cancel\n",
        [&] { ANALIZATOR(2); });
    EXPECT_EQ(QU1().NAZWAPLIKU, (dir_ / "eksport.txt").string());
}

}  // namespace
}  // namespace qv::wizard

namespace qv::wizard {
namespace {

// The mark buttons pressed twice on one field each: the marks after each press and the message.
TEST_F(WizardWindowsTest, WorkbenchMarkButtonsByField) {
    // The marks are given as pairs because a button works as a switch: the first press sets the
    // mark and the second takes it away.
    struct Case {
        Q1Entry field;
        const char* button;
        std::pair<int, int> sum;   // TOTAL after the first and the second press
        std::pair<int, int> sort;  // SORTOWANIE likewise
        const char* message;       // shown on each press, or nothing
    };
    // A field with PODLEGA_WARUNKOM 0 can be used neither for a sum nor for a sort, and is refused
    // with a different text for each.
    Q1Entry dynamic = money("poz.ZyskNetto");
    dynamic.PODLEGA_WARUNKOM = 0;
    Q1Entry descending = money("poz.WartoscNetto");
    descending.SORTOWANIE = 2;
    // The margin, the markup and the prices get the computed mark 10, while the net value gets the
    // plain sum 1. Pressing the ascending button on a descending field first turns it round to 1,
    // and the next press clears it.
    const std::vector<Case> cases = {
        {money("poz.MarzaNaPozycji"), "?Suma", {10, 0}, {0, 0}, nullptr},
        {money("poz.NarzutNaPozycji"), "?Suma", {10, 0}, {0, 0}, nullptr},
        {money("poz.CenaBrutto"), "?Suma", {10, 0}, {0, 0}, nullptr},
        {money("poz.CenaNetto"), "?Suma", {10, 0}, {0, 0}, nullptr},
        {money("poz.WartoscNetto"), "?Suma", {1, 0}, {0, 0}, nullptr},
        {field("Artykuł", "art.Nazwa1"),
         "?Suma",
         {0, 0},
         {0, 0},
         "Sumować można jedynie pola numeryczne!"},
        {dynamic, "?Suma", {0, 0}, {0, 0}, "i nie może być użyte w warunku sumującym !"},
        {dynamic, "?Rosnaco", {0, 0}, {0, 0}, "i nie może być użyte jako warunek sortujący!"},
        {descending, "?Rosnaco", {0, 0}, {1, 0}, nullptr},
        {money("poz.WartoscNetto"), "?Malejaco", {0, 0}, {2, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.KOD + " " + c.button);
        // The field under test stands second, behind an ordinary article name, which is why the
        // script chooses row 2 of the list.
        Q1() = {field("Artykuł", "art.Nazwa1"), c.field};
        Q1()[0].NAZWAPOLA_VIEW = "art.Nazwa1";
        QU1() = QU1Group{};
        QU1().ZRODLO = "Artykuł";
        QU1().FILTR5 = QU1().FILTR6 = QU1().FILTR7 = QU1().FILTR8 = QU1().FILTR9 = 1;
        std::vector<std::pair<int, int>> seen;
        const std::string press =
            std::string("press ") + c.button + "\n" + (c.message != nullptr ? "answer\n" : "");
        // The workbench is opened anew for each press. The marks have to survive in Q1 between the
        // two openings for the second press to undo the first.
        for (int time = 0; time < 2; ++time) {
            run("window \"Generator zestawień asortymentowych\"\nchoose ?ListaPol 2\n" + press +
                    "press ?Cancel\n",
                [&] { ANALIZATOR(2); });
            seen.emplace_back(Q1()[1].TOTAL, Q1()[1].SORTOWANIE);
            // Without an expected message told() is not called, as a null pointer cannot be turned
            // into a string.
            EXPECT_EQ(c.message != nullptr && told(c.message), c.message != nullptr);
        }
        EXPECT_EQ(seen[0], std::make_pair(c.sum.first, c.sort.first));
        EXPECT_EQ(seen[1], std::make_pair(c.sum.second, c.sort.second));
        EXPECT_EQ(Q1()[1].IKONA, fieldIcon(Q1()[1].SORTOWANIE, Q1()[1].TOTAL));
    }
}

TEST_F(WizardWindowsTest, WorkbenchRefreshTellsTheRowsAndTheTopBoxLimitsThem) {
    zastosujSzablon(9, 1);
    // A limit other than the default of 10 is set, so that the last check can tell whether it was
    // kept or replaced.
    QU1().TOP = 50;
    struct Peek : PreviewReadingScreen {
        using PreviewReadingScreen::PreviewReadingScreen;
        win::Input nextEvent(win::Window& window) override {
            if (window.title() == "Generator zestawień asortymentowych") {
                statuses.push_back(window.value("?Status"));
                tops.push_back(window.value("?LOC_TOP") + "/" + window.value("?QU1:TOP"));
            }
            return PreviewReadingScreen::nextEvent(window);
        }
        std::vector<std::string> statuses, tops;
    };
    // The box is switched off and on again. The limit comes back as 10 and not as the earlier 50.
    auto screen = std::make_shared<Peek>(
        "window \"Generator zestawień asortymentowych\"\npress ?Odswiez\n"
        "press ?LOC_TOP\npress ?LOC_TOP\npress ?Cancel\n");
    {
        win::ScreenScope scope(screen);
        ANALIZATOR(2);
    }
    EXPECT_EQ(screen->remaining(), 0u);
    ASSERT_GE(screen->statuses.size(), 2u);
    // The second entry is the state after the refresh. The time needed differs from run to run, so
    // only the text before and after it is compared. The search with rfind and position 0 checks
    // the beginning alone.
    const std::string status = screen->statuses[1];
    EXPECT_EQ(status.rfind("Wynik zapytania [Ilość rekordów: " + std::to_string(LIS().size()) +
                               "], [Czas wykonania: ",
                           0),
              0u)
        << status;
    EXPECT_NE(status.find("], [F5 - Odśwież listę]"), std::string::npos);
    EXPECT_EQ(screen->tops.front(), "1/50");
    EXPECT_EQ(screen->tops.back(), "1/10");
    EXPECT_EQ(QU1().TOP, 10);
}

}  // namespace
}  // namespace qv::wizard

namespace qv::wizard {
namespace {

// A screen that resizes the result list's "Lp" column and the first field's column before the
// first step, as a user dragging the column borders does.
struct ResizingScreen : PreviewReadingScreen {
    using PreviewReadingScreen::PreviewReadingScreen;
    win::Input nextEvent(win::Window& window) override {
        // The change is made once. Repeating it would read the widths from the altered format, and
        // widthsBefore would no longer hold the original ones.
        if (window.title() == "Generator zestawień asortymentowych" && !resized) {
            resized = true;
            // This is a reference to the control's own format, so editing the text changes the
            // column widths the window will read.
            std::string& format = window.control(window.feq("?Wynik")).format;
            widthsBefore = listColumnWidths(format);
            // The format starts with the width of the counter column, which is followed by its
            // alignment letter R. Everything before that letter is exchanged.
            format.replace(0, format.find('R'), "35");
            // The width of the first field comes right after the heading "~Lp~" of the counter
            // column. The old width is part of the search so that the number is replaced whole,
            // whatever its length.
            const std::string first = "~Lp~" + std::to_string(widthsBefore.at(1));
            format.replace(format.find(first), first.size(), "~Lp~77");
        }
        return PreviewReadingScreen::nextEvent(window);
    }
    bool resized = false;
    std::vector<std::int32_t> widthsBefore;
};

TEST_F(WizardWindowsTest, ResizedColumnsAreTakenIntoTheStatement) {
    zastosujSzablon(9, 1);
    auto screen = std::make_shared<ResizingScreen>(
        "window \"Generator zestawień asortymentowych\"\npress ?Cancel\n");
    {
        win::ScreenScope scope(screen);
        ANALIZATOR(2);
    }
    // Index 0 is the counter column and the fields follow from 1, so field i has the width at i +
    // 1. Columns beyond the chosen fields are present with width 0.
    ASSERT_EQ(screen->widthsBefore.size(), kListColumns + 1);
    EXPECT_EQ(screen->widthsBefore[0], 21);
    EXPECT_EQ(screen->widthsBefore[Q1().size() + 1], 0);
    EXPECT_EQ(QU1().SZEROKOSCLP, 35);
    EXPECT_EQ(Q1()[0].SZEROKOSCKOLUMNY, 77);
    // The second field was not touched and must keep the width it was shown with.
    EXPECT_EQ(Q1()[1].SZEROKOSCKOLUMNY, screen->widthsBefore[2]);
}

TEST_F(WizardWindowsTest, FieldConfigurationShowsApostrophesAsGraveAccents) {
    Q1() = {field("Artykuł", "art.Nazwa1")};
    // The condition holds apostrophes, and the editor should show `Cukier` in their place. After
    // OK the first condition must have its apostrophes back, or the database would get a different
    // text from the one stored before.
    Q1()[0].FILTR = "= 'Cukier'";
    struct Peek : PreviewReadingScreen {
        using PreviewReadingScreen::PreviewReadingScreen;
        win::Input nextEvent(win::Window& window) override {
            // Only the first sight of the window is recorded, before the script types into it.
            if (window.title() == "Edycja pola" && shown.empty()) {
                shown = window.value("?Q1:FILTR");
            }
            return PreviewReadingScreen::nextEvent(window);
        }
        std::string shown;
    };
    auto screen = std::make_shared<Peek>(
        "window \"Generator zestawień asortymentowych\"\nchoose ?ListaPol 1\n"
        "press ?KonfiguracjaPola\nwindow \"Edycja pola\"\ntype ?Q1:OR1 \"`Mąka`\"\npress ?OK\n"
        "press ?Cancel\n");
    {
        win::ScreenScope scope(screen);
        ANALIZATOR(2);
    }
    EXPECT_EQ(screen->remaining(), 0u);
    EXPECT_EQ(screen->shown, "= `Cukier`");
    EXPECT_EQ(Q1()[0].FILTR, "= 'Cukier'");
    EXPECT_EQ(Q1()[0].OR1, "= `Mąka`");  // only the first condition is turned back
}

TEST_F(WizardWindowsTest, ChoosingContractorsAndDocumentsMarksThemForTheStatement) {
    Q1() = {field("Artykuł", "art.Nazwa1"), field("Dokument magazynowy", "dm.Numer"),
            money("poz.WartoscNetto")};
    for (Q1Entry& f : Q1()) {
        f.NAZWAPOLA_VIEW = f.KOD;
    }
    QU1().ZRODLO = "Artykuł";
    // Contractors are chosen twice and a document once. The second contractor takes the place of
    // the first, so one mark remains for use 120. The chosen document is marked under use 4, apart
    // from the contractors.
    run("window \"Generator zestawień asortymentowych\"\n"
        "press ?QU1:WYBORKONTR1\npress ?WybierzKontrahentow\n"
        "window Kontrahenci\nchoose ?Browse 1\npress ?Wybierz\n"
        "window \"Generator zestawień asortymentowych\"\npress ?WybierzKontrahentow\n"
        "window Kontrahenci\nchoose ?Browse 2\npress ?Wybierz\n"
        "window \"Generator zestawień asortymentowych\"\n"
        "press ?QU1:WYBORKONTR2\npress ?WybierzDH\n"
        "window \"Dokumenty handlowe\"\nchoose ?Lista 2\npress ?Zaznacz\npress ?OK\n"
        "window \"Generator zestawień asortymentowych\"\npress ?Cancel\n",
        [&] { ANALIZATOR(2); });
    EXPECT_EQ(rows("select count(*) from ZAZNACZONE where UZYCIE=120 and ID_SESJI=1")[0][0], "1");
    EXPECT_EQ(rows("select count(*) from ZAZNACZONE where UZYCIE=4 and ID_SESJI=1")[0][0], "1");
    // Besides the marks in the table, the statement remembers that a choice was made, one flag for
    // each of the two kinds.
    EXPECT_EQ(QU1().KONTRWYBRANY1, 1);
    EXPECT_EQ(QU1().KONTRWYBRANY2, 1);
}

}  // namespace
}  // namespace qv::wizard

namespace qv::wizard {
namespace {

// What the workbench showed at its last step before the user left.
struct LastState : PreviewReadingScreen {
    using PreviewReadingScreen::PreviewReadingScreen;
    // The text is built afresh at each event, so what remains is the state seen just before the
    // cancelling step, after the kind was changed. The signs follow the order of the controls in
    // the list below.
    win::Input nextEvent(win::Window& window) override {
        if (window.title() == "Generator zestawień asortymentowych") {
            state.clear();
            for (const char* use : {"?QU1:NAGLOWEKRAPORTU", "?QU1:STYLRAPORTU", "?Opisy",
                                    "?QU1:NAZWAPLIKU", "?WybierzPlik", "?QU1:OTWORZPROGRAM"}) {
                state += window.visible(window.feq(use)) ? "+" : "-";
            }
        }
        return PreviewReadingScreen::nextEvent(window);
    }
    std::string state;
};

TEST_F(WizardWindowsTest, TheReportTabShowsTheControlsOfTheKind) {
    zastosujSzablon(9, 1);
    // The first three controls belong to the printout and the last three to an export into a file,
    // so the two groups swap places. The first radio button is the printout.
    for (const auto& [radio, shown] : std::vector<std::pair<std::string, std::string>>{
             {"Radio1", "+++---"}, {"Radio2", "---+++"}, {"Radio4", "---+++"}}) {
        auto screen = std::make_shared<LastState>(
            "window \"Generator zestawień asortymentowych\"\npress ?QU1:RODZAJRAPORTU:" + radio +
            "\npress ?Cancel\n");
        win::ScreenScope scope(screen);
        ANALIZATOR(2);
        EXPECT_EQ(screen->state, shown) << radio;
    }
}

TEST_F(WizardWindowsTest, BringingTheGroupingTabForwardChecksTheGroupings) {
    Q1() = {field("Kategoria asortymentowa", "kat.Nazwa")};
    Q1()[0].NAZWAPOLA_VIEW = "kat.Nazwa";
    QU1().ZRODLO = "Artykuł";
    QU1().GRUPUJ2 = 1;
    QU1().GRUPUJ3 = 1;
    // Turning to the grouping tab is enough to run the check, without changing an option. There is
    // no article field, so the grouping by article is cleared with a message, while the grouping
    // by category has its field and stays.
    run("window \"Generator zestawień asortymentowych\"\npress ?Tab3\nanswer\npress ?Cancel\n",
        [&] { ANALIZATOR(2); });
    EXPECT_TRUE(told("Grupowanie po artykule jest możliwe tylko"));
    EXPECT_EQ(QU1().GRUPUJ3, 0);
    EXPECT_EQ(QU1().GRUPUJ2, 1);
}

TEST_F(WizardWindowsTest, GenerateWithThePrintoutKindPreviewsOneCopy) {
    zastosujSzablon(9, 1);
    // A different number of copies is set beforehand, so that the 1 at the end proves the preview
    // reset it.
    temba::glo().ILOSCKOPII = 3;
    // The two devices are declared before the object that puts them to use. Locals are destroyed
    // in reverse order, so they outlive it.
    kit::HeadlessPreviewer previewer;
    kit::FilePrinter printer(dir_ / "printer");
    framework::ScopedReportDevices devices({&previewer, &printer, {}});
    run("window \"Generator zestawień asortymentowych\"\npress ?Generuj\npress ?Cancel\n",
        [&] { ANALIZATOR(2); });
    EXPECT_EQ(previewer.showings().size(), 1u);
    EXPECT_EQ(temba::glo().ILOSCKOPII, 1);
}

TEST_F(WizardWindowsTest, TheStartWindowsPictureIsHiddenOnATerminal) {
    for (const char* terminal : {"Nie", "Tak"}) {
        // The setting of the previous round is deleted first, so that the table holds one value
        // for the key.
        db_->executeNative(
            std::string("delete from PARAMETR_KONFIGURACJI where KLUCZ='TerminalGrafika';") +
            "insert into PARAMETR_KONFIGURACJI (ZAKRES, ID_UZYTKOWNIKA, KLUCZ, WARTOSC) values "
            "('u', 1, 'TerminalGrafika', '" +
            terminal + "')");
        struct Peek : PreviewReadingScreen {
            using PreviewReadingScreen::PreviewReadingScreen;
            win::Input nextEvent(win::Window& window) override {
                // The picture is read at the event that cancels the window. It must be visible for
                // "Nie" and hidden for "Tak".
                picture = window.visible(window.feq("?Obraz"));
                return PreviewReadingScreen::nextEvent(window);
            }
            bool picture = false;
        };
        auto screen = std::make_shared<Peek>("window \"Kreator zestawień \"\npress ?Cancel\n");
        win::ScreenScope scope(screen);
        KREATORZESTAWIENOKNO();
        EXPECT_EQ(screen->picture, std::string(terminal) == "Nie") << terminal;
    }
}

}  // namespace
}  // namespace qv::wizard

namespace qv::wizard {
namespace {

TEST_F(WizardWindowsTest, DependentControlsFollowTheFieldsAndOptions) {
    // fields, options → warehouse, category, article, position counter, contractor, price rows
    struct Case {
        std::vector<std::string> codes;
        // The expected text has one position per group of controls, with a letter where it is
        // enabled: w, c, a, p, k and r in the order named above, and a dash where it is not.
        std::function<void(QU1Group&)> set;
        std::string enabled;
    };
    // The groupings need both the field and the option: the warehouse field without GRUPUJ1
    // enables nothing, and GRUPUJ2 at 2 wants the multilevel category and not the plain one. The
    // contractor and price rows follow from the chosen field alone, with no option set.
    const std::vector<Case> cases = {
        {{"Magazyn|mag.Nazwa"}, [](QU1Group& q) { q.GRUPUJ1 = 1; }, "w-----"},
        {{"Magazyn|mag.Nazwa"}, [](QU1Group&) {}, "------"},
        {{"Kategoria wielopoziomowa|kattree.Nazwa"}, [](QU1Group& q) { q.GRUPUJ2 = 2; }, "-c----"},
        {{"Kategoria asortymentowa|kat.Nazwa"}, [](QU1Group& q) { q.GRUPUJ2 = 2; }, "------"},
        {{"Artykuł|art.Nazwa1", "Pozycja dokumentu|poz.Ilosc"},
         [](QU1Group& q) { q.GRUPUJ3 = 1; },
         "--ap--"},
        {{"Artykuł|ind.CenaNettoSprzedazyIndywidualna"}, [](QU1Group&) {}, "----k-"},
        {{"Artykuł|art.CenaBruttoSprzedazyWybrana"}, [](QU1Group&) {}, "-----r"},
    };
    for (const Case& c : cases) {
        Q1() = fieldsOf(c.codes);
        QU1() = QU1Group{};
        c.set(QU1());
        // The states are worked out from Q1 and QU1 without opening a window, so no screen is
        // needed.
        const DependentStates s = dependentStates();
        const std::string enabled =
            std::string(s.warehouseOptions ? "w" : "-") + (s.categoryOptions ? "c" : "-") +
            (s.articleOptions ? "a" : "-") + (s.positionCounter ? "p" : "-") +
            (s.contractorRow ? "k" : "-") + (s.priceRow ? "r" : "-");
        EXPECT_EQ(enabled, c.enabled) << c.codes[0];
        EXPECT_TRUE(s.anyField);
    }
}

TEST_F(WizardWindowsTest, HeaderAndFooterTextsAreKeptAndSaved) {
    zastosujSzablon(9, 1);
    // The texts are typed in the window for header and footer, and the workbench is then
    // cancelled. They must still be in the statement, since cancelling the workbench does not undo
    // what OK accepted in that window.
    run("window \"Generator zestawień asortymentowych\"\npress ?Opisy\n"
        "window \"Nagłówek i zakończenie raportu\"\ntype ?QU1:OPISNAGLOWKARAPORTU \"Na górze\"\n"
        "type ?QU1:OPISZAKONCZENIARAPORT \"Na dole\"\npress ?OK\n"
        "window \"Generator zestawień asortymentowych\"\npress ?Cancel\n",
        [&] { ANALIZATOR(2); });
    EXPECT_EQ(QU1().OPISNAGLOWKARAPORTU, "Na górze");
    EXPECT_EQ(QU1().OPISZAKONCZENIARAPORT, "Na dole");
    // An empty report with a new name is made current, so that the save creates a report of its
    // own.
    temba::raport() = temba::RAPORT{};
    temba::raport().NAZWA = "Z opisami";
    {
        auto quiet = std::make_shared<win::ScriptedScreen>("");
        win::ScreenScope scope(quiet);
        ASSERT_EQ(ZAPISZRAPORT(1), 1);
    }
    // The report is read back by the id it got when it was saved, which shows that the footer is
    // stored with it.
    ODCZYTRAPORTU(static_cast<std::int32_t>(temba::raport().ID_RAPORTU));
    EXPECT_EQ(QU1().OPISZAKONCZENIARAPORT, "Na dole");
}

}  // namespace
}  // namespace qv::wizard
