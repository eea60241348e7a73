// The correcting invoice's option window driven by the scripted user: the keys it saves, in
// their order, read back from WARIANT_PARAMETR, and what report 49 disables.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "app/module.h"
#include "invoices/faktura_vat_war.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/variants.h"

namespace qv::invoices {
namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// Lets a test look into the window while it is open. The call under test returns when the scripted
// user has finished, so a control's caption or disabled flag has to be read from inside the event
// loop.
class WatchedScreen : public win::ScriptedScreen {
  public:
    using win::ScriptedScreen::ScriptedScreen;
    win::Input nextEvent(win::Window& window) override {
        // The hook is optional. Calling an empty std::function throws, and the first test sets no
        // hook. It runs before the scripted event is taken, so it sees the window as the previous
        // event left it.
        if (onWait) {
            onWait(window);
        }
        return win::ScriptedScreen::nextEvent(window);
    }
    // Runs once for each event the window asks for, so whatever a test collects here is
    // overwritten until the last wait.
    std::function<void(win::Window&)> onWait;
};

class FakturaVATKorWarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep the folders of parallel runs apart; TearDown
        // removes the whole folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_faktura_kor_war_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        // The fresh record must come before the two paths, since assigning it afterwards would
        // wipe them.
        temba::glo() = temba::GLO{};
        temba::glo().PATH_INI = (dir_ / "quorvane.ini").string();
        temba::glo().LOCALPATH = dir_.string();
        module_ = std::make_unique<app::LoadedModule>();
        connection_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*connection_);
        db::setCurrentConnection(connection_);
        // The one classifier in use has to be in the table before loadClassifierQueue runs.
        connection_->execute(
            "insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA, UZYWANY) values "
            "('Dokument_handlowy', 1, 'Pole 1', 1)");
        ASSERT_TRUE(vorrun::loadClassifierQueue());
        vorrun::INICJUJWARIANT(0, 0);
    }
    void TearDown() override {
        // Takes down in reverse of the set-up: the scripted screen first, then the current
        // connection before the fixture's own reference to it, and the module after both.
        scope_.reset();
        db::setCurrentConnection(nullptr);
        connection_.reset();
        module_.reset();
        temba::glo() = temba::GLO{};
        std::filesystem::remove_all(dir_);
    }

    // Makes a new scripted user the current screen. The old scope is dropped first, because a
    // plain assignment would construct the new scope while the old one still existed. The returned
    // reference stays valid until the next call, as screen_ holds the object.
    WatchedScreen& script(std::string_view text) {
        scope_.reset();
        screen_ = std::make_shared<WatchedScreen>(text);
        scope_ = std::make_unique<win::ScreenScope>(screen_);
        return *screen_;
    }

    // Puts a variant named "Zapisany" in the database through the same calls the program has for
    // it, and returns its id. The closing INICJUJWARIANT(0, 0) goes back to the state SetUp
    // leaves, so the window does not start from the values just set here.
    double savedVariant(double report, const KeyValues& values) {
        vorrun::INICJUJWARIANT(report, 0);
        for (const auto& [key, value] : values) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
        const double id = vorrun::ZAPISZWARIANT(report, 0, "Zapisany", "");
        vorrun::INICJUJWARIANT(0, 0);
        return id;
    }

    // Rows come in rowid order, which is what lets a test check the order of saving. The id is
    // cast to int because to_string of a double would write 1 as "1.000000".
    KeyValues stored(double variant) {
        KeyValues out;
        auto cursor =
            connection_->run("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU=" +
                             std::to_string(static_cast<int>(variant)) + " order by rowid");
        while (cursor->next()) {
            out.emplace_back(cursor->text(0), cursor->text(1));
        }
        return out;
    }

    std::filesystem::path dir_;
    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<db::SqliteConnection> connection_;
    std::shared_ptr<WatchedScreen> screen_;
    std::unique_ptr<win::ScreenScope> scope_;
};

TEST_F(FakturaVATKorWarTest, NewVariantSavesTheThirtyFiveKeysInOrderWithZeroBlocks) {
    script("type ?NAZWAWARIANTU \"Korekta\"\npress ?OK\n");
    // Starts at zero and is passed to the window, which has to put the new variant's id in it:
    // stored(variant) below reads the rows by that id.
    double variant = 0;
    EXPECT_EQ(FakturaVATKor_War(14, variant, ""), "Korekta");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    // The expected rows follow the order of FakturaVATKorKeys. A key is "0" unless it is one of
    // the three whose untouched value is a text, blanks or nothing.
    KeyValues expected;
    for (const framework::VariantKey* k : FakturaVATKorKeys) {
        const std::string_view key = k->name;
        std::string value = "0";
        if (key == "Sortowanie") {
            value = "wg porządku dodawania";
        } else if (key == "PolaDodatkowe") {
            value = "          ";
        } else if (key == "MarginesGorny") {
            value = "";
        }
        expected.emplace_back(key, value);
    }
    // Comparing whole vectors catches a missing, extra, repeated or misplaced key as well as a
    // wrong value.
    EXPECT_EQ(stored(variant), expected);
}

