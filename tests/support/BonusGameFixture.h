#pragma once
#include "bonus/BonusGameManager.h"
#include "platform/ui/UISystem.h"
#include "support/GameFixture.h"

// The real bonus game (scene 3 on the game's assets), played from its instruction screen.
class BonusGameFixture : public GameFixture {
protected:
    // START on the instruction screen, then the opening until the game is playing.
    void PlayTheOpening() {
        Load(3);
        Step();
        auto start = UISystem::ElementCentre("_UIManagerB/InstructionDisplay/Panel/Start");
        ASSERT_TRUE(start.has_value());
        Input::MouseButtonEvent(true, *start);
        Step();
        Input::MouseButtonEvent(false, *start);
        for (int i = 0; i < 60 * 20 && !BonusGameManager::instance->gameIsPlaying; ++i) Step();
        ASSERT_TRUE(BonusGameManager::instance->gameIsPlaying);
    }
};
