// A frame of the arcade round at level 10: walls of projectiles falling, the player walking, the
// HUD, physics, sound timing and the headless renderer, as the game runs them.
#include <benchmark/benchmark.h>

#include "arcade/GameManager.h"
#include "arcade/ProjSpawner.h"
#include "platform/app/PlatformSystems.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"

namespace {
void ArcadeFrameLevel10(benchmark::State& state) {
    Log::SetEcho(false);
    Clock::Simulate(0);
    SettingsStore::Main().Open("");
    Engine engine;
    engine.SetAssetDir(HARVOK_ASSET_DIR);
    engine.LoadSceneTable();
    PlatformSystems systems(engine, "", true);
    engine.LoadSceneNow(2);
    GameManager::instance->levelStartDuration = 0;
    GameManager::instance->currentLevel = 10;
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60.0);
    GameManager::instance->SetGameSpeed();
    // Keeps the player alive and walking to and fro under the walls.
    GameManager::instance->playerLives = 1 << 30;
    float axis = 1;
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 90 == 0) axis = -axis;
        Input::SetAxisOverride("Horizontal", axis);
        Input::BeginFrame();
        engine.Frame(1.0 / 60.0);
        // A death reloads the round; bring the walls back at once.
        if (auto* spawner = ProjSpawner::instance.Get(); spawner && !spawner->IsInvoking("AfterLevelTen") &&
                                                         GameManager::instance && !GameManager::instance->roundOver)
            spawner->SpawnStart();
    }
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
    Input::Reset();
    SettingsStore::Main().Close();
}
BENCHMARK(ArcadeFrameLevel10)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
}  // namespace

BENCHMARK_MAIN();
