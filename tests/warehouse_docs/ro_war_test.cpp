// The packaging settlement's option window driven by the scripted user on an embedded database
// with two price kinds of the company and two warehouse classifier columns in use: the 23 keys
// in their order, the pricing without a purchase-price button, the price list of the catalogue
// pricing only, and the keys without a control saved back as read.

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
#include "warehouse_docs/ro_rap.h"

namespace qv::warehouse_docs {
namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

class WatchedScreen : public win::ScriptedScreen {
  public:
    using win::ScriptedScreen::ScriptedScreen;
    win::Input nextEvent(win::Window& window) override {
        if (onWait) {
            onWait(window);
        }
        return win::ScriptedScreen::nextEvent(window);
    }
    std::function<void(win::Window&)> onWait;
};

class RoWarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_ro_war_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        temba::glo() = temba::GLO{};
        temba::glo().PATH_INI = (dir_ / "quorvane.ini").string();
        temba::glo().LOCALPATH = dir_.string();
        temba::glo().ID_FIRMY = 1;
        module_ = std::make_unique<app::LoadedModule>();
        db_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*db_);
        db::setCurrentConnection(db_);
        db_->execute(
            "insert into CENA (ID_FIRMY, ID_CENY, NAZWA) values (1, 1, 'Hurtowa'), (1, 2, "
            "'Detaliczna'), (2, 1, 'Obca')");
        db_->execute(
            "insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA, UZYWANY) values "
            "('Dokument_magazynowy', 1, 'Kierowca', 1), ('Dokument_magazynowy', 2, 'Trasa', 1)");
        ASSERT_TRUE(vorrun::loadClassifierQueue());
        vorrun::INICJUJWARIANT(0, 0);
    }
    void TearDown() override {
        scope_.reset();
        db::setCurrentConnection(nullptr);
        db_.reset();
        module_.reset();
        temba::glo() = temba::GLO{};
        std::filesystem::remove_all(dir_);
    }

    WatchedScreen& script(std::string_view text) {
        scope_.reset();
        screen_ = std::make_shared<WatchedScreen>(text);
        scope_ = std::make_unique<win::ScreenScope>(screen_);
        return *screen_;
    }

    double savedVariant(const KeyValues& values) {
        vorrun::INICJUJWARIANT(54, 0);
        for (const auto& [key, value] : values) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
        const double id = vorrun::ZAPISZWARIANT(54, 0, "Zapisany", "");
        vorrun::INICJUJWARIANT(0, 0);
        return id;
    }

    KeyValues stored(double variant) {
        KeyValues out;
        auto cursor = db_->run("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU=" +
                               std::to_string(static_cast<int>(variant)) + " order by rowid");
        while (cursor->next()) {
            out.emplace_back(cursor->text(0), cursor->text(1));
        }
        return out;
    }
    std::map<std::string, std::string> byKey(double variant) {
        const KeyValues rows = stored(variant);
        return {rows.begin(), rows.end()};
    }
    bool told(const std::string& text) const {
        for (const std::string& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path dir_;
    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<db::SqliteConnection> db_;
    std::shared_ptr<WatchedScreen> screen_;
    std::unique_ptr<win::ScreenScope> scope_;
};

TEST_F(RoWarTest, ANewVariantSavesTheTwentyThreeKeysInTheirOrder) {
    script("type ?NAZWAWARIANTU \"Opakowania\"\npress ?PAR:DrukujWage\npress ?OK\n");
    double variant = 0;
    EXPECT_EQ(RO_War(54, variant, ""), "Opakowania");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_GT(variant, 0);
    const KeyValues rows = stored(variant);
    ASSERT_EQ(rows.size(), ROKeys.size());
    for (std::size_t i = 0; i < ROKeys.size(); ++i) {
        EXPECT_EQ(rows[i].first, ROKeys[i]);
    }
    auto values = byKey(variant);
    EXPECT_EQ(values["Sortowanie"], "wg porządku dodawania");
    EXPECT_EQ(values["PolaDodatkowe"], "0000000000");
    EXPECT_EQ(values["Wycena"], "0");
    EXPECT_EQ(values["DrukujWage"], "1");
    for (const char* key : {"Po_Pozycjach", "DrukujSpecZamKli", "DrukujWydano", "IdCeny"}) {
        EXPECT_EQ(values[key], "0") << key;
    }
}

// A stored purchase pricing has no button: none is chosen and the value goes back as it was,
// with the keys the window has no control for; an empty sort becomes the insertion order.
TEST_F(RoWarTest, KeysWithoutAControlAreSavedBackAsRead) {
    const double saved = savedVariant({{"Wycena", "1"},
                                       {"Po_Pozycjach", "1"},
                                       {"IdCeny", "2"},
                                       {"DrukujSpecZamKli", "2"},
                                       {"DrukujWydano", "1"},
                                       {"Sortowanie", ""}});
    std::string chosen = "?";
    bool priceListEnabled = true;
    auto& screen = script("press ?OK\n");
    screen.onWait = [&](win::Window& w) {
        chosen.clear();
        for (std::string_view radio : {"?Wycena:Radio0", "?Wycena:Radio2", "?Wycena:Radio3"}) {
            if (w.control(w.feq(radio)).radioValue == w.value("?PAR:Wycena")) {
                chosen += radio;
            }
        }
        priceListEnabled = !w.control(w.feq("?IdCeny")).disabled;
    };
    double variant = saved;
    RO_War(54, variant, "Zapisany");
    EXPECT_EQ(chosen, "");
    EXPECT_FALSE(priceListEnabled);
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "1");
    EXPECT_EQ(values["Po_Pozycjach"], "1");
    EXPECT_EQ(values["DrukujSpecZamKli"], "2");
    EXPECT_EQ(values["DrukujWydano"], "1");
    EXPECT_EQ(values["IdCeny"], "0");  // only the catalogue pricing keeps a price
    EXPECT_EQ(values["Sortowanie"], "wg porządku dodawania");
}

