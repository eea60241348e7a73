// The two option windows of the order printouts and order reports, driven by the scripted user
// through the router on the embedded database: what each report's window offers, enables,
// disables or hides, the keys it saves and in what order (read back from WARIANT_PARAMETR), the
// prices and the index with what follows them, the classifier fields, and a refused name.

#include "orders/order_option_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/routers/variant_routers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/classifiers.h"
#include "tests/support/option_window_fixture.h"

namespace qv::orders {
namespace {

using qv::testing::KeyValues;

class OrderOptionWindowTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_order_option_window_");
        openDatabase();
        // Columns 1, 2 and 5 of the orders are in use; 3 and 4 are not, 6 is missing, so 7 is
        // never offered. A column of another kind is not offered either.
        for (int k : {1, 2, 3, 4, 5, 7}) {
            classifierColumn("Zamowienie", k, k != 3 && k != 4);
        }
        classifierColumn("Dokument_handlowy", 6);
        ASSERT_TRUE(vorrun::loadClassifierQueue());
        registerOrderWindows();
    }

    // Each control's state as a letter: e enabled, d disabled, h hidden (by itself or its
    // group or tab).
    static std::string states(const win::Window& w, const std::vector<std::string>& uses) {
        std::string out;
        for (const std::string& use : uses) {
            const int feq = w.feq(use);
            out += !w.visible(feq) ? 'h' : !w.enabled(feq) ? 'd' : 'e';
        }
        return out;
    }
    static std::string lines(const win::Window& w, const std::string& use) {
        std::string out;
        for (const win::Row& row : w.control(w.feq(use)).rows) {
            out += out.empty() ? "" : "|";
            out += row[0].text;
        }
        return out;
    }
    // Opens the report's window on the variant through the router and answers it with the
    // script; the window as it first waited.
    std::map<std::string, std::string> open(double report, double& variant,
                                            const std::string& steps,
                                            const std::vector<std::string>& uses = {}) {
        std::map<std::string, std::string> first;
        script(steps).onWait = [&](win::Window& w) {
            if (!first.empty()) {
                return;
            }
            first = parameterValues(w);
            first["title"] = w.title();
            first["states"] = states(w, uses);
            first["bold"] = lines(w, "?KolumnaBold");
            first["sort"] = lines(w, "?PAR:Sortowanie");
            first["boldShown"] = w.value("?KolumnaBold");
            first["sortShown"] = w.value("?PAR:Sortowanie");
            first["focus"] = w.control(w.focus()).use;
            if (w.find("?PolaDodatkowe") != 0) {
                first["checklist"] = checklistShown(w);
            }
        };
        name_ = framework::EDYCJAWARIANTU(report, variant);
        return first;
    }

    std::string name_;
};

// The order window's controls, in its tab order.
const std::vector<std::string> OrderUses = {"?PAR:Ceny",
                                            "?PAR:Podsumowanie",
                                            "?PAR:Uwagi",
                                            "?KolumnaBold",
                                            "?PAR:Opis_pozycji",
                                            "?PAR:Sortowanie",
                                            "?PAR:PozycjeRozdzielajLinia",
                                            "?PAR:Indeks",
                                            "?PAR:SklejajNazInd",
                                            "?PAR:NieDrukujNazwyCD",
                                            "?PAR:IndeksBold",
                                            "?PAR:RodzajeCen",
                                            "?PAR:KodKreskowy",
                                            "?PAR:DrukujIdKlienta",
                                            "?PAR:DrukujKodyEgz",
                                            "?PAR:DrukujPracownika",
                                            "?Tab2"};
// The pro-forma window's.
const std::vector<std::string> ProFormaUses = {
    "?PAR:DrukujPKW_SWW",   "?KolumnaBold",         "?PAR:Sortowanie",
    "?PAR:Indeks",          "?PAR:IndeksBold",      "?PAR:NieDrukujNazwyCD",
    "?PAR:KontoSwift",      "?PAR:DrukujIdKlienta", "?PAR:Opis_pozycji",
    "?PAR:Uwagi",           "?PAR:DrukujKodyEgz",   "?PAR:UkryjKolumneRabatu",
    "?PAR:DrukujPracownika"};

const std::string Sort5 =
    "wg porządku dodawania|wg nazwy|wg indeksu katalogowego|wg indeksu handlowego|wg lokalizacji";
const std::string Sort4 =
    "wg porządku dodawania|wg nazwy|wg indeksu katalogowego|wg indeksu handlowego";

