#pragma once
#include "bonus/BonusGameManager.h"
#include "platform/ui/UISystem.h"
#include "support/GameFixture.h"

// The real bonus game (scene 3 on the game's assets), played from its instruction screen.
class BonusGameFixture : public GameFixture {
protected:
    // START on the instruction screen, then the opening until the game is playing.
    void PlayTheOpening() {
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_NO_FATAL_FAILURE(WaitForPlay());
    }
    // The scene, and START pressed on its instruction screen: the opening begins.
    void PressStart() {
        Load(3);
        Step();
        auto start = UISystem::ElementCentre("_UIManagerB/InstructionDisplay/Panel/Start");
        ASSERT_TRUE(start.has_value());
        Input::MouseButtonEvent(true, *start);
        Step();
        Input::MouseButtonEvent(false, *start);
    }
    // The rest of the opening, until the game is playing.
    void WaitForPlay() {
        for (int i = 0; i < 60 * 20 && !BonusGameManager::instance->gameIsPlaying; ++i) Step();
        ASSERT_TRUE(BonusGameManager::instance->gameIsPlaying);
    }
};
