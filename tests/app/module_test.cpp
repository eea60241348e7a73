// Module load and unload, the host's start and stop entries and the output state.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "app/module.h"
#include "app/output_state.h"
#include "platform/siblings/call_log.h"
#include "platform/temba/file_manager.h"
#include "platform/temba/globals.h"
#include "platform/temba/tooltip.h"

using namespace qv;
using app::outputState;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kSiblingOrder = {"TEMBA",  "VORRUN",  "VRFPRN",  "DIKTAR",
                                                "VRSCAN", "MERVANT", "TEXPRIN", "VRDCOLL",
                                                "VRECR",  "VORDEF"};

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class ModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test process: ctest runs the tests side by side.
        dir_ = fs::temp_directory_path() /
               ("qv_app_module_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        temba::glo() = temba::GLO{};
        temba::glo().PATH_INI = (dir_ / "uzytkownik.ini").string();
        temba::glo().TOOLTIPTYPE = 2;
        temba::XTOOLTIP().reset();
        siblings::clearSiblingCalls();
    }
    void TearDown() override {
        app::unloadModule();
        temba::glo() = temba::GLO{};
        fs::remove_all(dir_);
    }

    // The error manager bound to each of the module's tables.
    static std::set<const temba::ErrorClass*> boundErrorManagers() {
        std::set<const temba::ErrorClass*> bound;
        for (const char* table : app::moduleTables())
            bound.insert(temba::accessObject(table).errors());
        return bound;
    }
    static std::vector<std::string> siblingCallNames() {
        std::vector<std::string> names;
        for (const auto& call : siblings::siblingCalls())
            names.push_back(call.name());
        return names;
    }
    static std::vector<std::string> withEntry(const std::string& entry) {
        std::vector<std::string> names;
        for (const auto& library : kSiblingOrder)
            names.push_back(library + ":" + entry);
        return names;
    }

    fs::path dir_;
};

TEST_F(ModuleTest, LoadSetsUpManagersAndTooltipAndUnloadEndsThem) {
    app::loadModule();
    app::Module& m = app::module();
    EXPECT_EQ(&app::errorManager(), &m.ownErrorManager());
    EXPECT_TRUE(m.ownErrorManager().initialised());
    EXPECT_EQ(&app::iniManager(), &m.ownIniManager());
    EXPECT_EQ(app::iniManager().file(), fs::path(temba::glo().PATH_INI));
    EXPECT_EQ(m.tooltipNotification, 102);
    EXPECT_FALSE(m.started());

    const auto& tip = temba::XTOOLTIP().state();
    EXPECT_TRUE(tip.initialised);
    EXPECT_EQ(tip.type, 2);
    EXPECT_EQ(tip.title, "Informacja");
    EXPECT_EQ(tip.flag, 1);

    // Window positions go to the file named by GLO:PATH_INI.
    win::Window window("Drukuj", "ExecRap");
    window.setGeometry({5, 6, 70, 80});
    EXPECT_TRUE(app::iniManager().Update("ExecRap", window));
    EXPECT_NE(readFile(temba::glo().PATH_INI).find("[ExecRap]"), std::string::npos);

    // Loading starts no sibling library: only QUORVANE_INIT does.
    EXPECT_TRUE(siblings::siblingCalls().empty());

    // The global end on its own: tooltip and INI manager end, both references are cleared.
    m.ZwolnijDaneGlobalne();
    EXPECT_FALSE(temba::XTOOLTIP().state().initialised);
    EXPECT_EQ(temba::XTOOLTIP().state().kills, 1);
    EXPECT_FALSE(m.ownIniManager().initialised());
    EXPECT_EQ(m.errorManager(), nullptr);
    EXPECT_EQ(m.iniManager(), nullptr);
    EXPECT_THROW(app::errorManager(), std::logic_error);

    app::unloadModule();
    EXPECT_FALSE(app::moduleLoaded());
    EXPECT_THROW(app::module(), std::logic_error);
    EXPECT_THROW(app::QUORVANE_INIT(nullptr, nullptr), std::logic_error);
}