// A new variant of each order report, confirmed as it opens: which controls its report's
// options enable, disable or hide, the lists' lines, and the keys saved in their order. The
// reports run in one process one after the other, so nothing a report offers may depend on the
// report before it.
TEST_F(OrderOptionWindowTest, EachReportOffersAndSavesItsOwnOptions) {
    const KeyValues order201 = {{"Ceny", "1"},
                                {"Indeks", "0"},
                                {"Podsumowanie", "1"},
                                {"KolumnaBold", "0"},
                                {"IndeksBold", "0"},
                                {"RodzajeCen", "1"},
                                {"KodKreskowy", "0"},
                                {"Uwagi", "1"},
                                {"Opis_pozycji", "0"},
                                {"DrukujIdKlienta", "0"},
                                {"DrukujKodyEgz", "0"},
                                {"Sortowanie", "1"},
                                {"SklejajNazInd", "0"},
                                {"DrukujPracownika", "0"},
                                {"NieDrukujNazwyCD", "0"},
                                {"PolaDodatkowe", "0000000000"},
                                {"PrzedPoPozycjach", "0"},
                                {"PozycjeRozdzielajLinia", "0"}};
    auto without = [&](std::vector<std::string> left) {
        KeyValues out;
        for (const auto& kv : order201) {
            if (std::find(left.begin(), left.end(), kv.first) == left.end()) {
                out.push_back(kv);
            }
        }
        return out;
    };
    const KeyValues proForma = {
        {"Indeks", "0"},          {"KolumnaBold", "0"},       {"IndeksBold", "0"},
        {"DrukujPKW_SWW", "0"},   {"KodKreskowy", "0"},       {"Uwagi", "0"},
        {"DrukujIdKlienta", "0"}, {"Opis_pozycji", "0"},      {"DrukujKodyEgz", "0"},
        {"Sortowanie", "1"},      {"DrukujPracownika", "0"},  {"NieDrukujNazwyCD", "0"},
        {"KontoSwift", "0"},      {"UkryjKolumneRabatu", "0"}};
    const std::string lpNazwa =
        "(nie wyróżniaj żadnej)|LP liczba porządkowa|Nazwa towaru lub usługi";
    const struct {
        double report;
        std::string states;  // OrderUses or ProFormaUses, in order
        std::string bold;
        std::string sort;
        KeyValues saved;
    } cases[] = {
        {201, "eeeeeeeededeeeeee", lpNazwa, Sort5, order201},
        // No price kinds: "C&eny" disabled and not saved.
        {202, "eeeeeeeededdeeeee", lpNazwa, Sort5, without({"RodzajeCen"})},
        // No classifier fields: the tab is hidden, neither key saved.
        {204, "eeeeeeeededeeeeeh", lpNazwa, Sort5, without({"PolaDodatkowe", "PrzedPoPozycjach"})},
        // The summary and the bold column only; the summary is saved as 1.
        {206,
         "dddehddddhdddddhh",
         "(nie wyróżniaj żadnej)|Numer zamówienia|Data wystawienia|Termin realizacji|Kontrahent",
         Sort5,
         {{"Podsumowanie", "1"}, {"KolumnaBold", "0"}}},
        {207, "eeeeeeeedhdeeeeeh", lpNazwa + "|Zamówiono|Zrealizowano", Sort5,
         without({"SklejajNazInd", "NieDrukujNazwyCD", "PolaDodatkowe", "PrzedPoPozycjach"})},
        // No row of its own: nothing applies, nothing is saved.
        {208, "ddddhddddhdddddhh", "", Sort5, {}},
        {203, "eeeedeeeeeeee", lpNazwa + "|Symbol", Sort4, proForma},
        // The order confirmation saves the SWIFT option as the pro-forma does.
        {205, "eeeedeeeeeeee", lpNazwa + "|Symbol", Sort4, proForma},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const bool pro = c.report == 203 || c.report == 205;
        double variant = 0;
        auto shown = open(c.report, variant, "type ?NAZWAWARIANTU \"Nowy\"\npress ?OK\n",
                          pro ? ProFormaUses : OrderUses);
        EXPECT_EQ(name_, "Nowy");
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
        ASSERT_GT(variant, 0);
        EXPECT_EQ(shown["title"], "Edycja wariantu");
        EXPECT_EQ(shown["focus"], "?NAZWAWARIANTU");
        EXPECT_EQ(shown["states"], c.states);
        EXPECT_EQ(shown["bold"], c.bold);
        EXPECT_EQ(shown["sort"], c.sort);
        EXPECT_EQ(stored(variant), c.saved);
    }
}

