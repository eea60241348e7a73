// The goods-receipt option windows driven by the scripted user on an embedded database with two
// price kinds of the company and three warehouse classifier columns: what PZ_War and WZK_WAR
// show and what they save, read back from WARIANT_PARAMETR in the order it was written.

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
#include "warehouse_docs/pz_rap.h"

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

class PzWarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_pz_war_" + std::to_string(::getpid()) + "_" +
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
            "('Dokument_magazynowy', 1, 'Kierowca', 1), ('Dokument_magazynowy', 2, 'Auto', 0), "
            "('Dokument_magazynowy', 3, 'Trasa', 1)");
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

    double savedVariant(double report, const KeyValues& values) {
        vorrun::INICJUJWARIANT(report, 0);
        for (const auto& [key, value] : values) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
        const double id = vorrun::ZAPISZWARIANT(report, 0, "Zapisany", "");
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

TEST_F(PzWarTest, SavesTwentySevenKeysInTheirOrder) {
    script("type ?NAZWAWARIANTU \"Przyjęcie\"\npress ?DrukujIndeks:Radio3\npress ?OK\n");
    double variant = 0;
    EXPECT_EQ(PZ_War(4, variant, ""), "Przyjęcie");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_GT(variant, 0);
    const KeyValues rows = stored(variant);
    ASSERT_EQ(rows.size(), PZWarKeys.size());
    for (std::size_t i = 0; i < PZWarKeys.size(); ++i) {
        EXPECT_EQ(rows[i].first, PZWarKeys[i]);
    }
    auto values = byKey(variant);
    EXPECT_EQ(values.count("WJakichCenach"), 0u);
    EXPECT_EQ(values["Sortowanie"], "wg porządku dodawania");
    EXPECT_EQ(values["DrukujIndeks"], "3");  // "Brak"
    // Never saved: ten blanks with nothing toggled.
    EXPECT_EQ(values["PolaDodatkowe"], "          ");
    EXPECT_EQ(values["Logo"], "");
}

TEST_F(PzWarTest, PriceListPricingNeedsAPriceAndLeavingItClearsIt) {
    script(
        "type ?NAZWAWARIANTU Kartoteka\npress ?Wycena:Radio1\npress ?OK\nanswer\n"
        "choose ?NAZWACENY Detaliczna\npress ?OK\n");
    double variant = 0;
    PZ_War(4, variant, "");
    EXPECT_TRUE(told("Proszę wprowadzić cenę!"));
    auto values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "1");
    EXPECT_EQ(values["IdCeny"], "2");
    script("press ?Wycena:Radio2\npress ?OK\n");
    PZ_War(4, variant, "Kartoteka");
    values = byKey(variant);
    EXPECT_EQ(values["Wycena"], "2");
    EXPECT_EQ(values["IdCeny"], "0");
}

TEST_F(PzWarTest, Report16NeverSavesTheContractorId) {
    const double saved = savedVariant(16, {{"DrukujIdKlienta", "1"}});
    bool disabled = false;
    auto& screen = script("press ?OK\n");
    screen.onWait = [&](win::Window& w) {
        disabled = w.control(w.feq("?PAR:DRUKUJIDKLIENTA")).disabled;
    };
    double variant = saved;
    PZ_War(16, variant, "Zapisany");
    EXPECT_TRUE(disabled);
    EXPECT_EQ(byKey(variant)["DrukujIdKlienta"], "0");
}

TEST_F(PzWarTest, ClassifierColumnsToggleTheirCharacterOfTenBlanks) {
    std::string rows;
    auto& screen = script("dblclick ?LIST3 2\npress ?OK\n");
    screen.onWait = [&](win::Window& w) {
        if (rows.empty()) {
            for (const win::Row& row : w.control(w.feq("?LIST3")).rows) {
                rows += row[0].text + (row[0].icon == "~boxon.ico" ? "*" : "") + ",";
            }
        }
    };
    double variant = 0;
    PZ_War(4, variant, "Pola");
    EXPECT_EQ(rows, "Kierowca,Trasa,");
    EXPECT_EQ(byKey(variant)["PolaDodatkowe"], "  1       ");
}

TEST_F(PzWarTest, TheReturnWindowSavesSixteenKeysWithItsPrices) {
    script("type ?NAZWAWARIANTU Zwrot\npress ?WJakichCenach:Radio1\npress ?OK\n");
    double variant = 0;
    EXPECT_EQ(WZK_WAR(2, variant, ""), "Zwrot");
    const KeyValues rows = stored(variant);
    ASSERT_EQ(rows.size(), WZKWarKeys.size());
    for (std::size_t i = 0; i < WZKWarKeys.size(); ++i) {
        EXPECT_EQ(rows[i].first, WZKWarKeys[i]);
    }
    auto values = byKey(variant);
    EXPECT_EQ(values["WJakichCenach"], "z");
    EXPECT_EQ(values.count("Wycena"), 0u);
}

// A variant saved before the prices existed opens on "sprzedaży"; "Brak" is not offered.
TEST_F(PzWarTest, TheReturnWindowDefaultsToSalePricesAndAlwaysAnIndex) {
    const double saved = savedVariant(2, {{"DrukujIndeks", "1"}});
    std::string prices;
    bool brak = false;
    auto& screen = script("press ?OK\n");
    screen.onWait = [&](win::Window& w) {
        prices = w.value("?PAR:WJAKICHCENACH");
        for (int feq : w.fields()) {
            brak = brak || w.control(feq).text == "Brak";
        }
    };
    double variant = saved;
    WZK_WAR(2, variant, "Zapisany");
    EXPECT_EQ(prices, "s");
    EXPECT_FALSE(brak);
    EXPECT_EQ(byKey(variant)["WJakichCenach"], "s");
    EXPECT_EQ(byKey(variant)["DrukujIndeks"], "1");
}

TEST_F(PzWarTest, CancelSavesNothing) {
    script("press ?Wycena:Radio3\nkey Esc\n");
    double variant = 0;
    PZ_War(4, variant, "");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    auto count = db_->run("select count(*) from WARIANT");
    ASSERT_TRUE(count->next());
    EXPECT_EQ(count->text(0), "0");
}

}  // namespace
}  // namespace qv::warehouse_docs
