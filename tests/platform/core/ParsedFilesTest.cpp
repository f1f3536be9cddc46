#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/ParsedFiles.h"
#include "platform/core/SceneLoader.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace {
class ParsedFilesTest : public GameFixture {
protected:
    void TearDown() override {
        ParsedFiles::Clear();
        GameFixture::TearDown();
    }

    // A fresh game's state after loading the scene and playing a few frames.
    std::string DumpAfterLoad(int scene, bool prepared) {
        TearDown();
        SetUp();
        if (prepared) ParsedFiles::PrepareScene(engine->SceneFile(scene), HARVOK_ASSET_DIR);
        EXPECT_TRUE(engine->LoadSceneNow(scene));
        Step(5);
        return engine->DumpState().dump();
    }
};
}  // namespace

// Each shipped scene plays the same from files parsed ahead as from files it reads itself.
TEST_F(ParsedFilesTest, ShippedScenesLoadTheSameFromFilesParsedAhead) {
    for (int scene = 0; scene <= 3; ++scene) {
        std::string plain = DumpAfterLoad(scene, false);
        std::string ahead = DumpAfterLoad(scene, true);
        EXPECT_EQ(plain, ahead) << "scene " << scene;
    }
}

// A prepared file is taken once: a later read goes to the disk again, where a change shows; a
// broken file is not kept, so its warning still comes from the loader.
TEST_F(ParsedFilesTest, AFileIsTakenOnceAndABrokenOneIsLeftToTheLoader) {
    auto dir = UniqueTempPath("parsed");
    std::filesystem::create_directories(dir / "templates");
    auto write = [](const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; };
    write(dir / "scene.json", R"({"index": 9, "objects": [{"name": "A", "template": "Good"}, "Broken"]})");
    write(dir / "templates/Good.json", R"({"name": "Good"})");
    write(dir / "templates/Broken.json", "{ not json");
    ParsedFiles::PrepareScene((dir / "scene.json").string(), dir.string());

    write(dir / "templates/Good.json", R"({"name": "Changed"})");
    auto first = SceneLoader::ReadFile((dir / "templates/Good.json").string());
    auto second = SceneLoader::ReadFile((dir / "templates/Good.json").string());
    ASSERT_TRUE(first && second);
    EXPECT_EQ((*first)["name"], "Good");
    EXPECT_EQ((*second)["name"], "Changed");

    EXPECT_FALSE(ParsedFiles::Take((dir / "templates/Broken.json").string()));
    EXPECT_FALSE(SceneLoader::ReadFile((dir / "templates/Broken.json").string()));
    EXPECT_TRUE(Logged("Broken.json: not valid JSON"));
    std::filesystem::remove_all(dir);
}
