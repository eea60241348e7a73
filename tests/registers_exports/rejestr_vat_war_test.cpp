// The VAT registers' option windows driven by the scripted user on the embedded database: the
// defaults of a new variant, the enabling rules, the checks with their focus and each register's
// warning icon, the pickers and the kept marks of each register, a refused save, and the keys
// read back from WARIANT_PARAMETR in their order.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "app/module.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/rejestr_vat.h"
#include "registers_exports/rejestr_vat_war.h"
#include "tests/registers_exports/filter_window_fixture.h"

namespace qv::registers {
namespace {

using qv::testing::KeyValues;
using qv::testing::WatchedScreen;

// The base fixture supplies db_, script(), savedVariant(), messageBoxes() and focusAfterCheck(),
// on which the tests below rely. This class adds only a way to read back what a window has saved.
class RejestrWarTest : public qv::testing::FilterWindowFixture {
  protected:
    RejestrWarTest() : FilterWindowFixture("qv_rejestr_war_") {}

    // Here by report: the rows of every variant of the report, in the order they were written.
    KeyValues stored(double report) {
        KeyValues out;
        // WARIANT_PARAMETR rows name only their variant, so the join is what ties them to a
        // report. The cast to int matters for the SQL text: std::to_string on the double 10 would
        // give "10.000000", on the int it gives "10". Without the order by, SQLite could return
        // the joined rows in any order and the key order checks would mean nothing.
        auto cursor = db_->run(
            "select p.KLUCZ, p.WARTOSC from WARIANT_PARAMETR p join WARIANT w on w.ID_WARIANTU = "
            "p.ID_WARIANTU where w.ID_RAPORTU=" +
            std::to_string(static_cast<int>(report)) + " order by p.rowid");
        while (cursor->next()) {
            out.emplace_back(cursor->text(0), cursor->text(1));
        }
        return out;
    }
};

// Drops the values and keeps the order, so one vector comparison proves both which keys were saved
// and in what sequence. A key saved twice stays twice in the result and fails the comparison.
std::vector<std::string> keys(const KeyValues& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
        out.push_back(row.first);
    }
    return out;
}

// The names of a declared save order.
std::vector<std::string> keys(framework::KeyOrder order) {
    // Gives a declared order the same shape as saved rows, so the declaration and the database can
    // be compared directly.
    std::vector<std::string> out;
    for (const framework::VariantKey* k : order) {
        out.emplace_back(k->name);
    }
    return out;
}

// A blank variant accepted with nothing but a name: what is shown on opening and what is stored
// are both the window's own defaults.
TEST_F(RejestrWarTest, NewSalesVariantShowsTheDefaultsAndSavesTheKeysInOrder) {
    auto& screen = script("type ?NAZWAWARIANTU \"Rejestr\"\npress ?OK\n");
    std::map<std::string, std::string> shown;
    bool rateEntryDisabled = false;
    bool exampleHidden = false;
    screen.onWait = [&](win::Window& w) {
        // The filled map doubles as the "already noted" flag. Only the first wait shows the
        // untouched defaults; later waits come after the script has typed.
        if (!shown.empty()) {
            return;
        }
        for (const char* use : {"?PAR:Dostawca", "?PAR:Magazyny", "?PAR:FormyPlatnosci",
                                "?StawkiVat", "?PAR:Orientacja", "?PAR:KOREKTY"}) {
            shown[use] = w.value(use);
        }
        // Copied out while the window waits, because the assertions run only after the window
        // function has returned.
        rateEntryDisabled = w.control(w.feq("?PAR:Stawki")).disabled;
        exampleHidden = w.control(w.feq("?PAR:Stawki:Prompt")).hidden;
    };
    EXPECT_EQ(RejestrSprzedazy_War(10, 0, "Nowy"), "Rejestr");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(shown["?PAR:Dostawca"], "0");
    EXPECT_EQ(shown["?PAR:Magazyny"], "0");
    EXPECT_EQ(shown["?PAR:FormyPlatnosci"], "0");
    EXPECT_EQ(shown["?PAR:Orientacja"], "0");
    EXPECT_EQ(shown["?StawkiVat"], "używane na dokumentach");
    EXPECT_TRUE(rateEntryDisabled);
    EXPECT_TRUE(exampleHidden);
    const KeyValues rows = stored(10);
    // The seventeen names are spelled out here and then compared with the declared order below, so
    // a change to the declaration alone cannot pass unnoticed.
    EXPECT_EQ(keys(rows),
              (std::vector<std::string>{"ZapytajOKontrahenta", "ZapytajOGrupe", "Dostawca",
                                        "IdKontrahenta", "IdGrupy", "Magazyny", "ZapytajOMagazyn",
                                        "IdMagazynu", "KOREKTY", "DokumentyFiskalizowane",
                                        "NieDrukujMarzy", "NieDrukujKosztu", "DrukujFormePlatnosci",
                                        "FormyPlatnosci", "StawkiVat", "Stawki", "Orientacja"}));
    EXPECT_EQ(keys(rows), keys(KluczeRejestruSprzedazy));
    EXPECT_EQ(rows[12].second, "0");  // DrukujFormePlatnosci as the text "0"
}

// The purchase register stores thirteen of the seventeen sales keys. DokumentyFiskalizowane,
// NieDrukujMarzy, NieDrukujKosztu and FormyPlatnosci must not appear, and the others keep their
// relative order.
TEST_F(RejestrWarTest, PurchaseWindowSavesThirteenKeysAndNeverTheFiscalOne) {
    double variant = 0;
    // The order of the steps matters: the sales test shows the rate entry disabled under the
    // default choice, so "wybrane" is chosen before the rates are typed.
    script(
        "type ?NAZWAWARIANTU \"Zakupy\"\npress ?PAR:DrukujFormePlatnosci\nchoose ?StawkiVat "
        "wybrane\ntype ?PAR:Stawki 23,8\npress ?OK\n");
    EXPECT_EQ(RejestrZakupu_War(9, variant, "Nowy"), "Zakupy");
    EXPECT_NE(variant, 0);  // by reference: the saved id comes back
    const KeyValues rows = stored(9);
    EXPECT_EQ(keys(rows), (std::vector<std::string>{
                              "ZapytajOKontrahenta", "ZapytajOGrupe", "Dostawca", "IdKontrahenta",
                              "IdGrupy", "Magazyny", "ZapytajOMagazyn", "IdMagazynu", "KOREKTY",
                              "DrukujFormePlatnosci", "StawkiVat", "Stawki", "Orientacja"}));
    EXPECT_EQ(keys(rows), keys(KluczeRejestruZakupu));
    // The order has been checked on the vector by now, so a map is enough for the values. at()
    // throws on a missing key, where operator[] would quietly insert an empty text.
    const std::map<std::string, std::string> byKey(rows.begin(), rows.end());
    EXPECT_EQ(byKey.at("DrukujFormePlatnosci"), "1");
    EXPECT_EQ(byKey.at("StawkiVat"), "2");
    EXPECT_EQ(byKey.at("Stawki"), "23,8");
}

using qv::testing::FilterCheck;

// Each FilterCheck carries the steps that leave a choice incomplete, the message expected and the
// control that must then hold the focus.
class RejestrWarCheckTest : public RejestrWarTest,
                            public ::testing::WithParamInterface<FilterCheck> {};

TEST_P(RejestrWarCheckTest, RefusesWithItsMessageAndFocus) {
    const FilterCheck& c = GetParam();
    // The window is passed as a callable because the fixture runs it under the case's script and
    // hands back the control focused after the warning.
    const std::string focused = focusAfterCheck(c, [] { RejestrSprzedazy_War(10, 0, "Nowy"); });
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_NE(messageBoxes().find(c.message), std::string::npos) << messageBoxes();
    EXPECT_EQ(focused, c.focus);
    EXPECT_TRUE(stored(10).empty());
}

// Each case selects an option that needs a pick and picks nothing. The focus expected is the
// button that opens the matching picker, so the user can make good the omission at once.
INSTANTIATE_TEST_SUITE_P(
    Checks, RejestrWarCheckTest,
    ::testing::Values(FilterCheck{"contractor", "press ?Dostawca:Zaznaczeni\n",
                                  "Proszę wybrać kontrahenta.", "?WybierzKontrahenta"},
                      FilterCheck{"group", "press ?Dostawca:Klasyfikacja\n",
                                  "Proszę wybrać grupę, klasyfikację kontrahenta.",
                                  "?WybierzGrupe"},
                      FilterCheck{"warehouse", "press ?Magazyny:Wybrany\n",
                                  "Proszę wybrać magazyn.", "?WybierzMagazyn"}),
    [](const auto& info) { return std::string(info.param.name); });

// Ticking "ask at print time" satisfies the contractor check with no contractor, hence
// IdKontrahenta "0" below. The warehouse has no such tick in this script, so it has to be picked;
// the "window" line moves the script into the picker, and after Select the last OK belongs to the
// option window again.
TEST_F(RejestrWarTest, AskingAtPrintTimeIsEnoughAndTheWarehouseIsPicked) {
    script(
        "press ?Dostawca:Zaznaczeni\npress ?PAR:ZapytajOKontrahenta\npress "
        "?Magazyny:Wybrany\npress ?WybierzMagazyn\nwindow \"Magazyny\"\nchoose ?Browse "
        "MB\npress ?Select\npress ?OK\n");
    RejestrSprzedazy_War(10, 0, "Nowy");
    ASSERT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted) << messageBoxes();
    const KeyValues rows = stored(10);
    const std::map<std::string, std::string> byKey(rows.begin(), rows.end());
    EXPECT_EQ(byKey.at("ZapytajOKontrahenta"), "1");
    EXPECT_EQ(byKey.at("IdKontrahenta"), "0");
    EXPECT_EQ(byKey.at("IdMagazynu"), "3");
}

