// The packaging settlement's option window driven by the scripted user on an embedded database
// with the warehouse documents' price kinds and classifier columns: the 23 keys in their order,
// the pricing without a purchase-price button, the price list of the catalogue pricing only,
// and the keys without a control saved back as read.

#include <gtest/gtest.h>

#include "platform/temba/request.h"
#include "tests/warehouse_docs/document_window_fixture.h"
#include "warehouse_docs/ro_rap.h"

namespace qv::warehouse_docs {
namespace {

using qv::testing::KeyValues;

class RoWarTest : public DocumentWindowFixture {
  protected:
    RoWarTest() : DocumentWindowFixture("qv_ro_war_") {}

    double savedVariant(const KeyValues& values) {
        return DocumentWindowFixture::savedVariant(54, values);
    }
};

TEST_F(RoWarTest, ANewVariantSavesTheTwentyThreeKeysInTheirOrder) {
    script("type ?NAZWAWARIANTU \"Opakowania\"\npress ?PAR:DrukujWage\npress ?OK\n");
    double variant = 0;
    EXPECT_EQ(RO_War(54, variant, ""), "Opakowania");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_GT(variant, 0);
    const KeyValues rows = stored(variant);
    ASSERT_EQ(rows.size(), std::size(ROKeys));
    for (std::size_t i = 0; i < std::size(ROKeys); ++i) {
        EXPECT_EQ(rows[i].first, ROKeys[i]->name);
    }
    auto values = byKey(variant);
    EXPECT_EQ(values["Sortowanie"], "wg porządku dodawania");
    EXPECT_EQ(values["PolaDodatkowe"], "0000000000");
    EXPECT_EQ(values["Wycena"], "0");
    EXPECT_EQ(values["DrukujWage"], "1");
    for (const char* key : {"Po_Pozycjach", "DrukujSpecZamKli", "DrukujWydano", "IdCeny"}) {
        EXPECT_EQ(values[key], "0") << key;
    }
}

// A stored purchase pricing has no button: none is chosen and the value goes back as it was,
// with the keys the window has no control for; an empty sort becomes the insertion order.
TEST_F(RoWarTest, KeysWithoutAControlAreSavedBackAsRead) {
    const double saved = savedVariant({{"Wycena", "1"},
                                       {"Po_Pozycjach", "1"},
                                       {"IdCeny", "2"},
                                       {"DrukujSpecZamKli", "2"},
                                       {"DrukujWydano", "1"},
                                       {"Sortowanie", ""}});
    std::string chosen = "?";
    bool priceListEnabled = true;
    auto& screen = script("press ?OK\n");
    screen.onWait = [&](win::Window& w) {
        chosen.clear();
        for (std::string_view radio : {"?Wycena:Radio0", "?Wycena:Radio2", "?Wycena:Radio3"}) {
            if (w.control(w.feq(radio)).radioValue == w.value("?PAR:Wycena")) {
                chosen += radio;
            }
        }
        priceListEnabled = !w.control(w.feq("?IdCeny")).disabled;
    };
    double variant = saved;
    RO_War(54, variant, "Zapisany");
    EXPECT_EQ(chosen, "");
    EXPECT_FALSE(priceListEnabled);
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "1");
    EXPECT_EQ(values["Po_Pozycjach"], "1");
    EXPECT_EQ(values["DrukujSpecZamKli"], "2");
    EXPECT_EQ(values["DrukujWydano"], "1");
    EXPECT_EQ(values["IdCeny"], "0");  // only the catalogue pricing keeps a price
    EXPECT_EQ(values["Sortowanie"], "wg porządku dodawania");
}

TEST_F(RoWarTest, TheCatalogueRadioStoresTwoAndNeedsAPrice) {
    std::vector<bool> enabled;
    auto& screen = script(
        "type ?NAZWAWARIANTU Kartoteka\npress ?Wycena:Radio2\npress ?OK\nanswer\n"
        "choose ?IdCeny Detaliczna\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        enabled.push_back(!w.control(w.feq("?IdCeny")).disabled);
    };
    double variant = 0;
    RO_War(54, variant, "");
    EXPECT_TRUE(told("Proszę wprowadzić cenę!"));
    ASSERT_FALSE(enabled.empty());
    EXPECT_FALSE(enabled.front());
    EXPECT_TRUE(enabled.back());
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "2");
    EXPECT_EQ(values["IdCeny"], "2");
}

TEST_F(RoWarTest, LeavingTheCataloguePricingClearsThePrice) {
    const double saved = savedVariant({{"Wycena", "2"}, {"IdCeny", "1"}});
    std::string shown;
    auto& screen = script("press ?Wycena:Radio3\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        if (shown.empty()) {
            shown = w.value("?IdCeny");
        }
    };
    double variant = saved;
    RO_War(54, variant, "Zapisany");
    EXPECT_EQ(shown, "Hurtowa");
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "3");
    EXPECT_EQ(values["IdCeny"], "0");
}

TEST_F(RoWarTest, ClassifierColumnsToggleTheirCharacter) {
    const double saved = savedVariant({{"PolaDodatkowe", "0100000000"}});
    auto& screen = script("dblclick ?PolaDodatkowe 1\npress ?OK\n");
    (void)screen;
    double variant = saved;
    RO_War(54, variant, "Zapisany");
    EXPECT_EQ(byKey(variant)["PolaDodatkowe"], "1100000000");
}

}  // namespace
}  // namespace qv::warehouse_docs
