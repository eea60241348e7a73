// The option windows of the user ranking (152) and the staff turnover (153) driven by the
// scripted user through the router on the embedded database: a new variant's letters, the
// direction and the article offered only with the kinds that take them, a saved article or
// employee looked up by id (and one since deleted), the pickers, the three refusals and the keys
// in their saving order (read back from WARIANT_PARAMETR).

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
using Shown = std::map<std::string, std::string>;

// Report numbers under which the router finds the two windows. They are doubles because the router
// and the saved variants are called with doubles here.
constexpr double UserRanking = 152;
constexpr double StaffTurnover = 153;

class RankingWarTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_ranking_war_");
        openDatabase();
        // The windows are reached by report number through the router, so the reports have to be
        // registered before a test calls open().
        registerAnalyses();
        temba::glo().ID_FIRMY = 1;
        // The tests use these ids directly: articles 4 and 6, employees 2 and 3. Id 99 has to stay
        // free, as it plays the deleted article.
        db_->executeNative(
            "insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA) values (4, 1, 'Gwóźdź'), "
            "(6, 1, 'Młotek');"
            "insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values "
            "(2, 1, 'Nowak', 'Anna'), (3, 1, 'Kowalski', 'Jan');");
    }

    // Opens the report's window through the router and answers it with the script; the
    // parameter controls as the window last waited (before the script's last step), with
    // "!" after the value of a disabled one.
    Shown open(double report, double& variant, const std::string& steps) {
        Shown last;
        script(steps).onWait = [&](win::Window& w) {
            // Lookups and message boxes also wait for the script. Skipping them keeps the last
            // values of the option window from being overwritten.
            if (w.title() != "Edycja wariantu") {
                return;
            }
            // The whole map is replaced at each wait, so nothing from an earlier state remains in
            // the result.
            last = parameterValues(w);
            for (int feq : w.fields()) {
                const win::Control& c = w.control(feq);
                // The two lookup buttons have no value worth comparing, so their entry tells
                // whether they can be pressed.
                if (c.use == "?ARTYKULB" || c.use == "?PRACOWNIKB") {
                    last[c.use] = w.enabled(feq) ? "on" : "off";
                } else if (last.count(c.use) != 0 && !w.enabled(feq)) {
                    last[c.use] += "!";
                }
            }
            last["title"] = w.title();
        };
        // The variant goes in by reference: 0 asks for a new one, and after a save the caller
        // finds the new id in its own variable.
        name_ = framework::EDYCJAWARIANTU(report, variant);
        return last;
    }

    std::string name_;
};

TEST_F(RankingWarTest, ANewVariantShowsItsLettersAndSavesTheKeysInOrder) {
    double variant = 0;
    Shown shown = open(UserRanking, variant,
                       "type ?NAZWAWARIANTU \"Magazyn\"\npress ?PAR:MAGAZYNOWY\npress ?OK\n");
    EXPECT_EQ(shown.at("title"), "Edycja wariantu");
    // The list shows a word where the store holds its letter: "użytkownika" is saved as "u". The
    // letter has a meaning per key, as "w" is "wszystkie" for the direction and "wartości" for the
    // sorting.
    EXPECT_EQ(shown.at("?PAR:SORTOWANIE"), "użytkownika");
    // There is no "!" here because the warehouse documents were ticked before the last wait, which
    // enables the direction.
    EXPECT_EQ(shown.at("?PAR:PRZ_ROZ"), "wszystkie");
    EXPECT_EQ(shown.at("?PAR:DOD_AKT"), "d");
    EXPECT_EQ(shown.at("?PAR:CZY_ARTYKUL"), "0");
    EXPECT_EQ(shown.at("?ARTYKULB"), "off");
    EXPECT_EQ(name_, "Magazyn");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(stored(variant), (KeyValues{{"Magazynowy", "1"},
                                          {"Handlowy", "0"},
                                          {"Zamówienie", "0"},
                                          {"Finansowy", "0"},
                                          {"Rozrachunek", "0"},
                                          {"Zlecenie", "0"},
                                          {"Kontrahent", "0"},
                                          {"Artykuł", "0"},
                                          {"Sortowanie", "u"},
                                          {"Przychód_Rozchód", "w"},
                                          {"Dodanie_Aktualizacja", "d"},
                                          {"Id_Artykułu", "0"}}));

    // Without the reset the router would open the variant just saved instead of a new one.
    variant = 0;
    shown = open(StaffTurnover, variant,
                 "type ?NAZWAWARIANTU \"Handel\"\npress ?PAR:HANDLOWY\n"
                 "choose ?PAR:SORTOWANIE wartości\nchoose ?PAR:PRZ_ROZ rozchód\npress ?OK\n");
    // The staff turnover has no such control and saves no key for it. It has fewer kinds as well,
    // but adds the employee.
    EXPECT_EQ(shown.count("?PAR:DOD_AKT"), 0u);
    EXPECT_EQ(shown.at("?PAR:CZY_PRAC"), "0");
    EXPECT_EQ(shown.at("?PRACOWNIKB"), "off");
    EXPECT_EQ(stored(variant), (KeyValues{{"Magazynowy", "0"},
                                          {"Handlowy", "1"},
                                          {"Zamówienie", "0"},
                                          {"Finansowy", "0"},
                                          {"Rozrachunek", "0"},
                                          {"Sortowanie", "w"},
                                          {"Przychód_Rozchód", "r"},
                                          {"Id_Artykułu", "0"},
                                          {"Id_Pracownika", "0"}}));

    variant = 0;
    // Cancelling as the first step returns the window as it opened. No kind is ticked yet, so the
    // direction is disabled and carries the "!".
    shown = open(StaffTurnover, variant, "press ?CANCEL\n");
    EXPECT_EQ(shown.at("?PAR:SORTOWANIE"), "pracownika");
    EXPECT_EQ(shown.at("?PAR:PRZ_ROZ"), "wszystkie!");
}

