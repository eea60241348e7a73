// The goods ranking's option window driven by the scripted user on the embedded database: a new
// variant's choices and its twelve keys in order, the sort list following the ranking kind and
// the direction button, the kept contractor marks put back when a variant opens, and the three
// refusals of "Zatwierdź".

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analyses/analyses.h"
#include "analyses/ranking_towarow.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/variants.h"
#include "tests/support/option_window_fixture.h"

namespace qv::analyses {
namespace {

using qv::testing::KeyValues;

// The state of one control at the moment the window waited. The icon stays empty for a control
// that has none.
struct Shown {
    std::string value;
    bool enabled = false;
    std::string icon;
};
using Snapshot = std::map<std::string, Shown>;

// The values are copied because the window goes on changing after the wait. The key is the
// control's use name, such as "?Sortowanie", so if two controls shared a name the later one in the
// field order would replace the earlier.
Snapshot snapshot(const win::Window& w) {
    Snapshot out;
    for (int feq : w.fields()) {
        const win::Control& c = w.control(feq);
        // The icon is searched for and not indexed, as the control is const and many controls need
        // not have the entry.
        const auto icon = c.extra.find("icon");
        out[c.use] = {c.value, w.enabled(feq), icon == c.extra.end() ? "" : icon->second};
    }
    return out;
}

class RankingTowarowWarTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_ranking_war_");
        // The seeded contractors and warehouses carry company 1 as well, so the ids here and in
        // the inserts have to change together.
        temba::glo().ID_FIRMY = 1;
        temba::glo().ID_MAGAZYNU = 1;
        temba::glo().ID_UZYTKOWNIKA = 7;
        openDatabase();
        // The names run in the same order as the ids, so the second contractor is Beta with id 12
        // by either order. The pick of row 2 further down relies on that.
        db_->execute(
            "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, ZABLOKOWANY, BLOKOWANIE, "
            "SEMAFOR) values (11, 1, 'Alfa', 0, 0, 0), (12, 1, 'Beta', 0, 0, 0), "
            "(13, 1, 'Gamma', 0, 0, 0)");
        db_->execute(
            "insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL) values "
            "(1, 1, 'Magazyn główny', 'MG'), (2, 1, 'Hurtownia', 'H')");
        vorrun::INICJUJWARIANT(0, 0);
    }

    // Runs the window over the variant with the steps, keeping what it showed each time it
    // waited; the name it returns.
    std::string run(double variant, const std::string& steps, const std::string& name = "") {
        auto& screen = script(steps);
        // This is called at each wait of the script, including those of pickers and message boxes.
        // The title check keeps these out, so the last entry is still the option window when
        // another window was open in between.
        screen.onWait = [this](win::Window& w) {
            if (w.title() == "Edycja wariantu") {
                seen_.push_back(snapshot(w));
                // A focus of 0 means that no control has it and is kept as an empty name. One
                // entry is added for each snapshot, so both vectors keep the same indexes.
                focus_.push_back(w.focus() ? w.control(w.focus()).use : "");
            }
        };
        return RankingTowarow_War(310, variant, name);
    }
    // The variant saved last (the window takes the id by value).
    double lastVariant() {
        // The highest id counts as the newest variant, so it has to be read before another variant
        // is added.
        auto cursor = db_->run("select max(ID_WARIANTU) from WARIANT");
        return cursor->next() ? std::stod(cursor->text(0)) : 0;
    }

    // Entry 0 is the window as it opened and entry n the state after the n-th step in it. The
    // vector grows over several runs, so a test clears it before counting from a new opening.
    std::vector<Snapshot> seen_;
    std::vector<std::string> focus_;
};

