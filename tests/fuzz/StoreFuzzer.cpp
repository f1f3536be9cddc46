// Feeds one input as the bytes of both stored files, the settings and the local game services,
// then opens the game on them: the main menu, the leaderboards screen and the state dump.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzWorld.h"
#include "platform/core/Engine.h"
#include "platform/phone/GameServices.h"

namespace {
constexpr int menuScene = 1;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string dataDir = FuzzWorld::ScratchDir() + "/data";
    std::error_code error;
    std::filesystem::remove_all(dataDir, error);
    FuzzWorld::WriteInput("data/settings.sqlite", data, size);
    FuzzWorld::WriteInput("data/gameservices.sqlite", data, size);
    FuzzWorld world(dataDir);
    world.World().LoadSceneNow(menuScene);
    world.Step(1);
    GameServices::Current().ShowLeaderboardsScreen();
    world.Step(3);
    GameServices::Current().ShowAchievementsScreen();
    world.Step(3);
    world.Dump();
    return 0;
}
