// The arcade round headless: a frame at level 10 (walls of projectiles falling, the player walking,
// the HUD, physics, sound timing and the headless renderer, as the game runs them), and a whole
// untouched round of 60,000 frames.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "arcade/GameManager.h"
#include "arcade/ProjSpawner.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace {
void ArcadeFrameLevel10(benchmark::State& state) {
    BenchGame game(2);
    Engine& engine = game.engine;
    GameManager::instance->levelStartDuration = 0;
    GameManager::instance->currentLevel = 10;
    for (int i = 0; i < 3; ++i) game.Step();
    GameManager::instance->SetGameSpeed();
    // Keeps the player alive and walking to and fro under the walls.
    GameManager::instance->playerLives = 1 << 30;
    float axis = 1;
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 90 == 0) axis = -axis;
        Input::SetAxisOverride("Horizontal", axis);
        game.Step();
        // A death reloads the round; bring the walls back at once.
        if (auto* spawner = ProjSpawner::instance.Get(); spawner && !spawner->IsInvoking("AfterLevelTen") &&
                                                         GameManager::instance && !GameManager::instance->roundOver)
            spawner->SpawnStart();
    }
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(ArcadeFrameLevel10)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The round as `harvok --headless --scene 2 --frames 60000` plays it: nobody at the controls, so
// the player is struck, the remains lie on the field and the game-over screen waits. One
// iteration is the whole run, scene load included; "realtime" is game seconds per wall second.
void ArcadeRoundUntouched(benchmark::State& state) {
    constexpr int frames = 60000;
    for (auto _ : state) {
        BenchGame game(2);
        for (int i = 0; i < frames; ++i) game.Step();
    }
    state.counters["realtime"] = benchmark::Counter(
        frames * BenchGame::frameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ArcadeRoundUntouched)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

BENCHMARK_MAIN();
