// The stock level report's option window driven by the scripted user on an embedded database
// with three price lists of the company (the second marked), one of another company and two
// contractors: what a new and a saved variant show, how the controls follow one another, the
// calendar and the contractor picker, the two refusals and the 30 keys in their order.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "stock/stan_magazynu_war.h"
#include "tests/support/option_window_fixture.h"

namespace qv::stock {
namespace {

using qv::testing::KeyValues;

// The keys in the order the window saves them.
const std::vector<std::string> SaveOrder = {"Co_drukowac",
                                            "Drukuj_stan_magazynu",
                                            "Pomijaj_stany_zerowe",
                                            "Stan_na_dzien",
                                            "Data_stanu",
                                            "Wariant_cen",
                                            "Drukuj_cene_sprzedazy",
                                            "Drukuj_symbol_waluty",
                                            "Id_ceny",
                                            "Zapytaj_O_Cene",
                                            "Drujuj_ceny_kontrahenta",
                                            "Id_Kontrahenta",
                                            "Zapytaj_O_Kontrahenta",
                                            "Drukuj_cene_promocyjna",
                                            "Drukuj_ceny_zakupu",
                                            "Drukuj_marze",
                                            "Drukuj_stawki_vat",
                                            "Drukuj_nr_kat",
                                            "Drukuj_nr_handl",
                                            "Drukuj_pkwiu",
                                            "Drukuj_swwku",
                                            "Grupuj_kategorie",
                                            "Drukuj_wartosc_zakupu_R",
                                            "Rozbijaj_na_dostawy",
                                            "Drukuj_wartosc_zakupu_E",
                                            "Drukuj_wartosc_sprzedazy",
                                            "Drukuj_kod_kreskowy",
                                            "Jednostki",
                                            "Drukuj_plu",
                                            "Waga"};

// What one control shows at a moment: its value, whether it can be used, its caption.
struct Shown {
    std::string value;
    bool enabled = false;
    std::string text;
};
using Snapshot = std::map<std::string, Shown>;

Snapshot snapshot(const win::Window& w) {
    Snapshot out;
    for (int feq : w.fields()) {
        const win::Control& c = w.control(feq);
        out[c.use] = {c.value, w.enabled(feq), c.text};
    }
    return out;
}

std::string dateText(DayNumber day) {
    return formatPicture(static_cast<std::int64_t>(day), "@d17");
}

class StanMagazynuWarTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_stan_war_");
        temba::glo().ID_FIRMY = 1;
        openDatabase();
        db_->execute(
            "insert into CENA (ID_FIRMY, ID_CENY, NAZWA, ZAZNACZONA) values (1, 1, 'Hurtowa', 0), "
            "(1, 2, 'Detaliczna', 1), (1, 3, 'Eksportowa', null), (2, 1, 'Obca', 1)");
        db_->execute(
            "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, ZABLOKOWANY, BLOKOWANIE, "
            "SEMAFOR) values (11, 1, 'Alfa', 0, 0, 0), (12, 1, 'Beta', 0, 0, 0)");
        vorrun::INICJUJWARIANT(0, 0);
    }

    // Runs the window over the variant with the steps, keeping what it showed each time it
    // waited; the name it returns.
    std::string run(double& variant, const std::string& steps, const std::string& name = "") {
        auto& screen = script(steps);
        screen.onWait = [this](win::Window& w) {
            if (w.title() == "Edycja wariantu") {
                seen_.push_back(snapshot(w));
                focus_.push_back(w.focus() ? w.control(w.focus()).use : "");
            }
        };
        return StanMagazynu_War(21, variant, name);
    }

    std::vector<Snapshot> seen_;
    std::vector<std::string> focus_;
};

