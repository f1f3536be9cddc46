/*
 * Plays the intro scene in simulated time and looks at its pictures, fader, sounds and lightning
 * at chosen moments, up to the load of the menu as scene 1. StepSeconds moves on from where the
 * test stands, so the moments are running sums. Other tests cut the intro short with a key or a
 * touch, or check what it does to the stored look and the screen saver.
 */
#include <SDL.h>

#include <vector>

#include "frontend/CutsceneManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIImage.h"
#include "services/AudioManager.h"
#include "support/GameFixture.h"

namespace {
class IntroTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Leaves the intro at its very start, so the times in the tests count from here.
        Load(0);
    }
    UIImage* Image(const std::string& path) const { return Get<UIImage>(path); }
};
}  // namespace

TEST_F(IntroTest, TheTimelineRunsFadeLogoPicturesFlashAndLoadsTheMenu) {
    Step(1);
    EXPECT_TRUE(Find("CutsceneManager/CutScenes/Scene01")->ActiveSelf());
    EXPECT_FLOAT_EQ(Image("CutsceneManager/Canvas/Logo")->color.a, 0) << "present but invisible";
    StepSeconds(0.3);
    float fader = Image("CutsceneManager/Canvas/FaderBlack")->color.a;
    EXPECT_LT(fader, 1.0f);
    // At 60 frames a second about 19 frames have passed, so the alpha can have lost at most some
    // 0.19; the bound leaves room below that.
    EXPECT_GT(fader, 0.7f) << "a hundredth a frame";
    StepSeconds(0.3);  // 0.6 s
    EXPECT_FLOAT_EQ(Image("CutsceneManager/Canvas/Logo")->color.a, 1);
    EXPECT_TRUE(AudioManager::instance->SoundActive("PlayerScore"));
    StepSeconds(1.5);  // 2.1 s
    EXPECT_FALSE(Find("CutsceneManager/CutScenes/Scene01")->ActiveSelf());
    EXPECT_TRUE(Find("CutsceneManager/CutScenes/Scene02")->ActiveSelf());
    EXPECT_TRUE(AudioManager::instance->SoundActive("LetsGetIt"));
    // Taken shortly after the picture appears, as the start value for the zoom measured below.
    Vec2 scale = Find("CutsceneManager/CutScenes/Scene02")->localScale;
    StepSeconds(1.9);  // 4.0 s, the picture's last frames
    Vec2 zoomed = Find("CutsceneManager/CutScenes/Scene02")->localScale;
    // A slow zoom, quickening: about 1.2 % over the picture's two seconds, the same both ways.
    EXPECT_NEAR(zoomed.x - scale.x, 0.0115f, 0.001f);
    EXPECT_FLOAT_EQ(zoomed.y, zoomed.x) << "the picture keeps its proportions";
    StepSeconds(0.2);  // 4.2 s
    EXPECT_EQ(Find("CutsceneManager/Canvas/Logo"), nullptr) << "the logo is removed";
    EXPECT_FALSE(Find("CutsceneManager/CutScenes/Scene02")->ActiveSelf()) << "the lightning runs over no picture";
    EXPECT_FALSE(AudioManager::instance->SoundActive("LetsGetIt"));
    EXPECT_TRUE(AudioManager::instance->SoundActive("PlayerHit")) << "the thunder comes with the lightning";
    EXPECT_EQ(engine->ActiveSceneIndex(), 0);
    StepSeconds(2.0);  // 6.2 s
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
}

// The key goes down once and stays down. It is ignored at 0.4 s and skips by 0.6 s, so holding it
// counts, not just the moment of the press.
TEST_F(IntroTest, AKeyInTheFirstHalfSecondDoesNothingAndLaterSkips) {
    Input::KeyEvent("space", true);
    StepSeconds(0.4);
    EXPECT_EQ(engine->ActiveSceneIndex(), 0);
    StepSeconds(0.2);  // still held after the skip window opened
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
    EXPECT_TRUE(AudioManager::instance->PlayingNames().empty()) << "every sound stops before the menu";
    // Input is reached through static calls, so the key is let go to keep it from staying down for
    // a later test.
    Input::KeyEvent("space", false);
}

