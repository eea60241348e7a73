#include "platform/runtime/files/registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/runtime/files/config_paths.h"
#include "platform/runtime/files/win_ini.h"
#include "tests/platform/files/temp_dir.h"

namespace qv::files {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

TEST(Registry, DefaultMailClientIsTheMailKeysDefaultValue) {
    TempDir dir;
    writeBytes(dir / "registry.ini",
               "[HKEY_LOCAL_MACHINE\\Software\\Clients\\Mail]\r\n"
               "@=Microsoft Outlook\r\n"
               "Inny=Thunderbird\r\n"
               "\r\n"
               "[HKEY_CURRENT_USER\\Software\\Clients\\Mail]\r\n"
               "@=Evolution\r\n");
    Registry registry(dir / "registry.ini");
    EXPECT_EQ(defaultMailClient(registry), "Microsoft Outlook");
    EXPECT_EQ(registry.readValue("hkey_local_machine\\SOFTWARE\\clients\\mail\\"),
              "Microsoft Outlook");
    EXPECT_EQ(registry.readValue(kMailClientsKey, "inny"), "Thunderbird");
    EXPECT_EQ(registry.readValue(kMailClientsKey, "Brak"), std::nullopt);
    EXPECT_EQ(registry.readValue("HKEY_LOCAL_MACHINE\\Software\\Clients"), std::nullopt);
}

TEST(Registry, WrittenValuesReadBackAndNothingMeansNoClient) {
    TempDir dir;
    Registry registry(dir / "rejestr" / "registry.ini");
    EXPECT_EQ(defaultMailClient(registry), "");

    registry.writeValue(kMailClientsKey, "", "Poczta Łączności");
    registry.writeValue(kMailClientsKey, "Opis", "druga wartość");
    EXPECT_EQ(defaultMailClient(registry), "Poczta Łączności");
    EXPECT_EQ(registry.readValue(kMailClientsKey, "OPIS"), "druga wartość");
    // Our own settings file, so UTF-8 on disk.
    EXPECT_EQ(readBytes(registry.path()),
              "[HKEY_LOCAL_MACHINE\\Software\\Clients\\Mail]\r\n@=Poczta Łączności\r\n"
              "Opis=druga wartość\r\n");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ConfigPaths, DefaultsLiveInTheUsersConfigFolderAndCanBeMoved) {
    TempDir dir;
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", dir.path().string());
        EXPECT_EQ(winIniPath(), dir / "quorvane" / "win.ini");
        EXPECT_EQ(registryPath(), dir / "quorvane" / "registry.ini");

        IniFile win = winIni();
        win.write("Ostrevin", "KatalogGeneracjiPolecen", "D:\\Eksport Ł");
        EXPECT_EQ(readBytes(dir / "quorvane" / "win.ini"),
                  "[Ostrevin]\r\nKatalogGeneracjiPolecen=D:\\Eksport \xA3\r\n");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", dir.path().string());
        EXPECT_EQ(configDir(), dir / ".config" / "quorvane");
    }

    setRegistryPath(dir / "moj_rejestr.ini");
    setWinIniPath(dir / "moj_win.ini");
    Registry registry;
    registry.writeValue(kMailClientsKey, "", "Microsoft Outlook");
    EXPECT_EQ(defaultMailClient(Registry(dir / "moj_rejestr.ini")), "Microsoft Outlook");
    EXPECT_EQ(winIni().path(), dir / "moj_win.ini");

    setRegistryPath({});
    setWinIniPath({});
    ScopedEnv xdg("XDG_CONFIG_HOME", dir.path().string());
    EXPECT_EQ(registryPath(), dir / "quorvane" / "registry.ini");
}

}  // namespace
}  // namespace qv::files