TEST_F(FakturaVATKorWarTest, KeysWithoutControlSurviveAnEditAndInvoiceOnlyKeysAreLeftAlone) {
    // The seeded values differ from the "0" of an untouched variant, so a key that was reset
    // instead of kept would show.
    double variant = savedVariant(14, {{"DrukujDM", "1"},
                                       {"DrukujNaleznosci", "1"},
                                       {"DrukujTylkoPozKor", "1"},
                                       {"DrukujWage", "2"},
                                       {"PozPrzedKorekta", "1"},
                                       {"PozPoKorekcie", "1"}});
    // Both radio groups start from "1" and move in opposite directions, to "2" and "0".
    // DrukujUwagi was not seeded, so one press takes it to "1". Each control is pressed after its
    // own tab has been chosen.
    auto& screen = script(
        "press ?Tab2\n"
        "press ?PozPrzedKorekta:Radio2\n"
        "press ?PozPoKorekcie:Radio0\n"
        "press ?Tab1\n"
        "press ?PAR:DrukujUwagi\n"
        "press ?OK\n");
    std::map<std::string, std::string> captions;
    screen.onWait = [&](win::Window& w) {
        for (std::string_view use :
             {"?PAR:DrukujUwagi", "?PAR:NieDrukujNazwyCD", "?PAR:KontoSwift",
              "?PAR:DrukujDateDokFinFzal", "?GrupaKorektyZaliczkowe", "?PAR:DrukujSpecZamKli"}) {
            captions[std::string(use)] = w.control(w.feq(use)).text;
        }
        // Goes through the window's fields to show that three of the seeded keys have no control,
        // so their values can survive only by being carried through the save.
        for (int feq : w.fields()) {
            const std::string& use = w.control(feq).use;
            EXPECT_TRUE(use != "?PAR:DrukujDM" && use != "?PAR:DrukujWage" &&
                        use != "?PAR:DrukujTylkoPozKor")
                << use;
        }
    };
    FakturaVATKor_War(14, variant, "Zapisany");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    // A map drops the order and folds repeated keys, so its size counts distinct keys: 36 is the
    // window's thirty-five plus one seeded key outside them.
    std::map<std::string, std::string> saved;
    for (const auto& [key, value] : stored(variant)) {
        saved[key] = value;
    }
    // The invoice-only key is neither read nor written: it stays as the variant held it.
    EXPECT_EQ(saved.size(), 36u);
    EXPECT_EQ(saved["DrukujDM"], "1");
    EXPECT_EQ(saved["DrukujNaleznosci"], "1");
    EXPECT_EQ(saved["DrukujTylkoPozKor"], "1");
    EXPECT_EQ(saved["DrukujWage"], "2");
    EXPECT_EQ(saved["PozPrzedKorekta"], "2");
    EXPECT_EQ(saved["PozPoKorekcie"], "0");
    EXPECT_EQ(saved["DrukujUwagi"], "1");
    EXPECT_EQ(captions["?PAR:DrukujUwagi"], "Drukuj podstawę korekty");
    EXPECT_EQ(captions["?PAR:NieDrukujNazwyCD"], "Bezj nazwy cd.");
    EXPECT_EQ(captions["?PAR:KontoSwift"], "Nr konta poprzedzony kodem Swift");
    EXPECT_EQ(captions["?PAR:DrukujDateDokFinFzal"], "Drukuj datę dokumentów finansowych");
    EXPECT_EQ(captions["?GrupaKorektyZaliczkowe"], "Korekty faktur zaliczkowych");
    EXPECT_EQ(captions["?PAR:DrukujSpecZamKli"], "Numery zamówień zrealizownych fakturą");
}

TEST_F(FakturaVATKorWarTest, Report49DisablesOnlyTheDiscountBoxKeepingItsValue) {
    // The discount box is seeded as ticked, so that disabling it and clearing it can be told apart
    // after the save.
    double variant = savedVariant(49, {{"UkryjRabat", "1"}, {"NapisKopiaOrg", "1"}});
    // Pressing another box gives the save something new to write: BezPodpisow ends as "1", which
    // shows that the variant was really stored again.
    auto& screen = script("press ?PAR:BezPodpisow\npress ?OK\n");
    std::map<std::string, bool> enabled;
    screen.onWait = [&](win::Window& w) {
        for (std::string_view use : {"?PAR:UkryjRabat", "?PAR:NapisKopiaOrg",
                                     "?PAR:ZmianaSprzedawcyOdb", "?PAR:BezPodpisow"}) {
            // Stored as enabled, the reverse of the control's flag. Reading an absent key of the
            // map gives false, so the EXPECT_TRUE lines also prove that the hook ran; the
            // EXPECT_FALSE alone would not.
            enabled[std::string(use)] = !w.control(w.feq(use)).disabled;
        }
    };
    FakturaVATKor_War(49, variant, "Zapisany");
    EXPECT_FALSE(enabled["?PAR:UkryjRabat"]);
    EXPECT_TRUE(enabled["?PAR:NapisKopiaOrg"]);
    EXPECT_TRUE(enabled["?PAR:ZmianaSprzedawcyOdb"]);
    EXPECT_TRUE(enabled["?PAR:BezPodpisow"]);
    std::map<std::string, std::string> saved;
    for (const auto& [key, value] : stored(variant)) {
        saved[key] = value;
    }
    EXPECT_EQ(saved["UkryjRabat"], "1");
    EXPECT_EQ(saved["NapisKopiaOrg"], "1");
    EXPECT_EQ(saved["BezPodpisow"], "1");
}

}  // namespace
}  // namespace qv::invoices
