/*
 * Turns each achievement event of the game into one report to the current game services. Callers
 * such as HighScoreManager and MainMenu reach the registered behaviour through instance and call
 * one method per achievement, which hands its identifier from GPGSIds to Unlock. Nothing here
 * checks a score or remembers what was sent, so the caller decides when an achievement is due.
 */
#include "frontend/AchievementManager.h"

#include "frontend/GPGSIds.h"
#include "platform/core/Singleton.h"
#include "platform/phone/GameServices.h"

namespace {
// 100.0 is full progress, so one report takes an achievement straight to unlocked. The services
// are looked up on each call and no reference to them is kept.
void Unlock(const char* id) { GameServices::Current().ReportProgress(id, 100.0); }
}  // namespace

void AchievementManager::Awake() { RegisterSingleton(instance, this, DuplicatePolicy::RemoveBehaviour); }

void AchievementManager::OpenAchievementPanel() { GameServices::Current().ShowAchievementsScreen(); }
void AchievementManager::UnlockClassicAchieve() { Unlock(GPGSIds::achievement_classic); }
void AchievementManager::UnlockAlienAchieve() { Unlock(GPGSIds::achievement_unlockalien); }
// HighScoreManager::UpdateHighScore calls these three at exactly 250, 500 and 1000 points.
void AchievementManager::HighScore1() { Unlock(GPGSIds::achievement_highscore_250); }
void AchievementManager::HighScore2() { Unlock(GPGSIds::achievement_highscore_500); }
void AchievementManager::HighScore3() { Unlock(GPGSIds::achievement_highscore_1000); }
void AchievementManager::DrinkPointsAchieve1() { Unlock(GPGSIds::achievement_drink_250); }
void AchievementManager::SixSixSixAchieve() { Unlock(GPGSIds::achievement_666); }
void AchievementManager::KillBossesAchieve() { Unlock(GPGSIds::achievement_kill_all_bosses); }
void AchievementManager::KillPoints1() { Unlock(GPGSIds::achievement_1000kill); }
void AchievementManager::Drink500Achieve() { Unlock(GPGSIds::achievement_drink_500); }
void AchievementManager::classic69Achieve() { Unlock(GPGSIds::achievement_69); }

void AchievementManager::Describe(Registry<AchievementManager>& r) {
    // The strings are separate from the C++ names: renaming a method does not change the name it
    // is registered under.
    r.Method("OpenAchievementPanel", &AchievementManager::OpenAchievementPanel)
        .Method("UnlockClassicAchieve", &AchievementManager::UnlockClassicAchieve)
        .Method("UnlockAlienAchieve", &AchievementManager::UnlockAlienAchieve)
        .Method("HighScore1", &AchievementManager::HighScore1)
        .Method("HighScore2", &AchievementManager::HighScore2)
        .Method("HighScore3", &AchievementManager::HighScore3)
        .Method("DrinkPointsAchieve1", &AchievementManager::DrinkPointsAchieve1)
        .Method("SixSixSixAchieve", &AchievementManager::SixSixSixAchieve)
        .Method("KillBossesAchieve", &AchievementManager::KillBossesAchieve)
        .Method("KillPoints1", &AchievementManager::KillPoints1)
        .Method("Drink500Achieve", &AchievementManager::Drink500Achieve)
        .Method("classic69Achieve", &AchievementManager::classic69Achieve);
}
HARVOK_REGISTER(AchievementManager);