TEST_F(RankingTowarowWarTest, ANewVariantOpensOnTheDefaultsAndSavesTwelveKeysInOrder) {
    EXPECT_EQ(run(0, "type ?NAZWAWARIANTU Nowy\npress ?OK\n"), "Nowy");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_FALSE(seen_.empty());
    // The first snapshot was taken before the script typed the name, so it holds the defaults and
    // nothing the script did.
    const Snapshot& first = seen_.front();
    EXPECT_EQ(first.at("?PAR:Dostawca").value, "0");
    EXPECT_EQ(first.at("?PAR:Magazyny").value, "0");
    EXPECT_EQ(first.at("?PAR:WariantRaportu").value, "0");
    EXPECT_EQ(first.at("?Sortowanie").value, " Pozostało[%]");
    EXPECT_EQ(first.at("?Kierunek").icon, "~malejaco.ico");
    EXPECT_EQ(first.at("?MaxPozycji").value, " 10");
    // The day list is disabled for the storage period but keeps its value, and the 7 is saved all
    // the same.
    EXPECT_EQ(first.at("?LiczbaDni").value, " za ostatnie 7 dni");
    EXPECT_FALSE(first.at("?LiczbaDni").enabled);
    EXPECT_FALSE(first.at("?PAR:PominPozycjeZerowe").enabled);
    EXPECT_EQ(first.at("?PAR:PominPozycjeZerowe").value, "0");
    EXPECT_FALSE(first.at("?WybierzKontrahenta").enabled);
    EXPECT_FALSE(first.at("?WybierzGrupe").enabled);
    EXPECT_FALSE(first.at("?NazwaMagazynu").enabled);
    // The comparison covers the order of the keys as well as their values. LiczbaDni holds the
    // number of days itself, while MaxPozycji holds a code: 0 for the shown " 10".
    EXPECT_EQ(stored(lastVariant()), (KeyValues{{"Dostawca", "0"},
                                                {"IdKontrahenta", "0"},
                                                {"IdGrupy", "0"},
                                                {"Magazyny", "0"},
                                                {"IdMagazynu", "0"},
                                                {"IdKategorii", "0"},
                                                {"MaxPozycji", "0"},
                                                {"Sortowanie", "0"},
                                                {"PominPozycjeZerowe", "0"},
                                                {"ZamienZeraNaSpacje", "0"},
                                                {"LiczbaDni", "7"},
                                                {"WariantRaportu", "0"}}));
}

TEST_F(RankingTowarowWarTest, TheSortFollowsTheKindAndTheDirectionButton) {
    // " Nazwa artykułu" descending, then the sales value: the code becomes 6, ascending.
    run(0,
        "type ?NAZWAWARIANTU Sprzedaz\nchoose ?Sortowanie 5\npress ?Kierunek\n"
        "press ?WariantRaportu:Radio1\nchoose ?LiczbaDni 3\nchoose ?MaxPozycji 4\npress ?OK\n");
    // This must stop the test, since index 3 is read next. It is the state after typing the name,
    // choosing the fifth sort entry and pressing the direction, when code 4 has become 104.
    ASSERT_GE(seen_.size(), 4u);
    EXPECT_EQ(seen_[3].at("?Kierunek").icon, "~rosnaco.ico");
    // The last snapshot precedes "?OK". Code 104 does not exist for the sales value, so the switch
    // of kind replaced it by 6 and dropped the descending direction with it.
    const Snapshot& sales = seen_.back();
    EXPECT_EQ(sales.at("?Sortowanie").value, " Sprzedaż(wartość)");
    EXPECT_EQ(sales.at("?Kierunek").icon, "~malejaco.ico");
    EXPECT_TRUE(sales.at("?LiczbaDni").enabled);
    auto keys = byKey(lastVariant());
    EXPECT_EQ(keys["Sortowanie"], "6");
    EXPECT_EQ(keys["WariantRaportu"], "1");
    // The third entry of the day list is stored as 90 days, but the fourth limit entry as the code
    // 4, which the statement side turns into "top 100 ".
    EXPECT_EQ(keys["LiczbaDni"], "90");
    EXPECT_EQ(keys["MaxPozycji"], "4");

    // The direction twice gives the code back.
    const double saved =
        savedVariant(310, "Kierunek", {{"WariantRaportu", "0"}, {"Sortowanie", "3"}});
    // Clearing makes index 1 the first press and index 2 the second: code 3 goes to 103 and back
    // to 3.
    seen_.clear();
    run(saved, "press ?Kierunek\npress ?Kierunek\npress ?OK\n", "Kierunek");
    EXPECT_EQ(seen_[1].at("?Kierunek").icon, "~rosnaco.ico");
    EXPECT_EQ(seen_[2].at("?Kierunek").icon, "~malejaco.ico");
    EXPECT_EQ(byKey(saved)["Sortowanie"], "3");

    // A sales-value variant saved with " Sprzedaż(ilość)" descending keeps 107.
    const double quantity =
        savedVariant(310, "Ilosc", {{"WariantRaportu", "1"}, {"Sortowanie", "107"}});
    seen_.clear();
    run(quantity, "press ?OK\n", "Ilosc");
    // Code 107 splits into 7, the quantity caption, and 100, the direction shown by the icon. It
    // is valid for kind 1, so opening and saving leave it alone.
    EXPECT_EQ(seen_.front().at("?Sortowanie").value, " Sprzedaż(ilość)");
    EXPECT_EQ(seen_.front().at("?Kierunek").icon, "~rosnaco.ico");
    EXPECT_EQ(byKey(quantity)["Sortowanie"], "107");

    // A profit variant with a storage code becomes 5, ascending.
    const double profit =
        savedVariant(310, "Zysk", {{"WariantRaportu", "2"}, {"Sortowanie", "102"}});
    seen_.clear();
    run(profit, "press ?OK\n", "Zysk");
    // The replacement is visible in the first snapshot, so it happens on opening and not on
    // saving. The 100 in 102 is lost too: the result is 5 and not 105.
    EXPECT_EQ(seen_.front().at("?Sortowanie").value, " Zysk(wartość)");
    EXPECT_EQ(seen_.front().at("?Kierunek").icon, "~malejaco.ico");
    EXPECT_EQ(byKey(profit)["Sortowanie"], "5");
}

