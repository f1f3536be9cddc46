/*
 * Plays the arcade scene through the fixture and checks the game manager together with the HUD,
 * player, target and spawner. A test opens a round with StartRound or loads scene 2 for the full
 * count-in, changes it with hits, deaths or button presses, and then steps time past the delay in
 * question. A win or a death reloads the scene while the manager lives on, so scene objects are
 * looked up again after the wait. Several waits come in pairs that bracket a delay, one ending
 * just before it and one just after.
 */
#include "services/AudioManager.h"
#include "support/ArcadeFixture.h"

namespace {
// The life icons the HUD shows.
int IconsShown(const Engine& engine) {
    int n = 0;
    // The search includes inactive objects, so the bar is found even while it is hidden. An icon
    // counts only at an alpha of exactly 1, and each child must carry a UIImage.
    for (GameObject* icon : engine.FindIncludingInactive("_UIManager/HUD/InGame/LifeBar")->Children())
        n += icon->GetComponent<UIImage>()->color.a == 1;
    return n;
}
}  // namespace

TEST_F(ArcadeFixture, FiftyHitsWinTheLevelAndTheReloadSetsTheNextOne) {
    StartRound();
    StandAtTarget();
    Hit(1);
    EXPECT_EQ(Find("Target/TargetRender")->GetComponent<Animator>()->CurrentStateName(), "Hit");
    // With the first hit this makes 49 of the 50 needed, so the target is left with 1 hit point
    // and the level is still open.
    Hit(48);
    EXPECT_FLOAT_EQ(Target()->_hp, 1);
    EXPECT_EQ(Gm()->currentLevel, 0);
    // The rain is started by hand so that the later IsInvoking check shows the win stopping it,
    // not a spawner that never ran.
    Spawner()->SpawnStart();
    Hit(1);
    GameManager* gm = Gm();
    EXPECT_EQ(gm->score, 50);
    EXPECT_EQ(gm->currentLevel, 1);
    // A round starts with 3 lives and the win adds one. The bar shows only those in reserve, hence
    // 3 icons below.
    EXPECT_EQ(gm->playerLives, 4);
    EXPECT_EQ(gm->levelUpCounter, 50);
    EXPECT_TRUE(gm->playerLevelUp);
    EXPECT_TRUE(gm->roundOver);
    EXPECT_EQ(Target(), nullptr) << "replaced by its remains";
    EXPECT_NE(engine->Find("TargetRemainsClassic(Clone)"), nullptr);
    EXPECT_FALSE(Controller()->IsEnabled()) << "frozen in the win pose";
    EXPECT_EQ(Find("Player/PlayerRender")->GetComponent<Animator>()->CurrentStateName(), "Win");
    EXPECT_FALSE(Spawner()->IsInvoking("Spawn")) << "the rain stops";
    EXPECT_EQ(IconsShown(*engine), 3) << "the life won shows at once";
    EXPECT_EQ(SettingsStore::Main().GetInt("HighScore"), 50);
    EXPECT_EQ(Get<UIText>(UIManager::scoreCounterPath)->text, "50");

    // The win pause lasts about five seconds, so this lands just after the reload.
    StepSeconds(5.1);
    ASSERT_EQ(Gm(), gm) << "the manager survives the reload";
    EXPECT_FALSE(gm->playerLevelUp);
    ASSERT_NE(Target(), nullptr);
    EXPECT_FLOAT_EQ(Target()->_hp, 50);
    EXPECT_TRUE(gm->letsGO);
    EXPECT_FLOAT_EQ(gm->levelStartDuration, 0);
    EXPECT_TRUE(Controller()->controlActive) << "level 1 starts at once";
    // The speeds from here on are those of level 1 in the table of LevelSpeedTest: player 3,
    // interval 1 and arrow 2, with Classic off.
    EXPECT_FLOAT_EQ(Controller()->moveSpeed, 3);
    EXPECT_FALSE(Spawner()->Classic);
    EXPECT_FLOAT_EQ(Spawner()->spawnRepeatSeconds, 1);
    EXPECT_FLOAT_EQ(Spawner()->projectile.Get()->GetComponent<ProjArrow>()->moveSpeed, 2);
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn"));
    EXPECT_EQ(Get<UIText>(UIManager::scoreCounterPath)->text, "50") << "the new HUD shows the score";
}

