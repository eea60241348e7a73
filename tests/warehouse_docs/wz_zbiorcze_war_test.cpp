// The collective goods-issue list's option window driven by the scripted user on an
// embedded database with the warehouse documents' price kinds: the 16 keys in their order, the
// sort shown as "wg nazwy" when never saved, the contractor's id cleared, the deliveries split
// kept while disabled, the price list of the catalogue pricing only.

#include <gtest/gtest.h>

#include "platform/temba/request.h"
#include "tests/warehouse_docs/document_window_fixture.h"
#include "warehouse_docs/wz_zbiorcze_rap.h"

namespace qv::warehouse_docs {
namespace {

using qv::testing::KeyValues;

class WzZbiorczeWarTest : public DocumentWindowFixture {
  protected:
    WzZbiorczeWarTest() : DocumentWindowFixture("qv_wzzb_war_") {}

    double savedVariant(const KeyValues& values) {
        return DocumentWindowFixture::savedVariant(47, values);
    }
};

TEST_F(WzZbiorczeWarTest, ANewVariantSavesTheSixteenKeysInTheirOrder) {
    std::string sort;
    auto& screen = script("type ?NAZWAWARIANTU Zbiorczy\npress ?DrukujWage:Radio2\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        if (sort.empty()) {
            sort = w.value("?PAR:Sortowanie");
        }
    };
    double variant = 0;
    EXPECT_EQ(WZ_ZbiorczeWar(47, variant, ""), "Zbiorczy");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(sort, "wg nazwy");
    const KeyValues rows = stored(variant);
    ASSERT_EQ(rows.size(), std::size(WZZbiorczeKeys));
    for (std::size_t i = 0; i < std::size(WZZbiorczeKeys); ++i) {
        EXPECT_EQ(rows[i].first, WZZbiorczeKeys[i]->name);
    }
    auto values = byKey(variant);
    EXPECT_EQ(values["Sortowanie"], "wg nazwy");
    EXPECT_EQ(values["PolaDodatkowe"], "0000000000");
    EXPECT_EQ(values["DrukujWage"], "2");
    EXPECT_EQ(values["Wycena"], "0");
}

// A stored contractor id is cleared and its box disabled; the deliveries split stays stored
// while another pricing disables it.
TEST_F(WzZbiorczeWarTest, ContractorIdClearedAndTheSplitKept) {
    const double saved =
        savedVariant({{"Wycena", "1"}, {"Po_Pozycjach", "1"}, {"DrukujIdKlienta", "1"}});
    std::vector<bool> splitEnabled;
    bool idDisabled = false;
    auto& screen = script("press ?Wycena:Radio0\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        splitEnabled.push_back(!w.control(w.feq("?PAR:Po_Pozycjach")).disabled);
        idDisabled = w.control(w.feq("?PAR:DrukujIdKlienta")).disabled;
    };
    double variant = saved;
    WZ_ZbiorczeWar(47, variant, "Zapisany");
    ASSERT_EQ(splitEnabled.size(), 2u);
    EXPECT_TRUE(splitEnabled[0]);
    EXPECT_FALSE(splitEnabled[1]);
    EXPECT_TRUE(idDisabled);
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "0");
    EXPECT_EQ(values["Po_Pozycjach"], "1");
    EXPECT_EQ(values["DrukujIdKlienta"], "0");
}

TEST_F(WzZbiorczeWarTest, TheCataloguePricingNeedsAPriceAndLeavingItClearsIt) {
    auto& screen = script(
        "type ?NAZWAWARIANTU Kartoteka\npress ?Wycena:Radio2\npress ?OK\nanswer\n"
        "choose ?IdCeny Detaliczna\npress ?OK\n");
    (void)screen;
    double variant = 0;
    WZ_ZbiorczeWar(47, variant, "");
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "2");
    EXPECT_EQ(values["IdCeny"], "2");

    script("press ?Wycena:Radio3\npress ?OK\n");
    WZ_ZbiorczeWar(47, variant, "Kartoteka");
    values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "3");
    EXPECT_EQ(values["IdCeny"], "0");
}

}  // namespace
}  // namespace qv::warehouse_docs
