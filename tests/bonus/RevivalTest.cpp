/*
 * Lays the character down in the bonus scene and checks what decides whether he wakes or dies. His
 * tilt sets how fast the count of 30 runs down, and at 0 he wakes. A low head stops that count and
 * leads through a wait of 10 s, a refill past 30 and a countdown of 15 s to his death. Most tests
 * freeze the ragdoll before they pose it, since they rely on the pose lasting over many frames,
 * then step the engine and read the controller's fields and the bar's fills.
 */
#include "support/BonusFixture.h"

namespace {
// Length of one step at 60 frames a second; the expected counts below are sums of this times the
// rate of each frame.
const float dt = 1.0f / 60;
}

struct TiltCase {
    // In degrees, and not limited to one turn: the rows go from -700 to 700.
    float tilt;
    float timeStep;
};

class TiltTest : public BonusFixture, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltTest, TheTiltPicksTheRateAndItsBordersKeepTheLastOne) {
    LoadBonus();
    LieDown();
    Freeze();
    Pose(GetParam().tilt, 1.0f);
    // No band gives a rate of 1, so a 1 after the step shows that the frame left the rate alone.
    // Starting from a band's own rate would hide that.
    Harvok()->timeStep = 1;
    Step();
    EXPECT_FLOAT_EQ(Harvok()->timeStep, GetParam().timeStep);
}

// Only the distance from upright counts, whole turns taken off: 350 is 10 short of a turn and
// gives 3.5 like 10 does, and 700 is 20 short of two turns and gives 2.5 like 20. The borders 5,
// 15, 25 and 30 belong to neither neighbour.
INSTANTIATE_TEST_SUITE_P(Bands, TiltTest,
                         ::testing::Values(TiltCase{35, 1.5f}, TiltCase{30, 1}, TiltCase{27, 2}, TiltCase{25, 1},
                                           TiltCase{20, 2.5f}, TiltCase{15, 1}, TiltCase{10, 3.5f}, TiltCase{5, 1},
                                           TiltCase{2, 5}, TiltCase{-2, 5}, TiltCase{40, 1}, TiltCase{170, 1},
                                           TiltCase{-350, 3.5f}, TiltCase{350, 3.5f}, TiltCase{340, 2.5f},
                                           // just inside a band's lower border, and -330 turned to exactly 30
                                           TiltCase{30.5f, 1.5f}, TiltCase{25.5f, 2}, TiltCase{15.5f, 2.5f},
                                           TiltCase{5.5f, 3.5f}, TiltCase{-330, 1},
                                           // 4 short of a full turn, and past a whole turn either way
                                           TiltCase{356, 5}, TiltCase{700, 2.5f}, TiltCase{-700, 2.5f}));

TEST_F(BonusFixture, TheGetUpCountUsesLastFramesRateAndWakesHimAtZero) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    LieDown(true);
    EXPECT_FLOAT_EQ(h->timeScore, 30) << "the frame he falls on counts nothing";
    Freeze();
    Pose(2, 1.0f);
    // Differs from the 5 that a tilt of 2 brings, so the next two steps show the order within a
    // frame: first the count goes down at the stored rate, then the tilt replaces that rate.
    h->timeStep = 1;
    float count = h->timeScore;
    Step();
    EXPECT_FLOAT_EQ(h->timeScore, count - dt * 1) << "this frame still counts at the old rate";
    Step();
    EXPECT_FLOAT_EQ(h->timeScore, count - dt * 1 - dt * 5);
    Pose(45, 1.0f);
    Step();
    EXPECT_FLOAT_EQ(h->timeStep, 5) << "outside every band the last rate stays";
    EXPECT_NEAR(Get<UIImage>("PassOutBar/Frame/Fill")->fillAmount, (30 - h->timeScore) / 30, 1e-5);
    // At rate 5 a frame takes 5/60, about 0.083, so this step ends near -0.033 with him still
    // down. The check for 0 comes before the counting, which is why it takes a second step to wake
    // him.
    h->timeScore = 0.05f;
    Step();
    EXPECT_TRUE(h->_passOut);
    Step();
    EXPECT_FALSE(h->_passOut) << "woken on the first frame that finds the count at or below 0";
    EXPECT_FALSE(h->callTimer);
    EXPECT_FLOAT_EQ(h->timeStep, 1);
}