TEST_F(StanMagazynuWarTest, NewVariantOpensWithTheReportsDefaultsAndSavesThirtyKeysInOrder) {
    double variant = 0;
    EXPECT_EQ(run(variant, "type ?NAZWAWARIANTU Nowy\npress ?OK\n"), "Nowy");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_GT(variant, 0);

    // The stock and the purchase price print unless the variant says otherwise, at net prices.
    const Snapshot& opened = seen_.front();
    EXPECT_EQ(opened.at("?PAR:DRUKUJ_STAN_MAGAZYNU").value, "1");
    EXPECT_EQ(opened.at("?PAR:DRUKUJ_CENY_ZAKUPU").value, "1");
    EXPECT_EQ(opened.at("?PAR:WARIANT_CEN").value, "Netto");
    EXPECT_EQ(opened.at("?PAR:STAN_NA_DZIEN").value, "Aktualny");
    EXPECT_FALSE(opened.at("?PAR:DATA_STANU").enabled);
    EXPECT_FALSE(opened.at("?Kalendarz").enabled);
    EXPECT_FALSE(opened.at("?NazwaCeny").enabled);
    EXPECT_FALSE(opened.at("?WybierzKontrahenta").enabled);
    EXPECT_FALSE(opened.at("?PAR:ROZBIJAJ_NA_DOSTAWY").enabled);
    EXPECT_EQ(opened.at("?PAR:DRUKUJ_CENY_ZAKUPU").text, "Drukuj kartotekowe ceny zakupu");

    const KeyValues rows = stored(variant);
    std::vector<std::string> keys;
    for (const auto& row : rows) {
        keys.push_back(row.first);
    }
    EXPECT_EQ(keys, SaveOrder);
    auto values = byKey(variant);
    EXPECT_EQ(values["Co_drukowac"], "");
    EXPECT_EQ(values["Drukuj_stan_magazynu"], "1");
    EXPECT_EQ(values["Drukuj_ceny_zakupu"], "1");
    EXPECT_EQ(values["Stan_na_dzien"], "Aktualny");
    EXPECT_EQ(values["Data_stanu"], "0");
    EXPECT_EQ(values["Wariant_cen"], "Netto");
    EXPECT_EQ(values["Id_ceny"], "0");
    EXPECT_EQ(values["Id_Kontrahenta"], "0");
    EXPECT_EQ(values["Waga"], "0");
}

TEST_F(StanMagazynuWarTest, SavedVariantComesBackAsSavedWithItsPriceListAndContractor) {
    const KeyValues kept = {{"Co_drukowac", "Stan magazynu"},
                            {"Drukuj_stan_magazynu", "0"},
                            {"Stan_na_dzien", "Na wybrany dzień"},
                            {"Data_stanu", "46000"},
                            {"Wariant_cen", "Brutto"},
                            {"Drukuj_cene_sprzedazy", "1"},
                            {"Id_ceny", "2"},
                            {"Drujuj_ceny_kontrahenta", "1"},
                            {"Id_Kontrahenta", "12"},
                            {"Drukuj_ceny_zakupu", "0"},
                            {"Drukuj_wartosc_zakupu_R", "1"},
                            {"Rozbijaj_na_dostawy", "1"},
                            {"Grupuj_kategorie", "2"},
                            {"Jednostki", "1"},
                            {"Waga", "1"}};
    const double saved = savedVariant(21, kept);
    double variant = saved;
    run(variant, "press ?OK\n", "Zapisany");
    ASSERT_EQ(variant, saved);

    const Snapshot& opened = seen_.front();
    EXPECT_EQ(opened.at("?PAR:DATA_STANU").value, dateText(46000));
    EXPECT_TRUE(opened.at("?PAR:DATA_STANU").enabled);
    EXPECT_TRUE(opened.at("?Kalendarz").enabled);
    EXPECT_EQ(opened.at("?PAR:WARIANT_CEN").value, "Brutto");
    // The saved price list is kept, not replaced by the first line.
    EXPECT_EQ(opened.at("?NazwaCeny").value, "Detaliczna");
    EXPECT_EQ(opened.at("?NazwaKontrahenta").value, "Beta");
    EXPECT_TRUE(opened.at("?PAR:ROZBIJAJ_NA_DOSTAWY").enabled);
    EXPECT_EQ(opened.at("?PAR:DRUKUJ_CENY_ZAKUPU").text, "Drukuj rzeczywiste ceny zakupu");

    // Confirmed at once, every value is saved as it was.
    auto values = byKey(variant);
    for (const auto& [key, value] : kept) {
        EXPECT_EQ(values[key], value) << key;
    }
}

