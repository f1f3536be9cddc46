/*
 * Tests writing files through Device and where its cache folder lies. The fixture gives each test
 * an empty folder of its own, sets it as the data folder and deletes it afterwards. Results are
 * checked on the disk itself and in the log, which is cleared before each test.
 */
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
