#include "bonus/Blobproj.h"
#include "bonus/BoundaryBlock.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/TrailRenderer.h"
#include "support/BonusFixture.h"
#include "support/BonusGameFixture.h"

namespace {
class LineTest : public BonusFixture {
protected:
    void SetUp() override {
        BonusFixture::SetUp();
        LoadBonus();
        StartTheLine();
        Step();
    }
    CircleCollider* Push() const { return Get<CircleCollider>("PlayerLine/CCol"); }
    CircleCollider* Strike() const { return Get<CircleCollider>("PlayerLine/ECol"); }
    Vec2 LinePosition() const { return Find("PlayerLine")->Position(); }
    size_t Trails() const {
        size_t n = 0;
        for (GameObject* root : engine->Roots())
            n += root->name == "BonusLineTrail(Clone)" && !root->IsDestroyPending();
        return n;
    }
    // One finger: down, then moved by step pixels a frame, n times.
    void Stroke(int finger, Vec2 from, Vec2 step, int moves) {
        Finger(finger, TouchPhase::Began, from);
        Step();
        for (int i = 1; i <= moves; ++i) {
            Finger(finger, TouchPhase::Moved, from + step * static_cast<float>(i));
            Step();
        }
    }
    void Stroke(int finger, Vec2 from, float dx, int moves) { Stroke(finger, from, Vec2{dx, 0}, moves); }
};
}  // namespace

TEST_F(LineTest, ATouchWithoutAMoveNeverSwitchesTheCollidersOn) {
    Vec2 at{700, 300};
    Finger(5, TouchPhase::Began, at);
    Step();
    EXPECT_TRUE(TheLine()->lineDown);
    EXPECT_EQ(LinePosition(), Camera::Main()->ScreenToWorld(at));
    ASSERT_EQ(Trails(), 1u);
    EXPECT_EQ(engine->Find("BonusLineTrail(Clone)")->Position(), LinePosition());
    Step(5);  // a finger held still
    EXPECT_FALSE(Push()->IsEnabled());
    EXPECT_FALSE(Strike()->IsEnabled());
    Finger(5, TouchPhase::Ended, at);
    Step();
    EXPECT_FALSE(TheLine()->lineDown);
    EXPECT_FALSE(Push()->IsEnabled());
    EXPECT_FALSE(Strike()->IsEnabled());
    EXPECT_EQ(Trails(), 1u) << "the trail copy goes 0.1 s later";
    StepSeconds(0.12);
    EXPECT_EQ(Trails(), 0u);
}

struct StrokeCase {
    float pixels;  // per frame; 150 pixels make a unit here
    bool strikes;
};

class LineSpeedTest : public LineTest, public ::testing::WithParamInterface<StrokeCase> {};

// At 150 pixels a unit, 16 pixels are about 0.107 units and strike, while 15 do not. The case of
// -40 shows that the length of the move counts, not its sign. A frame without a move event does
// not measure a speed of zero, so strike stays on while the finger rests.
TEST_P(LineSpeedTest, TheLinePushesOnAnyMoveAndStrikesOnlyAboveATenthOfAUnitAFrame) {
    Stroke(5, {640, 300}, GetParam().pixels, 2);
    EXPECT_TRUE(Push()->IsEnabled());
    EXPECT_EQ(Strike()->IsEnabled(), GetParam().strikes);
    Step(3);  // held still: both keep their state
    EXPECT_TRUE(Push()->IsEnabled());
    EXPECT_EQ(Strike()->IsEnabled(), GetParam().strikes);
}

INSTANTIATE_TEST_SUITE_P(Speeds, LineSpeedTest,
                         ::testing::Values(StrokeCase{1, false}, StrokeCase{14, false},
                                           StrokeCase{15, false},  // exactly 0.1: pushes, does not strike
                                           StrokeCase{16, true}, StrokeCase{-40, true}));