TEST_F(StanMagazynuWarTest, PriceListsAreTheCompanysWithTheMarkedOneFlagged) {
    double variant = 0;
    std::vector<std::string> lines;
    auto& screen = script("press ?PAR:DRUKUJ_CENE_SPRZEDAZY\npress ?CANCEL\n");
    screen.onWait = [&](win::Window& w) {
        lines.clear();
        for (const win::Row& row : w.control("?NazwaCeny").rows) {
            lines.push_back(row[0].text + "|" + row[0].icon);
        }
    };
    StanMagazynu_War(21, variant, "");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Hurtowa|", "Detaliczna|~32redchk.ico", "Eksportowa|"}));
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(variant, 0);
    auto variants = db_->run("select count(*) from WARIANT");
    ASSERT_TRUE(variants->next());
    EXPECT_EQ(variants->text(0), "0");
}

// Ticking the selling price takes the first price list; another can be chosen; asking before
// printing disables the list; clearing the box forgets the price and clears what follows it.
TEST_F(StanMagazynuWarTest, SellingPriceBringsThePriceListAndItsFollowers) {
    double variant = 0;
    run(variant,
        "type ?NAZWAWARIANTU Ceny\npress ?PAR:DRUKUJ_CENE_SPRZEDAZY\n"
        "choose ?NazwaCeny Eksportowa\npress ?PAR:DRUKUJ_MARZE\npress ?PAR:ZAPYTAJ_O_CENE\n"
        "press ?PAR:ZAPYTAJ_O_CENE\npress ?PAR:DRUKUJ_CENE_SPRZEDAZY\n"
        "press ?PAR:DRUKUJ_CENE_SPRZEDAZY\npress ?OK\n");
    ASSERT_GE(seen_.size(), 9u);
    EXPECT_EQ(seen_[2].at("?NazwaCeny").value, "Hurtowa");
    EXPECT_TRUE(seen_[2].at("?NazwaCeny").enabled);
    EXPECT_TRUE(seen_[2].at("?PAR:DRUKUJ_MARZE").enabled);
    EXPECT_TRUE(seen_[2].at("?PAR:DRUKUJ_CENE_PROMOCYJNA").enabled);
    EXPECT_EQ(seen_[3].at("?NazwaCeny").value, "Eksportowa");
    EXPECT_FALSE(seen_[5].at("?NazwaCeny").enabled);  // asked before printing
    EXPECT_TRUE(seen_[6].at("?NazwaCeny").enabled);
    // Cleared: no price list, and no question, margin or promotional price.
    const Snapshot& cleared = seen_[7];
    EXPECT_EQ(cleared.at("?NazwaCeny").value, "");
    EXPECT_FALSE(cleared.at("?NazwaCeny").enabled);
    for (const char* use :
         {"?PAR:ZAPYTAJ_O_CENE", "?PAR:DRUKUJ_MARZE", "?PAR:DRUKUJ_CENE_PROMOCYJNA"}) {
        EXPECT_EQ(cleared.at(use).value, "0") << use;
        EXPECT_FALSE(cleared.at(use).enabled) << use;
    }
    // Ticked again: the first line once more.
    EXPECT_EQ(seen_[8].at("?NazwaCeny").value, "Hurtowa");
    auto values = byKey(variant);
    EXPECT_EQ(values["Drukuj_cene_sprzedazy"], "1");
    EXPECT_EQ(values["Id_ceny"], "1");
    EXPECT_EQ(values["Drukuj_marze"], "0");
}

