// The option window of the list of VAT-RR invoices driven by the scripted user through the
// QD router for report 60: a new variant shows "Wszystkie" and comes back with its id, each radio
// saves its kind, a stored variant shows its own, Enter moves on and the focused field is
// painted, a refused name keeps the window open on the name with id 0 held for the caller.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "farmer_eu_invoices/registration.h"
#include "farmer_eu_invoices/wykaz_fak_rr.h"
#include "framework/routers/variant_routers.h"
#include "platform/temba/request.h"
#include "tests/support/option_window_fixture.h"

namespace qv::farmer_eu_invoices {
namespace {

using qv::testing::KeyValues;

constexpr std::int32_t FocusHighlight = 0xCCFFFF;

class WykazFakRRWarTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_wykaz_fak_rr_war_");
        openDatabase();
        registerFarmerEuInvoices();
    }

    // Opens report 60's window through the router on the variant and answers it with the
    // script; the window's parameter values, title and focus as it first waited.
    std::map<std::string, std::string> open(double& variant, const std::string& steps,
                                            const std::string& name = "") {
        std::map<std::string, std::string> first;
        script(steps).onWait = [&](win::Window& w) {
            focus_.push_back(w.control(w.focus()).use);
            for (int feq : w.fields()) {
                painted_ = painted_ || w.control(feq).background == FocusHighlight;
            }
            if (first.empty()) {
                first = parameterValues(w);
                first["title"] = w.title();
            }
        };
        name_ = framework::QD_WARIANTY(60, variant, name);
        return first;
    }

    std::string name_;
    std::vector<std::string> focus_;
    bool painted_ = false;
};

TEST_F(WykazFakRRWarTest, ANewVariantShowsEveryDocumentAndItsIdComesBack) {
    double variant = 0;
    const auto shown =
        open(variant, "type ?NAZWAWARIANTU \"Wszystkie RR\"\nkey Enter\npress ?OK\n");
    EXPECT_EQ(shown.at("title"), "Edycja wariantu");
    EXPECT_EQ(shown.at("?PAR:Rodzaj"), "0");
    EXPECT_EQ(name_, "Wszystkie RR");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_GT(variant, 0);
    EXPECT_EQ(stored(variant), (KeyValues{{"Rodzaj", "0"}}));
    // Enter left the name for the kind of documents; the focused field was painted.
    ASSERT_GE(focus_.size(), 3u);
    EXPECT_EQ(focus_[1], "?NAZWAWARIANTU");
    EXPECT_EQ(focus_[2], "?PAR:Rodzaj:Radio1");
    EXPECT_TRUE(painted_);
}

TEST_F(WykazFakRRWarTest, EachRadioSavesItsKindAndAStoredKindIsShown) {
    for (const auto& [radio, value] :
         std::vector<std::pair<std::string, std::string>>{{"?PAR:Rodzaj:Radio1", "0"},
                                                          {"?PAR:Rodzaj:Radio2", "1"},
                                                          {"?PAR:Rodzaj:Radio3", "2"}}) {
        const double id = savedVariant(60, "Wariant " + value, {{"Rodzaj", "1"}});
        double variant = id;
        const auto shown = open(variant, "press " + radio + "\npress ?OK\n", "Wariant " + value);
        EXPECT_EQ(shown.at("?PAR:Rodzaj"), "1") << radio;
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted) << radio;
        EXPECT_EQ(variant, id) << radio;
        EXPECT_EQ(stored(id), (KeyValues{{"Rodzaj", value}})) << radio;
    }
}

TEST_F(WykazFakRRWarTest, CancellingStoresNothing) {
    const double id = savedVariant(60, "Korekty", {{"Rodzaj", "2"}});
    double variant = id;
    open(variant, "press ?PAR:Rodzaj:Radio1\ntype ?NAZWAWARIANTU \"Inna\"\npress ?CANCEL\n",
         "Korekty");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(variant, id);
    EXPECT_EQ(stored(id), (KeyValues{{"Rodzaj", "2"}}));
}

// The refused save leaves the window open on the name, with variant id 0 held: the next
// "Zatwierdź" saves a new variant and leaves the stored one as it was.
TEST_F(WykazFakRRWarTest, ARefusedNameKeepsTheWindowOpenWithIdZero) {
    const double taken = savedVariant(60, "Zajęta", {{"Rodzaj", "1"}});
    const double edited = savedVariant(60, "Moja", {{"Rodzaj", "0"}});
    double variant = edited;
    open(variant,
         "press ?PAR:Rodzaj:Radio3\ntype ?NAZWAWARIANTU \"zajęta\"\npress ?OK\nanswer\n"
         "type ?NAZWAWARIANTU \"Wolna\"\npress ?OK\n",
         "Moja");
    EXPECT_NE(messageBoxes().find("zajęta"), std::string::npos) << messageBoxes();
    ASSERT_GE(focus_.size(), 4u);
    EXPECT_EQ(focus_[3], "?NAZWAWARIANTU");
    EXPECT_EQ(name_, "Wolna");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_GT(variant, 0);
    EXPECT_NE(variant, edited);
    EXPECT_NE(variant, taken);
    EXPECT_EQ(stored(variant), (KeyValues{{"Rodzaj", "2"}}));
    EXPECT_EQ(stored(edited), (KeyValues{{"Rodzaj", "0"}}));
    EXPECT_EQ(stored(taken), (KeyValues{{"Rodzaj", "1"}}));

    // Closed with "Anuluj" after the refusal: the caller holds id 0.
    variant = edited;
    open(variant, "type ?NAZWAWARIANTU \"zajęta\"\npress ?OK\nanswer\npress ?CANCEL\n", "Moja");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(variant, 0);
    EXPECT_EQ(stored(edited), (KeyValues{{"Rodzaj", "0"}}));
}

}  // namespace
}  // namespace qv::farmer_eu_invoices
