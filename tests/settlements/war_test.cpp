// The option windows driven by the scripted user: the keys of the demand letter, the note, the
// balances and the contractor list saved in their order, the radios' values, the contractor
// list's all-or-nothing default and its refusal without a name column.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/module.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/variants.h"
#include "settlements/listy.h"
#include "settlements/nota.h"
#include "settlements/saldo.h"
#include "settlements/wezwanie.h"

namespace qv::settlements {
namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// The names of a declared save order, and of the keys a window stored, to hold them together.
std::vector<std::string> keyNames(framework::KeyOrder order) {
    // Walks the declared order as it stands, without sorting, since the order is what the tests
    // compare.
    std::vector<std::string> names;
    for (const framework::VariantKey* key : order) {
        names.emplace_back(key->name);
    }
    return names;
}
std::vector<std::string> keyNames(const KeyValues& rows) {
    // Drops the values, so the stored rows can be held against a declared order that has names
    // only.
    std::vector<std::string> names;
    for (const auto& row : rows) {
        names.push_back(row.first);
    }
    return names;
}

// Gives every test its own directory, in-memory database and reset globals, so a variant saved by
// one test cannot show up in another. A test first calls script(), then opens the window, then
// reads the saved rows through stored().
class SettlementWarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, which keeps tests of this fixture apart when they
        // run at the same time.
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_set_war_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
        // The globals outlive a single test, so they are set back to their defaults before the
        // paths and ids are filled in.
        temba::glo() = temba::GLO{};
        temba::glo().PATH_INI = (dir_ / "quorvane.ini").string();
        temba::glo().LOCALPATH = dir_.string();
        temba::glo().ID_FIRMY = 1;
        temba::glo().ID_UZYTKOWNIKA = 7;
        module_ = std::make_unique<app::LoadedModule>();
        connection_ = db::SqliteConnection::open(":memory:");
        // The tables must exist before the inserts below.
        db::applySchema(*connection_);
        db::setCurrentConnection(connection_);
        vorrun::setContext({7, 1});
        // The row's id 7 is the same user as in the globals and in the vorrun context.
        connection_->execute(
            "insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, ADMINISTRATOR) values (7, 'Ewa', 1)");
        connection_->execute(
            "insert into TABELA_ODSETEK (ID_TABELI, NAZWA) values (1, 'Ustawowe'), (2, "
            "'Handlowe')");
        // The account's id is 5 although it is the only row, so a test can tell a saved id from a
        // row's position in the list.
        connection_->execute(
            "insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, NUMER_RACHUNKU, LK) values (5, 1, "
            "'102010260000142202751234', '61')");
        vorrun::INICJUJWARIANT(0, 0);
    }
    void TearDown() override {
        // Taking down starts with the screen; the database is withdrawn as the current connection
        // before the fixture lets go of it, and the module goes after both. Resetting an empty
        // scope does nothing, so a test without a script ends cleanly too.
        scope_.reset();
        db::setCurrentConnection(nullptr);
        connection_.reset();
        module_.reset();
        temba::glo() = temba::GLO{};
        std::filesystem::remove_all(dir_);
    }

    void script(std::string_view text) {
        // Without this reset the assignment below would build the new scope while the old one is
        // still alive, and the old one's destructor would run last.
        scope_.reset();
        // The fixture keeps its own share of the screen, so the transcript can still be read after
        // the window has closed.
        screen_ = std::make_shared<win::ScriptedScreen>(text);
        scope_ = std::make_unique<win::ScreenScope>(screen_);
    }

    KeyValues stored(double report) {
        KeyValues out;
        // Ordering by rowid returns the keys in the order they were inserted, which is what the
        // order checks rest on. The query selects by report and not by variant, so a test that
        // saved two variants of one report would get both sets in one list. The cast makes the
        // number read 102 instead of 102.000000.
        auto cursor = connection_->run(
            "select p.KLUCZ, p.WARTOSC from WARIANT_PARAMETR p join WARIANT w on w.ID_WARIANTU = "
            "p.ID_WARIANTU where w.ID_RAPORTU=" +
            std::to_string(static_cast<int>(report)) + " order by p.rowid");
        while (cursor->next()) {
            out.emplace_back(cursor->text(0), cursor->text(1));
        }
        return out;
    }

    std::filesystem::path dir_;
    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<db::SqliteConnection> connection_;
    std::shared_ptr<win::ScriptedScreen> screen_;
    std::unique_ptr<win::ScreenScope> scope_;
};