// An offer has no stock day and no stock, purchase or sales columns; back to the stock report
// the stock day stays current with the date enabled.
TEST_F(StanMagazynuWarTest, OfferAndBackLeavesTheCurrentStockWithTheDateEnabled) {
    const double saved = savedVariant(21, {{"Stan_na_dzien", "Na wybrany dzień"},
                                           {"Data_stanu", "46000"},
                                           {"Drukuj_wartosc_zakupu_R", "1"},
                                           {"Drukuj_wartosc_zakupu_E", "1"},
                                           {"Drukuj_wartosc_sprzedazy", "1"},
                                           {"Pomijaj_stany_zerowe", "1"},
                                           {"Drukuj_cene_sprzedazy", "1"},
                                           {"Drukuj_marze", "1"}});
    double variant = saved;
    run(variant,
        "choose ?PAR:CO_DRUKOWAC \"Oferta handlowa\"\nchoose ?PAR:CO_DRUKOWAC \"Stan magazynu\"\n"
        "press ?OK\n",
        "Zapisany");
    ASSERT_GE(seen_.size(), 3u);
    const Snapshot& offer = seen_[1];
    EXPECT_EQ(offer.at("?PAR:STAN_NA_DZIEN").value, "Aktualny");
    EXPECT_FALSE(offer.at("?PAR:STAN_NA_DZIEN").enabled);
    EXPECT_EQ(offer.at("?PAR:DATA_STANU").value, "");
    EXPECT_FALSE(offer.at("?PAR:DATA_STANU").enabled);
    EXPECT_FALSE(offer.at("?Kalendarz").enabled);
    for (const char* use :
         {"?PAR:DRUKUJ_STAN_MAGAZYNU", "?PAR:POMIJAJ_STANY_ZEROWE", "?PAR:DRUKUJ_CENY_ZAKUPU",
          "?PAR:DRUKUJ_MARZE", "?PAR:DRUKUJ_WARTOSC_ZAKUPU_E", "?PAR:DRUKUJ_WARTOSC_ZAKUPU_R"}) {
        EXPECT_EQ(offer.at(use).value, "0") << use;
        EXPECT_FALSE(offer.at(use).enabled) << use;
    }
    // The sales value is cleared, but the selling price that follows enables it again; the
    // price list goes back to its first line.
    EXPECT_EQ(offer.at("?PAR:DRUKUJ_WARTOSC_SPRZEDAZY").value, "0");
    EXPECT_TRUE(offer.at("?PAR:DRUKUJ_WARTOSC_SPRZEDAZY").enabled);
    EXPECT_EQ(offer.at("?NazwaCeny").value, "Hurtowa");

    const Snapshot& back = seen_[2];
    EXPECT_EQ(back.at("?PAR:STAN_NA_DZIEN").value, "Aktualny");
    EXPECT_TRUE(back.at("?PAR:STAN_NA_DZIEN").enabled);
    EXPECT_TRUE(back.at("?PAR:DATA_STANU").enabled);
    EXPECT_TRUE(back.at("?PAR:DRUKUJ_MARZE").enabled);
    EXPECT_TRUE(back.at("?PAR:DRUKUJ_STAN_MAGAZYNU").enabled);
    auto values = byKey(variant);
    EXPECT_EQ(values["Co_drukowac"], "Stan magazynu");
    EXPECT_EQ(values["Stan_na_dzien"], "Aktualny");
    EXPECT_EQ(values["Data_stanu"], "0");
    EXPECT_EQ(values["Drukuj_wartosc_zakupu_R"], "0");
}