TEST_F(RejestrWarTest, MarkedContractorsAreKeptAndShownWithTheirCount) {
    // The marks are put in set 9120, the purchase register's kept set, while the count below is
    // read from set 120. Two marks there show that opening the saved variant carried them over.
    // IdKontrahenta "-1" is what says marks are meant and not one contractor.
    vorrun::ZAZNACZSQL(9120, 101);
    vorrun::ZAZNACZSQL(9120, 102);
    const double id = savedVariant(9, {{"Dostawca", "1"}, {"IdKontrahenta", "-1"}});
    double variant = id;
    auto& screen = script("press ?OK\n");
    std::string shown;
    screen.onWait = [&](win::Window& w) {
        if (shown.empty()) {
            shown = w.value("?KontrahentNazwa");
        }
    };
    RejestrZakupu_War(9, variant, "Zapisany");
    EXPECT_EQ(shown, "Zaznaczeni kontrahenci (2)");
    EXPECT_EQ(vorrun::ILEZAZNACZONYCH(120), 2);
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
}

// The registers' warnings: the title of the filters' checks, and each register's own icon.
class IconScreen : public WatchedScreen {
  public:
    using WatchedScreen::WatchedScreen;
    // Notes the title and icon before passing the box on. The base class must still get it, since
    // that is where the scripted answer comes from and where the text is recorded for
    // messageBoxes().
    int message(const win::MessageBox& box) override {
        shown.push_back(box.title + "|" + std::to_string(static_cast<int>(box.icon)));
        return WatchedScreen::message(box);
    }
    std::vector<std::string> shown;
};

