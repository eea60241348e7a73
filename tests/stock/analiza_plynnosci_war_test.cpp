// The liquidity option window (report 50) driven by the scripted user through the router on the
// embedded database: a new variant, a stored "1" and a stored value other than 0 or 1 (shown
// unticked, saved back unless the box is clicked), the display DD never set, a refused name
// and a cancel.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/routers/variant_routers.h"
#include "platform/temba/request.h"
#include "stock/stock.h"
#include "tests/support/option_window_fixture.h"

namespace qv::stock {
namespace {

using qv::testing::KeyValues;

constexpr double kReport = 50;
constexpr const char* kBox = "?PAR:PozycjeDostaw";

class AnalizaPlynnosciWarTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_analiza_plynnosci_war_");
        openDatabase();
        registerStock();
    }

    // Opens the window through the router on the variant and answers it with the script; the
    // box, the display, the title and the focus as the window first waited.
    std::map<std::string, std::string> open(double& variant, const std::string& steps) {
        std::map<std::string, std::string> first;
        script(steps).onWait = [&](win::Window& w) {
            if (first.empty()) {
                first["box"] = w.control(w.feq(kBox)).value;
                first["checked"] = w.control(w.feq(kBox)).value == "1" ? "1" : "0";
                first["DD"] = w.control(w.feq("?DD")).value;
                first["caption"] = w.control(w.feq(kBox)).text;
                first["title"] = w.title();
            }
        };
        name_ = framework::EDYCJAWARIANTU(kReport, variant);
        return first;
    }

    std::string name_;
};

// A new variant opens unticked and saves "0"; ticked it saves "1". DD stays blank.
TEST_F(AnalizaPlynnosciWarTest, ANewVariantSavesZeroUnlessTicked) {
    double variant = 0;
    auto shown = open(variant, "type ?NAZWAWARIANTU \"Bez dostaw\"\npress ?OK\n");
    EXPECT_EQ(shown["title"], "Edycja wariantu");
    EXPECT_EQ(shown["caption"], "Drukuj pozycje dostaw");
    EXPECT_EQ(shown["checked"], "0");
    EXPECT_EQ(shown["DD"], "");
    EXPECT_EQ(name_, "Bez dostaw");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_NE(variant, 0);
    EXPECT_EQ(stored(variant), (KeyValues{{"PozycjeDostaw", "0"}}));

    double ticked = 0;
    open(ticked,
         std::string("type ?NAZWAWARIANTU \"Z dostawami\"\npress ") + kBox + "\npress ?OK\n");
    EXPECT_EQ(stored(ticked), (KeyValues{{"PozycjeDostaw", "1"}}));
}

// A stored value is shown as the box holds it: "1" ticked; anything else unticked and saved
// back unchanged unless the user clicks the box (once: "1"; twice: "0").
TEST_F(AnalizaPlynnosciWarTest, AnotherStoredValueShowsUntickedAndIsKeptUnlessClicked) {
    const struct {
        const char* stored;
        int clicks;
        const char* checked;
        const char* saved;
    } cases[] = {
        {"1", 0, "1", "1"}, {"1", 1, "1", "0"}, {"2", 0, "0", "2"},
        {"2", 1, "0", "1"}, {"2", 2, "0", "0"}, {"0", 1, "0", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " clicked " + std::to_string(c.clicks));
        double variant = savedVariant(kReport, {{"PozycjeDostaw", c.stored}});
        std::string steps;
        for (int i = 0; i < c.clicks; ++i) {
            steps += std::string("press ") + kBox + "\n";
        }
        const auto shown = open(variant, steps + "press ?OK\n");
        EXPECT_EQ(shown.at("checked"), c.checked);
        EXPECT_EQ(shown.at("DD"), "");
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
        EXPECT_EQ(stored(variant), (KeyValues{{"PozycjeDostaw", c.saved}}));
        db_->execute("delete from WARIANT_PARAMETR");
        db_->execute("delete from WARIANT");
    }
}

// A name the data library refuses keeps the window open on the name with the caller's id 0;
// "Anuluj" saves nothing.
TEST_F(AnalizaPlynnosciWarTest, ARefusedNameKeepsTheWindowOpenAndCancelSavesNothing) {
    const double taken = savedVariant(kReport, "Zajęta", {{"PozycjeDostaw", "1"}});
    std::vector<std::string> focus;
    double variant = 0;
    script(std::string("type ?NAZWAWARIANTU \"zajęta\"\npress ") + kBox +
           "\npress ?OK\nanswer\npress ?CANCEL\n")
        .onWait = [&](win::Window& w) { focus.push_back(w.control(w.focus()).use); };
    framework::EDYCJAWARIANTU(kReport, variant);
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_NE(messageBoxes().find("zajęta"), std::string::npos) << messageBoxes();
    ASSERT_GE(focus.size(), 4u);
    EXPECT_EQ(focus.back(), "?NAZWAWARIANTU");
    EXPECT_EQ(variant, 0);
    EXPECT_EQ(stored(taken), (KeyValues{{"PozycjeDostaw", "1"}}));

    double kept = taken;
    open(kept, std::string("press ") + kBox + "\npress ?CANCEL\n");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(kept, taken);
    EXPECT_EQ(stored(taken), (KeyValues{{"PozycjeDostaw", "1"}}));
}

}  // namespace
}  // namespace qv::stock
