/*
 * Puts the process-wide state (log, input, clock, random numbers, settings) back to a known start
 * before each test, then builds a new engine with its systems. A test loads a scene, sends input
 * events and calls Step to let the game run on them, then reads the outcome through Find, Get,
 * FieldOf or the log.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/PlatformSystems.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "platform/core/TypeInfo.h"

// The real game on its own assets, headless, at 60 frames a second: the same engine and systems
// as the game binary, with the stored settings in memory.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Input::Reset();
        Application::ClearQuit();
        Clock::Simulate(0);
        Random::Seed(1);
        SettingsStore::Main().Close();
        SettingsStore::Main().Open("");
        engine = std::make_unique<Engine>();
        engine->SetAssetDir(HARVOK_ASSET_DIR);
        engine->LoadSceneTable();
        systems = std::make_unique<PlatformSystems>(*engine, "", true);
    }
    // The systems were built on a reference to the engine, so they go first, while it still
    // exists.
    void TearDown() override {
        systems.reset();
        engine.reset();
        SettingsStore::Main().Close();
        Input::Reset();
    }

    // A failed assertion leaves only this helper; the calling test runs on unless it checks for a
    // fatal failure.
    void Load(int scene) { ASSERT_TRUE(engine->LoadSceneNow(scene)) << "scene " << scene; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            engine->Frame(1.0 / 60.0);
            ++framesRun;
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.33 seconds gives 19.8, then 20.3,
    // so 20 frames.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    // A key pressed for one frame and released on the next.
    void Tap(const std::string& key) {
        Input::KeyEvent(key, true);
        Step();
        Input::KeyEvent(key, false);
        Step();
    }

    GameObject* Find(const std::string& path) const { return engine->FindIncludingInactive(path); }
    template <class T>
    T* Get(const std::string& path) const {
        GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    bool Logged(const std::string& part) const {
        for (const auto& entry : Log::Entries())
            if (entry.find(part) != std::string::npos) return true;
        return false;
    }
    std::string LogText() const {
        std::string all;
        for (const auto& entry : Log::Entries()) all += entry + "\n";
        return all;
    }
    // A registered field's value by its name, private fields included.
    static nlohmann::json FieldOf(const Behaviour& b, const std::string& name) {
        // An unknown name fails the test without stopping it, and the caller gets a null JSON
        // value; a fatal assertion cannot be used in a function that returns a value.
        const FieldInfo* info = b.Type()->FindField(name);
        EXPECT_NE(info, nullptr) << name;
        nlohmann::json value;
        if (info) info->dump(b, value);
        return value;
    }
    int Warnings() const {
        int n = 0;
        // Counts an entry only when the prefix stands at its very start, since rfind from position
        // 0 looks nowhere else.
        for (const auto& entry : Log::Entries()) n += entry.rfind("warning: ", 0) == 0;
        return n;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<PlatformSystems> systems;
    long framesRun = 0;
};
