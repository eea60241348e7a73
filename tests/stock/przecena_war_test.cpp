// The option window of the price-change protocol, driven by the scripted user through the
// router on the embedded database: what a new and a saved variant show, the keys saved and
// their order (read back from WARIANT_PARAMETR), the default price list and a chosen one
// excluding each other, and a refused name.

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

constexpr double kReport = 190;

class PrzecenaWarTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_przecena_war_");
        openDatabase();
        temba::glo().ID_FIRMY = 1;
        db_->execute(
            "insert into CENA (ID_FIRMY, ID_CENY, NAZWA) values (1, 1, 'Detaliczna'), "
            "(1, 2, 'Hurtowa'), (2, 3, 'Obca')");
        registerStock();
    }

    // What the window shows at each wait: the parameters, the default-price box and the
    // chosen price list, a blank between them.
    std::vector<std::string> run(double& variant, const std::string& steps) {
        std::vector<std::string> seen;
        script(steps).onWait = [&](win::Window& w) {
            if (seen.empty()) {
                first_ = parameterValues(w);
                first_["?CEN:NAZWA"] = w.value("?CEN:NAZWA");
                first_["focus"] = w.control(w.focus()).use;
                for (const win::Row& row : w.control(w.feq("?CEN:NAZWA")).rows) {
                    first_["prices"] += row[0].text + "|";
                }
            }
            seen.push_back(w.value("?PAR:DOMYSLNA") + " " + w.value("?CEN:NAZWA"));
        };
        name_ = framework::EDYCJAWARIANTU(kReport, variant);
        return seen;
    }

    std::map<std::string, std::string> first_;
    std::string name_;
};

// A new variant saved at once holds the protocol's defaults, in the window's save order; the
// price list offers the company's price kinds only.
TEST_F(PrzecenaWarTest, NewVariantSavesTheDefaultsInOrder) {
    double variant = 0;
    run(variant, "type ?NAZWAWARIANTU \"Nowy\"\npress ?OK\n");
    EXPECT_EQ(name_, "Nowy");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_GT(variant, 0);
    EXPECT_EQ(first_["focus"], "?NAZWAWARIANTU");
    EXPECT_EQ(first_["?PAR:NETTO_BRUTTO"], "netto");
    EXPECT_EQ(first_["?PAR:IDENTYFIKATOR"], "brak");
    EXPECT_EQ(first_["?PAR:SORTOWANIE"], "nazwa");
    EXPECT_EQ(first_["?PAR:DOMYSLNA"], "0");
    EXPECT_EQ(first_["?CEN:NAZWA"], "");
    EXPECT_EQ(first_["prices"], "Detaliczna|Hurtowa|");
    EXPECT_EQ(stored(variant), (KeyValues{{"Ceny", "netto"},
                                          {"Sortowanie", "nazwa"},
                                          {"Domyslna", "0"},
                                          {"Id_ceny", "0"},
                                          {"Identyfikator", "brak"}}));
}

// A saved variant opens as saved and keeps what the user changes: gross prices, the trade
// index, the order by catalogue index, a price list.
TEST_F(PrzecenaWarTest, SavedVariantOpensAsSavedAndKeepsTheChanges) {
    double variant = savedVariant(kReport, {{"Ceny", "brutto"},
                                            {"Sortowanie", "indeks katalogowy"},
                                            {"Domyslna", "0"},
                                            {"Id_ceny", "2"},
                                            {"Identyfikator", "plu"}});
    const double saved = variant;
    run(variant,
        "press ?NETTO_BRUTTO:Radio1\nchoose ?PAR:IDENTYFIKATOR \"indeks handlowy\"\n"
        "choose ?PAR:SORTOWANIE \"nazwa\"\nchoose ?CEN:NAZWA \"Detaliczna\"\npress ?OK\n");
    EXPECT_EQ(first_["?PAR:NETTO_BRUTTO"], "brutto");
    EXPECT_EQ(first_["?PAR:IDENTYFIKATOR"], "plu");
    EXPECT_EQ(first_["?PAR:SORTOWANIE"], "indeks katalogowy");
    EXPECT_EQ(first_["?CEN:NAZWA"], "Hurtowa");
    EXPECT_EQ(variant, saved);
    EXPECT_EQ(byKey(variant),
              (std::map<std::string, std::string>{{"Ceny", "netto"},
                                                  {"Sortowanie", "nazwa"},
                                                  {"Domyslna", "0"},
                                                  {"Id_ceny", "1"},
                                                  {"Identyfikator", "indeks handlowy"}}));
}

// Choosing a price list unticks the default price; ticking it clears the chosen list (the
// clear button's accepted event); the clear button alone clears it too. A variant saved here
// holds at most one of the two.
TEST_F(PrzecenaWarTest, DefaultPriceAndChosenPriceListExcludeEachOther) {
    double variant = savedVariant(kReport, {{"Domyslna", "1"}});
    const std::vector<std::string> seen =
        run(variant,
            "choose ?CEN:NAZWA \"Hurtowa\"\npress ?PAR:DOMYSLNA\nchoose ?CEN:NAZWA \"Hurtowa\"\n"
            "press ?WyczyscCene\npress ?PAR:DOMYSLNA\npress ?OK\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"1 ", "0 Hurtowa", "1 ", "0 Hurtowa", "0 ", "1 "}));
    EXPECT_EQ(byKey(variant)["Domyslna"], "1");
    EXPECT_EQ(byKey(variant)["Id_ceny"], "0");

    run(variant, "choose ?CEN:NAZWA \"Hurtowa\"\npress ?OK\n");
    EXPECT_EQ(byKey(variant)["Domyslna"], "0");
    EXPECT_EQ(byKey(variant)["Id_ceny"], "2");
}

// A name the data library refuses keeps the window open on the name, and the next "Zatwierdź"
// saves a new variant; "Anuluj" saves nothing.
TEST_F(PrzecenaWarTest, ARefusedNameKeepsTheWindowOpenAndCancelSavesNothing) {
    const double taken = savedVariant(kReport, "Zajęta", {{"Ceny", "brutto"}});
    std::vector<std::string> focus;
    script(
        "type ?NAZWAWARIANTU \"zajęta\"\npress ?OK\nanswer\n"
        "type ?NAZWAWARIANTU \"Wolna\"\npress ?OK\n")
        .onWait = [&](win::Window& w) { focus.push_back(w.control(w.focus()).use); };
    double variant = 0;
    EXPECT_EQ(framework::EDYCJAWARIANTU(kReport, variant), "Wolna");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_NE(messageBoxes().find("zajęta"), std::string::npos) << messageBoxes();
    ASSERT_GE(focus.size(), 4u);
    EXPECT_EQ(focus[3], "?NAZWAWARIANTU");
    EXPECT_GT(variant, taken);

    script("press ?NETTO_BRUTTO:Radio1\npress ?CANCEL\n");
    double kept = taken;
    framework::EDYCJAWARIANTU(kReport, kept);
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(kept, taken);
    EXPECT_EQ(stored(taken), (KeyValues{{"Ceny", "brutto"}}));
}

}  // namespace
}  // namespace qv::stock