// The parameter is true for the sales register and false for the purchase one.
class RejestrWarIconTest : public RejestrWarTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RejestrWarIconTest, WarnsWithTheRegistersOwnIcon) {
    const bool sprzedaz = GetParam();
    // Built by hand and not through script(), because the test needs the derived type to read
    // `shown`. The fixture's screen_ and scope_ are set to the same object so that messageBoxes()
    // looks at this screen.
    auto screen =
        std::make_shared<IconScreen>("press ?Magazyny:Wybrany\npress ?OK\nanswer Ok\nclose\n");
    screen_ = screen;
    scope_ = std::make_unique<win::ScreenScope>(screen_);
    double variant = 0;
    if (sprzedaz) {
        RejestrSprzedazy_War(10, 0, "Nowy");
    } else {
        RejestrZakupu_War(9, variant, "Nowy");
    }
    const win::Icon icon = sprzedaz ? win::Icon::Information : win::Icon::Exclamation;
    // Comparing the whole vector also proves that there was exactly one warning.
    EXPECT_EQ(screen->shown, (std::vector<std::string>{"TOVARIX:Ostrzeżenie|" +
                                                       std::to_string(static_cast<int>(icon))}));
    EXPECT_NE(messageBoxes().find("Proszę wybrać magazyn."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Registers, RejestrWarIconTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "sales" : "purchases"; });

// The contractor picker of each register: marked contractors are kept in the register's own
// set and stand as -1; without marks the one contractor chosen is stored.
struct PickCase {
    const char* name;
    bool sprzedaz;
    // What the user does in the contractor list before choosing (the list keeps its row
    // between openings, so the first row is chosen outright).
    const char* marking;
    // The name the option window shows after the pick, and next to it the IdKontrahenta text
    // expected in the database.
    const char* shown;
    const char* id;
    // Marks expected afterwards in sets 10120 and 9120. The set of the register not under test
    // must stay at zero.
    std::int32_t keptSales, keptPurchases;
};

class RejestrWarPickTest : public RejestrWarTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(RejestrWarPickTest, KeepsTheMarksInItsOwnSetOrTakesTheContractor) {
    const PickCase& c = GetParam();
    // The contractor list shows the contractors that are not blocked.
    db_->execute("update KONTRAHENT set ZABLOKOWANY=0, BLOKOWANIE=0, SEMAFOR=0");
    auto& screen =
        script(std::string("press ?Dostawca:Zaznaczeni\npress ?WybierzKontrahenta\nwindow "
                           "Kontrahenci\n") +
               c.marking + "press ?Wybierz\npress ?OK\n");
    std::string shown, focus;
    // The callback also runs while the contractor list waits, hence the test on the title. The
    // name is empty until the pick is made, and later waits overwrite both values, so they end as
    // they were just before OK.
    screen.onWait = [&](win::Window& w) {
        if (w.title() == "Edycja wariantu" && !w.value("?KontrahentNazwa").empty()) {
            shown = w.value("?KontrahentNazwa");
            focus = w.control(w.focus()).use;
        }
    };
    double variant = 0;
    if (c.sprzedaz) {
        RejestrSprzedazy_War(10, 0, "Nowy");
    } else {
        RejestrZakupu_War(9, variant, "Nowy");
    }
    ASSERT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted) << messageBoxes();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(focus, "?PAR:ZapytajOKontrahenta");  // past the name beside the button
    const KeyValues rows = stored(c.sprzedaz ? 10 : 9);
    const std::map<std::string, std::string> byKey(rows.begin(), rows.end());
    EXPECT_EQ(byKey.at("Dostawca"), "1");
    EXPECT_EQ(byKey.at("IdKontrahenta"), c.id);
    // Both sets are checked in each case, so marks written to the other register's set would show:
    // sales_marked expects 2 here and 0 on the next line.
    EXPECT_EQ(vorrun::ILEZAZNACZONYCH(10120), c.keptSales);
    EXPECT_EQ(vorrun::ILEZAZNACZONYCH(9120), c.keptPurchases);
}

