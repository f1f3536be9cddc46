/*
 * Plays rounds of the arcade game through the fixture and checks score, lives, levels, timing and
 * HUD. Tests that need hits to land call StartRound and StandAtTarget before Hit, while those
 * about the count-in load scene 2 themselves. Simulated time is advanced by Step and StepSeconds,
 * and the waits are chosen to fall just before or after a moment such as the reload. Scene objects
 * are looked up again after a reload, because the old ones went with their scene; the manager
 * lives on.
 */
#include "support/ArcadeFixture.h"

TEST_F(ArcadeFixture, FiftyHitsWinTheLevelAndTheReloadSetsTheNextOne) {
    StartRound();
    StandAtTarget();
    // One hit takes one point from the target's 50, so 49 leave it at 1 and the level unchanged;
    // the next one wins.
    Hit(49);
    EXPECT_FLOAT_EQ(Target()->_hp, 1);
    EXPECT_EQ(Gm()->currentLevel, 0);
    Hit(1);
    // Kept to compare after the reload, where the same address shows that the manager was not
    // replaced.
    GameManager* gm = Gm();
    EXPECT_EQ(gm->score, 50);
    EXPECT_EQ(gm->currentLevel, 1);
    // A fresh game has 3 lives, so the win has added one. The counter of hits still needed is back
    // at 50 for the next level.
    EXPECT_EQ(gm->playerLives, 4);
    EXPECT_EQ(gm->levelUpCounter, 50);
    EXPECT_TRUE(gm->playerLevelUp);
    EXPECT_TRUE(gm->roundOver);
    EXPECT_EQ(Target(), nullptr) << "replaced by its remains";
    EXPECT_NE(engine->Find("TargetRemainsClassic(Clone)"), nullptr);
    EXPECT_FALSE(Controller()->IsEnabled()) << "frozen in the win pose";
    EXPECT_EQ(SettingsStore::Main().GetInt("HighScore"), 50);

    // Just past the win pause, so the scene has been reloaded and the new level is running.
    StepSeconds(5.1);
    ASSERT_EQ(Gm(), gm) << "the manager survives the reload";
    EXPECT_FALSE(gm->playerLevelUp);
    ASSERT_NE(Target(), nullptr);
    EXPECT_FLOAT_EQ(Target()->_hp, 50);
    EXPECT_TRUE(gm->letsGO);
    EXPECT_FLOAT_EQ(gm->levelStartDuration, 0);
    EXPECT_TRUE(Controller()->controlActive) << "level 1 starts at once";
    EXPECT_FLOAT_EQ(Controller()->moveSpeed, 3);
    EXPECT_FALSE(Spawner()->Classic);
    EXPECT_FLOAT_EQ(Spawner()->spawnRepeatSeconds, 1);
    // The speed is read from the projectile template the spawner holds, not from an arrow in
    // flight.
    EXPECT_FLOAT_EQ(Spawner()->projectile.Get()->GetComponent<ProjArrow>()->moveSpeed, 2);
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn"));
}

// The manager carries the hits still needed through the reload: 50 - 20 leaves 30, and the new
// target starts with that many points instead of 50.
TEST_F(ArcadeFixture, HitsLandedBeforeADeathStillCountAfterTheRetry) {
    StartRound();
    StandAtTarget();
    Hit(20);
    Gm()->PlayerDead();
    EXPECT_EQ(Gm()->playerLives, 2);
    EXPECT_TRUE(Gm()->playerDied);
    StepSeconds(6.0);
    ASSERT_NE(Target(), nullptr);
    EXPECT_FLOAT_EQ(Target()->_hp, 30);
    EXPECT_EQ(Gm()->levelUpCounter, 30);
    EXPECT_EQ(Gm()->currentLevel, 0);
    EXPECT_FALSE(Gm()->playerDied);
    StandAtTarget();
    Hit(30);
    EXPECT_EQ(Gm()->currentLevel, 1) << "30 more hits win it";
    EXPECT_EQ(Gm()->score, 50);
}

// The speeds and spawn interval expected at one level. Levels count from 0, so level 0 is the one
// the HUD calls LEVEL 1.
struct SpeedCase {
    int level;
    float player, arrow, interval;
    bool classic;
};

class LevelSpeedTest : public ArcadeFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(LevelSpeedTest, SetGameSpeedFollowsTheLevel) {
    const SpeedCase& c = GetParam();
    StartRound();
    // The level is set by hand, so none has to be won to reach the higher rows.
    Gm()->currentLevel = c.level;
    Gm()->SetGameSpeed();
    EXPECT_NEAR(Controller()->moveSpeed, c.player, 1e-4);
    EXPECT_NEAR(Spawner()->projectile.Get()->GetComponent<ProjArrow>()->moveSpeed, c.arrow, 1e-4);
    EXPECT_NEAR(Spawner()->spawnRepeatSeconds, c.interval, 1e-4);
    EXPECT_EQ(Spawner()->Classic, c.classic);
}

