#include "platform/runtime/files/temporary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/files/temp_dir.h"

namespace qv::files {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What a writer leaves at the target's name, and beside it, for each way its file ends.
TEST(StreamingFile, TheTargetChangesOnlyWhenTheFileIsCommitted) {
    struct Case {
        const char* name;
        bool older;                           // a file of that name is there before
        int end;                              // 0 abandoned, 1 commit, 2 commitIfFree
        std::optional<std::string> expected;  // the target afterwards; nothing: no file
        bool placed;
    };
    for (const Case& c : {Case{"abandoned, no older file", false, 0, std::nullopt, false},
                          Case{"abandoned over an older file", true, 0, "old", false},
                          Case{"committed", false, 1, "new\r\n", true},
                          Case{"committed over an older file", true, 1, "new\r\n", true},
                          Case{"committed if free", false, 2, "new\r\n", true},
                          Case{"not committed: the name is taken", true, 2, "old", false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path target = dir / "EKSPORT.TXT";
        if (c.older) {
            writeBytes(target, "old");
        }
        bool placed = false;
        {
            StreamingFile file(target);
            file.write("new");
            file.write("\r\n");
            file.close();
            EXPECT_EQ(readBytes(file.file().path()), "new\r\n");
            if (c.end == 1) {
                file.commit();
                placed = true;
            } else if (c.end == 2) {
                placed = file.file().commitIfFree();
            }
        }
        EXPECT_EQ(placed, c.placed);
        if (c.expected) {
            EXPECT_EQ(readBytes(target), *c.expected);
            EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"EKSPORT.TXT"});
        } else {
            EXPECT_TRUE(namesIn(dir.path()).empty());
        }
    }
}

// A killed writer's temporary is removed by the next writer of that target; one still locked by
// a live writer, and files of other names, stay.
TEST(TemporaryFile, RemovesOnlyAbandonedTemporariesOfItsTarget) {
    TempDir dir;
    const fs::path target = dir / "R.DBF";
    writeBytes(dir / ".R.DBF.abc123.tmp", "killed");
    writeBytes(dir / ".R.DBF.toolong1.tmp", "other pattern");
    writeBytes(dir / ".S.DBF.abc123.tmp", "other target");
    const fs::path live = dir / ".R.DBF.live00.tmp";
    writeBytes(live, "live");
    const int fd = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    {
        TemporaryFile file(target);
        EXPECT_TRUE(fs::exists(file.path()));
        EXPECT_EQ(file.path().parent_path(), dir.path());
        EXPECT_FALSE(fs::exists(dir / ".R.DBF.abc123.tmp"));
        EXPECT_TRUE(fs::exists(live));
        EXPECT_TRUE(fs::exists(dir / ".R.DBF.toolong1.tmp"));
        EXPECT_TRUE(fs::exists(dir / ".S.DBF.abc123.tmp"));
    }
    ::close(fd);
}

TEST(TemporaryFile, AFolderThatIsNotThereIsAnErrorNamingTheTarget) {
    TempDir dir;
    const fs::path target = dir / "nie_ma" / "PLIK.TXT";
    try {
        StreamingFile file(target);
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Nie można utworzyć pliku " + target.string() + ": No such file or directory");
        EXPECT_EQ(e.reason(), "No such file or directory");
    }
}

TEST(RenameIfFree, NeverReplacesAFile) {
    TempDir dir;
    writeBytes(dir / "a", "a");
    writeBytes(dir / "b", "b");
    errno = 0;
    EXPECT_FALSE(renameIfFree(dir / "a", dir / "b"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(readBytes(dir / "b"), "b");
    EXPECT_TRUE(renameIfFree(dir / "a", dir / "c"));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
}  // namespace qv::files