// A chosen stock day starts at today; the calendar opens beside its button with the date and
// its answer becomes the date.
TEST_F(StanMagazynuWarTest, StockDayStartsTodayAndTakesTheCalendarsDate) {
    const ScopedNow now(46010, 1);
    double variant = 0;
    std::vector<int> calendarAt;
    std::string calendarDate;
    auto& screen = script(
        "type ?NAZWAWARIANTU Dzien\nchoose ?PAR:STAN_NA_DZIEN \"Na wybrany dzień\"\n"
        "press ?Kalendarz\nwindow Kalendarz\ntype ?DATA " +
        dateText(46003) + "\npress ?OK\npress ?OK\n");
    std::vector<Snapshot> seen;
    std::vector<std::string> focus;
    screen.onWait = [&](win::Window& w) {
        if (w.title() == "Kalendarz") {
            if (calendarAt.empty()) {
                calendarAt = {w.geometry().x, w.geometry().y};
                calendarDate = w.value("?DATA");
            }
            return;
        }
        if (seen.empty()) {
            // The user has moved the window away from the screen's corner.
            w.setGeometry({100, 50, w.geometry().width, w.geometry().height});
        }
        seen.push_back(snapshot(w));
        focus.push_back(w.control(w.focus()).use);
    };
    StanMagazynu_War(21, variant, "");
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[2].at("?PAR:DATA_STANU").value, dateText(46010));
    EXPECT_TRUE(seen[2].at("?Kalendarz").enabled);
    // The window's place plus the button's right edge, and 15 below the button.
    EXPECT_EQ(calendarAt, (std::vector<int>{100 + 180 + 12, 50 + 40 + 12 + 15}));
    EXPECT_EQ(calendarDate, dateText(46010));
    EXPECT_EQ(seen[3].at("?PAR:DATA_STANU").value, dateText(46003));
    EXPECT_EQ(focus[3], "?JEDNOSTKI:Radio0");
    auto values = byKey(variant);
    EXPECT_EQ(values["Stan_na_dzien"], "Na wybrany dzień");
    EXPECT_EQ(values["Data_stanu"], "46003");
}

TEST_F(StanMagazynuWarTest, ContractorPickerTakesTheChosenContractor) {
    double variant = 0;
    run(variant,
        "type ?NAZWAWARIANTU Kontr\npress ?PAR:DRUJUJ_CENY_KONTRAHENTA\n"
        "press ?WybierzKontrahenta\nwindow Kontrahenci\nchoose ?Browse 2\npress ?Wybierz\n"
        "press ?OK\n");
    ASSERT_GE(seen_.size(), 4u);
    EXPECT_TRUE(seen_[2].at("?WybierzKontrahenta").enabled);
    EXPECT_TRUE(seen_[2].at("?PAR:ZAPYTAJ_O_KONTRAHENTA").enabled);
    EXPECT_EQ(seen_[3].at("?NazwaKontrahenta").value, "Beta");
    EXPECT_EQ(focus_[3], "?PAR:ZAPYTAJ_O_KONTRAHENTA");
    EXPECT_EQ(byKey(variant)["Id_Kontrahenta"], "12");
}

// Clearing the contractor's prices forgets the contractor and the question.
TEST_F(StanMagazynuWarTest, ClearingContractorPricesForgetsTheContractor) {
    const double saved = savedVariant(21, {{"Drujuj_ceny_kontrahenta", "1"},
                                           {"Id_Kontrahenta", "11"},
                                           {"Zapytaj_O_Kontrahenta", "1"}});
    double variant = saved;
    run(variant, "press ?PAR:DRUJUJ_CENY_KONTRAHENTA\npress ?OK\n", "Zapisany");
    ASSERT_GE(seen_.size(), 2u);
    // Asked before printing: the picker is disabled though the name shows.
    EXPECT_EQ(seen_[0].at("?NazwaKontrahenta").value, "Alfa");
    EXPECT_FALSE(seen_[0].at("?WybierzKontrahenta").enabled);
    EXPECT_EQ(seen_[1].at("?NazwaKontrahenta").value, "");
    EXPECT_FALSE(seen_[1].at("?PAR:ZAPYTAJ_O_KONTRAHENTA").enabled);
    auto values = byKey(variant);
    EXPECT_EQ(values["Id_Kontrahenta"], "0");
    EXPECT_EQ(values["Zapytaj_O_Kontrahenta"], "0");
}

