// The option window of report 25 driven by the scripted user: the radios of the kind in their
// screen order with their values, the ten keys saved in their order, a saved variant's names
// and a picker; and the three checks of the filters, the same in this window and in report
// 34's, with their title and focus.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/temba/request.h"
#include "registers_exports/rejestr_do_raksa.h"
#include "registers_exports/rejestr_do_vemora.h"
#include "tests/registers_exports/filter_window_fixture.h"

namespace qv::registers {
namespace {

using qv::testing::KeyValues;

// Runs the report's option window under a scripted user and checks what the window showed, what it
// answered and what it stored. A test hands its script to the fixture, calls the window's function
// and then reads temba::GLOBALRESPONSE and the variant's rows. What is visible only while the
// window is open is copied out in the onWait callback, so that the expectations can run after it
// has closed. The last suite puts one set of refusals to this window and to that of report 34.
class VemorWarTest : public qv::testing::FilterWindowFixture {
  protected:
    VemorWarTest() : FilterWindowFixture("qv_vemor_war_") {}

    // The rows of the report's newest variant, in the order they were written.
    KeyValues newest(double report) {
        // The number goes through int because to_string of the double would write 25.000000 into
        // the query. The newest variant is taken to be the one with the highest id.
        auto cursor = db_->run("select max(ID_WARIANTU) from WARIANT where ID_RAPORTU=" +
                               std::to_string(static_cast<int>(report)));
        cursor->next();
        return stored(std::stod(cursor->text(0)));
    }
};

TEST_F(VemorWarTest, NewVariantShowsTheKindsInTheirOrderAndSavesTheTenKeys) {
    // The two options pressed here are the only ones that leave a key other than "0" among the ten
    // saved below.
    auto& screen = script(
        "type ?NAZWAWARIANTU \"Vemor\"\npress ?RodzajDokumentu:Przychodu\npress "
        "?PAR:KOREKTY\npress ?OK\n");
    std::vector<std::string> captions, values;
    std::string shown;
    screen.onWait = [&](win::Window& w) {
        // The callback can come more than once. Captions already collected mean that the first
        // look is done, so the values stay those from before the script's presses.
        if (!captions.empty()) {
            return;
        }
        shown = w.value("?PAR:RodzajDokumentu");
        const int option = w.feq("?PAR:RodzajDokumentu");
        for (int feq : w.fields()) {
            const win::Control& c = w.control(feq);
            // The parent test keeps out the radios of the window's other options. The captions
            // come in the order of fields().
            if (c.kind == win::Kind::Radio && c.parent == option) {
                captions.push_back(c.text);
                values.push_back(c.radioValue);
            }
        }
    };
    // The name returned is the one typed by the script, not the "Nowy" passed in.
    EXPECT_EQ(RejestrDoVemora_War(25, 0, "Nowy"), "Vemor");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Rozchodu", "Przychodu i rozchodu", "Przychodu"}));
    // Read by position beside the captions: Rozchodu has 2, Przychodu i rozchodu 0 and Przychodu
    // 1. The screen order is therefore not the order of the values, and the initial "0" is the
    // middle radio.
    EXPECT_EQ(values, (std::vector<std::string>{"2", "0", "1"}));
    EXPECT_EQ(shown, "0");
    // Comparing the whole list checks the order of the keys as well as their values.
    // RodzajDokumentu is "1", the radio value of Przychodu.
    EXPECT_EQ(newest(25), (KeyValues{{"ZapytajOKontrahenta", "0"},
                                     {"ZapytajOGrupe", "0"},
                                     {"Dostawca", "0"},
                                     {"IdKontrahenta", "0"},
                                     {"IdGrupy", "0"},
                                     {"Magazyny", "0"},
                                     {"ZapytajOMagazyn", "0"},
                                     {"IdMagazynu", "0"},
                                     {"KOREKTY", "1"},
                                     {"RodzajDokumentu", "1"}}));
}

// The warehouse rule runs when its own option changes: a warehouse picked while "Wszystkie" is
// chosen is stored, although another option changed after it.
TEST_F(VemorWarTest, AWarehousePickedUnderAllWarehousesStaysWhenAnotherOptionChanges) {
    // Dostawca is changed and then set to Wszyscy after the warehouse was picked, so that a rule
    // run on a change of any option would have its chance to clear the warehouse.
    script(
        "press ?Magazyny:Wszystkie\npress ?WybierzMagazyn\nwindow \"Magazyny\"\n"
        "choose ?Browse MB\npress ?Select\npress ?Dostawca:Klasyfikacja\n"
        "press ?Dostawca:Wszyscy\npress ?OK\n");
    RejestrDoVemora_War(25, 0, "Nowy");
    // This has to stop the test, because the rows are indexed by position below.
    ASSERT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted) << messageBoxes();
    const KeyValues saved = newest(25);
    // Positions 5 and 7 are those of Magazyny and IdMagazynu in the order of the ten keys that the
    // first test fixes.
    EXPECT_EQ(saved[5], (std::pair<std::string, std::string>{"Magazyny", "1"}));
    EXPECT_NE(saved[7].second, "0") << "IdMagazynu";
}

TEST_F(VemorWarTest, SavedVariantShowsItsNamesAndTakesAPickedWarehouse) {
    const double id = savedVariant(25, {{"Dostawca", "2"},
                                        {"IdGrupy", "11"},
                                        {"Magazyny", "2"},
                                        {"IdMagazynu", "1"},
                                        {"KOREKTY", "1"},
                                        {"RodzajDokumentu", "2"}});
    auto& screen = script(
        "press ?WybierzMagazyn\nwindow \"Magazyny\"\nchoose ?Browse MB\npress ?Select\npress "
        "?OK\n");
    std::map<std::string, std::string> shown;
    std::string focusAfterPicker;
    screen.onWait = [&](win::Window& w) {
        // The callback also runs while the warehouse picker is open, and that window has none of
        // these fields to read.
        if (w.title() != "Edycja wariantu") {
            return;
        }
        // Works in two stages: the first wait copies the stored names and options, and later waits
        // look for the picked warehouse's name.
        if (shown.empty()) {
            for (const char* use : {"?GrupaNazwa", "?MagazynNazwa", "?PAR:RodzajDokumentu",
                                    "?PAR:KOREKTY", "?PAR:Dostawca"}) {
                shown[use] = w.value(use);
            }
        } else if (focusAfterPicker.empty() && w.value("?MagazynNazwa") == "Magazyn boczny") {
            // Taken once, as soon as the new name shows, because later steps of the script may
            // move the focus.
            focusAfterPicker = w.control(w.focus()).use;
        }
    };
    RejestrDoVemora_War(25, id, "Zapisany");
    ASSERT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted) << messageBoxes();
    EXPECT_EQ(shown["?GrupaNazwa"], "Hurt");
    EXPECT_EQ(shown["?MagazynNazwa"], "Magazyn główny");
    EXPECT_EQ(shown["?PAR:RodzajDokumentu"], "2");
    EXPECT_EQ(shown["?PAR:KOREKTY"], "1");
    EXPECT_EQ(focusAfterPicker, "?PAR:ZapytajOMagazyn");  // past the name beside the button
    // The variant opened by its id is saved under the same id. Only the warehouse changes, from 1
    // to 3.
    const std::map<std::string, std::string> saved = byKey(id);
    EXPECT_EQ(saved.at("IdMagazynu"), "3");
    EXPECT_EQ(saved.at("IdGrupy"), "11");
    EXPECT_EQ(saved.at("RodzajDokumentu"), "2");
}

