// The contractor list window with its marks, choice, changes, colours and barcodes, driven by a
// scripted user on the embedded database: marking with Space and the keypad keys, the set
// chosen, the checks of one contractor, "Pokaż zaznaczone", a drag onto a classification, the
// row colours, F11 and a scan while the list is open, and the scanner handed back at closing.

#include <gtest/gtest.h>

#include "app/module.h"
#include "framework/contractors/contractor_changes.h"
#include "framework/contractors/contractor_tree.h"
#include "framework/contractors/filtr_kontrahenta.h"
#include "framework/contractors/fk.h"
#include "framework/contractors/kontrahent2_brw.h"
#include "platform/temba/kontr_drzewko.h"
#include "tests/framework_contractors/list_steps_fixture.h"

namespace qv::framework {
namespace {

using testing::kUser;
using Rows = std::vector<std::vector<std::string>>;

// The list by name (blocked contractors left out): Kowalski, Nowak, O'Neil, Wiśniewski.
class WatchingScreen : public win::ScriptedScreen {
  public:
    using win::ScriptedScreen::ScriptedScreen;
    win::Input nextEvent(win::Window& window) override {
        if (window.title() == "Kontrahenci") {
            const win::Control& list = window.control("?Browse");
            rows = list.rows;
            current = list.current >= 1 && list.current <= static_cast<int>(rows.size())
                          ? rows[static_cast<std::size_t>(list.current - 1)].at(1).text
                          : std::string();
            marksText = window.control("?IloscZaznaczonych").text;
            marksSwitch = window.value("?IloscZaznaczonych");
            if (!scan.empty()) {
                // The scanner reads a code while the list waits: two empty reads first.
                scanned = siblings::scanBarcode(scan, 2);
                scan.clear();
            }
        }
        return win::ScriptedScreen::nextEvent(window);
    }
    std::vector<win::Row> rows;
    std::string current;
    std::string marksText;
    std::string marksSwitch;
    std::string scan;
    bool scanned = false;
};

class ContractorListMarks : public testing::ListStepsTest {
  protected:
    void SetUp() override {
        ListStepsTest::SetUp();
        module_ = std::make_unique<app::LoadedModule>();
        {
            temba::KontrDrzewko tree;
            tree.KONTR_DRZEWKO.clear();
            tree.KONTR_DRZEWKO_LOADED = 0;
        }
        forgetNodeLists();
        forgetContractorFilterLists();
        clearFk();
    }
    void TearDown() override {
        clearFk();
        module_.reset();
        ListStepsTest::TearDown();
    }

