#include <gtest/gtest.h>

#include <string>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "bonus/Line.h"
#include "bonus/UIManagerB.h"
#include "enemies/SpawnEnemy.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISystem.h"
#include "support/BonusGameFixture.h"

// The real bonus game (scene 3 on the game's assets) with the ending panel up, as the last boss
// leaves it: play goes on behind it, so the player keeps drawing the line under Harvok.
namespace {
constexpr const char* panelPath = "_UIManagerB/CongratsDisplay";
constexpr const char* continuePath = "_UIManagerB/CongratsDisplay/Panel/Continue";
// The line lifts Harvok from the pavement to about here: the strokes that lift him stay below.
constexpr float liftingTop = 1.5f;

class EndingPanelTest : public BonusGameFixture {
protected:
    void SetUp() override {
        BonusGameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(PlayTheOpening());
        SpawnEnemy::instance->StopSpawn();
        SpawnEnemy::instance->bossMode = true;
        // As the last boss does once it has gone.
        Find(panelPath)->SetActive(true);
        UIManagerB::instance->CalculateEnding();
        StepSeconds(1.6);
        ASSERT_TRUE(Find(continuePath)->ActiveInHierarchy());
    }

    Line* TheLine() const { return Get<Line>("PlayerLine"); }
    bool Pushing() const { return Get<CircleCollider>("PlayerLine/Ccol")->IsEnabled(); }
    bool PanelUp() const { return Find(panelPath)->ActiveInHierarchy(); }
    Vec2 ContinueCentre() const { return *UISystem::ElementCentre(continuePath); }
    static Vec2 Screen(Vec2 world) { return Camera::Main()->WorldToScreen(world); }
    // Under his ragdoll's torso, on the pavement.
    Vec2 UnderHim() const {
        return Screen(HarvokCtrl::instance->Ragdoll()->FindChild("torso_ragdoll_Player")->Position() - Vec2{0, 0.3f});
    }

    // The mouse with its button held, or a finger (the mouse keeps finger 0 for itself).
    void Down(bool mouse, Vec2 at) {
        if (mouse)
            Input::MouseButtonEvent(true, at);
        else
            Input::TouchEvent(3, TouchPhase::Began, at);
    }
    void Move(bool mouse, Vec2 at) {
        if (mouse)
            Input::MouseMoveEvent(at);
        else
            Input::TouchEvent(3, TouchPhase::Moved, at);
    }
    void Up(bool mouse, Vec2 at) {
        if (mouse)
            Input::MouseButtonEvent(false, at);
        else
            Input::TouchEvent(3, TouchPhase::Ended, at);
    }
};

class EndingPanelStrokeTest : public EndingPanelTest, public ::testing::WithParamInterface<bool> {};
}  // namespace

TEST_F(EndingPanelTest, ThePanelsButtonsLieAboveWhereTheLineLiftsHarvok) {
    for (const char* path : {continuePath}) {
        ScreenRect r = Get<UIButton>(path)->WindowRect();
        float bottom = Camera::Main()->ScreenToWorld({r.x, r.y + r.h}).y;
        EXPECT_GT(bottom, liftingTop) << path;
    }
}

// From under him on the pavement up across the panel, to end on CONTINUE itself.
TEST_P(EndingPanelStrokeTest, ALiftingStrokeAcrossThePanelLiftsAndNeverPressesContinue) {
    const bool mouse = GetParam();
    Vec2 from = UnderHim(), to = ContinueCentre();
    Down(mouse, from);
    Step();
    EXPECT_TRUE(TheLine()->lineDown) << "a stroke that begins under him is his";
    constexpr int moves = 40;
    bool pushedAll = true;
    for (int i = 1; i <= moves; ++i) {
        Move(mouse, from + (to - from) * (static_cast<float>(i) / moves));
        Step();
        pushedAll = pushedAll && TheLine()->lineDown && Pushing();
    }
    EXPECT_TRUE(pushedAll) << "the stroke was lost over the panel";
    Step();  // held still there: the body catches up with the finger
    EXPECT_NEAR(Find("PlayerLine")->Position().y, Camera::Main()->ScreenToWorld(to).y, 0.05f);
    Up(mouse, to);
    Step(2);
    EXPECT_TRUE(PanelUp()) << "CONTINUE was pressed";
    EXPECT_TRUE(SpawnEnemy::instance->bossMode);
    EXPECT_FALSE(TheLine()->lineDown);
}

TEST_P(EndingPanelStrokeTest, APressOnContinueDrawsNoLineAndContinues) {
    const bool mouse = GetParam();
    Vec2 at = ContinueCentre();
    Down(mouse, at);
    Step();
    for (int i = 1; i <= 10; ++i) {  // and slides off it, down towards Harvok
        Move(mouse, at + Vec2{0, 30.0f * static_cast<float>(i)});
        Step();
        EXPECT_FALSE(TheLine()->lineDown);
        EXPECT_FALSE(Pushing());
    }
    EXPECT_EQ(engine->Find("LineTrail(Clone)"), nullptr);
    Up(mouse, at);
    Step(2);
    EXPECT_FALSE(PanelUp());
    EXPECT_FALSE(SpawnEnemy::instance->bossMode);
    EXPECT_FALSE(TheLine()->lineDown);
    EXPECT_FALSE(Pushing());
}

INSTANTIATE_TEST_SUITE_P(Pointers, EndingPanelStrokeTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Mouse" : "Finger"); });

TEST_F(EndingPanelTest, HarvoksDeathUnderThePanelEndsInTheGameOverScreenAlone) {
    Vec2 continueAt = ContinueCentre();
    HarvokCtrl::instance->Death();
    GameObject* gameOver = Find("_UIManagerB/GameOverDisplay");
    for (int i = 0; i < 60 * 6 && !gameOver->ActiveInHierarchy(); ++i) Step();
    ASSERT_TRUE(gameOver->ActiveInHierarchy());
    EXPECT_FALSE(PanelUp());
    EXPECT_FALSE(Find(continuePath)->ActiveInHierarchy());
    EXPECT_EQ(UISystem::ButtonAt(continueAt), nullptr);
}
