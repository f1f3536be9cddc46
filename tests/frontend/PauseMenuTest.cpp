/*
 * Plays loaded scenes frame by frame and checks that pausing stops the whole game and resuming
 * restarts it. A pause lives in three places, the menu's flag, the engine's and the audio
 * system's, and the tests read them after Escape, a button press or a loss of focus. Focus and raw
 * key changes are set first, then a frame is stepped, then the result is checked. The settings
 * screen belongs to the same menu object and closes back to the screen that opened it.
 */
#include <utility>
#include <vector>

#include "frontend/GameSettings.h"
#include "frontend/MainMenu.h"
#include "frontend/PauseMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/ui/UIText.h"
#include "services/AudioManager.h"
#include "support/ArcadeFixture.h"

namespace {
constexpr const char* pausePanel = "PauseMenu/PauseScreen";
constexpr const char* settingsPanel = "PauseMenu/SettingsScreen";

class PauseMenuTest : public ArcadeFixture {
protected:
    // An ASSERT can leave a test early with focus still lost, so the flag is cleared here, or the
    // next test would begin in the background.
    void TearDown() override {
        Application::SetFocusLost(false);
        ArcadeFixture::TearDown();
    }
    PauseMenu* Menu() const { return PauseMenu::instance.Get(); }
    bool Shown(const std::string& path) const { return Find(path)->ActiveInHierarchy(); }
    bool FullyPaused() const { return Menu()->IsPaused() && engine->IsPaused() && systems->Audio().IsPaused(); }
    // Null if no sound has this name. The tests use the result unchecked, so it may be called only
    // with the round loaded.
    AudioSource* Track() const {
        for (const auto& s : AudioManager::instance->sounds)
            if (s.name == "LevelBackground") return s.soundSource.Get();
        return nullptr;
    }
    // Returns copies, to compare before and after a wait. Equality covers number, order and
    // position, so one projectile spawned, removed or moved makes the lists differ.
    std::vector<Vec2> ProjectilePositions() const {
        std::vector<Vec2> positions;
        for (auto* p : engine->FindAllWithTag("Projectile")) positions.push_back(p->Position());
        return positions;
    }
    int PauseMenuCount() const {
        int n = 0;
        for (auto* root : engine->Roots()) n += root->name == "PauseMenu" && !root->IsDestroyPending();
        return n;
    }
};
}  // namespace

TEST_F(PauseMenuTest, EscapeFreezesTheRoundUntilResume) {
    StartRound(true);
    StepSeconds(0.8);
    ASSERT_GT(ProjectileCount(), 0);
    // The key stays down until the last line. The player thus stands still because of the pause,
    // not for want of input, and must move again without a new press.
    Input::KeyEvent("right", true);
    Step(3);
    Input::KeyEvent("escape", true);
    Step();
    ASSERT_TRUE(FullyPaused()) << "in the frame of the key, not a frame later";
    Input::KeyEvent("escape", false);
    Step();
    EXPECT_TRUE(Shown(pausePanel));
    // Taken once the pause has begun, so movement from before it is not mistaken for movement
    // during it.
    float x = Player()->Position().x;
    auto projectiles = ProjectilePositions();
    float trackTime = Track()->Time();
    int64_t ticks = Time::Ticks();
    StepSeconds(2);
    EXPECT_FLOAT_EQ(Player()->Position().x, x) << "the held key moves nothing";
    EXPECT_EQ(ProjectilePositions(), projectiles) << "no projectile moves, none is spawned";
    EXPECT_FLOAT_EQ(Track()->Time(), trackTime);
    EXPECT_EQ(Time::Ticks(), ticks);

    Press("PauseMenu/PauseScreen/Panel/Resume");
    EXPECT_FALSE(Menu()->IsPaused());
    EXPECT_FALSE(engine->IsPaused());
    EXPECT_FALSE(systems->Audio().IsPaused());
    EXPECT_FALSE(Shown(pausePanel));
    EXPECT_FALSE(Shown(settingsPanel));
    Step(3);
    EXPECT_GT(Player()->Position().x, x) << "the held key moves the player again";
    EXPECT_NE(ProjectilePositions(), projectiles);
    EXPECT_GT(Track()->Time(), trackTime);
    Input::KeyEvent("right", false);
}