// Each move is measured from the finger's previous point: 640 to 655 is 0.1 units, 655 to 671
// about 0.107, and 671 to 672 under 0.007. Strike can therefore go off in the middle of a stroke
// while push stays on.
TEST_F(LineTest, TheFirstMoveMeasuresFromWhereTheFingerCameDown) {
    Finger(5, TouchPhase::Began, {640, 300});
    Step();
    Finger(5, TouchPhase::Moved, {655, 300});
    Step();
    EXPECT_FALSE(Strike()->IsEnabled()) << "exactly 0.1 from the touch-down";
    Finger(5, TouchPhase::Moved, {671, 300});
    Step();
    EXPECT_TRUE(Strike()->IsEnabled());
    Finger(5, TouchPhase::Moved, {672, 300});
    Step();
    EXPECT_FALSE(Strike()->IsEnabled()) << "slowed down";
    EXPECT_TRUE(Push()->IsEnabled());
}

// A finger's next stroke measures its speed afresh: a first move that ends where the finger came
// down (there and back within a frame) is no move, whatever the stroke before it did.
TEST_F(LineTest, AFirstMoveBackToWhereTheFingerCameDownStrikesNothing) {
    Stroke(5, {640, 300}, 40, 2);
    ASSERT_TRUE(Strike()->IsEnabled());
    Finger(5, TouchPhase::Ended, {720, 300});
    Step();
    Finger(5, TouchPhase::Began, {400, 300});
    Step();
    Finger(5, TouchPhase::Moved, {420, 300});
    Finger(5, TouchPhase::Moved, {400, 300});
    Step();
    EXPECT_TRUE(Push()->IsEnabled()) << "a move all the same";
    EXPECT_FALSE(Strike()->IsEnabled());
}

// The line is bound to the finger whose touch-down it took. Finger 6 came down while finger 5 held
// the line, so its moves and its lift have no effect even after finger 5 is gone.
TEST_F(LineTest, ASecondFingerNeverSteersTheLine) {
    Vec2 first{500, 300};
    Finger(5, TouchPhase::Began, first);
    Step();
    Finger(6, TouchPhase::Began, {900, 500});
    Step();
    Finger(6, TouchPhase::Moved, {960, 520});
    Step();
    EXPECT_EQ(LinePosition(), Camera::Main()->ScreenToWorld(first));
    EXPECT_EQ(Trails(), 1u);
    Finger(5, TouchPhase::Ended, first);
    Step();
    Finger(6, TouchPhase::Moved, {1000, 540});  // now the only finger down
    Step();
    Finger(6, TouchPhase::Ended, {1000, 540});
    Step();
    EXPECT_EQ(LinePosition(), Camera::Main()->ScreenToWorld(first));
    EXPECT_FALSE(Push()->IsEnabled());
    EXPECT_FALSE(TheLine()->lineDown);
}

// A cancel does not do what a lift does: lineDown and both colliders stay as the last move set
// them, here on, since 30 pixels are 0.2 units. Another finger can still begin a stroke
// afterwards.
TEST_F(LineTest, ACancelledTouchLeavesTheLineAsItWasAndTheNextStrokeMakesANewTrail) {
    Stroke(5, {640, 300}, 30, 2);
    Finger(5, TouchPhase::Canceled, {700, 300});
    Step();
    EXPECT_TRUE(TheLine()->lineDown);
    EXPECT_TRUE(Push()->IsEnabled());
    EXPECT_TRUE(Strike()->IsEnabled());
    Step();
    Finger(7, TouchPhase::Began, {300, 300});
    Step();
    EXPECT_EQ(Trails(), 2u) << "the cancelled stroke's trail stays";
}

