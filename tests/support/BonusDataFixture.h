#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/GameFixture.h"

// The bonus game's real scene and templates as the generators write them, on the real engine.
class BonusDataFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Load(3);
        Step(2);
    }

    // Warnings other than behaviour types this build does not have.
    std::string Faults() const {
        std::string faults;
        for (const auto& entry : Log::Entries())
            if (entry.rfind("warning: ", 0) == 0 && entry.find("unknown behaviour type") == std::string::npos)
                faults += entry + "\n";
        return faults;
    }

    GameObject* Spawn(const std::string& name, Vec2 at) {
        GameObject* templ = engine->GetTemplate(name);
        EXPECT_NE(templ, nullptr) << name;
        return templ ? engine->Instantiate(templ, at) : nullptr;
    }
};
