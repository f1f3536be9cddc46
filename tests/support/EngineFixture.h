#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

// An engine on the test fixtures' assets, stepped at a fixed 60 frames a second.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        engine = std::make_unique<Engine>();
        engine->SetAssetDir(HARVOK_TEST_DIR "/fixtures");
        engine->LoadSceneTable();
    }
    void TearDown() override { engine.reset(); }

    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) engine->Frame(dt);
    }
    // The frame index the next Step will run (frames count from 0).
    static uint64_t NextFrame(int stepped) { return static_cast<uint64_t>(stepped); }

    bool Logged(const std::string& part) const {
        for (const auto& entry : Log::Entries())
            if (entry.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<Engine> engine;
};