// The instruction screen stands for any shown screen or button here: a full-screen image that
// catches the pointer. The same finger drew a stroke in play just before.
TEST_F(LineTest, AFingerThatComesDownOnAShownScreenDrawsNoStroke) {
    Stroke(5, {640, 300}, 30, 2);
    Finger(5, TouchPhase::Ended, {700, 300});
    Step();
    Vec2 before = LinePosition();
    Find("_UIManagerB/Instructions")->SetActive(true);
    StepSeconds(0.2);
    ASSERT_EQ(Trails(), 0u);
    Stroke(5, {400, 500}, 30, 3);
    auto drewNothing = [&](const char* when) {
        EXPECT_FALSE(TheLine()->lineDown) << when;
        EXPECT_FALSE(Push()->IsEnabled()) << when;
        EXPECT_FALSE(Strike()->IsEnabled()) << when;
        EXPECT_EQ(Trails(), 0u) << when;
        EXPECT_EQ(LinePosition(), before) << when;
    };
    drewNothing("over the screen");
    // The screen goes while the same finger is still down: its touch stays the screen's.
    Find("_UIManagerB/Instructions")->SetActive(false);
    for (float x : {520.0f, 560.0f}) {
        Finger(5, TouchPhase::Moved, {x, 500});
        Step();
    }
    drewNothing("moved on after the screen went");
    Finger(5, TouchPhase::Ended, {560, 500});
    Step();
    Stroke(5, {400, 500}, 30, 1);
    EXPECT_TRUE(TheLine()->lineDown) << "with the screen gone, the line draws again";
    EXPECT_TRUE(Push()->IsEnabled());
}

TEST_F(LineTest, TheTrailFollowsTheFingerAndTheBodyGetsThereAtTheNextStep) {
    Stroke(5, {640, 300}, 20, 5);
    Vec2 finger = Camera::Main()->ScreenToWorld({740, 300});
    EXPECT_EQ(engine->Find("BonusLineTrail(Clone)")->Position(), finger);
    Step(2);  // at least one fixed step
    EXPECT_LT(Vec2::Distance(LinePosition(), finger), 1e-4f);
    EXPECT_EQ(Get<Rigidbody>("PlayerLine")->Velocity(), Vec2(0, 0)) << "held still, it stops";
    auto* ribbon = engine->Find("BonusLineTrail(Clone)")->GetComponent<TrailRenderer>();
    ASSERT_GT(ribbon->PointCount(), 2u);
    Finger(5, TouchPhase::Ended, {740, 300});
    Step();
    ASSERT_EQ(Trails(), 1u);
    EXPECT_LE(ribbon->PointCount(), 1u) << "the lifted stroke's ribbon is wiped at once, not in its last 0.1 s";
}

struct ArmCase {
    bool timerIsActive;
    bool armed;
};

class LineArmTest : public LineTest, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(LineArmTest, PushingTheRagdollArmsTheGetUpCount) {
    LieDown(false);
    StepSeconds(1.5);
    Harvok()->TimerIsActive = GetParam().timerIsActive;
    // Held in the air, head up: the count stays armed only while it is.
    PhysicsWorld::Active()->SetGravity({0, 0});
    Ragdoll()->SetPosition(Ragdoll()->Position() + Vec2{0, 1});
    Step();
    Vec2 torso = Piece("torso_ragdoll_Player")->Position();
    // Starts 0.8 units right of the torso and covers 160 pixels, about 1.07 units, so it passes
    // through the body. Eight pixels a frame are about 0.053 units, below the strike limit, so
    // push does the work alone.
    Stroke(5, Screen(torso + Vec2{0.8f, 0}), -8, 20);  // across the body, slowly
    // Ends the test if the head has sunk, since the count would then be off for a reason other
    // than TimerIsActive.
    ASSERT_GE(Piece("Head_ragdoll_Player")->Position().y, 0.5f);
    EXPECT_EQ(Harvok()->callTimer, GetParam().armed);
}

INSTANTIATE_TEST_SUITE_P(Timer, LineArmTest, ::testing::Values(ArmCase{false, true}, ArmCase{true, false}));

struct BlobCase {
    bool dead;
    bool bursts;
    float pixels = 30;  // the stroke's, per frame: 30 strikes, 10 only pushes
};

class BlobTest : public LineTest, public ::testing::WithParamInterface<BlobCase> {};

