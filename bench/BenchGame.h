#pragma once
#include <memory>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "bonus/UIManagerB.h"
#include "platform/app/PlatformSystems.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"

// The game on its own data, headless, with every platform system, one scene loaded: what the
// benchmarks measure frames of.
class BenchGame {
    // Quiet log, simulated clock, stored settings in memory; set before the engine starts.
    struct Headless {
        Headless() {
            Log::SetEcho(false);
            Clock::Simulate(0);
            SettingsStore::Main().Open("");
        }
        ~Headless() {
            Input::Reset();
            SettingsStore::Main().Close();
        }
    } headless;

public:
    static constexpr double frameSeconds = 1.0 / 60.0;

    // With a target the frames are drawn into it.
    explicit BenchGame(int scene, SDL_Renderer* target = nullptr) {
        engine.SetAssetDir(HARVOK_ASSET_DIR);
        engine.LoadSceneTable();
        systems = std::make_unique<PlatformSystems>(engine, "", true, target);
        engine.LoadSceneNow(scene);
    }
    ~BenchGame() { systems.reset(); }

    void Step() {
        Input::BeginFrame();
        engine.Frame(frameSeconds);
    }

    // The bonus game from its start button to the end of its opening: Harvok lies passed out,
    // the ragdoll is out, the line is on and the spawner ticks. He is kept from waking.
    void PlayBonusOpening() {
        Step();
        UIManagerB::instance->InstructionStartButton();
        for (int i = 0; i < 60 * 30 && !BonusGameManager::instance->gameIsPlaying; ++i) Step();
        HarvokCtrl::instance->timeScore = 1e9f;
    }

    Engine engine;

private:
    std::unique_ptr<PlatformSystems> systems;
};
