// The goods-receipt option windows driven by the scripted user on an embedded database with two
// price kinds of the company and three warehouse classifier columns: what PZ_War and WZK_WAR
// show and what they save, read back from WARIANT_PARAMETR in the order it was written.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "app/module.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/variants.h"
#include "tests/warehouse_docs/document_window_fixture.h"
#include "warehouse_docs/pz_rap.h"

namespace qv::warehouse_docs {
namespace {

using qv::testing::KeyValues;
using qv::testing::WatchedScreen;

// Checks two option windows end to end: a script of user actions is queued, the window call plays
// it, and the saved variant is read back from the database. The script must be queued before the
// window is opened, and so must an onWait hook, which samples controls while the window is still
// up. The variant id goes in by reference, 0 for a new variant, and after a save it is the key for
// reading the rows back. stored keeps the order of writing, while byKey looks values up by name.
class PzWarTest : public DocumentWindowFixture {
  protected:
    PzWarTest() : DocumentWindowFixture("qv_pz_war_") {}
};

TEST_F(PzWarTest, SavesTwentySevenKeysInTheirOrder) {
    script("type ?NAZWAWARIANTU \"Przyjęcie\"\npress ?DrukujIndeks:Radio3\npress ?OK\n");
    double variant = 0;
    EXPECT_EQ(PZ_War(4, variant, ""), "Przyjęcie");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_GT(variant, 0);
    const KeyValues rows = stored(variant);
    // The size check has to stop the test, because the loop below indexes rows by the length of
    // PZWarKeys.
    ASSERT_EQ(rows.size(), std::size(PZWarKeys));
    for (std::size_t i = 0; i < std::size(PZWarKeys); ++i) {
        EXPECT_EQ(rows[i].first, PZWarKeys[i]->name);
    }
    auto values = byKey(variant);
    // count is used because operator[] would insert the key with an empty text, hiding the
    // difference between absent and blank.
    EXPECT_EQ(values.count("WJakichCenach"), 0u);
    EXPECT_EQ(values["Sortowanie"], "wg porządku dodawania");
    EXPECT_EQ(values["DrukujIndeks"], "3");  // "Brak"
    // Never saved: ten blanks with nothing toggled.
    EXPECT_EQ(values["PolaDodatkowe"], "          ");
    EXPECT_EQ(values["Logo"], "");
}

TEST_F(PzWarTest, PriceListPricingNeedsAPriceAndLeavingItClearsIt) {
    // The first OK is refused for want of a price and "answer" closes the message; the window is
    // still open, so the price can be chosen and the second OK saves.
    script(
        "type ?NAZWAWARIANTU Kartoteka\npress ?Wycena:Radio1\npress ?OK\nanswer\n"
        "choose ?NAZWACENY Detaliczna\npress ?OK\n");
    double variant = 0;
    PZ_War(4, variant, "");
    EXPECT_TRUE(told("Proszę wprowadzić cenę!"));
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "1");
    EXPECT_EQ(values["IdCeny"], "2");
    // Reopens the variant just saved, so IdCeny starts at 2 and must fall to 0 once Wycena moves
    // from 1 to 2.
    script("press ?Wycena:Radio2\npress ?OK\n");
    PZ_War(4, variant, "Kartoteka");
    values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "2");
    EXPECT_EQ(values["IdCeny"], "0");
}

TEST_F(PzWarTest, Report16NeverSavesTheContractorId) {
    // Seeded with "1" so that the "0" read at the end can only come from the window's own save.
    const double saved = savedVariant(16, {{"DrukujIdKlienta", "1"}});
    bool disabled = false;
    auto& screen = script("press ?OK\n");
    screen.onWait = [&](win::Window& w) {
        disabled = w.control(w.feq("?PAR:DRUKUJIDKLIENTA")).disabled;
    };
    double variant = saved;
    PZ_War(16, variant, "Zapisany");
    EXPECT_TRUE(disabled);
    EXPECT_EQ(byKey(variant)["DrukujIdKlienta"], "0");
}

TEST_F(PzWarTest, ClassifierColumnsToggleTheirCharacterOfTenBlanks) {
    std::string rows;
    auto& screen = script("dblclick ?LIST3 2\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        // Keeps only the first filled list, before the double click shows; a ticked row would
        // carry a star.
        if (rows.empty()) {
            for (const win::Row& row : w.control(w.feq("?LIST3")).rows) {
                rows += row[0].text + (row[0].icon == "~boxon.ico" ? "*" : "") + ",";
            }
        }
    };
    double variant = 0;
    PZ_War(4, variant, "Pola");
    EXPECT_EQ(rows, "Kierowca,Trasa,");
    // Trasa is row 2 of the list but sets the third character, so the position does not follow the
    // row number.
    EXPECT_EQ(byKey(variant)["PolaDodatkowe"], "  1       ");
}

TEST_F(PzWarTest, TheReturnWindowSavesSixteenKeysWithItsPrices) {
    script("type ?NAZWAWARIANTU Zwrot\npress ?WJakichCenach:Radio1\npress ?OK\n");
    double variant = 0;
    EXPECT_EQ(WZK_WAR(2, variant, ""), "Zwrot");
    const KeyValues rows = stored(variant);
    ASSERT_EQ(rows.size(), std::size(WZKWarKeys));
    for (std::size_t i = 0; i < std::size(WZKWarKeys); ++i) {
        EXPECT_EQ(rows[i].first, WZKWarKeys[i]->name);
    }
    auto values = byKey(variant);
    EXPECT_EQ(values["WJakichCenach"], "z");
    EXPECT_EQ(values.count("Wycena"), 0u);
}

// A variant saved before the prices existed opens on "sprzedaży"; "Brak" is not offered.
TEST_F(PzWarTest, TheReturnWindowDefaultsToSalePricesAndAlwaysAnIndex) {
    // WJakichCenach is left out of the stored keys on purpose, so the "s" seen and saved is the
    // window's default.
    const double saved = savedVariant(2, {{"DrukujIndeks", "1"}});
    std::string prices;
    bool brak = false;
    auto& screen = script("press ?OK\n");
    screen.onWait = [&](win::Window& w) {
        prices = w.value("?PAR:WJAKICHCENACH");
        for (int feq : w.fields()) {
            // Accumulates over every control and every wait, so a single sighting of "Brak" fails
            // the test.
            brak = brak || w.control(feq).text == "Brak";
        }
    };
    double variant = saved;
    WZK_WAR(2, variant, "Zapisany");
    EXPECT_EQ(prices, "s");
    EXPECT_FALSE(brak);
    EXPECT_EQ(byKey(variant)["WJakichCenach"], "s");
    EXPECT_EQ(byKey(variant)["DrukujIndeks"], "1");
}

TEST_F(PzWarTest, CancelSavesNothing) {
    // An option is changed before Esc, so there is an edit to discard.
    script("press ?Wycena:Radio3\nkey Esc\n");
    double variant = 0;
    PZ_War(4, variant, "");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    // This test stores no variant beforehand, so any row counted here would come from the
    // cancelled window.
    auto count = db_->run("select count(*) from WARIANT");
    ASSERT_TRUE(count->next());
    EXPECT_EQ(count->text(0), "0");
}

}  // namespace
}  // namespace qv::warehouse_docs
