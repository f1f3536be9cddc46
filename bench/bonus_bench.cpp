// A frame of the bonus game with Harvok passed out as a ragdoll and the player's line moving
// under him: behaviours, physics with the joints and the line's contacts, the HUD, sound timing
// and the headless renderer, as the game runs them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchGame.h"
#include "enemies/SpawnEnemy.h"
#include "platform/input/Touch.h"

namespace {
void BonusFrameRagdollAndLine(benchmark::State& state) {
    BenchGame game(3);
    game.PlayBonusOpening();
    // No enemy comes to end it: this is the ragdoll and the line alone.
    SpawnEnemy::instance->StopSpawn();

    Input::TouchEvent(0, TouchPhase::Began, {640, 560});
    game.Step();
    long frame = 0;
    for (auto _ : state) {
        double t = static_cast<double>(++frame) * BenchGame::frameSeconds;
        Vec2 finger{static_cast<float>(640 + 200 * std::sin(t * 2)), static_cast<float>(520 + 40 * std::sin(t * 5))};
        Input::TouchEvent(0, TouchPhase::Moved, finger);
        // Nor does he die of neglect: the countdown never runs out.
        HarvokCtrl::instance->maxDeathTime = 15;
        game.Step();
    }
    state.counters["objects"] = static_cast<double>(game.engine.ObjectCount());
    state.counters["passedOut"] = HarvokCtrl::instance && HarvokCtrl::instance->_passOut ? 1 : 0;
}
BENCHMARK(BonusFrameRagdollAndLine)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
}  // namespace

BENCHMARK_MAIN();