// The retry also starts the player facing right again, with the background music back after
// each hit's sound.
TEST_F(ArcadeFixture, HitsLandedBeforeADeathStillCountAfterTheRetry) {
    StartRound();
    StandAtTarget();
    Hit(19);
    StepSeconds(0.5);
    Hit(1);
    EXPECT_EQ(Get<UIText>(UIManager::scoreCounterPath)->text, "20");
    ASSERT_TRUE(AudioManager::instance->SoundActive("PlayerScore"));
    Gm()->playerDirLeft = true;  // struck while facing left
    Gm()->PlayerDead();
    EXPECT_FALSE(AudioManager::instance->SoundActive("PlayerScore")) << "a death cuts the hit's sound";
    // One of 3 lives is gone, and of the 2 left one is in play, which leaves a single icon.
    EXPECT_EQ(Gm()->playerLives, 2);
    EXPECT_EQ(IconsShown(*engine), 1) << "the life lost goes from the bar at once";
    EXPECT_TRUE(Gm()->playerDied);
    StepSeconds(6.0);
    ASSERT_NE(Target(), nullptr);
    // The 20 hits before the death are kept: 50 - 20 = 30, for the new target as well as for the
    // counter.
    EXPECT_FLOAT_EQ(Target()->_hp, 30);
    EXPECT_EQ(Gm()->levelUpCounter, 30);
    EXPECT_EQ(Gm()->currentLevel, 0);
    EXPECT_FALSE(Gm()->playerDied);
    EXPECT_FALSE(Gm()->roundOver);
    StandAtTarget();
    Hit(1);
    ASSERT_TRUE(AudioManager::instance->SoundActive("PlayerScore"));
    EXPECT_FALSE(AudioManager::instance->SoundActive("LevelBackground"));
    // The hit's sound stopped the track, and AudioManager starts it again once that sound's length
    // has passed.
    StepSeconds(0.7);
    EXPECT_TRUE(AudioManager::instance->SoundActive("LevelBackground")) << "back after the hit's sound";
    // Together with the single hit above, these are the 30 still owed.
    Hit(29);
    EXPECT_EQ(Gm()->currentLevel, 1) << "30 more hits win it";
    EXPECT_EQ(Gm()->score, 50);
}

struct SpeedCase {
    int level;
    float player, arrow, interval, sky;
    bool classic;
    float walkSpeed;  // the player animation's "MoveSpeed", from the scene's 1 on a fresh player
};

class LevelSpeedTest : public ArcadeFixture, public ::testing::WithParamInterface<SpeedCase> {};

// Every speed is the level's own, whatever the one before it left (a death's flash, another level).
TEST_P(LevelSpeedTest, SetGameSpeedFollowsTheLevel) {
    const SpeedCase& c = GetParam();
    StartRound();
    auto* arrow = Spawner()->projectile.Get()->GetComponent<ProjArrow>();
    auto* sky = engine->FindWithTag("AnimBG")->GetComponent<Animator>();
    // No case expects a speed of 9, so any value that SetGameSpeed leaves untouched fails its
    // check below.
    Controller()->SetPlayerSpeed(9);
    arrow->moveSpeed = 9;
    Spawner()->spawnRepeatSeconds = 9;
    sky->speed = 9;
    // The level is set directly, without a win or reload, so the speeds can come only from the
    // call that follows.
    Gm()->currentLevel = c.level;
    Gm()->SetGameSpeed();
    EXPECT_NEAR(Controller()->moveSpeed, c.player, 1e-4);
    EXPECT_NEAR(arrow->moveSpeed, c.arrow, 1e-4);
    EXPECT_NEAR(Spawner()->spawnRepeatSeconds, c.interval, 1e-4);
    EXPECT_NEAR(sky->speed, c.sky, 1e-4);
    EXPECT_EQ(Spawner()->Classic, c.classic);
    EXPECT_FLOAT_EQ(Find("Player/PlayerRender")->GetComponent<Animator>()->GetFloat("MoveSpeed"), c.walkSpeed);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSpeedTest,
                         ::testing::Values(SpeedCase{0, 2, 1.5f, 1.75f, 1, true, 1},
                                           SpeedCase{1, 3, 2, 1, 2, false, 1.5f},
                                           SpeedCase{2, 3.5f, 2.15f, 0.9f, 2.5f, false, 1.5f},
                                           SpeedCase{9, 7, 3.2f, 0.2f, 6, false, 1.5f},
                                           SpeedCase{10, 7.5f, 1.5f, 1.75f, 5.5f, false, 1.5f},
                                           SpeedCase{25, 7.5f, 1.5f, 1.75f, 5.5f, false, 1.5f}));