// The two refusals keep the window open with the focus on what is missing; asking for the
// contractor before printing needs none.
struct RefusalCase {
    const char* name;
    const char* steps;    // after the name, before "Zatwierdź"
    const char* message;  // empty: saved at once
    const char* focus;
};

class StanMagazynuRefusalTest : public StanMagazynuWarTest,
                                public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StanMagazynuRefusalTest, RefusesOrSaves) {
    const RefusalCase& c = GetParam();
    double variant = 0;
    const std::string refused = std::string(c.message).empty() ? "" : "answer\npress ?CANCEL\n";
    run(variant, std::string("type ?NAZWAWARIANTU R\n") + c.steps + "press ?OK\n" + refused);
    if (std::string(c.message).empty()) {
        EXPECT_EQ(messageBoxes(), "");
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
        EXPECT_EQ(byKey(variant)["Id_Kontrahenta"], "0");
        return;
    }
    EXPECT_EQ(messageBoxes(), "message box \"TOVARIX:Ostrzeżenie\": \"" + std::string(c.message) +
                                  "\", buttons [OK] -> OK\n");
    EXPECT_EQ(focus_.back(), c.focus);
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(variant, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StanMagazynuRefusalTest,
    ::testing::Values(
        RefusalCase{"NoContractor", "press ?PAR:DRUJUJ_CENY_KONTRAHENTA\n",
                    "Proszę wybrać kontrahenta.", "?WybierzKontrahenta"},
        RefusalCase{"NoDate",
                    "choose ?PAR:STAN_NA_DZIEN \"Na wybrany dzień\"\ntype ?PAR:DATA_STANU \"\"\n",
                    "Proszę wprowadzić datę.", "?PAR:DATA_STANU"},
        RefusalCase{"ContractorAskedForLater",
                    "press ?PAR:DRUJUJ_CENY_KONTRAHENTA\npress ?PAR:ZAPYTAJ_O_KONTRAHENTA\n", "",
                    ""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Delivery lines need the purchase value at real prices; clearing it clears them, and the
// purchase price keeps the caption the delivery lines gave it.
TEST_F(StanMagazynuWarTest, DeliveryLinesFollowTheRealPurchaseValue) {
    double variant = 0;
    run(variant,
        "type ?NAZWAWARIANTU D\npress ?PAR:DRUKUJ_WARTOSC_ZAKUPU_R\n"
        "press ?PAR:ROZBIJAJ_NA_DOSTAWY\npress ?PAR:DRUKUJ_WARTOSC_ZAKUPU_R\npress ?OK\n");
    ASSERT_GE(seen_.size(), 5u);
    EXPECT_FALSE(seen_[1].at("?PAR:ROZBIJAJ_NA_DOSTAWY").enabled);
    EXPECT_TRUE(seen_[2].at("?PAR:ROZBIJAJ_NA_DOSTAWY").enabled);
    EXPECT_EQ(seen_[3].at("?PAR:DRUKUJ_CENY_ZAKUPU").text, "Drukuj rzeczywiste ceny zakupu");
    EXPECT_EQ(seen_[4].at("?PAR:ROZBIJAJ_NA_DOSTAWY").value, "0");
    EXPECT_FALSE(seen_[4].at("?PAR:ROZBIJAJ_NA_DOSTAWY").enabled);
    EXPECT_EQ(seen_[4].at("?PAR:DRUKUJ_CENY_ZAKUPU").text, "Drukuj rzeczywiste ceny zakupu");
    auto values = byKey(variant);
    EXPECT_EQ(values["Drukuj_wartosc_zakupu_R"], "0");
    EXPECT_EQ(values["Rozbijaj_na_dostawy"], "0");
}

}  // namespace
}  // namespace qv::stock
