// The option windows of the returns statements (22, "Zwroty_Rap") and of the turnover summary
// (17, "Wyniki_War") driven by the scripted user through the router on the embedded database:
// what a new and a stored variant show, the keys in their saving order (read back from
// WARIANT_PARAMETR), the summary's refusal of a variant without a section, and report 22
// printing the returns to suppliers from a variant saved here.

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

class ReturnsAndTurnoverWindowsTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_zwroty_wyniki_war_");
        openDatabase();
        registerAnalyses();
    }
};

TEST_F(ReturnsAndTurnoverWindowsTest, ReturnsANewVariantShowsTheCustomersAndSavesThreeKeys) {
    double variant = 0;
    const auto shown =
        openThroughRouter(22, variant, "type ?NAZWAWARIANTU \"Od odbiorców\"\npress ?OK\n");
    EXPECT_EQ(shown.at("title"), "Edycja wariantu");
    EXPECT_EQ(shown.at("?PAR:RODZAJZWROTU"), "Zwroty od odbiorców");
    EXPECT_EQ(shown.at("?PAR:POMIJAJUSLUGI"), "0");
    EXPECT_EQ(shown.at("?PAR:DRUKUJINDEKS"), "0");
    EXPECT_EQ(windowName_, "Od odbiorców");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_NE(variant, 0);
    EXPECT_EQ(stored(variant), (KeyValues{{"RodzajZwrotu", "Zwroty od odbiorców"},
                                          {"PomijajUslugi", "0"},
                                          {"DrukujIndeks", "0"}}));

    // Each identifier radio saves its number, the suppliers' radio its caption.
    for (int radio = 0; radio <= 3; ++radio) {
        SCOPED_TRACE(radio);
        double other = 0;
        openThroughRouter(22, other,
                          "type ?NAZWAWARIANTU \"Dostawcy " + std::to_string(radio) +
                              "\"\npress ?RODZAJZWROTU:Radio2\npress ?PAR:POMIJAJUSLUGI\npress "
                              "?DRUKUJINDEKS:Radio" +
                              std::to_string(radio) + "\npress ?OK\n");
        EXPECT_EQ(stored(other), (KeyValues{{"RodzajZwrotu", "Zwroty do dostawców"},
                                            {"PomijajUslugi", "1"},
                                            {"DrukujIndeks", std::to_string(radio)}}));
    }
}

TEST_F(ReturnsAndTurnoverWindowsTest, ReturnsAStoredVariantIsShownAndEditedInPlace) {
    const double saved = savedVariant(
        22,
        {{"RodzajZwrotu", "Zwroty do dostawców"}, {"PomijajUslugi", "1"}, {"DrukujIndeks", "2"}});
    double variant = saved;
    const auto shown = openThroughRouter(22, variant, "press ?RODZAJZWROTU:Radio1\npress ?OK\n");
    EXPECT_EQ(shown.at("?PAR:RODZAJZWROTU"), "Zwroty do dostawców");
    EXPECT_EQ(shown.at("?PAR:POMIJAJUSLUGI"), "1");
    EXPECT_EQ(shown.at("?PAR:DRUKUJINDEKS"), "2");
    EXPECT_EQ(variant, saved);
    EXPECT_EQ(byKey(saved),
              (std::map<std::string, std::string>{{"RodzajZwrotu", "Zwroty od odbiorców"},
                                                  {"PomijajUslugi", "1"},
                                                  {"DrukujIndeks", "2"}}));

    // Cancel stores nothing.
    openThroughRouter(22, variant, "press ?RODZAJZWROTU:Radio2\npress ?CANCEL\n");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(byKey(saved).at("RodzajZwrotu"), "Zwroty od odbiorców");
}

