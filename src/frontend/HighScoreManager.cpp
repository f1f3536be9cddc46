/*
 * Takes a score from the caller, raises the matching stored best, then compares that same score
 * with fixed values to report achievements. Storing comes first in each of the three score
 * methods, so a best is kept even when no achievement manager is there.
 */
#include "frontend/HighScoreManager.h"

#include "frontend/AchievementManager.h"
#include "platform/core/Singleton.h"
#include "platform/store/SettingsStore.h"

namespace {
// Raises the stored best to score if it is higher; a best is never lowered, also not one that
// another launch of the game stored after this one read the store.
void RaiseBest(const char* key, int score) { SettingsStore::Main().RaiseInt(key, score); }

// Looked up afresh on each call; null when the handle holds no manager, which callers must check.
AchievementManager* Achievements() { return AchievementManager::instance.Get(); }
}  // namespace

void HighScoreManager::Awake() {
    // Only the instance that wins registration is carried across scene loads.
    if (RegisterSingleton(instance, this, DuplicatePolicy::RemoveObject)) DontDestroyOnLoad();
}

void HighScoreManager::Start() {
    auto& store = SettingsStore::Main();
    // Fills in absent keys only, so bests from earlier runs survive.
    for (const char* key : {"HighScore", "DrinkHighScore", "KillHighScore"}) store.SetIntIfMissing(key, 0);
}

void HighScoreManager::UpdateHighScore(int _score) {
    RaiseBest("HighScore", _score);
    auto* a = Achievements();
    if (!a) return;
    // Matches the score passed in, not the stored best: going from 249 to 251 reports nothing,
    // while a later round passing 250 reports again.
    switch (_score) {
        case 69: a->classic69Achieve(); break;
        case 250: a->HighScore1(); break;
        case 500: a->HighScore2(); break;
        case 1000: a->HighScore3(); break;
        default: break;
    }
}

void HighScoreManager::HighDrinkScore(int _score) {
    RaiseBest("DrinkHighScore", _score);
    auto* a = Achievements();
    if (!a) return;
    if (_score == 500) a->Drink500Achieve();
    if (_score == 250) a->DrinkPointsAchieve1();
}

void HighScoreManager::HighKillScore(int _score) {
    RaiseBest("KillHighScore", _score);
    auto* a = Achievements();
    if (!a) return;
    // Equality again: 667 does not count as 666.
    if (_score == 1000) a->KillPoints1();
    if (_score == 666) a->SixSixSixAchieve();
}

void HighScoreManager::Describe(Registry<HighScoreManager>& r) {
    r.Method("UpdateHighScore", &HighScoreManager::UpdateHighScore)
        .Method("HighDrinkScore", &HighScoreManager::HighDrinkScore)
        .Method("HighKillScore", &HighScoreManager::HighKillScore);
}
HARVOK_REGISTER(HighScoreManager);
