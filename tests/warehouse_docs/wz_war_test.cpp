// The goods-issue note's option window driven by the scripted user on an embedded database with
// two price kinds of the company and three warehouse classifier columns: what it shows and what
// it saves, read back from WARIANT_PARAMETR in the order it was written.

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
#include "warehouse_docs/wz_rap.h"

namespace qv::warehouse_docs {
namespace {

using qv::testing::KeyValues;
using qv::testing::WatchedScreen;

// The tests script the user's steps first, because WZ_War returns only once the window is closed.
// It takes the report number, the variant id by reference and the variant's name; the saved keys
// are then read back under that id.
class WzWarTest : public DocumentWindowFixture {
  protected:
    WzWarTest() : DocumentWindowFixture("qv_wz_war_") {}
};

TEST_F(WzWarTest, SavesTheThirtyKeysInTheirOrder) {
    script("type ?NAZWAWARIANTU \"Wydanie standard\"\npress ?DrukujIndeks:Radio0\npress ?OK\n");
    // Zero stands for a variant not stored yet. Saving puts the new id in here, and the rows are
    // looked up by it.
    double variant = 0;
    EXPECT_EQ(WZ_War(3, variant, ""), "Wydanie standard");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_GT(variant, 0);
    const KeyValues rows = stored(variant);
    // This has to stop the test on a mismatch, since the loop below indexes rows by the length of
    // WZKeys.
    ASSERT_EQ(rows.size(), std::size(WZKeys));
    for (std::size_t i = 0; i < std::size(WZKeys); ++i) {
        EXPECT_EQ(rows[i].first, WZKeys[i]->name);
    }
    auto values = byKey(variant);
    EXPECT_EQ(values["Sortowanie"], "wg porządku dodawania");
    // One character per classifier column, ten in all, with 0 for a column that is not chosen.
    EXPECT_EQ(values["PolaDodatkowe"], "0000000000");
    EXPECT_EQ(values["DrukujIndeks"], "3");  // "Brak", listed first, stores 3
    EXPECT_EQ(values["Logo"], "");
    EXPECT_EQ(values["Wycena"], "0");
}

TEST_F(WzWarTest, PriceListPricingNeedsAPrice) {
    // The first OK is refused because no price is chosen. The answer closes the message, the
    // window stays open, and the second OK saves.
    script(
        "type ?NAZWAWARIANTU Kartoteka\npress ?Wycena:Radio2\npress ?OK\nanswer\n"
        "choose ?IdCeny Detaliczna\npress ?OK\n");
    double variant = 0;
    WZ_War(3, variant, "");
    EXPECT_TRUE(told("Proszę wprowadzić cenę!"));
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "2");
    // The saved value is the id of the price kind, not its name: Detaliczna is 2, and Hurtowa in
    // the next test is 1.
    EXPECT_EQ(values["IdCeny"], "2");
}

TEST_F(WzWarTest, LeavingPriceListPricingClearsThePrice) {
    const double saved = savedVariant(3, {{"Wycena", "2"}, {"IdCeny", "1"}});
    std::string shown;
    auto& screen = script("press ?Wycena:Radio0\npress ?OK\n");
    // The hook runs whenever the window waits for the user. Keeping the first non-empty value
    // captures the price as it was loaded, before the script changes the pricing and clears it.
    screen.onWait = [&](win::Window& w) {
        if (shown.empty()) {
            shown = w.value("?IdCeny");
        }
    };
    double variant = saved;
    WZ_War(3, variant, "Zapisany");
    EXPECT_EQ(shown, "Hurtowa");
    EXPECT_EQ(byKey(variant)["IdCeny"], "0");
}

TEST_F(WzWarTest, PurchaseCaptionFollowsDeliveriesAndOnlyPurchasePricingSplits) {
    std::vector<std::string> captions;
    std::vector<bool> enabled;
    auto& screen = script("press ?Wycena:Radio1\npress ?PAR:Po_Pozycjach\npress ?OK\n");
    // Three scripted steps mean three waits, so index 0 is the untouched window, 1 follows the
    // choice of purchase pricing and 2 follows the split by delivery.
    screen.onWait = [&](win::Window& w) {
        captions.push_back(w.control(w.feq("?Wycena:Radio1")).text);
        enabled.push_back(!w.control(w.feq("?PAR:Po_Pozycjach")).disabled);
    };
    double variant = 0;
    WZ_War(3, variant, "Zakup");
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[0], "Wartości rzeczywiste zakupu");
    EXPECT_FALSE(enabled[0]);
    EXPECT_TRUE(enabled[1]);
    EXPECT_EQ(captions[2], "Ceny rzeczywiste zakupu");
    EXPECT_EQ(byKey(variant)["Po_Pozycjach"], "1");
}