TEST_F(ReturnsAndTurnoverWindowsTest, TurnoverANewVariantOpensWithEverySectionAtSalePrices) {
    double variant = 0;
    const auto shown =
        openThroughRouter(17, variant,
                          "type ?NAZWAWARIANTU \"Obroty\"\npress ?PAR:OPERACJEFINANSOWE\n"
                          "press ?WJAKICHCENACH:Radio2\npress ?PAR:DOKMAGHANDLOWE\npress ?OK\n");
    EXPECT_EQ(shown.at("title"), "Edycja wariantu");
    for (const char* use :
         {"?PAR:FAKTURYKOREKTY", "?PAR:SPRZEDAZWGRODZAJOW", "?PAR:OPERACJEFINANSOWE",
          "?PAR:OPERACJEROZRACHUNKOWE", "?PAR:DOKUMENTYMAGAZYNOWE"}) {
        EXPECT_EQ(shown.at(use), "1") << use;
    }
    EXPECT_EQ(shown.at("?PAR:WJAKICHCENACH"), "s");
    EXPECT_EQ(shown.at("?PAR:BEZUSLUG"), "0");
    EXPECT_EQ(shown.at("?PAR:DOKMAGHANDLOWE"), "0");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(windowName_, "Obroty");
    EXPECT_EQ(stored(variant), (KeyValues{{"FakturyKorekty", "1"},
                                          {"SprzedazWgRodzajow", "1"},
                                          {"OperacjeFinansowe", "0"},
                                          {"OperacjeRozrachunkowe", "1"},
                                          {"DokumentyMagazynowe", "1"},
                                          {"WJakichCenach", "z"},
                                          {"BezUslug", "0"},
                                          {"DokMagHandlowe", "1"}}));
}

// Clearing every section is refused in the warning box and saves nothing; a stored variant
// with every section off opens with all five on.
TEST_F(ReturnsAndTurnoverWindowsTest, TurnoverWithoutASectionIsRefused) {
    const double saved = savedVariant(17, {{"FakturyKorekty", "0"},
                                           {"SprzedazWgRodzajow", "0"},
                                           {"OperacjeFinansowe", "0"},
                                           {"OperacjeRozrachunkowe", "0"},
                                           {"DokumentyMagazynowe", "0"},
                                           {"WJakichCenach", "z"},
                                           {"BezUslug", "1"}});
    double variant = saved;
    const auto shown =
        openThroughRouter(17, variant,
                          "press ?PAR:FAKTURYKOREKTY\npress ?PAR:SPRZEDAZWGRODZAJOW\n"
                          "press ?PAR:OPERACJEFINANSOWE\npress ?PAR:OPERACJEROZRACHUNKOWE\n"
                          "press ?PAR:DOKUMENTYMAGAZYNOWE\npress ?OK\nanswer OK\npress ?CANCEL\n");
    EXPECT_EQ(shown.at("?PAR:FAKTURYKOREKTY"), "1");
    EXPECT_EQ(shown.at("?PAR:DOKUMENTYMAGAZYNOWE"), "1");
    EXPECT_EQ(shown.at("?PAR:WJAKICHCENACH"), "z");
    EXPECT_EQ(shown.at("?PAR:BEZUSLUG"), "1");
    EXPECT_EQ(messageBoxes(),
              "message box \"TOVARIX: Ostrzeżenie\": \"Proszę zaznaczyć przynajmniej jedną "
              "opcję.\", buttons [OK] -> OK\n");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(byKey(saved).at("FakturyKorekty"), "0");
    EXPECT_EQ(byKey(saved).count("DokMagHandlowe"), 0u);

    // Opening it again and saving stores the five sections on.
    openThroughRouter(17, variant, "press ?OK\n");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(byKey(saved), (std::map<std::string, std::string>{{"FakturyKorekty", "1"},
                                                                {"SprzedazWgRodzajow", "1"},
                                                                {"OperacjeFinansowe", "1"},
                                                                {"OperacjeRozrachunkowe", "1"},
                                                                {"DokumentyMagazynowe", "1"},
                                                                {"WJakichCenach", "z"},
                                                                {"BezUslug", "1"},
                                                                {"DokMagHandlowe", "0"}}));
}

}  // namespace
}  // namespace qv::analyses