TEST_F(RoWarTest, TheCatalogueRadioStoresTwoAndNeedsAPrice) {
    std::vector<bool> enabled;
    auto& screen = script(
        "type ?NAZWAWARIANTU Kartoteka\npress ?Wycena:Radio2\npress ?OK\nanswer\n"
        "choose ?IdCeny Detaliczna\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        enabled.push_back(!w.control(w.feq("?IdCeny")).disabled);
    };
    double variant = 0;
    RO_War(54, variant, "");
    EXPECT_TRUE(told("Proszę wprowadzić cenę!"));
    ASSERT_FALSE(enabled.empty());
    EXPECT_FALSE(enabled.front());
    EXPECT_TRUE(enabled.back());
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "2");
    EXPECT_EQ(values["IdCeny"], "2");
}

TEST_F(RoWarTest, LeavingTheCataloguePricingClearsThePrice) {
    const double saved = savedVariant({{"Wycena", "2"}, {"IdCeny", "1"}});
    std::string shown;
    auto& screen = script("press ?Wycena:Radio3\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        if (shown.empty()) {
            shown = w.value("?IdCeny");
        }
    };
    double variant = saved;
    RO_War(54, variant, "Zapisany");
    EXPECT_EQ(shown, "Hurtowa");
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "3");
    EXPECT_EQ(values["IdCeny"], "0");
}

TEST_F(RoWarTest, ClassifierColumnsToggleTheirCharacter) {
    const double saved = savedVariant({{"PolaDodatkowe", "0100000000"}});
    auto& screen = script("dblclick ?PolaDodatkowe 1\npress ?OK\n");
    (void)screen;
    double variant = saved;
    RO_War(54, variant, "Zapisany");
    EXPECT_EQ(byKey(variant)["PolaDodatkowe"], "1100000000");
}

}  // namespace
}  // namespace qv::warehouse_docs