TEST_F(BonusFixture, ACountOfExactlyZeroWakesHimOnTheNextFrame) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    LieDown(true);
    Freeze();
    Pose(0, 1.0f);
    // Set by hand to meet the border itself. The 30 read after the step is the count put back by
    // waking, not something left over from counting.
    h->timeScore = 0;
    Step();
    EXPECT_FALSE(h->_passOut) << "at or below 0 he wakes, with nothing more counted";
    EXPECT_FLOAT_EQ(h->timeScore, 30);
}

TEST_F(BonusFixture, ACountAtZeroNeverWakesADeadHarvok) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    LieDown(true);
    Freeze();
    Pose(0, 1.0f);
    h->timeScore = 0;
    h->dead = true;
    Step(3);
    EXPECT_TRUE(h->_passOut);
    EXPECT_NE(Ragdoll(), nullptr);
}

struct HeadCase {
    float height;
    bool down;
};

class HeadTest : public BonusFixture, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(HeadTest, AHeadBelowHalfAUnitPausesAndDisarmsTheCount) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    LieDown(true);
    Freeze();
    Pose(0, GetParam().height);
    float count = h->timeScore;
    // Two frames, yet one is counted: the count runs before the low head is noticed in the first,
    // and the second shows the pause holding.
    Step(2);
    EXPECT_EQ(h->timerPause, GetParam().down);
    EXPECT_EQ(h->callTimer, !GetParam().down);
    EXPECT_EQ(h->neglectTrigger, GetParam().down);
    if (GetParam().down) {
        EXPECT_FLOAT_EQ(h->timeScore, count - dt * 5) << "one frame counted, at the upright rate, before the pause";
        h->callTimer = true;  // as the line's touch arms it
        float paused = h->timeScore;
        Step();
        EXPECT_FLOAT_EQ(h->timeScore, paused) << "armed while the head is down, the count still waits";
        EXPECT_FALSE(h->callTimer);
    }
}

// The comparison is strict: a head at exactly 0.5 is still up, and 0.49 is down.
INSTANTIATE_TEST_SUITE_P(Heights, HeadTest,
                         ::testing::Values(HeadCase{0.5f, false}, HeadCase{0.49f, true}, HeadCase{2, false},
                                           HeadCase{-1, true}));

TEST_F(BonusFixture, LeftWithHisHeadDownHeDiesAfterTheNeglectWaitRefillAndCountdown) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    PassOutBar* bar = Bar();
    LieDown(true);
    Freeze();
    Pose(0, 0.2f);
    Step();
    ASSERT_TRUE(h->timerPause);
    EXPECT_NEAR(StepUntil([&] { return h->neglectActive; }, 11), 10.0, 1e-9);
    // Shortens the refill: the missing 0.1 at 2.5 a second takes 0.04 s, which is three whole
    // frames or 0.05 s. The count has to go above 30, not just reach it, before the countdown
    // starts.
    h->timeScore = 29.9f;
    EXPECT_NEAR(StepUntil([&] { return h->deathTimerActive; }, 1), 0.05, 0.02) << "refilled at 2.5 a second";
    EXPECT_GT(h->timeScore, 30);
    EXPECT_FALSE(h->neglectActive);
    Step();
    EXPECT_TRUE(bar->warningOn);
    EXPECT_FLOAT_EQ(Get<UIImage>("PassOutBar/Frame/Fill2")->fillAmount, 1) << "above 10 s the fill is full";
    // Of the countdown's 15 s about 2.4 are left here, and the fill shows the rest as a share of
    // 10 s, hence 0.24. The 1.3 s and 1.1 s stepped below use up those 2.4.
    EXPECT_NEAR(StepUntil([&] { return h->nearDeath; }, 13), 12.6, 0.02);
    EXPECT_TRUE(Playing("NearDeath"));
    EXPECT_NEAR(Get<UIImage>("PassOutBar/Frame/Fill2")->fillAmount, 0.24f, 0.01f);
    StepSeconds(1.3);
    EXPECT_FALSE(Playing("NearDeath")) << "the 1.2 s alarm sounds once";
    EXPECT_NEAR(StepUntil([&] { return h->dead; }, 2), 1.1, 0.02);
    EXPECT_FALSE(h->deathTimerActive);
    EXPECT_FALSE(h->nearDeath);
    Step();
    EXPECT_EQ(Bar(), nullptr) << "the bar goes with him";
}