// Level 0 has values of its own. From level 1 each level adds 0.5 to the player and 0.15 to the
// arrow and takes 0.1 from the interval: level 9 is eight steps on, giving 3 + 4 = 7, 2 + 1.2 =
// 3.2 and 1 - 0.8 = 0.2. At level 10 the arrow and interval are back at level 0's values without
// the classic flag, and level 25 matches level 10.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSpeedTest,
                         ::testing::Values(SpeedCase{0, 2, 1.5f, 1.75f, true}, SpeedCase{1, 3, 2, 1, false},
                                           SpeedCase{2, 3.5f, 2.15f, 0.9f, false}, SpeedCase{9, 7, 3.2f, 0.2f, false},
                                           SpeedCase{10, 7.5f, 1.5f, 1.75f, false},
                                           SpeedCase{25, 7.5f, 1.5f, 1.75f, false}));

TEST_F(ArcadeFixture, TheCountInOpensTheFirstLevelAndItsSkipActivatesItOnce) {
    Load(2);
    UIManager* ui = UIManager::instance.Get();
    GameObject* ready = Find("_UIManager/HUD/GetReady");
    GameObject* skip = Find("_UIManager/HUD/SkipIntro");
    Step(1);
    EXPECT_TRUE(ready->ActiveSelf());
    EXPECT_FALSE(skip->ActiveSelf());
    // The skip button is hidden in the first frame and has appeared by now, with the count at 3.
    StepSeconds(7.1);
    EXPECT_TRUE(ui->introSkip);
    EXPECT_TRUE(skip->ActiveSelf());
    EXPECT_FALSE(Gm()->letsGO) << "the level waits for the count-in";
    auto* text = Get<UIText>("_UIManager/HUD/GetReady/TextReady");
    EXPECT_EQ(text->text, "3");
    StepSeconds(1.4);  // 8.5 s
    EXPECT_EQ(text->text, "2");
    Press("_UIManager/HUD/SkipIntro");
    EXPECT_TRUE(Gm()->letsGO);
    EXPECT_TRUE(Controller()->controlActive);
    EXPECT_FLOAT_EQ(text->color.a, 0);
    EXPECT_FLOAT_EQ(Get<UIImage>("_UIManager/HUD/GetReady/IMGStart")->color.a, 1);
    EXPECT_FALSE(skip->ActiveSelf());
    // With spawning stopped by hand, the last check can find Spawn scheduled only if the level was
    // activated again.
    Spawner()->SpawnStop();
    StepSeconds(1.0);
    EXPECT_FALSE(ready->ActiveSelf()) << "closes a second after the skip";
    EXPECT_EQ(text->text, "2") << "never reaches 1";
    // 8.5 + 1 + 3 gives 12.5 s, well beyond the regular start.
    StepSeconds(3.0);  // past the 11 s of the start wait
    EXPECT_FALSE(Spawner()->IsInvoking("Spawn")) << "the level was not activated a second time";
}

TEST_F(ArcadeFixture, WithoutASkipTheLevelStartsAtElevenSeconds) {
    Load(2);
    // 10.9 s and then 0.2 s more put the two groups of checks on either side of the 11 s start.
    StepSeconds(10.9);
    EXPECT_FALSE(Gm()->letsGO);
    EXPECT_FLOAT_EQ(Get<UIImage>("_UIManager/HUD/GetReady/IMGStart")->color.a, 1) << "the start image shows at 10 s";
    StepSeconds(0.2);
    EXPECT_TRUE(Gm()->letsGO);
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn"));
    EXPECT_FALSE(Find("_UIManager/HUD/GetReady")->ActiveSelf());
}

TEST_F(ArcadeFixture, TheLifeBarShowsTheLivesInReserve) {
    StartRound();
    // Counts the opaque icons; each comparison adds 0 or 1.
    auto shown = [&] {
        int n = 0;
        for (GameObject* icon : Find("_UIManager/HUD/InGame/LifeBar")->Children())
            n += icon->GetComponent<UIImage>()->color.a == 1;
        return n;
    };
    // The life in play is not shown: 3 lives light 2 icons, 1 life lights none, and 40 lives stop
    // at the 6 icons there are.
    EXPECT_EQ(shown(), 2);
    Gm()->playerLives = 1;
    UIManager::instance->LifeBar();
    EXPECT_EQ(shown(), 0);
    Gm()->playerLives = 40;
    UIManager::instance->LifeBar();
    EXPECT_EQ(shown(), 6) << "every icon, no more";
}