class OrderOptionSteps : public OrderOptionWindowTest {
  protected:
    // Runs the script on the report's variant and records, at each wait, "value/state" of the
    // controls, a blank between them.
    std::vector<std::string> steps(double report, double& variant, const std::string& steps,
                                   const std::vector<std::string>& uses) {
        std::vector<std::string> seen;
        script(steps).onWait = [&](win::Window& w) {
            std::string line;
            for (const std::string& use : uses) {
                line += line.empty() ? "" : " ";
                line += w.value(use) + "/" + states(w, {use});
            }
            seen.push_back(line);
        };
        name_ = framework::EDYCJAWARIANTU(report, variant);
        return seen;
    }
};

// "&ceny" carries the summary and the price kinds: without prices both are cleared and
// disabled, with them the summary is ticked again. A report without price kinds shows them on
// and disabled; a variant without a sort order gets the first line.
TEST_F(OrderOptionSteps, ThePricesCarryTheSummaryAndThePriceKinds) {
    const double id =
        savedVariant(201, {{"Ceny", "1"}, {"Podsumowanie", "0"}, {"RodzajeCen", "1"}});
    double variant = id;
    const auto seen =
        steps(201, variant, "press ?PAR:Ceny\npress ?PAR:Ceny\npress ?OK\n",
              {"?PAR:Ceny", "?PAR:Podsumowanie", "?PAR:RodzajeCen", "?PAR:Sortowanie"});
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1/e 1/e 1/e wg porządku dodawania/e",
                        "0/e 0/d 0/d wg porządku dodawania/e",
                        "1/e 1/e 0/e wg porządku dodawania/e",
                    }));
    const auto saved = byKey(id);
    EXPECT_EQ(saved.at("Ceny"), "1");
    EXPECT_EQ(saved.at("Podsumowanie"), "1");
    EXPECT_EQ(saved.at("RodzajeCen"), "0");
    EXPECT_EQ(saved.at("Sortowanie"), "1");

    double supplier = 0;
    EXPECT_EQ(steps(202, supplier, "type ?NAZWAWARIANTU Dostawca\npress ?OK\n",
                    {"?PAR:Ceny", "?PAR:RodzajeCen"})
                  .front(),
              "1/e 1/d");
    EXPECT_EQ(byKey(supplier).count("RodzajeCen"), 0u);
}

// Without an index ("brak indeksu") neither the bold index nor the name joined to the index
// can print: both are cleared and disabled, also when a variant saved them ticked; with an index
// each is offered when its option applies to the report.
TEST_F(OrderOptionSteps, WithoutAnIndexTheBoldIndexAndTheJoinedNameAreCleared) {
    const std::vector<std::string> uses = {"?PAR:Indeks", "?PAR:IndeksBold", "?PAR:SklejajNazInd"};
    const struct {
        double report;
        KeyValues stored;
        std::string script;
        std::vector<std::string> seen;
        KeyValues saved;  // Indeks, IndeksBold, SklejajNazInd as saved
    } cases[] = {
        {201,
         {{"Ceny", "1"}, {"Indeks", "2"}, {"IndeksBold", "1"}, {"SklejajNazInd", "1"}},
         "press ?Indeks:Radio0\npress ?Indeks:Radio1\npress ?PAR:SklejajNazInd\npress ?OK\n",
         {"2/e 1/e 1/e", "0/e 0/d 0/d", "1/e 0/e 0/e", "1/e 0/e 1/e"},
         {{"Indeks", "1"}, {"IndeksBold", "0"}, {"SklejajNazInd", "1"}}},
        // Saved ticked without an index: opens and saves cleared.
        {201,
         {{"Ceny", "1"}, {"Indeks", "0"}, {"IndeksBold", "1"}, {"SklejajNazInd", "1"}},
         "press ?OK\n",
         {"0/e 0/d 0/d"},
         {{"Indeks", "0"}, {"IndeksBold", "0"}, {"SklejajNazInd", "0"}}},
        // The fulfilment specification does not join names to the index.
        {207,
         {{"Ceny", "1"}, {"Indeks", "0"}},
         "press ?Indeks:Radio2\npress ?PAR:IndeksBold\npress ?OK\n",
         {"0/e 0/d 0/d", "2/e 0/e 0/d", "2/e 1/e 0/d"},
         {{"Indeks", "2"}, {"IndeksBold", "1"}}},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const double id = savedVariant(c.report, "Wariant " + std::to_string(++made), c.stored);
        double variant = id;
        EXPECT_EQ(steps(c.report, variant, c.script, uses), c.seen);
        const auto saved = byKey(id);
        for (const auto& [key, value] : c.saved) {
            EXPECT_EQ(saved.at(key), value) << key;
        }
    }
    const double pro = savedVariant(203, {{"Indeks", "1"}, {"IndeksBold", "1"}});
    double variant = pro;
    EXPECT_EQ(steps(203, variant, "press ?Indeks:Radio0\npress ?OK\n",
                    {"?PAR:Indeks", "?PAR:IndeksBold"}),
              (std::vector<std::string>{"1/e 1/e", "0/e 0/d"}));
    EXPECT_EQ(byKey(pro).at("IndeksBold"), "0");
}