TEST_F(BonusFixture, LiftingTheHeadKeepsTheRefilledCountButResetsTheCountdown) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    auto* fill = Get<UIImage>("PassOutBar/Frame/Fill");
    // A value the bar would not show for a full count, so that the 0 after the fall proves the
    // fill was written again.
    fill->fillAmount = 0.5f;
    h->PassOut();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0) << "lying down shows the full count of 30, an empty bar";
    h->callTimer = true;
    Step();
    Freeze();
    Pose(0, 0.2f);
    h->timeScore = 12;
    // Ten seconds of waiting and about one of refilling bring the count from 12 to roughly 14.5,
    // far enough from 30 that the countdown has not begun when the head is lifted.
    StepSeconds(11);
    ASSERT_TRUE(h->neglectActive);
    float refilled = h->timeScore;
    EXPECT_GT(refilled, 12);
    EXPECT_NEAR(fill->fillAmount, (30 - refilled) / 30, 1e-5) << "the bar shows the refill";
    Pose(0, 1.0f);
    Step();
    EXPECT_FALSE(h->neglectActive);
    EXPECT_FALSE(h->timerPause);
    EXPECT_FLOAT_EQ(h->timeScore, refilled) << "neither refilled nor reset, and disarmed";

    Pose(0, 0.2f);
    StepUntil([&] { return h->deathTimerActive; }, 30);
    // Leaves about 2 of the 15 s: inside the near death stretch, but with time to lift the head
    // before he dies. Unlike a lift during the refill, this one puts the count back to 30.
    StepSeconds(13);
    ASSERT_TRUE(h->nearDeath);
    ASSERT_GT(StepUntil([&] { return !Audio()->sleepLoopOn; }, 2), 0) << "the near death ends the snore loop";
    ASSERT_FALSE(h->dead);
    Pose(0, 1.0f);
    Step();
    EXPECT_FLOAT_EQ(h->maxDeathTime, 15);
    EXPECT_FALSE(h->deathTimerActive);
    EXPECT_FALSE(h->nearDeath);
    EXPECT_FLOAT_EQ(h->timeScore, 30);
    EXPECT_FALSE(Bar()->warningOn);
    EXPECT_FLOAT_EQ(Get<UIImage>("PassOutBar/Frame/Fill2")->fillAmount, 1);
    EXPECT_TRUE(Audio()->sleepLoopOn) << "the snore loop starts again";
    EXPECT_FALSE(h->dead);
    StepSeconds(1.5);
    EXPECT_TRUE(Playing("Sleep"));
}

TEST_F(BonusFixture, AHeadLiftedThroughATickOfTheNeglectWaitStartsTheWaitAfresh) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    LieDown();
    Freeze();
    Pose(0, 0.2f);
    // Had the wait gone on through the lifted second, 3.5 s would be used up and only 6.5 s left;
    // the full 10 s expected below show that it began again.
    StepSeconds(2.5);
    Pose(0, 1.0f);
    StepSeconds(1);  // over the wait's third tick
    Pose(0, 0.2f);
    // Ten seconds from the first frame that finds it down again.
    EXPECT_NEAR(StepUntil([&] { return h->neglectActive; }, 11), 10 + dt, 1e-6);
}

struct RefillCase {
    float count;
    double seconds;  // from the refill's start to the countdown's
    // How far the measured time may lie from the expected seconds, either way.
    double within;
};

class RefillTest : public BonusFixture, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTest, TheNeglectRefillsTheCountPastThirtyAtTwoAndAHalfASecondThenTheCountdownStarts) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    LieDown();
    Freeze();
    Pose(0, 0.2f);
    ASSERT_GT(StepUntil([&] { return h->neglectActive; }, 11), 0);
    h->timeScore = GetParam().count;
    EXPECT_NEAR(StepUntil([&] { return h->deathTimerActive; }, 10), GetParam().seconds, GetParam().within);
    EXPECT_GT(h->timeScore, 30);
}

// From 20 the refill has 10 to make up, 4 s at 2.5 a second, plus the frames at either end. From
// 30 any refill at all is enough.
INSTANTIATE_TEST_SUITE_P(Counts, RefillTest,
                         ::testing::Values(RefillCase{30, 2 * dt, 0.5 * dt},  // the count he fell with: one frame
                                           RefillCase{20, 4 + 1.5 * dt, dt}));
