// The quantity-value option window (ids 8 and 20) driven by the scripted user through the
// router on the embedded database: what a new variant shows, the radios' values, the keys in
// their saving order (read back from WARIANT_PARAMETR), and the variants of the two ids apart.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "analyses/analyses.h"
#include "framework/routers/variant_routers.h"
#include "platform/temba/request.h"
#include "tests/support/option_window_fixture.h"

namespace qv::analyses {
namespace {

using qv::testing::KeyValues;

class ZestIloscWartWarTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_zest_ilosc_wart_war_");
        openDatabase();
        registerAnalyses();
    }
};

TEST_F(ZestIloscWartWarTest, ANewVariantShowsEveryDocumentRowAndSavesTheKeysInTheirOrder) {
    double variant = 0;
    const auto shown = openThroughRouter(8, variant, "type ?NAZWAWARIANTU \"Pełne\"\npress ?OK\n");
    EXPECT_EQ(shown.at("title"), "Edycja wariantu");
    EXPECT_EQ(shown.at("?PAR:SZCZEGOLY"), "0");
    EXPECT_EQ(shown.at("?PAR:GRUPUJWKATEGORIE"), "0");
    EXPECT_EQ(shown.at("?PAR:CZY_USLUGA"), "0");
    EXPECT_EQ(windowName_, "Pełne");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_NE(variant, 0);
    EXPECT_EQ(stored(variant),
              (KeyValues{{"GrupujWKategorie", "0"}, {"Szczegoly", "0"}, {"CzyUsługa", "0"}}));
}

TEST_F(ZestIloscWartWarTest, EachRadioSavesItsLevelAndNothingDependsOnIt) {
    const struct {
        const char* radio;
        const char* level;
    } cases[] = {
        {"?SZCZEGOLY:Radio3", "3"},
        {"?SZCZEGOLY:Radio2", "2"},
        {"?SZCZEGOLY:Radio1", "1"},
        {"?SZCZEGOLY:Radio0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        double variant = 0;
        // The categories-only level leaves grouping as the check box has it.
        openThroughRouter(20, variant,
                          std::string("type ?NAZWAWARIANTU \"Poziom ") + c.level + "\"\npress " +
                              c.radio + "\npress ?PAR:CZY_USLUGA\npress ?OK\n");
        EXPECT_EQ(
            stored(variant),
            (KeyValues{{"GrupujWKategorie", "0"}, {"Szczegoly", c.level}, {"CzyUsługa", "1"}}));
    }
}

TEST_F(ZestIloscWartWarTest, ASavedVariantIsShownAndEditedInPlace) {
    const double variant8 =
        savedVariant(8, {{"Szczegoly", "2"}, {"GrupujWKategorie", "1"}, {"CzyUsługa", "1"}});
    // The same name under id 20 is a variant of its own.
    const double variant20 = savedVariant(20, {{"Szczegoly", "3"}});
    ASSERT_NE(variant8, variant20);

    double variant = variant8;
    const auto shown = openThroughRouter(
        8, variant, "press ?PAR:GRUPUJWKATEGORIE\npress ?SZCZEGOLY:Radio1\npress ?OK\n");
    EXPECT_EQ(shown.at("?PAR:SZCZEGOLY"), "2");
    EXPECT_EQ(shown.at("?PAR:GRUPUJWKATEGORIE"), "1");
    EXPECT_EQ(shown.at("?PAR:CZY_USLUGA"), "1");
    EXPECT_EQ(variant, variant8);
    EXPECT_EQ(byKey(variant8),
              (std::map<std::string, std::string>{
                  {"GrupujWKategorie", "0"}, {"Szczegoly", "1"}, {"CzyUsługa", "1"}}));
    EXPECT_EQ(byKey(variant20), (std::map<std::string, std::string>{{"Szczegoly", "3"}}));

    double other = variant20;
    EXPECT_EQ(openThroughRouter(20, other, "press ?CANCEL\n").at("?PAR:SZCZEGOLY"), "3");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(byKey(variant20), (std::map<std::string, std::string>{{"Szczegoly", "3"}}));
}

}  // namespace
}  // namespace qv::analyses
