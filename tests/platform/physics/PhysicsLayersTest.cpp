/*
 * Checks how a layer matrix is read from JSON: each case writes its text to a temporary file,
 * loads it into a PhysicsLayers that already ignores one pair, and compares the result, the
 * warnings and the collision answers. A further test loads the game's own layer file and looks up
 * names in it. The tests share the global Log, so each clears it first.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsLayers.h"

namespace {
struct LayerFileCase {
    const char* name;
    const char* text;  // null: no file
    bool read;
    bool warns;
    bool playerHitsProjectile;
};
void PrintTo(const LayerFileCase& c, std::ostream* os) { *os << c.name; }
// An unusable entry costs a warning, not the whole file: BadEntriesSkipped still takes [9, 8].
// 4294967304 is 2^32 + 8, which cut to 32 bits would become layer 8 and wrongly let 8 and 9 pass
// through each other.
const LayerFileCase fileCases[] = {
    {"Missing", nullptr, false, false, true},
    {"Broken", "{\"names\": ", false, true, true},
    {"WrongShape", R"({"names": [], "ignore": {}})", false, true, true},
    {"ByIndex", R"({"names": {"8": "Player", "9": "Projectile"}, "ignore": [[8, 9]]})", true, false, false},
    {"ByName", R"({"names": {"8": "Player", "9": "Projectile"}, "ignore": [["Player", "Projectile"]]})", true, false,
     false},
    {"BadEntriesSkipped", R"({"names": {"8": "Player", "x": "Bad", "40": "Far"}, "ignore": [[8], [8, 99], [9, 8]]})",
     true, true, false},
    {"TooLargeNumber", "9e999", false, true, true},
    {"LayerPastAWholeNumber", R"({"ignore": [[4294967304, 9]]})", true, true, true},
};
class LayerFileTest : public ::testing::TestWithParam<LayerFileCase> {};
}  // namespace

TEST_P(LayerFileTest, ReadsTheMatrixAndFallsBackToEverythingColliding) {
    const LayerFileCase& c = GetParam();
    Log::SetEcho(false);
    Log::Clear();
    auto path = std::filesystem::temp_directory_path() / ("harvok-layers-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(path);
    if (c.text) std::ofstream(path) << c.text;
    PhysicsLayers layers;
    layers.SetIgnore(1, 2, true);  // reading starts afresh
    EXPECT_EQ(layers.Load(path.string()), c.read);
    std::filesystem::remove(path);
    EXPECT_EQ(!Log::Entries().empty(), c.warns);
    EXPECT_EQ(layers.Collides(8, 9), c.playerHitsProjectile);
    EXPECT_EQ(layers.Collides(9, 8), c.playerHitsProjectile);
    EXPECT_TRUE(layers.Collides(8, 8));
    // The pair ignored before Load must collide again, even when the file was missing or broken.
    EXPECT_TRUE(layers.Collides(1, 2));
}

INSTANTIATE_TEST_SUITE_P(Files, LayerFileTest, ::testing::ValuesIn(fileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsLayers, TheGamesLayerFileNamesItsLayers) {
    Log::SetEcho(false);
    Log::Clear();
    PhysicsLayers layers;
    EXPECT_TRUE(layers.Load(HARVOK_ASSET_DIR "/physics/layers.json"));
    EXPECT_TRUE(Log::Entries().empty());
    EXPECT_EQ(layers.LayerByName("Player"), 8);
    EXPECT_EQ(layers.LayerByName("Ragdoll"), 11);
    EXPECT_EQ(layers.Name(13), "UI");
}