TEST_P(BlobTest, TheLineBurstsAFallingBlobWhileHarvokLives) {
    Harvok()->dead = GetParam().dead;
    GameObject* blob = engine->Instantiate(engine->GetTemplate("BonusBlob"), Vec2{0, 2});
    Step();
    float y = blob->Position().y;
    EXPECT_NEAR(y, 2 - 1.5f / 60, 1e-4) << "falls at 1.5 a second";
    Stroke(5, Screen({-0.6f, y - 0.05f}), GetParam().pixels, 6);  // across it, or at a slow one up to it
    EXPECT_EQ(engine->Find("BonusBlob(Clone)") == nullptr, GetParam().bursts);
    EXPECT_EQ(engine->Find("BonusSpark(Clone)") != nullptr, GetParam().bursts);
    EXPECT_EQ(Playing("Ehit01"), GetParam().bursts);
    EXPECT_EQ(Gm()->killScore, 0) << "a blob is no kill";
    if (!GetParam().bursts) {
        float last = y;
        EXPECT_GT(StepUntil(
                      [&] {
                          GameObject* b = engine->Find("BonusBlob(Clone)");
                          if (b) last = b->Position().y;
                          return b == nullptr;
                      },
                      2),
                  0);
        EXPECT_GE(last, -0.4f) << "kept down to -0.4";
        EXPECT_LT(last - 1.5f / 60, -0.4f) << "removed on the frame it falls below";
    }
}

INSTANTIATE_TEST_SUITE_P(Harvok, BlobTest,
                         ::testing::Values(BlobCase{false, true}, BlobCase{true, false},
                                           BlobCase{false, false, 10}));  // the pushing collider alone

// A finger already on the screen when the line switches on, as at the end of the opening: the
// line never saw it come down, so its stroke begins where it first moves.
namespace {
class LineSwitchedOnUnderAFingerTest : public LineTest {
protected:
    void SetUp() override {
        BonusFixture::SetUp();
        LoadBonus();
        Find("_UIManagerB/Instructions")->SetActive(false);
    }
    void SwitchOn() {
        Find("PlayerLine")->SetActive(true);
        Step(3);  // the fingers held still
    }
};
}  // namespace

TEST_F(LineSwitchedOnUnderAFingerTest, ItsFirstMoveBeginsTheStrokeAndASecondFingerStillCannotTakeItOver) {
    Finger(5, TouchPhase::Began, {500, 300});
    Finger(6, TouchPhase::Began, {900, 500});
    Step();
    SwitchOn();
    EXPECT_FALSE(TheLine()->lineDown) << "held still, it draws nothing yet";
    EXPECT_EQ(Trails(), 0u);

    Finger(5, TouchPhase::Moved, {540, 300});
    Step();
    Vec2 begun = Camera::Main()->ScreenToWorld({540, 300});
    EXPECT_TRUE(TheLine()->lineDown);
    EXPECT_EQ(LinePosition(), begun) << "placed where it first moved";
    ASSERT_EQ(Trails(), 1u);
    EXPECT_EQ(engine->Find("BonusLineTrail(Clone)")->Position(), begun);
    EXPECT_FALSE(Push()->IsEnabled()) << "the first move only begins the stroke";
    EXPECT_FALSE(Strike()->IsEnabled());

    Finger(5, TouchPhase::Moved, {550, 300});
    Step();
    EXPECT_TRUE(Push()->IsEnabled());
    EXPECT_FALSE(Strike()->IsEnabled()) << "a slow move, measured from where the stroke began";
    Finger(5, TouchPhase::Moved, {580, 300});
    Step();
    EXPECT_TRUE(Strike()->IsEnabled());

    Finger(6, TouchPhase::Moved, {960, 520});
    Step();
    Vec2 last = Camera::Main()->ScreenToWorld({580, 300});
    Step();
    EXPECT_LT(Vec2::Distance(LinePosition(), last), 1e-4f) << "the second finger steered it";
    Finger(5, TouchPhase::Ended, {580, 300});
    Step();
    EXPECT_FALSE(TheLine()->lineDown);
    Finger(6, TouchPhase::Moved, {1000, 540});  // now the first touch
    Step(2);
    EXPECT_FALSE(TheLine()->lineDown) << "the other finger down from before took the line over";
    EXPECT_LT(Vec2::Distance(LinePosition(), last), 1e-4f);
    EXPECT_FALSE(Push()->IsEnabled());
}