TEST_F(WzWarTest, Report15NeverSavesTheContractorId) {
    // The stored 1 shows that report 15 overrides an older choice: the control is disabled, and
    // the key is still written, as 0.
    const double saved = savedVariant(15, {{"DrukujIdKlienta", "1"}});
    bool disabled = false;
    auto& screen = script("press ?OK\n");
    screen.onWait = [&](win::Window& w) {
        disabled = w.control(w.feq("?PAR:DrukujIdKlienta")).disabled;
    };
    double variant = saved;
    WZ_War(15, variant, "Zapisany");
    EXPECT_TRUE(disabled);
    EXPECT_EQ(byKey(variant)["DrukujIdKlienta"], "0");
}

TEST_F(WzWarTest, Report56HasNoPurchasePricing) {
    // The variant holds a pricing this report does not offer. It must fall back to 0 together with
    // the split, or a hidden choice would stay in force.
    const double saved = savedVariant(56, {{"Wycena", "1"}, {"Po_Pozycjach", "1"}});
    int first = 0;
    int priceList = 0;
    bool hidden = false;
    auto& screen = script("press ?OK\n");
    screen.onWait = [&](win::Window& w) {
        first = w.control(w.feq("?Wycena:Radio0")).y;
        priceList = w.control(w.feq("?Wycena:Radio2")).y;
        hidden = w.control(w.feq("?Wycena:Radio1")).hidden &&
                 w.control(w.feq("?PAR:Po_Pozycjach")).hidden;
    };
    double variant = saved;
    WZ_War(56, variant, "Zapisany");
    EXPECT_TRUE(hidden);
    // Up by a quarter of its distance from the first radio (24 → 18).
    EXPECT_EQ(priceList - first, 18);
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "0");
    EXPECT_EQ(values["Po_Pozycjach"], "0");
}

TEST_F(WzWarTest, ClassifierColumnsToggleOnlyTheirCharacter) {
    const double saved = savedVariant(3, {{"PolaDodatkowe", "0010000001"}});
    std::string rows;
    // The double click switches on the first row. Down and Space then act on the second row,
    // Trasa, which is the third character, and switch it off: 0010000001 becomes 1010000001 and
    // then 1000000001. The tenth character has no row and stays.
    auto& screen = script(
        "dblclick ?PolaDodatkowe 1\nselect ?PolaDodatkowe\nkey Down\nkey Space\n"
        "press ?OK\n");
    screen.onWait = [&](win::Window& w) {
        if (rows.empty()) {
            for (const win::Row& row : w.control(w.feq("?PolaDodatkowe")).rows) {
                // A row is marked with a star when it shows the ticked icon, so one string holds
                // both the names offered and their state.
                rows += row[0].text + (row[0].icon == "~boxon.ico" ? "*" : "") + ",";
            }
        }
    };
    double variant = saved;
    WZ_War(3, variant, "Zapisany");
    EXPECT_EQ(rows, "Kierowca,Trasa*,");  // the column not in use is not offered
    EXPECT_EQ(byKey(variant)["PolaDodatkowe"], "1000000001");
}

TEST_F(WzWarTest, WithoutColumnsInUseTheChecklistIsEmptyAndTheChoiceStays) {
    db_->execute("update KLASYFIKATOR_KOLUMNA set UZYWANY = 0");
    // The window takes its columns from a queue loaded earlier, so a change in the table has no
    // effect until the queue is loaded again.
    ASSERT_TRUE(vorrun::loadClassifierQueue());
    const double saved = savedVariant(3, {{"PolaDodatkowe", "0110000000"}});
    // Starting from 99 makes the later zero meaningful: it can come only from the hook having
    // looked at the list.
    std::size_t rows = 99;
    auto& screen = script("press ?OK\n");
    screen.onWait = [&](win::Window& w) { rows = w.control(w.feq("?PolaDodatkowe")).rows.size(); };
    double variant = saved;
    WZ_War(3, variant, "Zapisany");
    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(byKey(variant)["PolaDodatkowe"], "0110000000");
}

TEST_F(WzWarTest, CancelSavesNothing) {
    script("press ?Wycena:Radio3\nkey Esc\n");
    double variant = 0;
    WZ_War(3, variant, "");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    // The count covers the variants table itself, so a variant stored without its id being passed
    // back would be noticed too.
    auto count = db_->run("select count(*) from WARIANT");
    ASSERT_TRUE(count->next());
    EXPECT_EQ(count->text(0), "0");
    EXPECT_EQ(variant, 0);
}

}  // namespace
}  // namespace qv::warehouse_docs