    // The list opened with a request and a context word, under a script that must be used up.
    void open(const std::string& script, const std::string& word = "",
              int request = temba::SelectRecord, const std::string& scan = "") {
        screen_ = std::make_shared<WatchingScreen>(script);
        screen_->scan = scan;
        {
            win::ScreenScope scope(screen_);
            temba::glo().KONTEKST = word;
            temba::GLOBALREQUEST = request;
            Kontrahent2_Brw();
        }
        EXPECT_EQ(screen_->remaining(), 0u) << script;
        seen_ = screen_->transcript();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const win::Row& row : screen_->rows) {
            out.push_back(row.at(1).text);
        }
        return out;
    }
    std::vector<std::string> icons() const {
        std::vector<std::string> out;
        for (const win::Row& row : screen_->rows) {
            out.push_back(row.at(0).icon);
        }
        return out;
    }
    Rows marked() {
        return rows("select ID from ZAZNACZONE where UZYCIE=120 and ID_SESJI=7 order by ID");
    }

    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<WatchingScreen> screen_;
};

TEST_F(ContractorListMarks, SpaceMarksThreeAndTheSetIsChosen) {
    mark({33});  // left from an earlier choice: the opening removes it
    open("key Space\nkey Space\nkey Down\nkey Space\nkey Enter");
    EXPECT_EQ(marked(), (Rows{{"30"}, {"31"}, {"34"}}));
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(temba::glo().KONTRAHENT_RESPONSE.str(),
              " in (select id from zaznaczone where uzycie=120 and id_sesji=7) ");
    EXPECT_EQ(temba::kontrahent().NAZWA, "Wiśniewski");  // the current row
    EXPECT_EQ(screen_->marksText, "Ilość zaznaczonych kontrahentów : 3");
    EXPECT_EQ(icons(),
              (std::vector<std::string>{"~boxon.ico", "~boxon.ico", "~boxoff.ico", "~boxon.ico"}));
}

TEST_F(ContractorListMarks, KeypadKeysMarkByTheListAndOnlyWithAnEmptyLocator) {
    // Suppliers only (tree node "Dostawcy" by the context word "Zakup"): Nowak and O'Neil.
    open("key 107\nkey Esc", "Zakup");
    EXPECT_EQ(marked(), (Rows{{"31"}, {"32"}}));
    EXPECT_EQ(icons(), (std::vector<std::string>{"~boxon.ico", "~boxon.ico"}));

    open("key Space\nkey 106\nkey Esc");  // Kowalski marked, then all inverted
    EXPECT_EQ(marked(), (Rows{{"31"}, {"32"}, {"34"}}));
    open("key 107\nkey 109\nkey Esc");
    EXPECT_TRUE(marked().empty());
    open("click ?Browse 3\nclick ?Browse 4\nclick ?Browse 3\nkey Esc");  // a click toggles
    EXPECT_EQ(marked(), (Rows{{"34"}}));

    // With text in the locator Space and "+" mark nothing.
    open("type ?Lokator Now\nselect ?Browse\nkey Space\nkey 107\nkey Esc");
    EXPECT_TRUE(marked().empty());
}

TEST_F(ContractorListMarks, ChecksRefuseAndKeepTheWindowOpen) {
    // A sale shows the customers: Kowalski, O'Neil (held by another user), Wiśniewski (a
    // correspondence address of his own).
    sql("update KONTRAHENT set SEMAFOR=9 where ID_KONTRAHENTA=32");
    open("key Down\nkey Enter\nanswer\nkey Down\nkey Enter\nanswer No\nkey Esc", "Sprzedaż");
    EXPECT_EQ(names(), (std::vector<std::string>{"Kowalski", "O'Neil", "Wiśniewski"}));
    EXPECT_TRUE(told("Kontrahent został usunięty lub zablokowany przez innego użytkownika!"));
    EXPECT_TRUE(told("Adres jest inny niż adres korespondencyjny."));
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(temba::glo().KONTRAHENT_RESPONSE.str(), "");

    temba::kontrahent() = temba::KONTRAHENT{};
    open("key Enter", "Sprzedaż");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(temba::kontrahent().NAZWA, "Kowalski");
}

TEST_F(ContractorListMarks, MarkedOnlyViewShowsTheMarkedContractors) {
    open("key Space\nkey MouseRight\nmenu \"Pokaż zaznaczone <Shift+F5>\"\nkey Esc");
    EXPECT_EQ(names(), (std::vector<std::string>{"Kowalski"}));
    EXPECT_EQ(screen_->marksSwitch, "1");

    // Nothing marked: the menu says so and the list stays whole; the box switched on is
    // switched off again with the other message.
    open(
        "key MouseRight\nmenu \"Pokaż zaznaczone <Shift+F5>\"\nanswer\n"
        "press ?IloscZaznaczonych\nanswer\nkey Esc");
    EXPECT_TRUE(told("Brak zaznaczonych kontrahentów."));
    EXPECT_TRUE(told("Brak zaznaczonych kontrahentów!"));
    EXPECT_EQ(screen_->marksSwitch, "0");
    EXPECT_EQ(names().size(), 4u);

    // Shift+F5 switches the count box: on with a mark, off again.
    open("key Down\nkey Space\nkey Shift+F5\nkey Esc");
    EXPECT_EQ(names(), (std::vector<std::string>{"Nowak"}));
    // Off again: the tree's condition went with the switch, so the blocked contractor shows too.
    open("key Space\nkey Shift+F5\nkey Shift+F5\nkey Esc");
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Kowalski", "Nowak", "O'Neil", "Wiśniewski", "Zieliński"}));
    EXPECT_EQ(screen_->marksSwitch, "0");
}

TEST_F(ContractorListMarks, DragOntoAClassificationMovesTheMarkedOnesAfterTheQuestion) {
    // Tab 2 rows: "wszystkie", "Stały klient", "Hurtownie".
    open(
        "key Space\nkey Space\npress ?Tab2\nselect ?Browse\n"
        "drag ?Browse ?Drzewo 3\nanswer No\n"
        "drag ?Browse ?Drzewo 3\nanswer Yes\nkey Esc");
    EXPECT_TRUE(
        told("Czy wszystkich zaznaczonych kontrahentów przenieść do klasyfikacji "
             "Hurtownie?"));
    EXPECT_EQ(rows("select ID_KONTRAHENTA from KONTRAHENT where ID_KLASYFIKACJI=102 order by 1"),
              (Rows{{"30"}, {"31"}}));
}

// Insert, Ctrl+Enter and Delete on the list: the application's form for a new or the current
// contractor, the delete after the question (refused while another user edits the record),
// the semaphore released and the audit entry written after each completed change.
TEST_F(ContractorListMarks, TheListsUpdateKeysRunTheFormOrTheDelete) {
    std::vector<std::string> asked;
    setContractorForm([&](int request, temba::KONTRAHENT& contractor) {
        asked.push_back(std::to_string(request) + " " + contractor.NAZWA);
        return temba::RequestCompleted;
    });
    open("key Ctrl+Enter\nkey Insert\nkey Delete\nanswer Yes\nkey Esc");
    setContractorForm({});
    EXPECT_EQ(asked, (std::vector<std::string>{"2 Kowalski", "1 "}));
    EXPECT_TRUE(told("Czy usunąć bieżącego kontrahenta?"));
    EXPECT_EQ(rows("select count(*) from KONTRAHENT where ID_KONTRAHENTA=30"), (Rows{{"0"}}));
    EXPECT_EQ(names(), (std::vector<std::string>{"Nowak", "O'Neil", "Wiśniewski"}));
    EXPECT_EQ(rows("select AKCJA, ID_REKORDU, OPIS from DZIENNIK_ZMIAN order by ID_WPISU"),
              (Rows{{"2", "30", "Kowalski-111"}, {"1", "0", "-"}, {"3", "30", "Kowalski-111"}}));

    open("key Delete\nanswer Yes\nanswer Ok\nkey Esc");  // Nowak, held by user 9
    EXPECT_TRUE(told("Kontrahent jest aktualizowany przez innego użytkownika!"));
    EXPECT_EQ(rows("select count(*) from KONTRAHENT where ID_KONTRAHENTA=31"), (Rows{{"1"}}));
}

TEST_F(ContractorListMarks, RowsAreColouredByWhoEditsThem) {
    sql("update KONTRAHENT set SEMAFOR=7 where ID_KONTRAHENTA=32");
    open("key Esc");
    ASSERT_EQ(names(), (std::vector<std::string>{"Kowalski", "Nowak", "O'Neil", "Wiśniewski"}));
    EXPECT_EQ(screen_->rows[0][5].foreground, -1);
    EXPECT_EQ(screen_->rows[1][5].foreground, 0xFF0000);  // held by user 9
    EXPECT_EQ(screen_->rows[1][5].selectedForeground, 0xFF8000);
    EXPECT_EQ(screen_->rows[2][23].foreground, 0x0000FF);  // held by the user himself
}

TEST_F(ContractorListMarks, F11ChoosesTheContractorOfTheCode) {
    open("key F11\nwindow \"Kod kreskowy\"\ntype ?Kod AB'12\npress ?OK");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(temba::kontrahent().NAZWA, "O'Neil");

    open("key F11\nwindow \"Kod kreskowy\"\ntype ?Kod 000\npress ?OK\nanswer\nkey Esc");
    EXPECT_TRUE(told("Kontrahent o wprowadzonym kodzie kreskowym 000 nie został znaleziony!"));
}

TEST_F(ContractorListMarks, AScanMovesTheListAndTheScannerGoesBackAtClosing) {
    open("wait 1000\nkey Esc", "", temba::SelectRecord, "590124");
    EXPECT_TRUE(screen_->scanned);
    EXPECT_EQ(screen_->current, "Nowak") << "the list stood on the scanned contractor";
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled) << "a scan chooses nothing";
    EXPECT_EQ(boxes(), 0);
    EXPECT_EQ(siblings::barcodeThread(), 0);
    EXPECT_EQ(siblings::siblingCallTexts("VRSCAN").back(), "SETTHREADBARCODE(0)");
}

}  // namespace
}  // namespace qv::framework