// Space, Down, Space marks the first two rows, which gives the count 2 and the id "-1". The last
// case marks nothing and chooses row 2, so contractor 102 itself is stored and both sets stay
// empty.
INSTANTIATE_TEST_SUITE_P(
    Picks, RejestrWarPickTest,
    ::testing::Values(PickCase{"sales_marked", true,
                               "choose ?Browse 1\nkey Space\nkey Down\nkey Space\n",
                               "Zaznaczeni kontrahenci (2)", "-1", 2, 0},
                      PickCase{"purchases_marked", false,
                               "choose ?Browse 1\nkey Space\nkey Down\nkey Space\n",
                               "Zaznaczeni kontrahenci (2)", "-1", 0, 2},
                      PickCase{"purchases_one", false, "choose ?Browse 2\n", "Beta", "102", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Group 11 was picked as a classification. Once the user switches to the price group it no longer
// counts, so OK must ask for a new one although a group id had been loaded.
TEST_F(RejestrWarTest, SwitchingClassificationToPriceGroupAsksForANewGroup) {
    savedVariant(10, {{"Dostawca", "2"}, {"IdGrupy", "11"}});
    auto& screen = script("press ?Dostawca:Grupa\npress ?OK\nanswer Ok\nclose\n");
    std::string before;
    // Keeps the first name that is not empty, which proves that the saved group was shown before
    // the switch.
    screen.onWait = [&](win::Window& w) {
        if (before.empty()) {
            before = w.value("?GrupaNazwa");
        }
    };
    RejestrSprzedazy_War(10, 1, "Zapisany");
    EXPECT_EQ(before, "Hurt");
    EXPECT_NE(messageBoxes().find("Proszę wybrać grupę, klasyfikację kontrahenta."),
              std::string::npos);
}

// The script has to close the window itself after answering the message. RequestCancelled
// therefore shows that the refusal did not end the window as a successful save.
TEST_F(RejestrWarTest, ARefusedNameKeepsTheWindowOpen) {
    savedVariant(10, {{"Dostawca", "0"}});
    script("type ?NAZWAWARIANTU \"Zapisany\"\npress ?OK\nanswer Ok\nclose\n");
    RejestrSprzedazy_War(10, 0, "Nowy");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    // The earlier variant holds a single key. Had the refused one been written too, its seventeen
    // keys would have been counted as well.
    EXPECT_EQ(stored(10).size(), 1u);  // only the variant saved before
}

}  // namespace
}  // namespace qv::registers
