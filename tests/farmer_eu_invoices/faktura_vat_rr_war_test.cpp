// The VAT-RR invoice and correction option windows driven by the scripted user on the embedded
// database: what they show of a new and of a stored variant, what they save (read back from
// WARIANT_PARAMETR), the classifier checklist up to its first missing column, the correction's
// three tabs and the swap after its buttons, a refused name, and the routers of reports 45 and
// 46.

#include "farmer_eu_invoices/faktura_vat_rr_war.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "farmer_eu_invoices/faktura_vat_rr_kor_war.h"
#include "farmer_eu_invoices/registration.h"
#include "framework/routers/variant_routers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/variants.h"
#include "tests/support/option_window_fixture.h"

namespace qv::farmer_eu_invoices {
namespace {

using qv::testing::KeyValues;

// The background value the correction's new-variant test looks for on each control at each wait;
// one match there fails the test.
constexpr std::int32_t FocusHighlight = 0xCCFFFF;

// Shared ground for all tests here, the parameterized ones included: each starts from its own
// database with the same classifier columns, so the expected checklist is the same for both
// windows.
class FakturaVatRrWarTest : public qv::testing::OptionWindowFixture {
  protected:
    // The columns are stored before the classifier queue is loaded, and the queue before a window
    // opens. A failed load is fatal, and GoogleTest then skips the test body instead of running it
    // on a half-prepared fixture.
    void SetUp() override {
        openWork("qv_faktura_rr_war_");
        openDatabase();
        // Columns 1-3 and 5-6 of the trade documents, the second not in use: column 4 is
        // missing, so 5 and 6 are never offered. One column of another kind.
        for (int k : {1, 2, 3, 5, 6}) {
            // The last argument is false only for column 2. Of the five columns two are thus
            // offered: 1 and 3, with 2 out of use and 5 and 6 cut off by the gap at 4.
            classifierColumn("Dokument_handlowy", k, k != 2);
        }
        // It has the very number missing from the trade documents. If the kinds were mixed up, it
        // would close the gap and the checklist would show more than columns 1 and 3.
        classifierColumn("Dokument_magazynowy", 4);
        ASSERT_TRUE(vorrun::loadClassifierQueue());
        vorrun::INICJUJWARIANT(0, 0);
    }

