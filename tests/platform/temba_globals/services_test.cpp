// The data library's error manager, INI manager, tooltip object and table access objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/error_class.h"
#include "platform/temba/file_manager.h"
#include "platform/temba/ini_class.h"
#include "platform/temba/tooltip.h"

using namespace qv::temba;
namespace fs = std::filesystem;

namespace {
fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("qv_temba_services_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

TEST(ErrorClass, ProcedureNameIsKeptPerThread) {
    ErrorClass errors;
    errors.Init();
    errors.SETPROCEDURENAME("ExecRap");
    std::string seenByOther = "unset";
    std::thread other([&] {
        seenByOther = errors.procedureName();
        errors.SETPROCEDURENAME("FakturaVAT_Rap");
    });
    other.join();
    EXPECT_EQ(seenByOther, "");
    EXPECT_EQ(errors.procedureName(), "ExecRap");
    errors.SETPROCEDURENAME();
    EXPECT_EQ(errors.procedureName(), "");
}

TEST(ErrorClass, ReportedErrorIsShownKeptAndRecorded) {
    auto screen = std::make_shared<qv::win::ScriptedScreen>("answer\nanswer\n");
    qv::win::ScreenScope scope(screen);
    ErrorStatus status;
    ErrorClass errors;
    errors.Init(&status);
    errors.SETPROCEDURENAME("StanMagazynu_Rap");

    EXPECT_EQ(errors.ThrowFile(35, "ARTYKUL", "Record Retrieval Error"), Level::Notify);
    EXPECT_EQ(status.code, 35);
    EXPECT_EQ(status.file, "ARTYKUL");
    EXPECT_EQ(status.procedure, "StanMagazynu_Rap");
    errors.SETPROCEDURENAME();
    errors.ThrowMessage(36, "View Open Error");
    EXPECT_EQ(status.code, 36);
    EXPECT_EQ(status.file, "");

    auto history = errors.history();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].message, "Record Retrieval Error");
    EXPECT_EQ(history[1].message, "View Open Error");
    // Both boxes reached the user, the first titled with the procedure's name.
    std::string transcript;
    for (const auto& line : screen->transcript())
        transcript += line + "\n";
    EXPECT_NE(transcript.find("StanMagazynu_Rap"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("ARTYKUL"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("View Open Error"), std::string::npos) << transcript;
    EXPECT_EQ(screen->remaining(), 0u);
}

TEST(INIClass, WithoutAFileGivesDefaultsAndKeepsNothing) {
    INIClass ini;
    EXPECT_FALSE(ini.initialised());
    EXPECT_EQ(ini.Fetch("ExecRap", "Drukarka", "brak"), "brak");
    EXPECT_FALSE(ini.Update("ExecRap", "Drukarka", "HP"));
    qv::win::Window window("Drukuj", "ExecRap");
    window.setGeometry({1, 2, 3, 4});
    EXPECT_FALSE(ini.Fetch("ExecRap", window));
    EXPECT_EQ(window.geometry().x, 1);
}

TEST(INIClass, WindowPositionKeptInTheFileUnderTheProcedureName) {
    fs::path file = freshDir("ini") / "tovarix_user.ini";
    INIClass ini;
    ini.Init(file);
    EXPECT_EQ(ini.file(), file);

    qv::win::Window shown("Drukuj", "ExecRap");
    shown.setGeometry({10, 20, 300, 200});
    EXPECT_TRUE(ini.Update("ExecRap", shown));
    ini.Kill();
    EXPECT_FALSE(ini.initialised());

    // A fresh manager on the same file (the next session) puts the window back.
    INIClass next;
    next.Init(file);
    qv::win::Window again("Drukuj", "ExecRap");
    ASSERT_TRUE(next.Fetch("ExecRap", again));
    EXPECT_EQ(again.geometry().x, 10);
    EXPECT_EQ(again.geometry().height, 200);
    qv::win::Window other("Inny", "Inne_War");
    EXPECT_FALSE(next.Fetch("Inne_War", other));

    std::ifstream in(file);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(content.find("[ExecRap]"), std::string::npos) << content;
}

TEST(FileManager, OneAccessObjectPerTableWhateverTheCase) {
    FileManager& upper = accessObject("KONTRAHENT_TEST");
    FileManager& lower = accessObject("kontrahent_test");
    EXPECT_EQ(&upper, &lower);
    EXPECT_EQ(upper.name(), "KONTRAHENT_TEST");
    EXPECT_EQ(upper.errors(), nullptr);
    ErrorClass errors;
    lower.SETERRORS(&errors);
    EXPECT_EQ(upper.errors(), &errors);
    upper.SETERRORS(nullptr);
    auto names = accessObjectNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "KONTRAHENT_TEST"), names.end());
}

TEST(XTooltip, RecordsWhatItWasAsked) {
    XTooltipClass tooltip;
    tooltip.Init(2, "Informacja", 1);
    qv::win::Window a("A", "a"), b("B", "b");
    tooltip.AddWindow(a);
    tooltip.AddWindow(b);
    tooltip.AddWindow(a);
    tooltip.RemoveWindow(b);
    const auto& s = tooltip.state();
    EXPECT_TRUE(s.initialised);
    EXPECT_EQ(s.type, 2);
    EXPECT_EQ(s.title, "Informacja");
    EXPECT_EQ(s.flag, 1);
    EXPECT_EQ(s.windows, std::vector<const qv::win::Window*>{&a});
    tooltip.Kill();
    EXPECT_FALSE(tooltip.state().initialised);
    EXPECT_EQ(tooltip.state().inits, 1);
    EXPECT_EQ(tooltip.state().kills, 1);
    EXPECT_TRUE(tooltip.state().windows.empty());
}