TEST_F(ModuleTest, UnloadEndsTheTooltipObject) {
    {
        app::LoadedModule loaded;
        EXPECT_EQ(temba::XTOOLTIP().state().inits, 1);
        EXPECT_THROW(app::loadModule(), std::logic_error);
    }
    EXPECT_FALSE(app::moduleLoaded());
    EXPECT_FALSE(temba::XTOOLTIP().state().initialised);
    EXPECT_EQ(temba::XTOOLTIP().state().kills, 1);
}

TEST_F(ModuleTest, BlankIniFileNameKeepsPositionsInTheConfigurationFolder) {
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    std::string saved = previous ? previous : "";
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    temba::glo().PATH_INI = "   ";
    app::loadModule();
    EXPECT_EQ(app::iniManager().file(), dir_ / "quorvane" / "quorvane.ini");
    if (previous)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(ModuleTest, InitUsesTheHostsManagersThatAreNotNull) {
    temba::ErrorClass hostErrors;
    temba::INIClass hostIni;
    struct Case {
        temba::ErrorClass* errors;
        temba::INIClass* ini;
    };
    const Case cases[] = {
        {nullptr, nullptr}, {&hostErrors, nullptr}, {nullptr, &hostIni}, {&hostErrors, &hostIni}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "errors " << (c.errors ? "host" : "null") << ", ini "
                                        << (c.ini ? "host" : "null"));
        siblings::clearSiblingCalls();
        app::LoadedModule loaded;
        app::Module& m = app::module();
        app::QUORVANE_INIT(c.errors, c.ini);

        temba::ErrorClass* expectedErrors = c.errors ? c.errors : &m.ownErrorManager();
        temba::INIClass* expectedIni = c.ini ? c.ini : &m.ownIniManager();
        EXPECT_EQ(&app::errorManager(), expectedErrors);
        EXPECT_EQ(&app::iniManager(), expectedIni);
        EXPECT_TRUE(m.started());

        // Every one of the 76 tables reports to the error manager in use.
        EXPECT_EQ(boundErrorManagers(), std::set<const temba::ErrorClass*>{expectedErrors});

        // The ten siblings start in their order with the arguments as received, nulls too.
        EXPECT_EQ(siblingCallNames(), withEntry("INIT"));
        for (const auto& call : siblings::siblingCalls()) {
            EXPECT_EQ(call.errors, c.errors) << call.name();
            EXPECT_EQ(call.ini, c.ini) << call.name();
        }
    }
}

TEST_F(ModuleTest, TheModulesTablesAreSeventySixDistinctOnes) {
    const auto& tables = app::moduleTables();
    std::set<std::string> distinct(tables.begin(), tables.end());
    EXPECT_EQ(distinct.size(), 76u);
    for (const char* name : {"VAX", "VAX1", "VAX2", "KONTRAHENT1", "KONTRAHENT3", "MAGAZYN1",
                             "DOKUMENT_MAGAZYNOWY_RAP_OLD", "VOR_LISTA_OBIEKTOW"})
        EXPECT_EQ(distinct.count(name), 1u) << name;
}

TEST_F(ModuleTest, SecondInitAndSecondKillChangeNothing) {
    app::LoadedModule loaded;
    temba::ErrorClass hostErrors, laterErrors;
    temba::INIClass hostIni, laterIni;
    app::QUORVANE_INIT(&hostErrors, &hostIni);
    temba::accessObject("KONTRAHENT").SETERRORS(nullptr);  // to see whether binding runs again

    app::QUORVANE_INIT(&laterErrors, &laterIni);
    EXPECT_EQ(&app::errorManager(), &hostErrors);
    EXPECT_EQ(&app::iniManager(), &hostIni);
    EXPECT_EQ(temba::accessObject("KONTRAHENT").errors(), nullptr);
    EXPECT_EQ(siblingCallNames(), withEntry("INIT"));

    app::QUORVANE_KILL();
    app::QUORVANE_KILL();
    std::vector<std::string> expected = withEntry("INIT");
    for (const auto& name : withEntry("KILL"))
        expected.push_back(name);
    EXPECT_EQ(siblingCallNames(), expected);
    EXPECT_TRUE(app::module().stopped());
    // Stopping leaves the managers in use until unload.
    EXPECT_EQ(&app::errorManager(), &hostErrors);
}

