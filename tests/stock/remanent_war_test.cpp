// The stocktaking option window driven by the scripted user through the router on the embedded
// database: what a new variant shows, what the sheet (123) offers and the inventory reports
// (121, 122) do not, the keys saved and their order (read back from WARIANT_PARAMETR).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/routers/variant_routers.h"
#include "platform/temba/request.h"
#include "stock/stock.h"
#include "stock/stocktaking.h"
#include "tests/support/option_window_fixture.h"

namespace qv::stock {
namespace {

using qv::testing::KeyValues;

class RemanentWarTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_remanent_war_");
        openDatabase();
        registerStock();
    }

    // Opens the report's window on the variant through the router and answers it with the
    // script; the window as it first waited.
    std::map<std::string, std::string> open(double report, double& variant,
                                            const std::string& steps) {
        std::map<std::string, std::string> first;
        script(steps).onWait = [&](win::Window& w) {
            if (!first.empty()) {
                return;
            }
            first = parameterValues(w);
            first["title"] = w.title();
            for (const char* use : {"?Ceny:Radio2", "?PAR:StanPrzedPo"}) {
                first[std::string("enabled ") + use] = w.enabled(w.feq(use)) ? "1" : "0";
            }
        };
        name_ = framework::EDYCJAWARIANTU(report, variant);
        return first;
    }

    std::string name_;
};

const std::map<std::string, std::string> kNewVariant = {
    {"?PAR:Ceny", "netto"},   {"?PAR:ZakupuSprzedazy", "zakupu"}, {"?PAR:Identyfikator", "brak"},
    {"?PAR:StanyPo0", "0"},   {"?PAR:StanyPoRozne", "0"},         {"?PAR:ZerujStanPrzed", "0"},
    {"?PAR:StanPrzedPo", "0"}};

// A new variant of 123: the defaults, every choice offered, seven keys saved in their order.
TEST_F(RemanentWarTest, SheetVariantOffersEveryChoiceAndSavesSevenKeys) {
    double variant = 0;
    auto shown = open(123, variant,
                      "type ?NAZWAWARIANTU Arkusz\n"
                      "press ?Ceny:Radio2\npress ?ZakupuSprzedazy:Radio1\n"
                      "choose ?PAR:Identyfikator plu\npress ?StanPrzedPo:Radio1\n"
                      "press ?PAR:ZerujStanPrzed\npress ?StanyPo0:Radio4\n"
                      "press ?StanyPoRozne:Radio3\npress ?OK\n");
    for (const auto& [use, value] : kNewVariant) {
        EXPECT_EQ(shown[use], value) << use;
    }
    EXPECT_EQ(shown["title"], "Edycja wariantu");
    EXPECT_EQ(shown["enabled ?Ceny:Radio2"], "1");
    EXPECT_EQ(shown["enabled ?PAR:StanPrzedPo"], "1");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(name_, "Arkusz");
    ASSERT_NE(variant, 0);
    EXPECT_EQ(stored(variant), (KeyValues{{"Ceny", "bezcen"},
                                          {"Identyfikator", "plu"},
                                          {"ZakupuSprzedazy", "sprzedaży"},
                                          {"StanyPo0", "4"},
                                          {"StanyPoRozne", "3"},
                                          {"ZerujStanPrzed", "1"},
                                          {"StanPrzedPo", "1"}}));
}

// 121 and 122: a saved "bezcen" shows and saves as "netto", the two choices of the sheet stay
// disabled, "StanPrzedPo" is neither read nor written; texts are read without their blanks.
TEST_F(RemanentWarTest, InventoryVariantsShowBezcenAsNettoAndNeverWriteStanPrzedPo) {
    for (double report : {121.0, 122.0}) {
        SCOPED_TRACE(report);
        const double id = savedVariant(
            report,
            {{"Ceny", "bezcen"}, {"Identyfikator", "kod kreskowy  "}, {"StanPrzedPo", "1"}});
        double variant = id;
        auto shown = open(report, variant, "press ?OK\n");
        EXPECT_EQ(shown["?PAR:Ceny"], "netto");
        EXPECT_EQ(shown["?PAR:Identyfikator"], "kod kreskowy");
        EXPECT_EQ(shown["?PAR:StanPrzedPo"], "0");
        EXPECT_EQ(shown["enabled ?Ceny:Radio2"], "0");
        EXPECT_EQ(shown["enabled ?PAR:StanPrzedPo"], "0");
        const auto saved = byKey(id);
        EXPECT_EQ(saved.at("Ceny"), "netto");
        EXPECT_EQ(saved.at("Identyfikator"), "kod kreskowy");
        EXPECT_EQ(saved.at("StanPrzedPo"), "1");  // as it was: never written here

        double fresh = 0;
        open(report, fresh, "type ?NAZWAWARIANTU Nowy\npress ?OK\n");
        EXPECT_EQ(stored(fresh), (KeyValues{{"Ceny", "netto"},
                                            {"Identyfikator", "brak"},
                                            {"ZakupuSprzedazy", "zakupu"},
                                            {"StanyPo0", "0"},
                                            {"StanyPoRozne", "0"},
                                            {"ZerujStanPrzed", "0"}}));
    }
}

// "Anuluj" saves nothing and gives the previous name back.
TEST_F(RemanentWarTest, CancelSavesNothing) {
    const double id = savedVariant(123, "Stary", {{"Ceny", "brutto"}});
    double variant = id;
    auto shown = open(123, variant, "press ?Ceny:Radio0\npress ?CANCEL\n");
    EXPECT_EQ(shown["?PAR:Ceny"], "brutto");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(byKey(id).at("Ceny"), "brutto");
}

}  // namespace
}  // namespace qv::stock
