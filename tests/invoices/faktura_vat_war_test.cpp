// The VAT invoice option window driven by the scripted user on the embedded database: what it
// shows of a variant, and what it saves, read back from WARIANT_PARAMETR.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "app/module.h"
#include "framework/routers/variant_routers.h"
#include "invoices/faktura_vat_war.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/variants.h"
#include "tests/support/option_window_fixture.h"

namespace qv::invoices {
namespace {

using qv::testing::KeyValues;
using qv::testing::WatchedScreen;

// The checklist as the user sees it: "caption*" for a chosen column.
std::string checklist(const win::Window& w) {
    // The commas go between the rows, so an empty list gives an empty string. A row whose icon is
    // anything but the checked box counts as not chosen.
    std::string out;
    for (const win::Row& row : w.control(w.feq("?PolaDodatkowe")).rows) {
        out += (out.empty() ? "" : ",") + row[0].text + (row[0].icon == "~boxon.ico" ? "*" : "");
    }
    return out;
}

// Gives the tests a fresh work folder and database with a known set of extra columns. The tests
// then script the user, open the window, and compare what it showed while waiting with what the
// variant holds afterwards.
class FakturaVATWarTest : public qv::testing::OptionWindowFixture {
  protected:
    void SetUp() override {
        openWork("qv_faktura_war_");
        openDatabase();
        // Ten columns of the trade documents, the fifth not in use; one of another kind.
        for (int k = 1; k <= 10; ++k) {
            // Column 5 gets UZYWANY 0, so the window offers nine rows for ten columns. From there
            // on row and column numbers differ by one: row 5 is column 6 and row 9 is column 10.
            db_->execute(
                "insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA, UZYWANY) values "
                "('Dokument_handlowy'," +
                std::to_string(k) + ",'Pole " + std::to_string(k) + "'," + (k == 5 ? "0" : "1") +
                ")");
        }
        // A row of another kind that must not turn up in the checklist, although its NR repeats
        // that of Pole 1.
        db_->execute(
            "insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA) values "
            "('Dokument_magazynowy', 1, 'Magazynowe')");
        // Loaded after the inserts, so that the queue can take in the columns just written. A
        // failed load ends the set-up here.
        ASSERT_TRUE(vorrun::loadClassifierQueue());
        vorrun::INICJUJWARIANT(0, 0);
    }
};

// A new variant: the user gives only a name, so what is shown and saved apart from that are the
// window's own defaults.
TEST_F(FakturaVATWarTest, NewVariantShowsTheDefaultsAndSavesEveryKeyInOrder) {
    auto& screen = script("type ?NAZWAWARIANTU \"Faktura standard\"\npress ?OK\n");
    std::map<std::string, std::string> shown;
    screen.onWait = [&](win::Window& w) {
        // The callback runs at each wait of the window. Only the first picture is kept, taken
        // before the script has changed anything.
        if (!shown.empty()) {
            return;
        }
        for (int feq : w.fields()) {
            const win::Control& c = w.control(feq);
            // Prompts and strings are left out, since their texts would fail the check below that
            // the remaining fields show "0".
            if (c.use.starts_with("?PAR:") && c.kind != win::Kind::Prompt &&
                c.kind != win::Kind::String) {
                shown[c.use] = c.value;
            }
        }
        shown["sheet"] = w.value("?Arkusz");
        shown["checklist"] = checklist(w);
    };
    // Variant 0 asks for a new one. The window writes the new id back through the reference, and
    // in this empty database that is 1.
    double variant = 0;
    EXPECT_EQ(FakturaVAT_War(1, variant, ""), "Faktura standard");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(variant, 1);

    EXPECT_EQ(shown["sheet"], "1");
    EXPECT_EQ(shown["?PAR:Sortowanie"], "wg porządku dodawania");
    EXPECT_EQ(shown["checklist"],
              "Pole 1,Pole 2,Pole 3,Pole 4,Pole 6,Pole 7,Pole 8,Pole 9,Pole 10");
    for (const auto& [use, value] : shown) {
        if (use != "?PAR:Sortowanie" && use != "sheet" && use != "checklist") {
            EXPECT_EQ(value, "0") << use;
        }
    }
    // Every key in the window's order; the margin never set stays unset.
    KeyValues expected;
    // The expected list is built from the window's own key table and compared as an ordered list,
    // so a missing, extra or misplaced key fails the test. A key added to the table with a default
    // other than "0" needs a branch here.
    for (const framework::VariantKey* k : FakturaVATKeys) {
        const std::string_view key = k->name;
        std::string value = "0";
        if (key == "Sortowanie") {
            value = "wg porządku dodawania";
        } else if (key == "PolaDodatkowe") {
            // Ten blanks, one place for each column number. A blank place shows as not chosen, as
            // the checklist above has no star.
            value = "          ";
        } else if (key == "MarginesGorny") {
            value = "";
        }
        expected.emplace_back(key, value);
    }
    EXPECT_EQ(stored(variant), expected);
}

// A variant holding only some of the keys is opened, changed on two tabs and saved. Changed keys
// must take the new value, untouched ones keep theirs, and keys it lacked are added with their
// defaults.
TEST_F(FakturaVATWarTest, StoredChoicesShowAndTheUsersChangesAreSaved) {
    // In PolaDodatkowe the place in the string is the column number: "0100100001" chooses columns
    // 2, 5 and 10. Column 5 is not in use, so the window stars only Pole 2 and Pole 10.
    double id = savedVariant(1, "Pełna",
                             {{"DrukujIKat", "2"},
                              {"DrukujPKW_SWW", "3"},
                              {"DrukujWage", "1"},
                              {"Sortowanie", "wg lokalizacji"},
                              {"KolumnaBold", "3"},
                              {"PolaDodatkowe", "0100100001"},
                              {"PrzedPoPozycjach", "1"},
                              {"MarginesGorny", "20"},
                              {"DlugoscNazwyTxt", "40"},
                              {"OdstepSprzNab", "-5"},
                              {"UkryjPlatnika", "1"}});
    // The list is addressed by row, not by column: row 3 is still Pole 3, but row 9 is Pole 10
    // because Pole 5 is not offered. A double click toggles a row just as Space does.
    auto& screen = script(
        "window \"Edycja wariantu\"\n"
        "press ?Tab2\n"
        "choose ?KolumnaBold \"Kod kreskowy\"\n"
        "choose ?PAR:Sortowanie \"wg nazwy\"\n"
        "press ?DrukujWage:Radio2\n"
        "press ?Tab3\n"
        "click ?PolaDodatkowe 3\n"  // column 3: Space turns it on
        "key Space\n"
        "dblclick ?PolaDodatkowe 9\n"  // column 10 off
        "press ?DrukujIKat:Radio0\n"
        "press ?OK\n");
    std::vector<std::string> seen;
    screen.onWait = [&](win::Window& w) {
        // One line of state for each wait. The number after "@" is the row selected in the sorting
        // list, which must agree with the text shown.
        seen.push_back(w.value("?PAR:DrukujIKat") + " " + w.value("?PAR:DrukujPKW_SWW") + " " +
                       w.value("?PAR:Sortowanie") + "@" +
                       std::to_string(w.control(w.feq("?PAR:Sortowanie")).current) +
                       " bold=" + w.value("?KolumnaBold") + " " + checklist(w));
    };
    double variant = id;
    EXPECT_EQ(FakturaVAT_War(1, variant, "Pełna"), "Pełna");
    EXPECT_EQ(variant, id);
    // Stops the test before the entries below are read from a list that is too short.
    ASSERT_GE(seen.size(), 7u);
    const std::string before = "Pole 1,Pole 2*,Pole 3,Pole 4,Pole 6,Pole 7,Pole 8,Pole 9,Pole 10*";
    EXPECT_EQ(seen[0], "2 3 wg lokalizacji@5 bold= " + before);
    // The second tab shows the stored bold choice.
    EXPECT_EQ(seen[1], "2 3 wg lokalizacji@5 bold=Indeks " + before);
    // The choices in front of the checklist have changed by now, so the comparison starts at the
    // first column's caption.
    EXPECT_EQ(seen.back().substr(seen.back().find("Pole 1")),
              "Pole 1,Pole 2*,Pole 3*,Pole 4,Pole 6,Pole 7,Pole 8,Pole 9,Pole 10");

    auto saved = byKey(variant);
    // Eleven keys were stored, yet the whole key table is written on saving; DrukujDM below is one
    // that was added.
    EXPECT_EQ(saved.size(), std::size(FakturaVATKeys));
    EXPECT_EQ(saved["DrukujIKat"], "0");
    EXPECT_EQ(saved["DrukujPKW_SWW"], "3");
    EXPECT_EQ(saved["DrukujWage"], "2");
    EXPECT_EQ(saved["Sortowanie"], "wg nazwy");
    // The choice is saved as a number, not as its caption: "Indeks" was 3 and "Kod kreskowy" is 4.
    EXPECT_EQ(saved["KolumnaBold"], "4");
    // Only the toggled characters change; column 5, not offered, keeps its "1".
    EXPECT_EQ(saved["PolaDodatkowe"], "0110100000");
    EXPECT_EQ(saved["PrzedPoPozycjach"], "1");
    EXPECT_EQ(saved["MarginesGorny"], "20");
    EXPECT_EQ(saved["DlugoscNazwyTxt"], "40");
    EXPECT_EQ(saved["OdstepSprzNab"], "-5");
    EXPECT_EQ(saved["UkryjPlatnika"], "1");
    EXPECT_EQ(saved["DrukujDM"], "0");
}

// All six boxes are stored as "1". Report 48 disables the first five: three of them are also set
// to 0 and saved so, while DrukujNaleznosci and UkryjRabat keep their 1. DrukujUwagi stays free.
// Reports 1 and 23 change nothing.
TEST_F(FakturaVATWarTest, IntraEuAcquisitionForcesThreeBoxesOffAndKeepsTwoAsSaved) {
    const KeyValues all = {{"NapisKopiaOrg", "1"}, {"ZmianaSprzedawcyOdb", "1"},
                           {"BezPodpisow", "1"},   {"DrukujNaleznosci", "1"},
                           {"UkryjRabat", "1"},    {"DrukujUwagi", "1"}};
    const char* boxes[] = {"?PAR:NapisKopiaOrg",    "?PAR:ZmianaSprzedawcyOdb", "?PAR:BezPodpisow",
                           "?PAR:DrukujNaleznosci", "?PAR:UkryjRabat",          "?PAR:DrukujUwagi"};
    struct Case {
        double report;
        std::string shown;  // value, and "-" when disabled, of each box above
        std::string saved;
    };
    const Case cases[] = {
        {48, "0- 0- 0- 1- 1- 1", "0 0 0 1 1 1"},
        {1, "1 1 1 1 1 1", "1 1 1 1 1 1"},
        {23, "1 1 1 1 1 1", "1 1 1 1 1 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        double id = savedVariant(c.report, "WNT", all);
        auto& screen = script("press ?OK\n");
        std::string shown;
        screen.onWait = [&](win::Window& w) {
            for (const char* use : boxes) {
                // The text grows at every wait, so it matches only if the window waited once
                // before OK.
                shown +=
                    (shown.empty() ? "" : " ") + w.value(use) + (w.enabled(w.feq(use)) ? "" : "-");
            }
        };
        double variant = id;
        FakturaVAT_War(c.report, variant, "WNT");
        EXPECT_EQ(shown, c.shown);
        auto saved = byKey(id);
        std::string written;
        for (const char* use : boxes) {
            // Dropping the five characters of "?PAR:" turns the control's name into the key it is
            // saved under.
            written += (written.empty() ? "" : " ") + saved[std::string(use).substr(5)];
        }
        EXPECT_EQ(written, c.saved);
    }
}

// The warning needs both the swap and a gap above 0: a gap of 5 warns, while 0 and -3 do not, nor
// does 5 without the swap.
TEST_F(FakturaVATWarTest, SwappedPartiesWithAGapWarnAndSaveAllTheSame) {
    struct Case {
        const char* swap;
        const char* gap;
        bool warned;
    };
    const Case cases[] = {
        {"1", "5", true}, {"1", "0", false}, {"1", "-3", false}, {"0", "5", false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.swap) + " " + c.gap);
        const std::string name = "Zamiana " + std::to_string(++n);
        // A new variant starts with the swap off, so one press turns it on. The answer line stands
        // in all four scripts, though only the first case opens a box.
        script(std::string("type ?NAZWAWARIANTU \"") + name + "\"\n" +
               (c.swap == std::string("1") ? "press ?PAR:ZmianaSprzedawcyOdb\n" : "") +
               "type ?PAR:OdstepSprzNab " + c.gap + "\npress ?OK\nanswer OK\n");
        double variant = 0;
        EXPECT_EQ(FakturaVAT_War(1, variant, ""), name);
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
        EXPECT_EQ(messageBoxes(),
                  c.warned ? "message box \"TOVARIX: Ostrzeżenie\": \"W przypadku zamiany "
                             "Sprzedawcy z Nabywcą\nparametr odstępu w mm nie będzie miał\nwpływu "
                             "na postać wydruku!\", buttons [OK] -> OK\n"
                           : "");
        // The warning only informs: after it the swap and the gap are both stored as entered.
        auto saved = byKey(variant);
        EXPECT_EQ(saved["ZmianaSprzedawcyOdb"], c.swap);
        EXPECT_EQ(saved["OdstepSprzNab"], c.gap);
    }
}

// A margin the variant never held must not become 0 (the top edge of the paper) on saving.
TEST_F(FakturaVATWarTest, TopMarginIsWrittenBackAsReadUnlessTheUserTypedOne) {
    struct Case {
        const char* stored;  // nullptr: the variant does not hold the key
        const char* typed;   // nullptr: the field is left alone
        const char* saved;
    };
    // An untouched field gives back what was read, even nothing at all, whereas a typed "0" is a
    // real margin and is saved as "0".
    const Case cases[] = {
        {nullptr, nullptr, ""}, {nullptr, "0", "0"}, {nullptr, "15", "15"},
        {"20", nullptr, "20"},  {"0", nullptr, "0"}, {"20", "7", "7"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The trace counts from 0 and the names from 1, so a failure traced as 2 belongs to
        // "Margines 3".
        SCOPED_TRACE(std::to_string(n));
        const std::string name = "Margines " + std::to_string(++n);
        // Another key is always stored, so that in the cases without a margin the variant still
        // holds something.
        KeyValues values = {{"DrukujUwagi", "1"}};
        if (c.stored != nullptr) {
            values.emplace_back("MarginesGorny", c.stored);
        }
        double id = savedVariant(1, name, values);
        script(c.typed == nullptr
                   ? std::string("press ?OK\n")
                   : "type ?PAR:MarginesGorny " + std::string(c.typed) + "\npress ?OK\n");
        double variant = id;
        FakturaVAT_War(1, variant, name);
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
        EXPECT_EQ(byKey(id)["MarginesGorny"], c.saved);
    }
}

// Typing 1000 over a stored 12 brings up the message with the range 0 to 999. The OK that follows
// saves the old 12, not the refused number or a part of it.
TEST_F(FakturaVATWarTest, MarginOfMoreThanThreeDigitsIsRefused) {
    double id = savedVariant(1, "M", {{"MarginesGorny", "12"}});
    script("type ?PAR:MarginesGorny 1000\nanswer\npress ?OK\n");
    double variant = id;
    FakturaVAT_War(1, variant, "M");
    EXPECT_EQ(messageBoxes(),
              "message box \"TOVARIX: Ostrzeżenie\": \"Wprowadź liczbę całkowitą od 0 do 999.\", "
              "buttons [OK] -> OK\n");
    EXPECT_EQ(byKey(id)["MarginesGorny"], "12");
}

TEST_F(FakturaVATWarTest, RoutersOpenTheWindowForItsThreeReports) {
    // The routers find the window through this registration, so it comes before the first
    // EDYCJAWARIANTU.
    registerInvoiceWindows();
    for (double report : {1.0, 23.0, 48.0}) {
        SCOPED_TRACE(report);
        script("window \"Edycja wariantu\"\ntype ?NAZWAWARIANTU Nowy\npress ?OK\n");
        // Set back to 0 for each report, so that all three calls create a variant instead of
        // editing the one before.
        double variant = 0;
        EXPECT_EQ(framework::EDYCJAWARIANTU(report, variant), "Nowy");
        EXPECT_GT(variant, 0);  // by reference: the new id comes back
        EXPECT_EQ(byKey(variant).size(), std::size(FakturaVATKeys));
    }
}

}  // namespace
}  // namespace qv::invoices
