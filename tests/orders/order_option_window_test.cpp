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
            out += (out.empty() ? "" : "|") + row[0].text;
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

}  // namespace
}  // namespace qv::orders