// The direction goes with warehouse and trade documents, orders and settlements; the article
// with warehouse and trade documents and orders, and in the user ranking with production orders
// and articles too.
TEST_F(RankingWarTest, TheDirectionAndTheArticleAreOfferedOnlyWithTheKindsThatTakeThem) {
    struct Case {
        double report;
        const char* kinds;  // the check boxes pressed
        bool direction;
        bool article;
    };
    // Each row leaves exactly one kind ticked, so the two flags tell what that kind alone allows.
    const Case cases[] = {
        {UserRanking, "?PAR:FINANSOWY", false, false},
        {UserRanking, "?PAR:KONTRAHENT", false, false},
        {UserRanking, "?PAR:ARTYKUL", false, true},
        {UserRanking, "?PAR:ZLECENIE", false, true},
        {UserRanking, "?PAR:ROZRACHUNEK", true, false},
        {UserRanking, "?PAR:ZAMOWIENIE", true, true},
        {StaffTurnover, "?PAR:FINANSOWY", false, false},
        {StaffTurnover, "?PAR:ROZRACHUNEK", true, false},
        {StaffTurnover, "?PAR:HANDLOWY", true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.report) + " " + c.kinds);
        // A saved variant with every offer taken: the warehouse documents, issues, an article.
        const double saved =
            savedVariant(c.report, "Wszystko " + std::to_string(++n),
                         {{"Magazynowy", "1"}, {"Przychód_Rozchód", "r"}, {"Id_Artykułu", "6"}});
        // A copy is passed because open() takes a reference, while the id in saved is needed
        // afterwards to read the keys.
        double variant = saved;
        // The new kind is ticked before the warehouse documents are unticked. In the other order
        // there would be a moment without any kind, in which the direction is disabled and the
        // saved choice could be lost.
        const Shown shown =
            open(c.report, variant,
                 std::string("press ") + c.kinds + "\npress ?PAR:MAGAZYNOWY\npress ?OK\n");
        // A kind that does not take the direction resets it as well as disabling it. With the
        // financial documents the saved "r" becomes "wszystkie!" on screen and "w" in the store,
        // and article 6 becomes 0.
        EXPECT_EQ(shown.at("?PAR:PRZ_ROZ"), c.direction ? "rozchód" : "wszystkie!");
        EXPECT_EQ(shown.at("?PAR:CZY_ARTYKUL"), c.article ? "1" : "0!");
        EXPECT_EQ(shown.at("?PAR:NAZWA_ARTYKULU"), c.article ? "Młotek" : "");
        EXPECT_EQ(shown.at("?ARTYKULB"), c.article ? "on" : "off");
        Shown keys = byKey(saved);
        EXPECT_EQ(keys["Przychód_Rozchód"], c.direction ? "r" : "w");
        EXPECT_EQ(keys["Id_Artykułu"], c.article ? "6" : "0");
    }
}

