/*
 * Runs the best-score and achievement components on a bare engine with local game services,
 * without loading a scene. Scores go in through the manager's methods; results are read from the
 * settings store and from the number of times the services were told of an achievement. The store
 * is shared by the whole process, so the fixture opens it anew before a test and closes it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frontend/AchievementManager.h"
#include "frontend/GPGSIds.h"
#include "frontend/HighScoreManager.h"
#include "platform/phone/LocalGameServices.h"
#include "platform/store/SettingsStore.h"
#include "support/EngineFixture.h"

namespace {
class HighScoreTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SettingsStore::Main().Close();
        SettingsStore::Main().Open("");
        services = std::make_unique<LocalGameServices>("");
        services->Activate();
        // The engine gets a plain pointer while the fixture keeps ownership, so the services have
        // to outlive the engine.
        engine->AddSystem(services.get());
        GameObject* managers = engine->CreateObject("Managers");
        scores = managers->AddComponent<HighScoreManager>();
        managers->AddComponent<AchievementManager>();
        // Runs the components' first frame, in which the manager creates its keys.
        Step();
    }
    void TearDown() override {
        // The engine goes first because it still points to the services.
        engine.reset();
        services.reset();
        SettingsStore::Main().Close();
    }
    int Reports(const char* id) const { return services->ReportCount(id); }

    std::unique_ptr<LocalGameServices> services;
    HighScoreManager* scores = nullptr;
};
}  // namespace

TEST_F(HighScoreTest, FirstFrameCreatesTheThreeBestScores) {
    for (const char* key : {"HighScore", "DrinkHighScore", "KillHighScore"}) {
        EXPECT_TRUE(SettingsStore::Main().HasKey(key)) << key;
        EXPECT_EQ(SettingsStore::Main().GetInt(key), 0);
    }
}

TEST_F(HighScoreTest, BestScoresRiseAndNeverFall) {
    scores->UpdateHighScore(40);
    // Below the stored 40, so it must leave the best score alone.
    scores->UpdateHighScore(12);
    scores->HighDrinkScore(7);
    scores->HighKillScore(3);
    scores->HighKillScore(1);
    EXPECT_EQ(SettingsStore::Main().GetInt("HighScore"), 40);
    EXPECT_EQ(SettingsStore::Main().GetInt("DrinkHighScore"), 7);
    EXPECT_EQ(SettingsStore::Main().GetInt("KillHighScore"), 3);
}

TEST_F(HighScoreTest, AchievementsAtExactValuesOnly) {
    // The score at which each achievement was first reported.
    std::map<std::string, int> reachedAt;
    // Called after each score. Reports stay above zero once made, but emplace does not replace an
    // entry, so the map keeps the first score: 69 for achievement_69, even though it is noted
    // again at 70.
    auto note = [&](int s, std::initializer_list<const char*> ids) {
        for (const char* id : ids)
            if (Reports(id) > 0) reachedAt.emplace(id, s);
    };
    for (int s = 1; s <= 1000; ++s) {
        scores->UpdateHighScore(s);
        note(s, {GPGSIds::achievement_69, GPGSIds::achievement_highscore_250, GPGSIds::achievement_highscore_500,
                 GPGSIds::achievement_highscore_1000});
    }
    for (int s = 1; s <= 600; s += 1) {
        scores->HighDrinkScore(s);
        note(s, {GPGSIds::achievement_drink_250, GPGSIds::achievement_drink_500});
    }
    const std::map<std::string, int> expectedAt = {
        {GPGSIds::achievement_69, 69},          {GPGSIds::achievement_highscore_250, 250},
        {GPGSIds::achievement_highscore_500, 500}, {GPGSIds::achievement_highscore_1000, 1000},
        {GPGSIds::achievement_drink_250, 250},  {GPGSIds::achievement_drink_500, 500}};
    EXPECT_EQ(reachedAt, expectedAt);
    scores->HighKillScore(600);
    scores->HighKillScore(700);  // jumps past 666
    EXPECT_EQ(Reports(GPGSIds::achievement_666), 0);
    // Lower than the best of 700 and still reported, so the value passed in counts, not the stored
    // best.
    scores->HighKillScore(666);
    scores->HighKillScore(1000);
    scores->HighKillScore(1000);  // sitting on a value reports it again
    struct Case {
        const char* id;
        int count;
    } cases[] = {{GPGSIds::achievement_69, 1},
                 {GPGSIds::achievement_highscore_250, 1},
                 {GPGSIds::achievement_highscore_500, 1},
                 {GPGSIds::achievement_highscore_1000, 1},
                 {GPGSIds::achievement_drink_250, 1},
                 {GPGSIds::achievement_drink_500, 1},
                 {GPGSIds::achievement_666, 1},
                 {GPGSIds::achievement_1000kill, 2}};
    for (const auto& c : cases) EXPECT_EQ(Reports(c.id), c.count) << c.id;
    Step();
    // Four for the score, two for drinks and two for kills make eight; the one reported twice is
    // kept once.
    EXPECT_EQ(services->Achievements().size(), 8u) << "unlocked ones are kept with their time";
}

TEST_F(HighScoreTest, ASecondManagerRemovesItsObjectAndTheFirstSurvivesLoads) {
    GameObject* again = engine->CreateObject("Again");
    again->AddComponent<HighScoreManager>();
    auto* secondAchievements = again->AddComponent<AchievementManager>();
    // The object is expected to be destroyed in the next frame. A handle can still be asked
    // afterwards, which a raw pointer could not.
    Handle<GameObject> againHandle(again);
    Handle<AchievementManager> secondHandle(secondAchievements);
    Step();
    EXPECT_FALSE(againHandle);
    EXPECT_EQ(HighScoreManager::instance.Get(), scores);
    EXPECT_TRUE(scores->Object().SurvivesLoads());
}
