/*
 * Places robots through the fixture and drives them frame by frame to check their walk, their exit
 * at the borders and their two-stage death. A strike stops the robot at once, and the score, the
 * remains and the second sound follow half a second later, so the order of steps and checks inside
 * that half second matters. The walk test is parameterised by direction; the others set up their
 * own positions.
 */
#include <cmath>

#include "support/EnemiesFixture.h"

namespace {
class Robo01Test : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadEnemies();
    }
    // The direction is set through the callback given to Make, so each test states explicitly
    // which way its robot walks.
    Robo01* MakeRobo(Vec2 at, bool left) {
        return Make<Robo01>("TestRobo01", at, [left](Robo01& r) { r.left = left; });
    }
    // The sprite and the animator sit on the child RoboRender, while the collider and the
    // behaviour are on the root object.
    SpriteRenderer* Render(Robo01& r) { return r.Object().FindChild("RoboRender")->GetComponent<SpriteRenderer>(); }
    bool Hit(Robo01& r) { return r.Object().FindChild("RoboRender")->GetComponent<Animator>()->GetBool("Hit"); }
};
}  // namespace

struct WalkCase {
    bool left;
    float dx;
    bool flipped;
};

class Robo01WalkTest : public Robo01Test, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Robo01WalkTest, ItWalksItsWayAtOneUnitASecondFacingItsDirection) {
    const WalkCase& c = GetParam();
    // A robot going left starts on the right at 3.47, and one going right at -3.47, so a walk of
    // one unit stays far from the borders at five.
    Robo01* r = MakeRobo({c.left ? 3.47f : -3.47f, 0}, c.left);
    float x = r->Object().Position().x;
    StepSeconds(1);
    EXPECT_NEAR(r->Object().Position().x - x, c.dx, 1e-3);
    EXPECT_FLOAT_EQ(r->Object().Position().y, 0);
    EXPECT_EQ(Render(*r)->flipX, c.flipped);
}

INSTANTIATE_TEST_SUITE_P(Ways, Robo01WalkTest, ::testing::Values(WalkCase{false, 1, false}, WalkCase{true, -1, true}));

TEST_F(Robo01Test, AFlippedRobotWalkingRightIsTurnedBack) {
    Robo01* r = MakeRobo({-3.47f, 0}, false);
    Render(*r)->flipX = true;
    Step();
    EXPECT_FALSE(Render(*r)->flipX);
}

TEST_F(Robo01Test, AtFiveUnitsEitherSideItGoesWithoutScoreOrRemains) {
    Robo01* r = MakeRobo({4.99f, 0}, false);
    (void)r;
    // At one unit a second this is a walk of 0.1, from 4.99 to about 5.09, enough to cross the
    // border.
    StepSeconds(0.1);
    EXPECT_EQ(Count(robo), 0u);
    MakeRobo({-4.99f, 0}, true);
    StepSeconds(0.1);
    EXPECT_EQ(Count(robo), 0u);
    // Walking onto exactly five units either side is already out.
    const float step = static_cast<float>(1.0 / 60.0);
    for (float border : {5.0f, -5.0f}) {
        bool left = border < 0;
        // The start one step short of the border, nudged by a rounding error or two where needed.
        float from = border + (left ? step : -step);
        // Adding the step to the rounded start can miss the border by a float's last digit. While
        // it does, the start moves to the neighbouring float, upwards if the sum is too small and
        // downwards if it is too large, for at most eight tries.
        for (int nudge = 0; nudge < 8 && (left ? from - step : from + step) != border; ++nudge)
            from = std::nextafter(from, (left ? from - step : from + step) < border ? 10.0f : -10.0f);
        ASSERT_EQ(left ? from - step : from + step, border);
        MakeRobo({from, 0}, left);
        // The count is taken with no Step after MakeRobo, so the single frame of walking must
        // already have happened inside it.
        EXPECT_EQ(Count(robo), 0u) << "at " << border;
    }
    EXPECT_EQ(Gm()->killScore, 0);
    EXPECT_EQ(Count("TestRoboRemains(Clone)"), 0u);
}

TEST_F(Robo01Test, StruckItStopsAndScoresHalfASecondLaterWithASoundAtEachEnd) {
    Robo01* r = MakeRobo({1, 0}, false);
    Step(5);
    Vec2 at = r->Object().Position();
    Strike(r->Object());
    ASSERT_NE(Only("TestEnemyHit(Clone)"), nullptr);
    EXPECT_EQ(Only("TestEnemyHit(Clone)")->Position(), (Vec2{at.x, 0.68f}));
    EXPECT_TRUE(Hit(*r));
    EXPECT_FALSE(r->Object().GetComponent<BoxCollider>()->IsEnabled());
    EXPECT_TRUE(KillSoundPlaying()) << "the first sound, at the strike";
    EXPECT_EQ(Gm()->killScore, 0);
    // The first sound is cut off so that the later checks can hear only a sound started after this
    // point.
    Audio()->StopAllSound();
    // The repeated strike must not restart the half second or score twice: the kill still comes at
    // 0.45 + 0.05 = 0.5 s, with a score of 1.
    Strike(r->Object());
    StepSeconds(0.45);
    EXPECT_EQ(r->Object().Position(), at) << "it no longer walks";
    EXPECT_EQ(Gm()->killScore, 0);
    EXPECT_FALSE(KillSoundPlaying()) << "a second strike while dying sounds nothing";
    StepSeconds(0.05);
    EXPECT_EQ(Gm()->killScore, 1);
    EXPECT_TRUE(KillSoundPlaying()) << "the second sound, with the kill";
    EXPECT_EQ(Count(robo), 0u);
    ASSERT_NE(Only("TestRoboRemains(Clone)"), nullptr);
    EXPECT_EQ(Only("TestRoboRemains(Clone)")->Position(), at);
}

TEST_F(Robo01Test, OnlyTheLinesStrikeWhileHarvokLivesKillsIt) {
    Robo01* r = MakeRobo({1, 0}, false);
    Touch(r->Object(), "Ccol");
    // The touch above happens while Harvok lives and the strike after his death, so each of the
    // two conditions is refused by itself. The 0.6 s that follow exceed the half second a real
    // kill needs.
    Harvok()->dead = true;
    Strike(r->Object());
    StepSeconds(0.6);
    EXPECT_EQ(Gm()->killScore, 0);
    EXPECT_FALSE(Hit(*r));
    EXPECT_EQ(Count(robo), 1u);
}