TEST_F(RankingWarTest, ASavedArticleAndEmployeeAreShownByNameAndCanBeChosenAnew) {
    const double saved = savedVariant(
        StaffTurnover, {{"Magazynowy", "1"}, {"Id_Artykułu", "4"}, {"Id_Pracownika", "2"}});
    double variant = saved;
    // Unticking the employee drops it; the article is chosen anew in the lookup.
    const Shown shown =
        open(StaffTurnover, variant,
             "press ?PAR:CZY_PRAC\npress ?ARTYKULB\nchoose ?Browse Młotek\npress ?Select\n"
             "press ?OK\n");
    // The lookup replaced article 4 by 6, while unticking the employee emptied the name and
    // disabled the button in the same run.
    EXPECT_EQ(shown.at("?PAR:NAZWA_ARTYKULU"), "Młotek");
    EXPECT_EQ(shown.at("?PAR:NAZWA_PRAC"), "");
    EXPECT_EQ(shown.at("?PRACOWNIKB"), "off");
    Shown keys = byKey(saved);
    EXPECT_EQ(keys["Id_Artykułu"], "6");
    EXPECT_EQ(keys["Id_Pracownika"], "0");

    variant = saved;
    // The reverse of the first run: the employee is ticked and looked up, and the article is
    // unticked, so its id goes from 6 to 0 on saving.
    const Shown again =
        open(StaffTurnover, variant,
             "press ?PAR:CZY_PRAC\npress ?PRACOWNIKB\nchoose ?Browse Kowalski\npress ?Select\n"
             "press ?PAR:CZY_ARTYKUL\npress ?OK\n");
    EXPECT_EQ(again.at("?PAR:CZY_PRAC"), "1");
    EXPECT_EQ(again.at("?PAR:NAZWA_PRAC"), "Kowalski Jan");
    keys = byKey(saved);
    EXPECT_EQ(keys["Id_Artykułu"], "0");
    EXPECT_EQ(keys["Id_Pracownika"], "3");

    // What the window opened with.
    variant = saved;
    // The stored id is changed from 3 to 2 behind the window, so the name shown next must come
    // from a fresh lookup by id. The condition names the key alone and touches that key in every
    // variant.
    db_->executeNative("update WARIANT_PARAMETR set WARTOSC='2' where KLUCZ='Id_Pracownika';");
    const Shown opened = open(StaffTurnover, variant, "press ?CANCEL\n");
    EXPECT_EQ(opened.at("?PAR:NAZWA_PRAC"), "Nowak Anna");
    EXPECT_EQ(opened.at("?PAR:CZY_PRAC"), "1");
    EXPECT_EQ(opened.at("?PRACOWNIKB"), "on");
}

TEST_F(RankingWarTest, ASavedArticleSinceDeletedIsToldAndLeftOff) {
    const double saved = savedVariant(UserRanking, {{"Zlecenie", "1"}, {"Id_Artykułu", "99"}});
    double variant = saved;
    // The box has to be answered before the window takes its first step, so the missing article is
    // reported on opening.
    const Shown shown = open(UserRanking, variant, "answer OK\npress ?OK\n");
    EXPECT_EQ(messageBoxes(),
              "message box \"TOVARIX:Ostrzeżenie\": \"Record Not Available\", buttons [OK] -> "
              "OK\n");
    // Production orders take an article in the user ranking, so the box stays enabled and has no
    // "!". It is unticked because the row is gone, not because of the kind.
    EXPECT_EQ(shown.at("?PAR:CZY_ARTYKUL"), "0");
    EXPECT_EQ(shown.at("?ARTYKULB"), "off");
    EXPECT_EQ(byKey(saved)["Id_Artykułu"], "0");
}

TEST_F(RankingWarTest, EachRefusalKeepsTheWindowOpen) {
    struct Case {
        double report;
        const char* steps;
        const char* message;
    };
    // The first two rows tick nothing at all. The texts are compared exactly, and the two windows
    // differ: the article message ends with an exclamation mark in the staff turnover but not in
    // the user ranking.
    const Case cases[] = {
        {UserRanking, "", "Musisz wybrać przynajmniej jeden rodzaj dokumentu!"},
        {StaffTurnover, "", "Musisz wybrać przynajmniej jeden rodzaj dokumentu!"},
        {UserRanking, "press ?PAR:ARTYKUL\npress ?PAR:CZY_ARTYKUL\n", "Musisz wybrać artykuł"},
        {StaffTurnover, "press ?PAR:HANDLOWY\npress ?PAR:CZY_ARTYKUL\n", "Musisz wybrać artykuł!"},
        {StaffTurnover, "press ?PAR:FINANSOWY\npress ?PAR:CZY_PRAC\n", "Musisz wybrać pracownika!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        double variant = 0;
        // The cancel at the end needs a window that is still open, so the script itself depends on
        // the refusal not closing it.
        open(c.report, variant,
             std::string("type ?NAZWAWARIANTU \"X\"\n") + c.steps + "press ?OK\nanswer OK\n" +
                 "press ?CANCEL\n");
        // The whole log is compared with one line, so a second message in the same run would fail
        // the case.
        EXPECT_EQ(messageBoxes(), std::string("message box \"TOVARIX:Ostrzeżenie\": \"") +
                                      c.message + "\", buttons [OK] -> OK\n");
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
        // The id is still 0, so the refused attempt did not leave a new variant behind in the
        // caller's variable.
        EXPECT_EQ(variant, 0);
    }
}

}  // namespace
}  // namespace qv::analyses