TEST_F(SettlementWarTest, LetterSavesItsEightKeysInOrderWithThePickedIds) {
    double variant = 0;
    // Each button opens a list window, and the id of the chosen row is what gets saved: "Ustawowe"
    // is stored as table 1, while row 1 of the accounts is stored as account 5.
    script(
        "type ?NAZWAWARIANTU \"Wezwanie\"\npress ?PAR:DRUKUJODSETKI\npress ?BUTTONO\n"
        "window \"Tabele odsetek\"\nchoose ?Browse Ustawowe\npress ?Select\n"
        "press ?BUTTONR\nwindow \"Rachunki firmy\"\nchoose ?Browse 1\npress ?Select\n"
        "type ?PAR:OPIS \"Uwagi\"\npress ?OK\n");
    EXPECT_EQ(Wezwanie_War(102, variant, "Nowy"), "Wezwanie");
    // Options the script never touched are expected as well, with "0", so the window has to write
    // its full set of keys.
    EXPECT_EQ(stored(102), (KeyValues{{"DrukujOdsetki", "1"},
                                      {"DataOdsetek", "0"},
                                      {"NaliczajZaZaplaty", "0"},
                                      {"DrukujWlasnyOpis", "0"},
                                      {"Opis", "Uwagi"},
                                      {"IdTabeliOdsetek", "1"},
                                      {"IdRachunku", "5"},
                                      {"PolozeniePlatnika", "0"}}));
    // The literal rows above fix the names and their order; this line ties them to the declared
    // order, so a key changed in only one of the two places fails.
    EXPECT_EQ(keyNames(stored(102)), keyNames(WezwanieKeys));
}

TEST_F(SettlementWarTest, NoteSavesItsFourKeysInOrder) {
    double variant = 0;
    script("type ?NAZWAWARIANTU \"Nota\"\npress ?PAR:DRUKUJWLASNYOPIS\npress ?OK\n");
    EXPECT_EQ(Nota_War(101, variant, "Nowy"), "Nota");
    // An empty description and an account that was not picked still get their rows, as an empty
    // text and as "0".
    EXPECT_EQ(stored(101), (KeyValues{{"DrukujWlasnyOpis", "1"},
                                      {"Opis", ""},
                                      {"IdRachunku", "0"},
                                      {"PolozeniePlatnika", "0"}}));
    EXPECT_EQ(keyNames(stored(101)), keyNames(NotaKeys));
}

TEST_F(SettlementWarTest, BalanceWindowSavesTheRadiosValues) {
    double variant = 0;
    // The number after the colon names the radio button, and for both groups here it is also the
    // value saved: button 2 gives "2" and button 1 gives "1".
    script(
        "type ?NAZWAWARIANTU \"Dostawcy\"\npress ?ODBIORCADOSTAWCA:2\npress ?SALDOWALUTOWE:1\n"
        "press ?OK\n");
    EXPECT_EQ(SaldaRozliczWariantOkno(104, variant, "Nowy"), "Dostawcy");
    EXPECT_EQ(stored(104), (KeyValues{{"PominPozycjeZerowe", "0"},
                                      {"ZamienZeraNaSpacje", "0"},
                                      {"OdbiorcaDostawca", "2"},
                                      {"SaldoWalutowe", "1"}}));
    EXPECT_EQ(keyNames(stored(104)), keyNames(SaldoKeys));
}

TEST_F(SettlementWarTest, ContractorListWantsANameColumn) {
    double variant = 0;
    // A new variant ticks all seven; without both name columns the window refuses.
    script(
        "type ?NAZWAWARIANTU \"Lista\"\npress ?NAZWA\npress ?NAZWA_PELNA\npress ?OK\n"
        "answer Ok\npress ?NAZWA_PELNA\npress ?WWW\npress ?OK\n");
    EXPECT_EQ(ListaKontrahentow_War(154, variant, "Nowy"), "Lista");
    bool warned = false;
    // The final result alone would not show that the first OK was refused, so the message is
    // looked for in the transcript, as part of a line.
    for (const auto& line : screen_->transcript()) {
        warned = warned || line.find("Musisz zaznaczyć nazw lub nazwe pełną kontrahenta!") !=
                               std::string::npos;
    }
    EXPECT_TRUE(warned);
    // Nazwa and Adres WWW end at "0", the full name is back at "1" after two presses, and the four
    // untouched columns keep the "1" they started with.
    EXPECT_EQ(stored(154), (KeyValues{{"Adres WWW", "0"},
                                      {"Nazwa", "0"},
                                      {"Nazwa pełna", "1"},
                                      {"Nip", "1"},
                                      {"Adres", "1"},
                                      {"Telefon", "1"},
                                      {"Konto księgowe", "1"}}));
    EXPECT_EQ(keyNames(stored(154)), keyNames(KolumnyKontrahentowKeys));
}

}  // namespace
}  // namespace qv::settlements