TEST_F(RankingTowarowWarTest, PickedMarksAreKeptAndPutBackWhenTheVariantOpens) {
    // Two contractors marked in the picker (Space marks the row and moves on).
    run(0,
        "type ?NAZWAWARIANTU Zaznaczeni\npress ?Dostawca:Radio1\npress ?WybierzKontrahenta\n"
        "window Kontrahenci\nkey Space\nkey Space\nkey Enter\npress ?OK\n");
    const double variant = lastVariant();
    // With marks present the field shows their count instead of a name, and -1 is saved in place
    // of a contractor id. That is the value which makes the contractor condition read the marks.
    EXPECT_EQ(seen_.back().at("?NazwaKontrahenta").value, "Zaznaczeni kontrahenci (2)");
    EXPECT_EQ(byKey(variant)["IdKontrahenta"], "-1");
    EXPECT_EQ(byKey(variant)["Dostawca"], "1");

    // Another list changes the live marks; opening the variant restores the kept ones.
    vorrun::ODZNACZALLSQL(120);
    // One live mark is left, so a count of 2 after the run can come only from the marks kept with
    // the variant.
    vorrun::ZAZNACZSQL(120, 12);
    seen_.clear();
    run(variant, "press ?OK\n", "Zaznaczeni");
    EXPECT_EQ(seen_.front().at("?NazwaKontrahenta").value, "Zaznaczeni kontrahenci (2)");
    EXPECT_EQ(vorrun::ILEZAZNACZONYCH(120), 2);

    // Without marks the pick takes the contractor chosen.
    vorrun::ODZNACZALLSQL(120);
    seen_.clear();
    run(0,
        "type ?NAZWAWARIANTU Jeden\npress ?Dostawca:Radio1\npress ?WybierzKontrahenta\n"
        "window Kontrahenci\nchoose ?Browse 2\npress ?Wybierz\npress ?OK\n");
    // No mark is set this time, so the chosen second row counts and its own id 12 is saved.
    EXPECT_EQ(seen_.back().at("?NazwaKontrahenta").value, "Beta");
    EXPECT_EQ(byKey(lastVariant())["IdKontrahenta"], "12");
}

TEST_F(RankingTowarowWarTest, ZatwierdzRefusesWhatIsNotChosen) {
    const struct {
        const char* steps;
        const char* message;
        // The control that must hold the focus after the refusal is the button where the missing
        // choice is made.
        const char* focus;
    } cases[] = {
        {"press ?Dostawca:Radio1\n", "Proszę wybrać kontrahenta.", "?WybierzKontrahenta"},
        {"press ?Dostawca:Radio2\n", "Proszę wybrać grupę, klasyfikację kontrahenta.",
         "?WybierzGrupe"},
        {"press ?Dostawca:Radio3\n", "Proszę wybrać grupę, klasyfikację kontrahenta.",
         "?WybierzGrupe"},
        {"press ?Magazyny:Radio2\n", "Proszę wybrać magazyn.", "?WybierzMagazyn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        // Both vectors are cleared so that the last focus belongs to this case and not to the one
        // before.
        seen_.clear();
        focus_.clear();
        // The refusal shows a message that the script answers, and the option window then has to
        // be still open to take the cancel.
        run(0, std::string("type ?NAZWAWARIANTU X\n") + c.steps +
                   "press ?OK\nanswer 1\npress ?CANCEL\n");
        EXPECT_TRUE(told(c.message));
        // The last recorded wait is the one between the answered message and the cancel, so it
        // shows where the refusal put the focus.
        EXPECT_EQ(focus_.back(), c.focus);
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    }
    // The ask box lifts the check; contractor id 0 is saved.
    seen_.clear();
    // The same choice of a contractor without a pick was refused above. Here ticking the ask box
    // is the sole difference, and the window completes.
    run(0,
        "type ?NAZWAWARIANTU Pytaj\npress ?Dostawca:Radio1\npress ?ZapytajOKontrahenta\npress "
        "?OK\n");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(byKey(lastVariant())["IdKontrahenta"], "0");
}

}  // namespace
}  // namespace qv::analyses