TEST_F(ModuleTest, KillBeforeInitStopsTheSiblingsOnceInOrder) {
    app::LoadedModule loaded;
    app::QUORVANE_KILL();
    app::QUORVANE_KILL();
    EXPECT_EQ(siblingCallNames(), withEntry("KILL"));
}

TEST_F(ModuleTest, UnloadLeavesNoTableWithTheEndedErrorManager) {
    temba::ErrorClass hostErrors;
    {
        app::LoadedModule loaded;
        app::QUORVANE_INIT(nullptr, nullptr);
    }
    EXPECT_EQ(boundErrorManagers(), std::set<const temba::ErrorClass*>{nullptr});
    {
        app::LoadedModule loaded;
        app::QUORVANE_INIT(&hostErrors, nullptr);
    }
    // The host's error manager is the host's to end: its bindings stay.
    EXPECT_EQ(boundErrorManagers(), std::set<const temba::ErrorClass*>{&hostErrors});
    for (const char* table : app::moduleTables())
        temba::accessObject(table).SETERRORS(nullptr);
}

TEST_F(ModuleTest, OutputStateStartsAtItsInitialValuesOnEveryLoad) {
    {
        app::LoadedModule loaded;
        auto& s = outputState();
        s.setTrybWyjscia(true);
        s.WyslijEmailem = 1;
        s.NazwaPlikuRaportu = "FV_12_2024";
        s.TekstStopkiWydruku = "stopka";
        s.IdDokumentuWyboru = 99;
        s.DostepneOpcjeQZ[3] = 1;
        s.KOL.push_back({17, "Śruba", "SR-1"});
    }
    app::LoadedModule loaded;
    const auto& s = outputState();
    EXPECT_EQ(s.NazwaPlikuRaportu, "Report");
    EXPECT_EQ(s.TrybWyjscia(), 0);
    EXPECT_EQ(s.WyslijEmailem, 0);
    EXPECT_EQ(s.KlientPocztyOutlook, 0);
    EXPECT_EQ(s.ZnacznikPlikowTymczasowych, 0);
    EXPECT_EQ(s.TrybWydrukuGrupowego, 0);
    EXPECT_EQ(s.GrafikaWWydrukuSzybkim, 0);
    EXPECT_EQ(s.TrybRachunku, 0);
    EXPECT_TRUE(s.TekstStopkiWydruku.empty());
    EXPECT_TRUE(s.NazwaPlikuEksportu.empty());
    EXPECT_EQ(s.IdDokumentuWyboru, 0);
    EXPECT_EQ(s.DostepneOpcjeQZ, (std::array<std::uint8_t, 20>{}));
    EXPECT_TRUE(s.KOL.empty());
}

template <class T>
concept TakesTrybWyjscia = requires(app::OutputState o, T value) {
    o.setTrybWyjscia(value);
};

TEST(OutputState, TrybWyjsciaHoldsOnlyZeroOrOne) {
    app::OutputState s;
    EXPECT_EQ(s.TrybWyjscia(), 0);
    s.setTrybWyjscia(true);
    EXPECT_EQ(s.TrybWyjscia(), 1);
    s.setTrybWyjscia(false);
    EXPECT_EQ(s.TrybWyjscia(), 0);
    // A number cannot be stored: only a truth value is taken.
    static_assert(TakesTrybWyjscia<bool>);
    static_assert(!TakesTrybWyjscia<int>);
    static_assert(!TakesTrybWyjscia<std::uint8_t>);
}

TEST(OutputState, TextsCutToTheirSizes) {
    app::OutputState s;
    s.NazwaPlikuRaportu = std::string(60, 'n');
    s.TekstStopkiWydruku = std::string(300, 't');
    s.NazwaPlikuEksportu = std::string(300, 'e');
    EXPECT_EQ(s.NazwaPlikuRaportu.str().size(), 50u);
    EXPECT_EQ(s.TekstStopkiWydruku.str().size(), 254u);
    EXPECT_EQ(s.NazwaPlikuEksportu.str().size(), 260u);
    app::KolEntry entry{1, std::string(150, 'a'), "IDX"};
    EXPECT_EQ(entry.NAZWART.str().size(), 100u);
}

}  // namespace