    // The use names of the window's controls in their order.
    static std::vector<std::string> controlOrder(const win::Window& w) {
        // Follows the order of fields(), so the positions place() finds in this list can be
        // compared as the window's own order.
        std::vector<std::string> uses;
        for (int feq : w.fields()) {
            uses.push_back(w.control(feq).use);
        }
        return uses;
    }
    // Gives the zero-based position, or uses.size() when the use is absent. An absent control
    // therefore ranks after all the present ones, and a caller comparing positions has to check
    // presence as well.
    static std::ptrdiff_t place(const std::vector<std::string>& uses, const std::string& use) {
        return std::find(uses.begin(), uses.end(), use) - uses.begin();
    }
};

TEST_F(FakturaVatRrWarTest, ANewVariantShowsTheZeroRowsAndSavesTheSixteenKeysInOrder) {
    auto& screen = script("type ?NAZWAWARIANTU \"Skup\"\npress ?OK\n");
    std::map<std::string, std::string> shown;
    screen.onWait = [&](win::Window& w) {
        // Only the first wait is kept, so the map holds the window as it opened; later waits would
        // overwrite it with what the script has typed.
        if (!shown.empty()) {
            return;
        }
        // This assignment replaces the whole map, so it comes before the extra entries. Those have
        // plain keys such as "tabs", which cannot collide with control uses, as these begin with a
        // question mark.
        shown = parameterValues(w);
        shown["tabs"] = w.control(w.feq("?Tab1")).text + "|" + w.control(w.feq("?Tab2")).text;
        shown["sheet"] = w.value("?Arkusz");
        shown["bold"] = w.value("?KolumnaBold");
        shown["focus"] = w.control(w.focus()).use;
        shown["checklist"] = checklistShown(w);
    };
    // Zero asks for a new variant. The window takes the variable by reference and puts the new id
    // in it, which the checks on the stored rows then use.
    double variant = 0;
    EXPECT_EQ(FakturaVAT_RR_War(45, variant, ""), "Skup");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_GT(variant, 0);

    EXPECT_EQ(shown["tabs"], "&1) Dane podstawowe|&2) Pola dodatkowe");
    EXPECT_EQ(shown["sheet"], "1");
    EXPECT_EQ(shown["bold"], "Nie wyróżniaj");
    EXPECT_EQ(shown["focus"], "?KolumnaBold");
    EXPECT_EQ(shown["?PAR:Sortowanie"], "wg porządku dodawania");
    EXPECT_EQ(shown["checklist"], "Pole 1,Pole 3");
    for (const char* use :
         {"?PAR:DrukujDM", "?PAR:DrukujIKat", "?PAR:DrukujPracownika", "?PAR:NapisKopiaOrg",
          "?PAR:DrukujSpecZamKli", "?PAR:DrukujSpecIlosci", "?PAR:DrukujIdKlienta",
          "?PAR:PrzedPoPozycjach", "?PAR:MarginesGorny"}) {
        // Indexing the map with a control that was not shown yields an empty string, so a missing
        // control fails here too, and the message names it.
        EXPECT_EQ(shown[use], "0") << use;
    }
    // The four keys without a control, and the margin the variant never had, go back as read.
    EXPECT_EQ(stored(variant), (KeyValues{{"DrukujDM", "0"},
                                          {"DrukujNaleznosci", "0"},
                                          {"DrukujIKat", "0"},
                                          {"DrukujPKW_SWW", "0"},
                                          {"DrukujPracownika", "0"},
                                          {"NapisKopiaOrg", "0"},
                                          {"DrukujSpecZamKli", "0"},
                                          {"DrukujSpecIlosci", "0"},
                                          {"ZmianaSprzedawcyOdb", "0"},
                                          {"DrukujIdKlienta", "0"},
                                          {"DrukujKodyEgz", "0"},
                                          {"Sortowanie", "wg porządku dodawania"},
                                          {"KolumnaBold", "0"},
                                          {"PolaDodatkowe", "          "},
                                          {"PrzedPoPozycjach", "0"},
                                          {"MarginesGorny", ""}}));
}

TEST_F(FakturaVatRrWarTest, StoredChoicesShowAndTheUsersChangesAreSaved) {
    // Only nine of the sixteen keys are stored. The rest, such as DrukujDM and DrukujSpecZamKli,
    // have no row yet, so the test also covers the window filling them in.
    const double id = savedVariant(45, "Pełny",
                                   {{"DrukujNaleznosci", "1"},
                                    {"DrukujPKW_SWW", "1"},
                                    {"ZmianaSprzedawcyOdb", "1"},
                                    {"DrukujKodyEgz", "1"},
                                    {"DrukujIKat", "2"},
                                    {"Sortowanie", "wg indeksu handlowego"},
                                    {"KolumnaBold", "2"},
                                    {"PolaDodatkowe", "0111111111"},
                                    {"MarginesGorny", "15"}});
    // The checklist lines count the offered rows, not the column numbers: row 2 is column 3,
    // because column 2 is not offered. A double click toggles a row at once, while a single click
    // only selects it and Space toggles it.
    auto& screen = script(
        "window \"Edycja wariantu\"\n"
        "choose ?KolumnaBold \"Kod kreskowy\"\n"
        "choose ?PAR:Sortowanie \"wg nazwy\"\n"
        "press ?PAR:DrukujDM\n"
        "press ?DrukujSpecZamKli:Radio3\n"
        "type ?PAR:MarginesGorny 7\n"
        "press ?Tab2\n"
        "dblclick ?PolaDodatkowe 1\n"  // column 1 on
        "click ?PolaDodatkowe 2\n"     // column 3 off
        "key Space\n"
        "press ?PrzedPoPozycjach:Radio1\n"
        "press ?OK\n");
    std::vector<std::string> seen;
    // Records a line at each wait, but only the first is compared, since it shows the stored
    // choices before the script changes them.
    screen.onWait = [&](win::Window& w) {
        seen.push_back(w.value("?PAR:DrukujIKat") + " " + w.value("?PAR:Sortowanie") +
                       " bold=" + w.value("?KolumnaBold") + " " + checklistShown(w));
    };
    double variant = id;
    EXPECT_EQ(FakturaVAT_RR_War(45, variant, "Pełny"), "Pełny");
    EXPECT_EQ(variant, id);
    ASSERT_FALSE(seen.empty());
    // The asterisk marks a ticked row. In the stored "0111111111" character 1 is 0 and character 3
    // is 1, so Pole 1 is plain and Pole 3 is starred; the 1 of column 2 has no row to show it.
    EXPECT_EQ(seen.front(), "2 wg indeksu handlowego bold=Nazwa towaru lub usługi Pole 1,Pole 3*");

    auto saved = byKey(id);
    // The save writes the full set of keys, not just the nine the variant had or the ones the user
    // touched.
    EXPECT_EQ(saved.size(), std::size(FakturaVATRRKeys));
    // No control: the stored 1 stays through the edit.
    for (const char* key :
         {"DrukujNaleznosci", "DrukujPKW_SWW", "ZmianaSprzedawcyOdb", "DrukujKodyEgz"}) {
        EXPECT_EQ(saved[key], "1") << key;
    }
    // There was no stored value, which counts as unticked, so one press turns it on.
    EXPECT_EQ(saved["DrukujDM"], "1");
    EXPECT_EQ(saved["DrukujIKat"], "2");
    EXPECT_EQ(saved["DrukujSpecZamKli"], "3");
    EXPECT_EQ(saved["Sortowanie"], "wg nazwy");
    // The list shows texts but a number is stored: 2 was shown as "Nazwa towaru lub usługi", and
    // choosing "Kod kreskowy" makes it 4.
    EXPECT_EQ(saved["KolumnaBold"], "4");
    // Only the toggled characters change; column 2, not offered, keeps its "1".
    EXPECT_EQ(saved["PolaDodatkowe"], "1101111111");
    EXPECT_EQ(saved["PrzedPoPozycjach"], "1");
    EXPECT_EQ(saved["MarginesGorny"], "7");
}

TEST_F(FakturaVatRrWarTest, ANeverSavedChecklistTicksOnlyTheColumnChosen) {
    // The variant has no PolaDodatkowe row at all, so the checklist starts from blanks instead of
    // a stored string of zeros and ones.
    const double id = savedVariant(45, "Bez pól", {{"DrukujDM", "1"}});
    script("press ?Tab2\ndblclick ?PolaDodatkowe 2\npress ?OK\n");
    double variant = id;
    FakturaVAT_RR_War(45, variant, "Bez pól");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    auto saved = byKey(id);
    // Ten characters, one for each column. Row 2 is column 3, so the third character becomes 1,
    // and the other nine stay blank rather than turning into 0.
    EXPECT_EQ(saved["PolaDodatkowe"], "  1       ");
    EXPECT_EQ(saved["MarginesGorny"], "");  // never had one: the layout's top stays
    EXPECT_EQ(saved["DrukujDM"], "1");
}

TEST_F(FakturaVatRrWarTest, TheCorrectionsNewVariantShowsZerosAndSavesTheEighteenKeysInOrder) {
    // The Enter between typing and OK is there for the focus checks below: it must move the focus
    // off the name without closing the window.
    auto& screen = script("type ?NAZWAWARIANTU \"Korekta skupu\"\nkey Enter\npress ?OK\n");
    std::map<std::string, std::string> shown;
    std::vector<std::string> uses;
    std::vector<std::string> focus;
    bool painted = false;
    screen.onWait = [&](win::Window& w) {
        // Focus and painting are gathered before the early return, so they cover each wait of the
        // run, while the values below come from the first wait only.
        focus.push_back(w.control(w.focus()).use);
        for (int feq : w.fields()) {
            painted = painted || w.control(feq).background == FocusHighlight;
        }
        if (!shown.empty()) {
            return;
        }
        shown = parameterValues(w);
        shown["tabs"] = w.control(w.feq("?Tab1")).text + "|" + w.control(w.feq("?Tab2")).text +
                        "|" + w.control(w.feq("?Tab3")).text;
        shown["bold"] = w.value("?KolumnaBold");
        shown["checklist"] = checklistShown(w);
        shown["swap"] = w.control(w.feq("?PAR:ZmianaSprzedawcyOdb")).text;
        uses = controlOrder(w);
    };
    double variant = 0;
    EXPECT_EQ(FakturaVAT_RR_Kor_War(46, variant, ""), "Korekta skupu");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_GT(variant, 0);

    EXPECT_EQ(shown["tabs"], "&1) Dane podstawowe|&2) Inne|&3) Pola dodatkowe");
    EXPECT_EQ(shown["bold"], "Nie wyróżniaj");
    EXPECT_EQ(shown["checklist"], "Pole 1,Pole 3");
    EXPECT_EQ(shown["swap"], "Zamień dane sprzedawcy z odbiorcą");
    // Uses count() because the control has to be absent; indexing would add an empty entry and
    // could not tell a missing control from an empty one.
    EXPECT_EQ(shown.count("?PAR:Sortowanie"), 0u);  // no order list
    for (const char* use :
         {"?PAR:DrukujIKat", "?PAR:DrukujPracownika", "?PAR:NapisKopiaOrg", "?PAR:DrukujSpecZamKli",
          "?PAR:DrukujSpecIlosci", "?PAR:ZmianaSprzedawcyOdb", "?PAR:DrukujIdKlienta",
          "?PAR:DrukujKodyEgz", "?PAR:PrzedPoPozycjach", "?PAR:MarginesGorny",
          "?PAR:PozPrzedKorekta", "?PAR:PozPoKorekcie"}) {
        EXPECT_EQ(shown[use], "0") << use;
    }
    // The swap follows the buttons in the window's order.
    EXPECT_GT(place(uses, "?PAR:ZmianaSprzedawcyOdb"), place(uses, "?CANCEL"));
    // place() gives the list's size for a missing control, so this proves that ?CANCEL was really
    // found and the comparison above means something.
    EXPECT_LT(place(uses, "?CANCEL"), static_cast<std::ptrdiff_t>(uses.size()));
    // Enter moves on from the name; no control is ever painted.
    ASSERT_GE(focus.size(), 3u);
    // The first entry is the focus on opening, the second follows the typing and the third follows
    // Enter.
    EXPECT_EQ(focus[1], "?NAZWAWARIANTU");
    EXPECT_NE(focus[2], "?NAZWAWARIANTU");
    EXPECT_FALSE(painted);

    // The four keys without a control and the margin the variant never had go back as read.
    EXPECT_EQ(stored(variant), (KeyValues{{"DrukujDM", "0"},
                                          {"DrukujNaleznosci", "0"},
                                          {"DrukujIKat", "0"},
                                          {"DrukujPKW_SWW", "0"},
                                          {"DrukujPracownika", "0"},
                                          {"NapisKopiaOrg", "0"},
                                          {"DrukujSpecZamKli", "0"},
                                          {"DrukujSpecIlosci", "0"},
                                          {"DrukujTylkoPozKor", "0"},
                                          {"ZmianaSprzedawcyOdb", "0"},
                                          {"DrukujIdKlienta", "0"},
                                          {"DrukujKodyEgz", "0"},
                                          {"KolumnaBold", "0"},
                                          {"PolaDodatkowe", "          "},
                                          {"PrzedPoPozycjach", "0"},
                                          {"MarginesGorny", ""},
                                          {"PozPrzedKorekta", "0"},
                                          {"PozPoKorekcie", "0"}}));
}

TEST_F(FakturaVatRrWarTest, TheCorrectionsStoredChoicesShowAndTheUsersChangesAreSaved) {
    // DrukujPKW_SWW is stored as 2, not 1, so that a window reducing values without a control to a
    // plain on or off would be caught.
    const double id = savedVariant(46, "Pełna",
                                   {{"DrukujDM", "1"},
                                    {"DrukujNaleznosci", "1"},
                                    {"DrukujPKW_SWW", "2"},
                                    {"DrukujTylkoPozKor", "1"},
                                    {"DrukujIKat", "2"},
                                    {"KolumnaBold", "2"},
                                    {"PozPrzedKorekta", "2"},
                                    {"PolaDodatkowe", "0111111111"},
                                    {"MarginesGorny", "15"}});
    // Each tab is pressed before its controls are used: the before and after position choices are
    // on the second tab and the checklist on the third, where the invoice's window has it on the
    // second.
    auto& screen = script(
        "window \"Edycja wariantu\"\n"
        "choose ?KolumnaBold \"Kod kreskowy\"\n"
        "press ?DrukujSpecZamKli:Radio3\n"
        "press ?PAR:DrukujKodyEgz\n"
        "press ?PAR:ZmianaSprzedawcyOdb\n"
        "press ?Tab2\n"
        "press ?PozPrzedKorekta:Radio1\n"
        "press ?PozPoKorekcie:Radio1\n"
        "press ?Tab3\n"
        "dblclick ?PolaDodatkowe 1\n"  // column 1 on
        "click ?PolaDodatkowe 2\n"     // column 3 off
        "key Space\n"
        "press ?OK\n");
    std::vector<std::string> seen;
    screen.onWait = [&](win::Window& w) {
        seen.push_back(w.value("?PAR:DrukujIKat") + " " + w.value("?PAR:PozPrzedKorekta") +
                       " bold=" + w.value("?KolumnaBold") + " " + checklistShown(w));
    };
    double variant = id;
    EXPECT_EQ(FakturaVAT_RR_Kor_War(46, variant, "Pełna"), "Pełna");
    EXPECT_EQ(variant, id);
    ASSERT_FALSE(seen.empty());
    // The first 2 is DrukujIKat and the second PozPrzedKorekta, both as stored; the script later
    // changes only the second, to 1.
    EXPECT_EQ(seen.front(), "2 2 bold=Nazwa towaru lub usługi Pole 1,Pole 3*");

    auto saved = byKey(id);
    EXPECT_EQ(saved.size(), std::size(FakturaVATRRKorKeys));
    // No control: the stored values stay through the edit.
    EXPECT_EQ(saved["DrukujDM"], "1");
    EXPECT_EQ(saved["DrukujNaleznosci"], "1");
    EXPECT_EQ(saved["DrukujPKW_SWW"], "2");
    EXPECT_EQ(saved["DrukujTylkoPozKor"], "1");
    EXPECT_EQ(saved["DrukujIKat"], "2");
    EXPECT_EQ(saved["DrukujSpecZamKli"], "3");
    EXPECT_EQ(saved["DrukujKodyEgz"], "1");
    EXPECT_EQ(saved["ZmianaSprzedawcyOdb"], "1");
    EXPECT_EQ(saved["KolumnaBold"], "4");
    EXPECT_EQ(saved["PozPrzedKorekta"], "1");
    EXPECT_EQ(saved["PozPoKorekcie"], "1");
    // Only the toggled characters change; column 2, not offered, keeps its "1".
    EXPECT_EQ(saved["PolaDodatkowe"], "1101111111");
    EXPECT_EQ(saved["MarginesGorny"], "15");  // not touched: as read
}

TEST_F(FakturaVatRrWarTest, TheCorrectionsChecklistTicksOnlyTheColumnChosenAndATypedMarginIsKept) {
    // A margin of 15 is stored first so that the typed 0 is a real change and has to replace it.
    const double id = savedVariant(46, "Bez pól", {{"MarginesGorny", "15"}});
    script(
        "type ?PAR:MarginesGorny 0\n"
        "press ?Tab3\ndblclick ?PolaDodatkowe 2\npress ?OK\n");
    double variant = id;
    FakturaVAT_RR_Kor_War(46, variant, "Bez pól");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    auto saved = byKey(id);
    EXPECT_EQ(saved["PolaDodatkowe"], "  1       ");
    // A typed zero is stored as "0". It stays distinct from the empty value written for a variant
    // that never had a margin and was not given one.
    EXPECT_EQ(saved["MarginesGorny"], "0");
}

// What the two VAT-RR windows (the invoice's and the correction's) do alike.
struct VatRrWindow {
    // Becomes part of the test's name, so it must be unique among the parameters and made of
    // letters, digits or underscores.
    const char* name;
    double report;
    // Both windows share this signature: report, variant id and name in, name out. The id goes by
    // reference, so a new variant's id comes back through it.
    std::string (*edit)(double, double&, std::string_view);
    // The number of rows a save must leave, sixteen for the invoice and eighteen for the
    // correction.
    std::size_t keys;
    const char* nameAfterCancel;  // the invoice's window returns the name as typed
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const VatRrWindow& window, std::ostream* out) {
    *out << window.name;
}

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class VatRrWindows : public FakturaVatRrWarTest,
                     public ::testing::WithParamInterface<VatRrWindow> {};

TEST_P(VatRrWindows, ARefusedNameKeepsTheWindowOpenOnTheName) {
    const VatRrWindow& window = GetParam();
    // Stored with a capital letter while the script types "zajęta", so the refusal must ignore
    // case.
    savedVariant(window.report, "Zajęta", {{"DrukujDM", "1"}});
    // The answer line closes the message about the taken name. The second name is typed into the
    // same window, which must still be open.
    auto& screen = script(
        "type ?NAZWAWARIANTU \"zajęta\"\npress ?OK\nanswer\n"
        "type ?NAZWAWARIANTU \"Wolna\"\npress ?OK\n");
    std::vector<std::string> focus;
    screen.onWait = [&](win::Window& w) { focus.push_back(w.control(w.focus()).use); };
    double variant = 0;
    EXPECT_EQ(window.edit(window.report, variant, ""), "Wolna");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_NE(messageBoxes().find("zajęta"), std::string::npos) << messageBoxes();
    // After the refusal the focus is on the name, and the next save is a new variant.
    ASSERT_GE(focus.size(), 4u);
    // Entry 3 comes after the three steps of the refused attempt: typing, OK and the answer.
    EXPECT_EQ(focus[3], "?NAZWAWARIANTU");
    EXPECT_GT(variant, 0);
    EXPECT_EQ(byKey(variant).size(), window.keys);
}

TEST_P(VatRrWindows, CancellingStoresNothingAndTheRouterOpensIt) {
    const VatRrWindow& window = GetParam();
    const double id = savedVariant(window.report, "Stary", {{"DrukujDM", "1"}});
    // Both the name and a parameter are changed before cancelling, so a leak of either would show
    // in the checks below.
    script("type ?NAZWAWARIANTU \"Nowa nazwa\"\npress ?PAR:DrukujIdKlienta\npress ?CANCEL\n");
    double variant = id;
    EXPECT_EQ(window.edit(window.report, variant, "Stary"), window.nameAfterCancel);
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    // The variant still has its single row: cancelling neither saves the pressed control nor fills
    // in the missing keys as a save would.
    EXPECT_EQ(stored(id), (KeyValues{{"DrukujDM", "1"}}));

    // The router finds the window by report number, so the registration has to run before
    // EDYCJAWARIANTU is called.
    registerFarmerEuInvoices();
    script("window \"Edycja wariantu\"\ntype ?NAZWAWARIANTU Nowy\npress ?OK\n");
    double routed = 0;
    EXPECT_EQ(framework::EDYCJAWARIANTU(window.report, routed), "Nowy");
    EXPECT_GT(routed, 0);  // by reference: the new id comes back
    EXPECT_EQ(byKey(routed).size(), window.keys);
}

// The instance prefix is left empty, so the tests are told apart by the suite name and the suffix
// made below. Only the name after a cancel and the key count differ in what is expected of the two
// windows.
INSTANTIATE_TEST_SUITE_P(, VatRrWindows,
                         ::testing::Values(VatRrWindow{"Invoice45", 45, &FakturaVAT_RR_War,
                                                       std::size(FakturaVATRRKeys), "Nowa nazwa"},
                                           VatRrWindow{"Correction46", 46, &FakturaVAT_RR_Kor_War,
                                                       std::size(FakturaVATRRKorKeys), "Stary"}),
                         [](const ::testing::TestParamInfo<VatRrWindow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qv::farmer_eu_invoices