using qv::testing::FilterCheck;

// The Vemor window and the RAKS window refuse alike.
class FilterCheckTest : public VemorWarTest,
                        public ::testing::WithParamInterface<std::tuple<FilterCheck, bool>> {};

TEST_P(FilterCheckTest, RefusesWithItsMessageTitleAndFocus) {
    const auto& [c, raks] = GetParam();
    // The init-capture is needed because C++17 does not let a lambda capture a structured binding
    // by its plain name.
    const std::string focused = focusAfterCheck(c, [raks = raks] {
        if (raks) {
            REJESTRDORAKSA_WAR(34, 0, "Nowy");
        } else {
            RejestrDoVemora_War(25, 0, "Nowy");
        }
    });
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    // The whole record of message boxes is compared, so a second box or another button would fail
    // too.
    EXPECT_EQ(messageBoxes(), "message box \"TOVARIX:Ostrzeżenie\": \"" + std::string(c.message) +
                                  "\", buttons [OK] -> OK\n");
    EXPECT_EQ(focused, c.focus);
    // Counts the variants of every report, so it relies on the test starting with none stored.
    auto variants = db_->run("select count(*) from WARIANT");
    variants->next();
    EXPECT_EQ(variants->text(0), "0");
}

// Three checks times two windows give six tests.
INSTANTIATE_TEST_SUITE_P(
    Checks, FilterCheckTest,
    ::testing::Combine(
        ::testing::Values(FilterCheck{"contractor", "press ?Dostawca:Wybrany\n",
                                      "Proszę wybrać kontrahenta.", "?WybierzKontrahenta"},
                          FilterCheck{"group", "press ?Dostawca:Grupa\n",
                                      "Proszę wybrać grupę, klasyfikację kontrahenta.",
                                      "?WybierzGrupe"},
                          FilterCheck{"warehouse", "press ?Magazyny:Wybrany\n",
                                      "Proszę wybrać magazyn.", "?WybierzMagazyn"}),
        ::testing::Bool()),
    [](const auto& info) {
        // The suffix keeps the names of one check apart, for example group_vemor and group_raks.
        // Names within a suite must be unique.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_raks" : "_vemor");
    });

}  // namespace
}  // namespace qv::registers