TEST_F(LineSwitchedOnUnderAFingerTest, AFingerThatFirstMovesOverAShownScreenDrawsNothingForItsWholeTouch) {
    Finger(5, TouchPhase::Began, {400, 500});
    Step();
    Find("_UIManagerB/Instructions")->SetActive(true);
    SwitchOn();
    Vec2 before = LinePosition();
    Finger(5, TouchPhase::Moved, {430, 500});
    Step();
    Find("_UIManagerB/Instructions")->SetActive(false);
    Finger(5, TouchPhase::Moved, {460, 500});
    Step();
    EXPECT_FALSE(TheLine()->lineDown);
    EXPECT_FALSE(Push()->IsEnabled());
    EXPECT_EQ(Trails(), 0u);
    EXPECT_EQ(LinePosition(), before);
}

// Finger ids come back: a finger that comes down again as a second finger after the line switched
// on is a new touch, not one of those already down then, however its earlier touch ended. Finger 1
// is held from before the switch-on throughout; finger 0 lifts and comes straight down again.
enum class Lifted { WhileOn, AsItSwitchedOn, WhileOffAfterAnEarlierSwitchOn };

class LineFingerComesBackTest : public LineSwitchedOnUnderAFingerTest, public ::testing::WithParamInterface<Lifted> {};

TEST_P(LineFingerComesBackTest, ItCannotTakeTheLineOverOnceTheFirstLifts) {
    GameObject* line = Find("PlayerLine");
    Finger(1, TouchPhase::Began, {500, 300});
    Finger(0, TouchPhase::Began, {900, 500});
    Step();
    auto lift = [&] {
        Finger(0, TouchPhase::Ended, {900, 500});
        Step();
    };
    switch (GetParam()) {
        case Lifted::WhileOn:
            SwitchOn();
            lift();
            break;
        case Lifted::AsItSwitchedOn:
            lift();
            line->SetActive(true);  // while the lifted finger still shows as ended
            break;
        case Lifted::WhileOffAfterAnEarlierSwitchOn:
            SwitchOn();
            line->SetActive(false);
            lift();
            Step();
            line->SetActive(true);
            break;
    }
    Finger(0, TouchPhase::Began, {900, 500});
    Step(2);
    Finger(1, TouchPhase::Ended, {500, 300});
    Step();
    Vec2 before = LinePosition();
    for (float x : {940.0f, 980.0f}) {
        Finger(0, TouchPhase::Moved, {x, 500});  // now the first touch
        Step();
    }
    EXPECT_FALSE(TheLine()->lineDown);
    EXPECT_FALSE(Push()->IsEnabled());
    EXPECT_EQ(Trails(), 0u);
    EXPECT_EQ(LinePosition(), before);
}

INSTANTIATE_TEST_SUITE_P(Lifts, LineFingerComesBackTest,
                         ::testing::Values(Lifted::WhileOn, Lifted::AsItSwitchedOn,
                                           Lifted::WhileOffAfterAnEarlierSwitchOn));

// The same on the real bonus game: a finger put down during the opening steers the line that the
// opening's end switches on, once it moves.
TEST_F(BonusGameFixture, AFingerHeldThroughTheOpeningDrawsTheLineOnceItMoves) {
    ASSERT_NO_FATAL_FAILURE(PressStart());
    StepSeconds(1);
    Vec2 down = Camera::Main()->WorldToScreen({-1, 1.5f});
    Input::TouchEvent(4, TouchPhase::Began, down);
    ASSERT_NO_FATAL_FAILURE(WaitForPlay());
    Step(5);
    auto* line = Get<Line>("PlayerLine");
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->lineDown);
    Vec2 moved = Camera::Main()->WorldToScreen({-0.8f, 1.5f});
    Input::TouchEvent(4, TouchPhase::Moved, moved);
    Step();
    EXPECT_TRUE(line->lineDown) << "the line ignored the finger held since the opening";
    Input::TouchEvent(4, TouchPhase::Moved, Camera::Main()->WorldToScreen({-0.5f, 1.5f}));
    Step(3);
    EXPECT_NEAR(Find("PlayerLine")->Position().x, -0.5f, 1e-3f);
}
