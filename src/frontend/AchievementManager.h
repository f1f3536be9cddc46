#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

// Reports each achievement as unlocked to the game services, and opens the achievements screen.
class AchievementManager : public Behaviour {
public:
    static inline Handle<AchievementManager> instance;

    void Awake() override;

    void OpenAchievementPanel();
    void UnlockClassicAchieve();
    void UnlockAlienAchieve();
    void HighScore1();
    void HighScore2();
    void HighScore3();
    void DrinkPointsAchieve1();
    void SixSixSixAchieve();
    void KillBossesAchieve();
    void KillPoints1();
    void Drink500Achieve();
    void classic69Achieve();

    static void Describe(Registry<AchievementManager>& r);
};