TEST_F(ArcadeFixture, TheLastLifeEndsTheGameWithRemainsAndTheWayBackToTheMenu) {
    // A stored best above the final score of 12 tells the two apart on the game over panel.
    SettingsStore::Main().SetInt("HighScore", 40);
    StartRound();
    Gm()->score = 12;
    // With one life left, this death ends the game instead of reloading the level.
    Gm()->playerLives = 1;
    Gm()->playerDirLeft = true;
    Gm()->PlayerDead();
    Step();
    GameObject* player = Player();
    EXPECT_EQ(player->FindChild("PlayerRender"), nullptr);
    GameObject* remains = player->FindChild("RagDollSpawn/PlayerRagdollClassic(Clone)");
    ASSERT_NE(remains, nullptr);
    EXPECT_EQ(remains->tag, "Ragdoll");
    EXPECT_EQ(remains->localScale, Vec2(-1, 1)) << "mirrored when the player faced left";
    EXPECT_FALSE(Find("_UIManager/HUD/GameOver")->ActiveSelf());
    StepSeconds(2.1);
    EXPECT_TRUE(Find("_UIManager/HUD/GameOver")->ActiveSelf());
    EXPECT_EQ(Get<UIText>("_UIManager/HUD/GameOver/FinalScore/Value")->text, "12");
    EXPECT_EQ(Get<UIText>("_UIManager/HUD/GameOver/BestScore/Value")->text, "40") << "the stored best";
    ASSERT_NE(systems->UI().FocusedButton(), nullptr);
    EXPECT_EQ(systems->UI().FocusedButton()->Object().Path(), "_UIManager/HUD/GameOver/EndGame") << "Return ends it";

    // A handle can be tested after the manager is destroyed, which a plain pointer cannot.
    Handle<GameManager> gm(Gm());
    Press("_UIManager/HUD/GameOver/EndGame");
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
    EXPECT_FALSE(gm) << "the finished game's manager is discarded";
    EXPECT_EQ(SettingsStore::Main().GetInt("AdCount"), 1) << "the first exit counts towards an advertisement";
}

TEST_F(ArcadeFixture, ANewGameAfterAGameOverStartsFresh) {
    StartRound();
    // Score and lives are moved off their starting values, so the 0 and 3 below prove a reset.
    Gm()->score = 12;
    Gm()->playerLives = 1;
    Gm()->PlayerDead();
    StepSeconds(2.2);
    // Loads the arcade scene directly, without going through the menu.
    engine->LoadSceneNow(2);
    Step();
    EXPECT_EQ(Gm()->playerLives, 3);
    EXPECT_EQ(Gm()->score, 0);
    EXPECT_EQ(Gm()->currentLevel, 0);
    EXPECT_EQ(Gm()->levelUpCounter, 50);
    EXPECT_TRUE(Find("_UIManager/HUD/GetReady")->ActiveSelf()) << "with the count-in";
}

TEST_F(ArcadeFixture, LaterLevelsStartWithoutTheCountIn) {
    StartRound();
    StandAtTarget();
    Hit(50);
    StepSeconds(5.1);
    EXPECT_FALSE(Find("_UIManager/HUD/GetReady")->ActiveSelf());
    EXPECT_FALSE(Find("_UIManager/HUD/SkipIntro")->ActiveSelf());
    // Longer than the whole count-in of 11 s, so one that opened late would not go unnoticed.
    StepSeconds(12);
    EXPECT_FALSE(Find("_UIManager/HUD/GetReady")->ActiveSelf()) << "no count-in after a reload";
}

TEST_F(ArcadeFixture, TheHudShowsTheLevelAndAWinAnnouncesTheNextOne) {
    StartRound();
    auto* level = Get<UIText>("_UIManager/HUD/InGame/LevelCounter");
    GameObject* banner = Find("_UIManager/HUD/LevelBanner");
    EXPECT_EQ(level->text, "LEVEL 1");
    EXPECT_FALSE(banner->ActiveSelf());
    StandAtTarget();
    Hit(50);
    EXPECT_TRUE(banner->ActiveSelf()) << "through the win pause";
    EXPECT_EQ(Get<UIText>("_UIManager/HUD/LevelBanner/Cleared")->text, "LEVEL 1 CLEARED!");
    EXPECT_EQ(Get<UIText>("_UIManager/HUD/LevelBanner/Next")->text, "LEVEL 2");
    // The counter keeps the old level during the pause, although currentLevel has already moved
    // on.
    EXPECT_EQ(level->text, "LEVEL 1");
    // 4.8 s is still inside the win pause; another 0.3 s passes the reload.
    StepSeconds(4.8);
    EXPECT_TRUE(banner->ActiveSelf());
    StepSeconds(0.3);
    // Looked up afresh, since banner and level point into the scene that was unloaded.
    EXPECT_FALSE(Find("_UIManager/HUD/LevelBanner")->ActiveSelf()) << "gone with the reload";
    EXPECT_EQ(Get<UIText>("_UIManager/HUD/InGame/LevelCounter")->text, "LEVEL 2");
    Gm()->PlayerDead();
    Step();
    EXPECT_FALSE(Find("_UIManager/HUD/LevelBanner")->ActiveSelf()) << "a death is no win";
}
