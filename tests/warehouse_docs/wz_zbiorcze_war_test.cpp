// The collective issue specification's option window driven by the scripted user on an
// embedded database with two price kinds of the company: the 16 keys in their order, the sort
// shown as "wg nazwy" when never saved, the contractor's id cleared, the deliveries split kept
// while disabled, the price list of the catalogue pricing only.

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
#include "warehouse_docs/wz_zbiorcze_rap.h"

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

class WzZbiorczeWarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_wzzb_war_" + std::to_string(::getpid()) + "_" +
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
            "'Detaliczna')");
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
        vorrun::INICJUJWARIANT(47, 0);
        for (const auto& [key, value] : values) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
        const double id = vorrun::ZAPISZWARIANT(47, 0, "Zapisany", "");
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

    std::filesystem::path dir_;
    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<db::SqliteConnection> db_;
    std::shared_ptr<WatchedScreen> screen_;
    std::unique_ptr<win::ScreenScope> scope_;
};

TEST_F(WzZbiorczeWarTest, ANewVariantSavesTheSixteenKeysInTheirOrder) {
    std::string sort;
    auto& screen = script("type ?NAZWAWARIANTU Zbiorczy\npress ?DrukujWage:Radio2\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        if (sort.empty()) {
            sort = w.value("?PAR:Sortowanie");
        }
    };
    double variant = 0;
    EXPECT_EQ(WZ_ZbiorczeWar(47, variant, ""), "Zbiorczy");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(sort, "wg nazwy");
    const KeyValues rows = stored(variant);
    ASSERT_EQ(rows.size(), WZZbiorczeKeys.size());
    for (std::size_t i = 0; i < WZZbiorczeKeys.size(); ++i) {
        EXPECT_EQ(rows[i].first, WZZbiorczeKeys[i]);
    }
    auto values = byKey(variant);
    EXPECT_EQ(values["Sortowanie"], "wg nazwy");
    EXPECT_EQ(values["PolaDodatkowe"], "0000000000");
    EXPECT_EQ(values["DrukujWage"], "2");
    EXPECT_EQ(values["Wycena"], "0");
}

// A stored contractor id is cleared and its box disabled; the deliveries split stays stored
// while another pricing disables it.
TEST_F(WzZbiorczeWarTest, ContractorIdClearedAndTheSplitKept) {
    const double saved =
        savedVariant({{"Wycena", "1"}, {"Po_Pozycjach", "1"}, {"DrukujIdKlienta", "1"}});
    std::vector<bool> splitEnabled;
    bool idDisabled = false;
    auto& screen = script("press ?Wycena:Radio0\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        splitEnabled.push_back(!w.control(w.feq("?PAR:Po_Pozycjach")).disabled);
        idDisabled = w.control(w.feq("?PAR:DrukujIdKlienta")).disabled;
    };
    double variant = saved;
    WZ_ZbiorczeWar(47, variant, "Zapisany");
    ASSERT_EQ(splitEnabled.size(), 2u);
    EXPECT_TRUE(splitEnabled[0]);
    EXPECT_FALSE(splitEnabled[1]);
    EXPECT_TRUE(idDisabled);
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "0");
    EXPECT_EQ(values["Po_Pozycjach"], "1");
    EXPECT_EQ(values["DrukujIdKlienta"], "0");
}

TEST_F(WzZbiorczeWarTest, TheCataloguePricingNeedsAPriceAndLeavingItClearsIt) {
    auto& screen = script(
        "type ?NAZWAWARIANTU Kartoteka\npress ?Wycena:Radio2\npress ?OK\nanswer\n"
        "choose ?IdCeny Detaliczna\npress ?OK\n");
    (void)screen;
    double variant = 0;
    WZ_ZbiorczeWar(47, variant, "");
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "2");
    EXPECT_EQ(values["IdCeny"], "2");

    script("press ?Wycena:Radio3\npress ?OK\n");
    WZ_ZbiorczeWar(47, variant, "Kartoteka");
    values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "3");
    EXPECT_EQ(values["IdCeny"], "0");
}

}  // namespace
}  // namespace qv::warehouse_docs
