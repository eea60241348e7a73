// The ranking's option window reached through EDYCJAWARIANTU for both of its reports: the real
// window, answered by the scripted user, on the embedded database.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

#include "app/module.h"
#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_war.h"
#include "framework/routers/option_window_registry.h"
#include "framework/routers/variant_routers.h"
#include "platform/temba/tooltip.h"
#include "platform/vorrun/variants.h"
#include "tests/framework_routers/routers_fixture.h"

namespace qv::framework {
namespace {

class ModelWindow : public testing::RoutersTest {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_routers_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        temba::glo() = temba::GLO{};
        temba::glo().PATH_INI = (dir_ / "quorvane.ini").string();
        temba::glo().LOCALPATH = dir_.string();
        temba::XTOOLTIP().reset();
        module_ = std::make_unique<app::LoadedModule>();
        RoutersTest::SetUp();
        vorrun::INICJUJWARIANT(0, 0);
    }
    void TearDown() override {
        RoutersTest::TearDown();
        module_.reset();
        temba::glo() = temba::GLO{};
        temba::XTOOLTIP().reset();
        std::filesystem::remove_all(dir_);
    }

    std::string readBack(double report, double variant) {
        vorrun::INICJUJWARIANT(report, variant);
        return vorrun::WARTOSCPARAMETRU(KluczTopOK.name) + "/" +
               vorrun::WARTOSCPARAMETRU(KluczTop.name);
    }

    std::filesystem::path dir_;
    std::unique_ptr<app::LoadedModule> module_;
};

TEST_F(ModelWindow, IsRegisteredFromTheStart) {
    EXPECT_TRUE(optionWindowRegistered("NajlepsiOdbiorcy_War"));
}

TEST_F(ModelWindow, NewVariantOfTheCustomersRankingIsSavedAndNamed) {
    script(
        "window \"Edycja wariantu\"\n"
        "type ?NAZWAWARIANTU Dziesięciu najlepszych\n"
        "press ?PAR:TOPOK\n"
        "press ?OK\n");
    double variantId = 0;
    EXPECT_EQ(EDYCJAWARIANTU(11, variantId), "Dziesięciu najlepszych");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    ASSERT_GT(variantId, 0) << "the new variant's id comes back";
    EXPECT_EQ(value("select NAZWA from WARIANT where ID_RAPORTU=11 and ID_WARIANTU=" +
                    std::to_string(static_cast<int>(variantId))),
              "Dziesięciu najlepszych");
    EXPECT_EQ(readBack(11, variantId), "1/10");
}

TEST_F(ModelWindow, SuppliersRankingOpensOnTheSavedVariant) {
    vorrun::INICJUJWARIANT(52, 0);
    vorrun::ZAPISZWARTOSCPARAMETRU(KluczTopOK.name, "1");
    vorrun::ZAPISZWARTOSCPARAMETRU(KluczTop.name, "5");
    double saved = vorrun::ZAPISZWARIANT(52, 0, "Pięciu dostawców", "");
    ASSERT_GT(saved, 0);

    // Confirmed: the name the user left in the window, the same variant rewritten.
    script(
        "window \"Edycja wariantu\"\n"
        "type ?PAR:TOP 7\n"
        "press ?OK\n");
    double variantId = saved;
    EXPECT_EQ(EDYCJAWARIANTU(52, variantId), "Pięciu dostawców");
    EXPECT_EQ(variantId, saved);
    EXPECT_EQ(readBack(52, saved), "1/7");

    // Cancelled: no name, nothing stored.
    script(
        "window \"Edycja wariantu\"\n"
        "type ?NAZWAWARIANTU Inna\n"
        "type ?PAR:TOP 9\n"
        "press ?CANCEL\n");
    EXPECT_EQ(EDYCJAWARIANTU(52, variantId), "");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(readBack(52, saved), "1/7");
    EXPECT_EQ(value("select count(*) from WARIANT"), "1");
}

}  // namespace
}  // namespace qv::framework