// The classifier fields of the orders: the columns in use up to the first missing one; an
// entry accepted flips the character of its column number, not of its place in the list.
TEST_F(OrderOptionWindowTest, AClassifierEntryFlipsTheCharacterOfItsColumn) {
    const double id = savedVariant(201, {{"Ceny", "1"}, {"PolaDodatkowe", "1000000001"}});
    double variant = id;
    auto shown = open(201, variant,
                      "press ?Tab2\ndblclick ?PolaDodatkowe 3\ndblclick ?PolaDodatkowe 1\n"
                      "press ?PrzedPoPozycjach:Radio1\npress ?OK\n");
    EXPECT_EQ(shown["checklist"], "Pole 1*,Pole 2,Pole 5");
    const auto saved = byKey(id);
    EXPECT_EQ(saved.at("PolaDodatkowe"), "0000100001");
    EXPECT_EQ(saved.at("PrzedPoPozycjach"), "1");
}

// The pro-forma window: what it has of its own is saved; an option without a control goes back
// as the variant held it.
TEST_F(OrderOptionWindowTest, TheProFormaWindowSavesItsOwnOptions) {
    const double id = savedVariant(205, {{"KodKreskowy", "1"}, {"Indeks", "1"}});
    double variant = id;
    auto shown = open(205, variant,
                      "press ?DrukujPKW_SWW:Radio2\npress ?PAR:KontoSwift\n"
                      "press ?PAR:UkryjKolumneRabatu\npress ?PAR:DrukujPracownika\n"
                      "choose ?PAR:Sortowanie \"wg indeksu handlowego\"\n"
                      "choose ?KolumnaBold Symbol\npress ?OK\n");
    EXPECT_EQ(shown["boldShown"], "(nie wyróżniaj żadnej)");
    EXPECT_EQ(shown["sortShown"], "wg porządku dodawania");
    const auto saved = byKey(id);
    EXPECT_EQ(KeyValues(saved.begin(), saved.end()), (KeyValues{{"DrukujIdKlienta", "0"},
                                                                {"DrukujKodyEgz", "0"},
                                                                {"DrukujPKW_SWW", "2"},
                                                                {"DrukujPracownika", "1"},
                                                                {"Indeks", "1"},
                                                                {"IndeksBold", "0"},
                                                                {"KodKreskowy", "1"},
                                                                {"KolumnaBold", "3"},
                                                                {"KontoSwift", "1"},
                                                                {"NieDrukujNazwyCD", "0"},
                                                                {"Opis_pozycji", "0"},
                                                                {"Sortowanie", "4"},
                                                                {"UkryjKolumneRabatu", "1"},
                                                                {"Uwagi", "0"}}));
}

// A name the data library refuses keeps either window open on the name, and the next
// "Zatwierdź" saves a new variant; "Anuluj" saves nothing.
TEST_F(OrderOptionWindowTest, ARefusedNameKeepsTheWindowOpenAndCancelSavesNothing) {
    for (double report : {201.0, 203.0}) {
        SCOPED_TRACE(report);
        const double taken = savedVariant(report, "Zajęta", {{"Indeks", "2"}});
        std::vector<std::string> focus;
        script(
            "type ?NAZWAWARIANTU \"zajęta\"\npress ?OK\nanswer\n"
            "type ?NAZWAWARIANTU \"Wolna\"\npress ?OK\n")
            .onWait = [&](win::Window& w) { focus.push_back(w.control(w.focus()).use); };
        double variant = 0;
        EXPECT_EQ(framework::EDYCJAWARIANTU(report, variant), "Wolna");
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
        EXPECT_NE(messageBoxes().find("zajęta"), std::string::npos) << messageBoxes();
        ASSERT_GE(focus.size(), 4u);
        EXPECT_EQ(focus[3], "?NAZWAWARIANTU");
        EXPECT_GT(variant, taken);
        EXPECT_EQ(stored(taken), (KeyValues{{"Indeks", "2"}}));

        script("press ?Indeks:Radio0\ntype ?NAZWAWARIANTU Inna\npress ?CANCEL\n");
        double kept = taken;
        framework::EDYCJAWARIANTU(report, kept);
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
        EXPECT_EQ(kept, taken);
        EXPECT_EQ(stored(taken), (KeyValues{{"Indeks", "2"}}));
    }
}

}  // namespace
}  // namespace qv::orders