TEST_F(IntroTest, ATouchSkipsToo) {
    // Past the half second in which input is ignored, and late enough for the logo's sound to be
    // playing, so there is something to stop.
    StepSeconds(0.6);
    ASSERT_TRUE(AudioManager::instance->SoundActive("PlayerScore"));
    Input::TouchEvent(1, TouchPhase::Began, {400, 300});
    Step(2);
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
    EXPECT_TRUE(AudioManager::instance->PlayingNames().empty()) << "the logo's sound stops with the intro";
}

TEST_F(IntroTest, ContentSafeResetsTheLookAndKeepsTheScreenAwake) {
    // SDL reports the screen saver as off when there is no video subsystem, so without this the
    // check below would pass for nothing.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // SDL starts with the screen saver off, so it is turned on first to make the intro's own call
    // visible.
    SDL_EnableScreenSaver();
    SettingsStore::Main().SetInt("UnlockMode", 1);
    // SetUp has already loaded the intro once, before the look was stored, so it is loaded again
    // to find a 1 to reset.
    Load(0);
    Step();
    EXPECT_EQ(SettingsStore::Main().GetInt("UnlockMode"), 0);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "the screen never sleeps during a run";
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(IntroTest, TheBlackFaderClearsByAHundredthEachFrame) {
    UIImage* fader = Image("CutsceneManager/Canvas/FaderBlack");
    std::vector<float> alphas;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        alphas.push_back(fader->color.a);
    }
    int falling = 0;
    for (size_t i = 1; i < alphas.size(); ++i)
        if (alphas[i] < alphas[i - 1]) {
            // Allows for the rounding of repeated float subtraction.
            EXPECT_NEAR(alphas[i - 1] - alphas[i], 0.01f, 1e-4f) << "frame " << i;
            ++falling;
        }
    // Not a full hundred, because steps are counted between two samples and whatever fell before
    // the first sample is missed.
    EXPECT_GE(falling, 95) << "one step on each frame, about a hundred in all";
    EXPECT_LT(alphas.back(), 0.01f) << "clear within two seconds";
    EXPECT_FLOAT_EQ(fader->color.r, 0) << "only the alpha changes";
}

namespace {
// Which of the lightning pictures is shown at a moment of the intro.
struct LightningCase {
    // Seconds from the start of the intro. The cases must be in rising order, as the loop steps by
    // the difference to the one before.
    double at;
    bool bolt1, bolt2, flash;
};
}  // namespace

TEST_F(IntroTest, TheLightningRunsAfterTheSecondPicture) {
    // The flash starts 4.05 s in: bolt 2 for 0.5 s, the flash 0.3 s, bolt 1 0.5 s, the flash 0.5 s.
    const LightningCase cases[] = {{3.9, false, false, false}, {4.3, false, true, false}, {4.7, false, false, true},
                                   {5.1, true, false, false},  {5.6, false, false, true}, {5.95, false, false, false}};
    // With those lengths bolt 2 shows from 4.05 to 4.55, the flash to 4.85, bolt 1 to 5.35 and the
    // flash to 5.85. The moments 4.3, 4.7, 5.1 and 5.6 lie inside these spans, away from their
    // edges; 3.9 and 5.95 lie outside them.
    double now = 0;
    for (const auto& c : cases) {
        StepSeconds(c.at - now);
        now = c.at;
        ASSERT_EQ(engine->ActiveSceneIndex(), 0) << "the intro ended before " << c.at << " s";
        EXPECT_EQ(Get<SpriteRenderer>("CutsceneManager/Bliksem1")->IsEnabled(), c.bolt1) << "at " << c.at;
        EXPECT_EQ(Get<SpriteRenderer>("CutsceneManager/Bliksem2")->IsEnabled(), c.bolt2) << "at " << c.at;
        EXPECT_EQ(Image("CutsceneManager/Canvas/Flash")->IsEnabled(), c.flash) << "at " << c.at;
    }
}

TEST_F(IntroTest, TheMenuLoadsSixPointZeroFiveSecondsIn) {
    StepSeconds(5.95);
    EXPECT_EQ(engine->ActiveSceneIndex(), 0) << "still the intro a tenth of a second before its end";
    // Brings the time to 6.10 s, just past the 6.05 s at which the menu loads.
    StepSeconds(0.15);
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
}