// Two seconds before the pause and 8.7 after it make 10.7, still short of the eleven; 0.4 more
// make 11.1, just past. Had the twenty paused seconds counted, the round would have begun at 22,
// before the second Escape.
TEST_F(PauseMenuTest, ThePausedCountInWaitsAndThenFinishesOnTime) {
    Load(2);
    StepSeconds(2);
    Tap("escape");
    ASSERT_TRUE(FullyPaused());
    StepSeconds(20);
    EXPECT_FALSE(Gm()->letsGO);
    EXPECT_FALSE(Find("_UIManager/HUD/SkipIntro")->ActiveSelf()) << "the count-in did not advance to its skip";
    Tap("escape");
    EXPECT_FALSE(Menu()->IsPaused());
    StepSeconds(8.7);
    EXPECT_FALSE(Gm()->letsGO);
    StepSeconds(0.4);
    EXPECT_TRUE(Gm()->letsGO) << "eleven seconds of play, the pause not counted";
}

TEST_F(PauseMenuTest, OnlyTheRoundAndTheBonusGamePause) {
    const std::pair<int, bool> scenes[] = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (const auto& [scene, pauses] : scenes) {
        Load(scene);
        Step();
        Tap("escape");
        EXPECT_EQ(FullyPaused(), pauses) << "scene " << scene;
        EXPECT_EQ(Shown(pausePanel), pauses) << "scene " << scene;
        // Closes the pause Escape opened; otherwise the focus check below would find it still
        // there and prove nothing.
        if (pauses) Tap("escape");
        Application::SetFocusLost(true);
        Step();
        // Cleared before the next scene loads: a round loaded in the background starts paused, and
        // Escape would then close that pause.
        Application::SetFocusLost(false);
        EXPECT_EQ(Menu()->IsPaused(), pauses) << "scene " << scene;
        EXPECT_EQ(engine->IsPaused(), pauses) << "scene " << scene;
        if (pauses) Tap("escape");
        EXPECT_FALSE(engine->IsPaused()) << "scene " << scene;
    }
}

TEST_F(PauseMenuTest, LosingFocusInARoundOpensThePanelAndItStaysOpenOnReturn) {
    StartRound();
    Application::SetFocusLost(true);
    systems->Audio().Pause(true);  // what the backend's focus listener does
    Step();
    ASSERT_TRUE(FullyPaused());
    EXPECT_TRUE(Shown(pausePanel));
    Application::SetFocusLost(false);
    // The returning window releases the sound although the panel is open. The frame stepped next
    // lets the menu pause it again.
    systems->Audio().Pause(false);
    Step();
    EXPECT_TRUE(FullyPaused()) << "back in focus, the player resumes when ready";
    Tap("escape");
    EXPECT_FALSE(Menu()->IsPaused());
    EXPECT_FALSE(systems->Audio().IsPaused());
}

TEST_F(PauseMenuTest, AResumeWhileStillInTheBackgroundLetsThePlayGoOnAndHoldsTheSound) {
    StartRound();
    Application::SetFocusLost(true);
    systems->Audio().Pause(true);
    Step();
    ASSERT_TRUE(FullyPaused());
    Press("PauseMenu/PauseScreen/Panel/Resume");
    // Focus is still lost in these frames. A menu that paused whenever focus is missing, not just
    // when it goes, would undo the resume here.
    Step(3);
    EXPECT_FALSE(Menu()->IsPaused()) << "a lasting loss of focus pauses only once";
    EXPECT_FALSE(engine->IsPaused());
    EXPECT_TRUE(systems->Audio().IsPaused()) << "silent until the window returns";
    Application::SetFocusLost(false);
    systems->Audio().Pause(false);
    Step();
    EXPECT_FALSE(Menu()->IsPaused());
    EXPECT_FALSE(systems->Audio().IsPaused());
}

TEST_F(PauseMenuTest, ARoundThatStartsInTheBackgroundStartsPaused) {
    // Focus goes before the round exists, so the menu must notice the state it starts in, not a
    // change.
    Application::SetFocusLost(true);
    Load(2);
    Step();
    EXPECT_TRUE(FullyPaused());
}