TEST_F(ArcadeFixture, TheCountInOpensTheFirstLevelAndItsSkipActivatesItOnce) {
    Load(2);
    UIManager* ui = UIManager::instance.Get();
    GameObject* ready = Find("_UIManager/HUD/GetReady");
    GameObject* skip = Find("_UIManager/HUD/SkipIntro");
    Step(1);
    EXPECT_TRUE(ready->ActiveSelf());
    EXPECT_FALSE(skip->ActiveSelf());
    // Just past 7 s, when the blinking ends, the digits begin and the skip button appears.
    StepSeconds(7.1);
    EXPECT_TRUE(ui->introSkip);
    EXPECT_TRUE(skip->ActiveSelf());
    EXPECT_FALSE(Gm()->letsGO) << "the level waits for the count-in";
    auto* text = Get<UIText>("_UIManager/HUD/GetReady/TextReady");
    EXPECT_EQ(text->text, "3");
    StepSeconds(1.4);  // 8.5 s
    EXPECT_EQ(text->text, "2");
    ASSERT_TRUE(AudioManager::instance->SoundActive("LevelStart"));
    Press("_UIManager/HUD/SkipIntro");
    EXPECT_FALSE(AudioManager::instance->SoundActive("LevelStart")) << "the count-in's music stops";
    EXPECT_TRUE(Gm()->letsGO);
    EXPECT_TRUE(Controller()->controlActive);
    EXPECT_FLOAT_EQ(text->color.a, 0);
    EXPECT_FLOAT_EQ(Get<UIImage>("_UIManager/HUD/GetReady/IMGStart")->color.a, 1);
    EXPECT_FALSE(skip->ActiveSelf());
    // Spawning is stopped by hand, so a second activation of the level would give itself away by
    // starting it again.
    Spawner()->SpawnStop();
    StepSeconds(0.9);
    EXPECT_TRUE(ready->ActiveSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(ready->ActiveSelf()) << "closes a second after the skip";
    EXPECT_EQ(text->text, "2") << "never reaches 1";
    // This reaches about 12.5 s, so a start wait that had survived the skip would have fired by
    // now.
    StepSeconds(3.0);  // past the 11 s of the start wait
    EXPECT_FALSE(Spawner()->IsInvoking("Spawn")) << "the level was not activated a second time";
    Gm()->PlayerDead();
    StepSeconds(6.0);
    EXPECT_TRUE(Controller()->controlActive) << "the retry after a skipped count-in starts by itself";
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn"));
}

// The count-in moment by moment: "GET READY!" hidden for a second, then blinking half a second on
// and half off until 7 s, standing for "3", "2" and "1", the start image from 10 s, and the level
// from 11 s. Until then the player does not walk.
TEST_F(ArcadeFixture, WithoutASkipTheLevelStartsAtElevenSeconds) {
    Load(2);
    auto* text = Get<UIText>("_UIManager/HUD/GetReady/TextReady");
    auto* image = Get<UIImage>("_UIManager/HUD/GetReady/IMGStart");
    Step();
    EXPECT_TRUE(AudioManager::instance->SoundActive("LevelStart"));
    const float x = Player()->Position().x;
    // Left is held down through the whole count-in, so any walking before the start would change
    // x.
    Input::SetAxisOverride("Horizontal", -1.0f);
    struct Moment {
        double t;
        std::string text;
        float textAlpha;
        bool textShown;
        float imageAlpha;
        bool skipShown;
    };
    // The times lie inside the phases, not on their edges: the text is on from 1 s to 1.5 s and
    // off until 2 s, so 1.25 finds it shown and 1.75 hidden. In the last row its alpha is still 1
    // but its object is inactive, which is why both are checked.
    const Moment moments[] = {
        {0.5, "GET READY!", 0, true, 0, false},  {1.25, "GET READY!", 1, true, 0, false},
        {1.75, "GET READY!", 0, true, 0, false}, {6.25, "GET READY!", 1, true, 0, false},
        {6.75, "GET READY!", 0, true, 0, false}, {7.25, "3", 1, true, 0, true},
        {7.75, "3", 1, true, 0, true},           {8.5, "2", 1, true, 0, true},
        {9.25, "1", 1, true, 0, true},           {9.75, "1", 1, true, 0, true},
        {10.5, "1", 1, false, 1, false},
    };
    GameObject* skip = Find("_UIManager/HUD/SkipIntro");
    for (const Moment& m : moments) {
        // Each step is worked out from the total frame count at 60 a second, so rounding does not
        // add up. For 1.25 s the goal is frame 75, and 45 frames are run if 30 are done.
        Step(static_cast<int>(m.t * 60 + 0.5) - static_cast<int>(framesRun));
        EXPECT_EQ(text->text, m.text) << "at " << m.t << " s";
        EXPECT_FLOAT_EQ(text->color.a, m.textAlpha) << "at " << m.t << " s";
        EXPECT_EQ(text->Object().ActiveSelf(), m.textShown) << "at " << m.t << " s";
        EXPECT_FLOAT_EQ(image->color.a, m.imageAlpha) << "at " << m.t << " s";
        EXPECT_EQ(skip->ActiveSelf(), m.skipShown) << "at " << m.t << " s";
    }
    StepSeconds(0.4);  // 10.9 s
    EXPECT_TRUE(Find("_UIManager/HUD/GetReady")->ActiveSelf()) << "open until 11 s";
    EXPECT_FALSE(Gm()->letsGO);
    EXPECT_FLOAT_EQ(Player()->Position().x, x) << "no walking before the level starts";
    Input::SetAxisOverride("Horizontal", std::nullopt);
    // Goes from 10.9 s to 11.1 s, across the start of the level.
    StepSeconds(0.2);
    EXPECT_TRUE(Gm()->letsGO);
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn"));
    EXPECT_FALSE(Find("_UIManager/HUD/GetReady")->ActiveSelf());
}

TEST_F(ArcadeFixture, TheLifeBarShowsTheLivesInReserve) {
    StartRound();
    auto shown = [&] { return IconsShown(*engine); };
    EXPECT_EQ(shown(), 2);
    Gm()->playerLives = 1;
    UIManager::instance->LifeBar();
    EXPECT_EQ(shown(), 0);
    // 39 lives in reserve are far more than the bar has icons, so the count must stop at 6.
    Gm()->playerLives = 40;
    UIManager::instance->LifeBar();
    EXPECT_EQ(shown(), 6) << "every icon, no more";
}

TEST_F(ArcadeFixture, TheLastLifeEndsTheGameWithRemainsAndTheWayBackToTheMenu) {
    // The stored best is above the 12 scored here, so the screen must show 40 and not the new
    // score.
    SettingsStore::Main().SetInt("HighScore", 40);
    StartRound();
    Gm()->score = 12;
    Gm()->playerLives = 1;
    Gm()->playerDirLeft = true;
    Gm()->PlayerDead();
    Step();
    GameObject* player = Player();
    // The player object itself stays; its render child is gone and the remains hang below its
    // RagDollSpawn.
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

    // A handle, not a pointer, because the press is expected to destroy the manager and a handle
    // can still be tested afterwards.
    Handle<GameManager> gm(Gm());
    Press("_UIManager/HUD/GameOver/EndGame");
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
    EXPECT_FALSE(gm) << "the finished game's manager is discarded";
    EXPECT_EQ(SettingsStore::Main().GetInt("AdCount"), 1) << "the first exit counts towards an advertisement";
}

TEST_F(ArcadeFixture, ANewGameAfterAGameOverStartsFresh) {
    StartRound();
    Gm()->score = 12;
    Gm()->playerLives = 1;
    Gm()->PlayerDead();
    StepSeconds(2.2);
    // The scene is loaded directly, without the EndGame button, so the reset cannot depend on
    // leaving through the menu.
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
    // Longer than the 11 s of a full count-in, so one that began late would be noticed.
    StepSeconds(12);
    EXPECT_FALSE(Find("_UIManager/HUD/GetReady")->ActiveSelf()) << "no count-in after a reload";
}

TEST_F(ArcadeFixture, TheHudShowsTheLevelAndAWinAnnouncesTheNextOne) {
    StartRound();
    auto* level = Get<UIText>("_UIManager/HUD/InGame/LevelCounter");
    GameObject* banner = Find("_UIManager/HUD/LevelBanner");
    // The label is one above currentLevel, which counts from 0.
    EXPECT_EQ(level->text, "LEVEL 1");
    EXPECT_FALSE(banner->ActiveSelf());
    StandAtTarget();
    Hit(50);
    EXPECT_TRUE(banner->ActiveSelf()) << "through the win pause";
    EXPECT_EQ(Get<UIText>("_UIManager/HUD/LevelBanner/Cleared")->text, "LEVEL 1 CLEARED!");
    EXPECT_EQ(Get<UIText>("_UIManager/HUD/LevelBanner/Next")->text, "LEVEL 2");
    // currentLevel has already gone up at this point, but the counter keeps the level just played
    // until the reload.
    EXPECT_EQ(level->text, "LEVEL 1");
    // 4.8 s and then 0.3 s more bracket the end of the win pause at about 5 s.
    StepSeconds(4.8);
    EXPECT_TRUE(banner->ActiveSelf());
    StepSeconds(0.3);
    EXPECT_FALSE(Find("_UIManager/HUD/LevelBanner")->ActiveSelf()) << "gone with the reload";
    EXPECT_EQ(Get<UIText>("_UIManager/HUD/InGame/LevelCounter")->text, "LEVEL 2");
    Gm()->PlayerDead();
    Step();
    EXPECT_FALSE(Find("_UIManager/HUD/LevelBanner")->ActiveSelf()) << "a death is no win";
    // With the win flag set, the banner names currentLevel as cleared and the next number as
    // coming, while the counter stays on 4.
    Gm()->currentLevel = 4;  // the fourth level just won
    Gm()->playerLevelUp = true;
    Step();
    EXPECT_EQ(Get<UIText>("_UIManager/HUD/LevelBanner/Cleared")->text, "LEVEL 4 CLEARED!");
    EXPECT_EQ(Get<UIText>("_UIManager/HUD/LevelBanner/Next")->text, "LEVEL 5");
    EXPECT_EQ(Get<UIText>("_UIManager/HUD/InGame/LevelCounter")->text, "LEVEL 4");
}

// The on-screen controls are for mobile mode only.
TEST_F(ArcadeFixture, TheHudHidesTheOnScreenControlsOnTheDesktop) {
    StartRound();
    // The check below means something only outside mobile mode, so the test stops here if that
    // does not hold.
    ASSERT_FALSE(Gm()->mobileMode);
    EXPECT_FALSE(Find("_UIManager/HUD/MobileControls")->ActiveSelf());
}

// A HUD without its life bar says so; the shipped one has it.
TEST_F(ArcadeFixture, AHudWithoutItsLifeBarSaysSo) {
    StartRound();
    // The scene's own HUD must not have logged the message, or the last check would pass without
    // the spare one.
    EXPECT_FALSE(Logged("Assign lifeBar in UI manager"));
    // The present UIManager goes first, and a frame is run, so that the spare one is the only one
    // left.
    engine->Destroy(&UIManager::instance->Object());
    Step();
    engine->CreateObject("SpareHud")->AddComponent<UIManager>();
    // No step comes before this check, so the message must be logged while the component is being
    // added.
    EXPECT_TRUE(Logged("Assign lifeBar in UI manager"));
}
