// A frame of the bonus game with Harvok passed out as a ragdoll and the player's line moving
// under him: behaviours, physics with the joints and the line's contacts, the HUD, sound timing
// and the headless renderer, as the game runs them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "bonus/UIManagerB.h"
#include "platform/app/PlatformSystems.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"
#include "platform/store/SettingsStore.h"

namespace {
constexpr double frameSeconds = 1.0 / 60.0;

void Step(Engine& engine) {
    Input::BeginFrame();
    engine.Frame(frameSeconds);
}

void BonusFrameRagdollAndLine(benchmark::State& state) {
    Log::SetEcho(false);
    Clock::Simulate(0);
    SettingsStore::Main().Open("");
    Engine engine;
    engine.SetAssetDir(HARVOK_ASSET_DIR);
    engine.LoadSceneTable();
    PlatformSystems systems(engine, "", true);
    engine.LoadSceneNow(3);
    Step(engine);
    UIManagerB::instance->InstructionStartButton();
    // The opening ends with Harvok passed out, the ragdoll out and the line on.
    for (int i = 0; i < 60 * 30 && !BonusGameManager::instance->gameIsPlaying; ++i) Step(engine);
    // He stays down for the whole run: the line sweeps under him without ever waking him.
    HarvokCtrl::instance->timeScore = 1e9f;

    Input::TouchEvent(0, TouchPhase::Began, {640, 560});
    Step(engine);
    long frame = 0;
    for (auto _ : state) {
        double t = static_cast<double>(++frame) * frameSeconds;
        Vec2 finger{static_cast<float>(640 + 200 * std::sin(t * 2)), static_cast<float>(520 + 40 * std::sin(t * 5))};
        Input::TouchEvent(0, TouchPhase::Moved, finger);
        // Nor does he die of neglect: the countdown never runs out.
        HarvokCtrl::instance->maxDeathTime = 15;
        Step(engine);
    }
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
    state.counters["passedOut"] = HarvokCtrl::instance && HarvokCtrl::instance->_passOut ? 1 : 0;
    Input::Reset();
    SettingsStore::Main().Close();
}
BENCHMARK(BonusFrameRagdollAndLine)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
}  // namespace

BENCHMARK_MAIN();
