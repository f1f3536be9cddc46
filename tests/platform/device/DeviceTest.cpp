#include <gtest/gtest.h>
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace fs = std::filesystem;

namespace {
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        dir = UniqueTempPath("harvok-device");
        fs::remove_all(dir);
        fs::create_directories(dir);
        Device::SetDataDir(dir.string());
    }
    void TearDown() override {
        Device::SetDataDir("");
        fs::remove_all(dir);
    }
    static std::string Read(const fs::path& path) {
        // Binary mode keeps bytes as they are on disk, with no newline translation. A file that
        // cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir;
};
}  // namespace

TEST_F(DeviceTest, WriteFileReplacesTheWholeFileAndLeavesNoTemporary) {
    fs::path file = dir / "nested" / "folder" / "save.bin";
    ASSERT_TRUE(Device::WriteFile(file.string(), std::string("first version, rather long")));
    // Shorter than the first text, so a write that did not replace the whole file would leave old
    // bytes behind.
    ASSERT_TRUE(Device::WriteFile(file.string(), std::vector<uint8_t>{'n', 0, 'w'}));
    // The length is given because the zero byte would otherwise end the literal after "n".
    EXPECT_EQ(Read(file), std::string("n\0w", 3));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// What may lie in wait in the folder: a link planted at the temporary's name or at the file's own
// (pointing outside the data folder), a plain temporary left by a crash, a folder on the name.
// The write lands in the file, and whatever a link points to is never touched.
TEST_F(DeviceTest, WriteFileNeverFollowsWhatLiesAtItsNames) {
    enum class Planted { LinkAtTemporary, LinkAtFile, StaleTemporary, FolderAtTemporary };
    fs::path outside = UniqueTempPath("harvok-device-outside");
    for (Planted planted :
         {Planted::LinkAtTemporary, Planted::LinkAtFile, Planted::StaleTemporary, Planted::FolderAtTemporary}) {
        SCOPED_TRACE(static_cast<int>(planted));
        fs::remove_all(dir / "cache");
        fs::create_directories(dir / "cache");
        std::ofstream(outside) << "precious";
        fs::path file = dir / "cache" / "shared img.png";
        fs::path temp = file.string() + ".tmp";
        if (planted == Planted::LinkAtTemporary) fs::create_symlink(outside, temp);
        if (planted == Planted::LinkAtFile) fs::create_symlink(outside, file);
        if (planted == Planted::StaleTemporary) std::ofstream(temp) << "half a picture from a crash";
        if (planted == Planted::FolderAtTemporary) fs::create_directories(temp / "inside");

        ASSERT_TRUE(Device::WriteFile(file.string(), std::string("the picture"))) << Log::Entries().back();
        EXPECT_EQ(Read(outside), "precious");
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_EQ(Read(file), "the picture");
        // A link or a folder at the temporary's name is not the game's to remove; a plain leftover goes.
        bool keptInTheWay = planted == Planted::LinkAtTemporary || planted == Planted::FolderAtTemporary;
        EXPECT_EQ(fs::exists(fs::symlink_status(temp)), keptInTheWay);
        // Nothing else is left beside the file and what was planted.
        size_t entries =
            static_cast<size_t>(std::distance(fs::directory_iterator(dir / "cache"), fs::directory_iterator()));
        EXPECT_EQ(entries, keptInTheWay ? 2u : 1u);
    }
    fs::remove(outside);
}

TEST_F(DeviceTest, WriteFileOverAFolderFailsWithAWarningAndKeepsTheFolder) {
    fs::create_directories(dir / "taken");
    EXPECT_FALSE(Device::WriteFile((dir / "taken").string(), std::string("x")));
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_FALSE(fs::exists(dir / "taken.tmp"));
    // Guards the call to back(), which is undefined on an empty list.
    ASSERT_FALSE(Log::Entries().empty());
    EXPECT_NE(Log::Entries().back().find("cannot replace"), std::string::npos);
}

TEST_F(DeviceTest, TheCacheFolderLivesInTheDataFolder) {
    std::string cache = Device::CacheDir();
    EXPECT_EQ(fs::path(cache), dir / "cache");
    EXPECT_TRUE(fs::is_directory(cache));
}

// One set apart (the user's cache folder) is made, nested, when first asked for, until a new data
// folder brings the cache back into it; none set is a warning and no folder.
TEST_F(DeviceTest, ACacheFolderSetApartIsMadeWhenAskedForAndANewDataFolderTakesItBack) {
    fs::path apart = dir / "user cache" / "Harvok" / "Harvok2020";
    Device::SetCacheDir(apart.string());
    EXPECT_FALSE(fs::exists(apart));
    EXPECT_EQ(fs::path(Device::CacheDir()), apart);
    EXPECT_TRUE(fs::is_directory(apart));
    EXPECT_FALSE(fs::exists(dir / "cache"));
    Device::SetDataDir((dir / "other").string());
    EXPECT_EQ(fs::path(Device::CacheDir()), dir / "other" / "cache");
    Device::SetCacheDir("");
    EXPECT_EQ(Device::CacheDir(), "");
    ASSERT_FALSE(Log::Entries().empty());
    EXPECT_EQ(Log::Entries().back(), "warning: no cache folder is set");
}
