#include "frontend/CutsceneManager.h"
#include "platform/ui/UIImage.h"
#include "services/AudioManager.h"
#include "support/GameFixture.h"

namespace {
class IntroTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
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
    EXPECT_GT(fader, 0.7f) << "a hundredth a frame";
    StepSeconds(0.3);  // 0.6 s
    EXPECT_FLOAT_EQ(Image("CutsceneManager/Canvas/Logo")->color.a, 1);
    EXPECT_TRUE(AudioManager::instance->SoundActive("PlayerScore"));
    StepSeconds(1.5);  // 2.1 s
    EXPECT_FALSE(Find("CutsceneManager/CutScenes/Scene01")->ActiveSelf());
    EXPECT_TRUE(Find("CutsceneManager/CutScenes/Scene02")->ActiveSelf());
    EXPECT_TRUE(AudioManager::instance->SoundActive("LetsGetIt"));
    Vec2 scale = Find("CutsceneManager/CutScenes/Scene02")->localScale;
    StepSeconds(1.0);
    EXPECT_GT(Find("CutsceneManager/CutScenes/Scene02")->localScale.x, scale.x) << "the zoom grows";
    StepSeconds(1.1);  // 4.2 s
    EXPECT_EQ(Find("CutsceneManager/Canvas/Logo"), nullptr) << "the logo is removed";
    EXPECT_FALSE(AudioManager::instance->SoundActive("LetsGetIt"));
    EXPECT_EQ(engine->ActiveSceneIndex(), 0);
    StepSeconds(2.0);  // 6.2 s
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
}

TEST_F(IntroTest, AKeyInTheFirstHalfSecondDoesNothingAndLaterSkips) {
    Input::KeyEvent("space", true);
    StepSeconds(0.4);
    EXPECT_EQ(engine->ActiveSceneIndex(), 0);
    StepSeconds(0.2);  // still held after the skip window opened
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
    EXPECT_TRUE(AudioManager::instance->PlayingNames().empty()) << "every sound stops before the menu";
    Input::KeyEvent("space", false);
}

TEST_F(IntroTest, ATouchSkipsToo) {
    StepSeconds(0.6);
    Input::TouchEvent(1, TouchPhase::Began, {400, 300});
    Step(2);
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
}

TEST_F(IntroTest, ContentSafeResetsTheLookAtStartUp) {
    SettingsStore::Main().SetInt("UnlockMode", 1);
    Load(0);
    Step();
    EXPECT_EQ(SettingsStore::Main().GetInt("UnlockMode"), 0);
}