class QuitToMenuTest : public PauseMenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QuitToMenuTest, EndsTheGameAndTheNextStartsFresh) {
    const bool finished = GetParam();
    StartRound();
    Gm()->score = 7;
    if (finished) {
        Gm()->playerLives = 1;
        Gm()->PlayerDead();
        StepSeconds(2.2);
    }
    // A handle turns false when its object is destroyed, so the old manager can be asked about
    // after its scene is gone.
    Handle<GameManager> gm(Gm());
    Tap("escape");
    Press("PauseMenu/PauseScreen/Panel/Quit");
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
    EXPECT_FALSE(gm) << "the game's manager is discarded";
    EXPECT_FALSE(engine->IsPaused());
    EXPECT_FALSE(systems->Audio().IsPaused());
    EXPECT_FALSE(Shown(pausePanel));
    EXPECT_TRUE(AudioManager::instance->PlayingNames().empty()) << "the round's sound ends";
    MainMenu::instance->PlayButton();
    Step(2);
    ASSERT_EQ(engine->ActiveSceneIndex(), 2);
    EXPECT_EQ(Gm()->score, 0);
    EXPECT_EQ(Gm()->playerLives, 3);
    EXPECT_FALSE(Gm()->letsGO);
    EXPECT_TRUE(Find("_UIManager/HUD/GetReady")->ActiveSelf()) << "with the count-in";
}

INSTANTIATE_TEST_SUITE_P(Games, QuitToMenuTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Finished" : "Running"; });

TEST_F(PauseMenuTest, SettingsOpenFromThePauseAndFromTheMainMenu) {
    StartRound();
    Tap("escape");
    // Changed while the panel is closed, so the text is right only if the panel reads the setting
    // on opening.
    GameSettings::SetMusicVolume(30);
    Menu()->OpenSettings();
    EXPECT_EQ(Get<UIText>(std::string(settingsPanel) + "/Panel/Music/Value")->text, "30 %") << "up to date as it opens";
    Menu()->CloseSettings();
    Press("PauseMenu/PauseScreen/Panel/Settings");
    EXPECT_TRUE(Shown(settingsPanel));
    EXPECT_FALSE(Shown(pausePanel));
    EXPECT_TRUE(FullyPaused());
    Tap("escape");
    EXPECT_FALSE(Shown(settingsPanel));
    EXPECT_TRUE(Shown(pausePanel)) << "Escape goes back to the pause panel";
    EXPECT_TRUE(Menu()->IsPaused());
    Tap("escape");
    EXPECT_FALSE(Menu()->IsPaused());

    Load(1);
    Step();
    Press("MainMenuScreen/Settings");
    EXPECT_TRUE(Shown(settingsPanel));
    EXPECT_FALSE(Shown(pausePanel));
    EXPECT_FALSE(engine->IsPaused()) << "the menu does not pause";
    EXPECT_FALSE(UISystem::ButtonAt(*UISystem::ElementCentre("MainMenuScreen/Play"))) << "the screen covers the menu";
    Press("PauseMenu/SettingsScreen/Panel/Back");
    EXPECT_FALSE(Shown(settingsPanel));
    EXPECT_FALSE(Shown(pausePanel));
}

TEST_F(PauseMenuTest, OneMenuIsKeptAcrossLoadsAndAPauseEndsWithItsScene) {
    StartRound();
    Handle<PauseMenu> kept(Menu());
    Tap("escape");
    // Nothing has resumed the game at this point, so the scene change itself must end the pause.
    engine->LoadSceneNow(0);
    Step();
    EXPECT_EQ(PauseMenuCount(), 1);
    EXPECT_EQ(Menu(), kept.Get());
    EXPECT_FALSE(engine->IsPaused()) << "the intro does not stay paused";
    EXPECT_FALSE(Shown(pausePanel));
    Load(1);
    Load(2);
    Step();
    EXPECT_EQ(PauseMenuCount(), 1);
    EXPECT_EQ(Menu(), kept.Get());
    EXPECT_EQ(Warnings(), 0) << LogText();
}

TEST_F(PauseMenuTest, AnotherScreensPauseIsLeftAloneAndOursIsHeld) {
    StartRound();
    engine->SetPaused(true);  // an advertisement holds the game
    // The engine is paused, but not by the menu, so Escape must neither open the panel nor take
    // over that pause.
    Tap("escape");
    EXPECT_FALSE(Menu()->IsPaused());
    EXPECT_FALSE(Shown(pausePanel));
    engine->SetPaused(false);
    Tap("escape");
    ASSERT_TRUE(FullyPaused());
    // Both flags are cleared while the menu's own stays set. A frame later they must be set again,
    // so the menu has to renew its pause.
    engine->SetPaused(false);  // the other screen closes and restores what it found
    systems->Audio().Pause(false);
    Step();
    EXPECT_TRUE(FullyPaused()) << "the open panel keeps the game paused";
}
