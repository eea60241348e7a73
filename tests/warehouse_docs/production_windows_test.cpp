// The option windows of the production order (report 26) and of the warehouse-document list
// (report 12), driven by the scripted user on an embedded database: the classifier checklist
// toggled by a click and by Space, the warehouse picked, refused and left, and what each saves,
// read back from WARIANT_PARAMETR in the order it was written.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "app/module.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/variants.h"
#include "tests/support/option_window_fixture.h"
#include "warehouse_docs/wykaz_dok_mag_war.h"
#include "warehouse_docs/zlecenie_produkcyjne_rap.h"

namespace qv::warehouse_docs {
namespace {

using qv::testing::KeyValues;
using qv::testing::WatchedScreen;
using Values = std::map<std::string, std::string>;

class ProductionWindowsTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_prod_war_");
        temba::glo().ID_FIRMY = 1;
        openDatabase();
        db_->executeNative(
            "insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA) values (1, 1, 'MG', "
            "'Magazyn główny'), (2, 1, 'MH', 'Magazyn hurtowy'), (3, 2, 'OB', 'Obcy');"
            "insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA, UZYWANY) values "
            "('Zlecenie_produkcyjne', 1, 'Priorytet', 0), ('Zlecenie_produkcyjne', 2, 'Linia', 0),"
            "('Zlecenie_produkcyjne', 3, 'Zmiana', 0), ('Zlecenie_produkcyjne', 4, 'Brygada', 0),"
            "('Zlecenie_produkcyjne', 5, 'Hala', 0), ('Zlecenie_produkcyjne', 6, 'Kontrola', 0),"
            "('Zlecenie_produkcyjne', 7, 'Klient', 1), ('Zlecenie_produkcyjne', 8, 'Termin', 1),"
            "('Dokument_magazynowy', 1, 'Kierowca', 1)");
        ASSERT_TRUE(vorrun::loadClassifierQueue());
        vorrun::INICJUJWARIANT(0, 0);
    }
    std::string count(const std::string& table) {
        auto cursor = db_->run("select count(*) from " + table);
        return cursor->next() ? cursor->text(0) : "";
    }
};

// Only the columns in use are offered; a click on column 7 of a variant that stored an empty
// text saves six blanks, "1" and three blanks; Space flips a row back.
TEST_F(ProductionWindowsTest, OrderChecklistSavesOneKey) {
    const double saved = savedVariant(26, {{"PolaDodatkowe", ""}});
    std::string rows;
    std::string lineHeight;
    auto& screen = script("click ?LIST3 1\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        if (rows.empty()) {
            const win::Control& list = w.control(w.feq("?LIST3"));
            for (const win::Row& row : list.rows) {
                rows += row[0].text + (row[0].icon == "~boxon.ico" ? "*" : "") + ",";
            }
            lineHeight = list.extra.count("LINEHEIGHT") ? list.extra.at("LINEHEIGHT") : "";
        }
    };
    double variant = saved;
    EXPECT_EQ(ZlecenieProdukcyjne_War(26, variant, "Zapisany"), "Zapisany");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(rows, "Klient,Termin,");
    EXPECT_EQ(lineHeight, "11");
    EXPECT_EQ(stored(variant), (KeyValues{{"PolaDodatkowe", "      1   "}}));

    script("select ?LIST3\nkey Space\nkey Down\nkey Space\npress ?OK\n");
    ZlecenieProdukcyjne_War(26, variant, "Zapisany");
    EXPECT_EQ(stored(variant), (KeyValues{{"PolaDodatkowe", "      01  "}}));
}

// A name the variants refuse leaves the window open on the name with the id 0; cancelling
// stores nothing.
TEST_F(ProductionWindowsTest, OrderWindowRefusedSaveAndCancel) {
    savedVariant(26, {});  // "Zapisany" exists
    std::string focus;
    auto& screen = script("type ?NAZWAWARIANTU Zapisany\npress ?OK\nanswer\nkey Esc\n");
    screen.onWait = [&](win::Window& w) {
        if (w.focus() != 0) {
            focus = w.control(w.focus()).use;
        }
    };
    double variant = 0;
    ZlecenieProdukcyjne_War(26, variant, "");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(variant, 0);
    EXPECT_EQ(focus, "?NAZWAWARIANTU");
    EXPECT_EQ(count("WARIANT"), "1");
}

// A new variant: "Aktualny", no warehouse; "Wybrany" without one is refused and nothing is
// stored; picked, the keys are saved in their order.
TEST_F(ProductionWindowsTest, ListWindowChosenWarehouse) {
    bool disabledAtStart = false;
    bool first = true;
    auto& screen = script(
        "press ?MAGAZYNY:Wybrany\npress ?OK\nanswer\n"
        "press ?WybierzMagazyn\nwindow Magazyny\nchoose ?Browse MH\npress ?Select\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        if (first && w.feq("?MAG:NAZWA") != 0) {
            disabledAtStart = w.control(w.feq("?MAG:NAZWA")).disabled;
            first = false;
        }
    };
    siblings::clearSiblingCalls();
    EXPECT_EQ(WykazDokMag_War(12, 0, "Wybrany magazyn"), "Wybrany magazyn");
    EXPECT_TRUE(disabledAtStart);
    EXPECT_TRUE(told("Proszę wybrać magazyn!"));
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    auto cursor = db_->run("select max(ID_WARIANTU) from WARIANT");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(stored(std::stod(cursor->text(0))),
              (KeyValues{{"Magazyny", "2"}, {"IdMagazynu", "2"}}));
    EXPECT_EQ(siblings::siblingCallTexts("DIKTAR"), std::vector<std::string>{"MAGAZYN_BRW(4,1)"});
}

// The picker cancelled changes nothing; a stored warehouse that no longer exists opens with an
// empty name and is stored again unchanged; switching to "Wszystkie" clears it.
TEST_F(ProductionWindowsTest, ListWindowPickerCancelledAndMissingWarehouse) {
    const double saved = savedVariant(12, {{"Magazyny", "2"}, {"IdMagazynu", "77"}});
    std::string shown = "?";
    auto& screen = script("press ?WybierzMagazyn\nwindow Magazyny\nkey Esc\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        if (shown == "?" && w.feq("?MAG:NAZWA") != 0) {
            shown = w.value("?MAG:NAZWA");
        }
    };
    WykazDokMag_War(12, saved, "Zapisany");
    EXPECT_EQ(shown, "");
    EXPECT_EQ(byKey(saved), (Values{{"Magazyny", "2"}, {"IdMagazynu", "77"}}));

    script("press ?MAGAZYNY:Wszystkie\npress ?OK\n");
    WykazDokMag_War(12, saved, "Zapisany");
    EXPECT_EQ(byKey(saved), (Values{{"Magazyny", "1"}, {"IdMagazynu", "0"}}));

    // Picked while "Wszystkie" stays chosen: the id is kept, the option unchanged.
    script("press ?WybierzMagazyn\nwindow Magazyny\nchoose ?Browse MG\npress ?Select\npress ?OK\n");
    WykazDokMag_War(12, saved, "Zapisany");
    EXPECT_EQ(byKey(saved), (Values{{"Magazyny", "1"}, {"IdMagazynu", "1"}}));
}

}  // namespace
}  // namespace qv::warehouse_docs
