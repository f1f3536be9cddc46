/*
 * Checks both kinds of Enemy02, picked by unitType: 0 falls while sweeping from side to side, and
 * 1 patrols at its height and dives at Harvok. A diver counts its passes over its target until
 * they reach a drawn number, then swaps moveX for moveY and plays Attack; below half a unit it
 * climbs with Attack off, and at its old height it patrols again. The tests mostly stop its
 * sideways speed and place it by hand, so each pass falls on a chosen frame. The number is drawn
 * at the first pass of a round, so the seed is set just before that pass.
 */
#include <cmath>
#include <tuple>

#include "support/EnemiesFixture.h"

namespace {
class Enemy02Test : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadEnemies();
    }
    Enemy02* MakeE2(Vec2 at, int type) {
        // The type is set ahead of the first frame, which picks the colour, speeds and moves from
        // it.
        return Make<Enemy02>("TestEnemy02", at, [type](Enemy02& e) { e.unitType = type; });
    }
    // A diver held still (no sideways speed) at an offset from Harvok.
    Enemy02* HoveringDiver(float offset) {
        Enemy02* d = MakeE2({HarvokX() + offset, 2.8f}, 1);
        // The first frame has already run with the sideways speed on, so the offset is only
        // approximate. Tests that need an exact place use MoveTo afterwards, and divers are made
        // clear of Harvok so that no pass counts early.
        d->speedX = 0;
        return d;
    }
    // Height is kept, since the dive, the climb and the return to patrol are all decided by it.
    void MoveTo(Enemy02& e, float x) { e.Object().SetPosition({x, e.Object().Position().y}); }
    bool AnimBool(Enemy02& e, const char* name) { return e.Object().GetComponent<Animator>()->GetBool(name); }
    Vec2 Pos(const Enemy02& e) const { return e.Object().Position(); }
};
}  // namespace

TEST_F(Enemy02Test, EachTypeTakesItsColourAndItsMovesOnItsFirstFrame) {
    Enemy02* diver = MakeE2({1, 2.8f}, 1);
    EXPECT_EQ(diver->Object().GetComponent<SpriteRenderer>()->color, (Color{1, 0, 1, 1}));
    // A diver does not fall while it patrols; moveY is on only for the dive and the climb.
    EXPECT_FALSE(diver->moveY);
    EXPECT_TRUE(diver->moveX);
    // A draw of 1 gives the quick sweeper and 0 the slow one, both speeds changing together.
    for (auto [draw, speedY, speedX] : {std::tuple{1, 1.2f, 5.0f}, std::tuple{0, 0.5f, 4.0f}}) {
        SeedWhere([d = draw] { return Random::Range(0, 2) == d; });
        Enemy02* sweeper = MakeE2({1, 3}, 0);
        EXPECT_EQ(sweeper->Object().GetComponent<SpriteRenderer>()->color, (Color{0, 0, 1, 1}));
        EXPECT_FLOAT_EQ(sweeper->speedY, speedY);
        EXPECT_FLOAT_EQ(sweeper->speedX, speedX);
        EXPECT_TRUE(sweeper->moveY) << "the template's moves are kept";
        EXPECT_TRUE(sweeper->moveX);
    }
}

struct SweepCase {
    float x;
    float firstMove;  // sign of the first sideways step
};

class Enemy02SweepTest : public Enemy02Test, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(Enemy02SweepTest, TheRightHalfSweepsLeftFirst) {
    Enemy02* e = MakeE2({GetParam().x, 3}, 0);
    float x = Pos(*e).x;
    float y = Pos(*e).y;
    Step();
    // The speed depends on an unseeded draw, so the expected step is taken from the enemy itself:
    // 4/60 or 5/60.
    EXPECT_NEAR(Pos(*e).x - x, GetParam().firstMove * e->speedX / 60, 1e-4);
    EXPECT_NEAR(Pos(*e).y - y, -e->speedY / 60, 1e-4) << "and falls as it sweeps";
}

// The row at x 0 goes right, so the middle belongs to the left half.
INSTANTIATE_TEST_SUITE_P(Sides, Enemy02SweepTest,
                         ::testing::Values(SweepCase{1, -1}, SweepCase{0, 1}, SweepCase{-1, 1}));

TEST_F(Enemy02Test, AtABorderItTurnsWithoutASidewaysMove) {
    // Heading for the border it is put on; a sweep at speed 4 from x 1 lands on exactly 2.8.
    for (float border : {-2.8f, 2.8f}) {
        // It is made at 2.7 for the left border and at -2.7 for the right one, because the half it
        // starts in decides which way it heads.
        Enemy02* e = MakeE2({-border + (border < 0 ? -0.1f : 0.1f), 3}, 0);
        e->Object().SetPosition({border, 3});
        Step();
        EXPECT_FLOAT_EQ(Pos(*e).x, border);
        // The turn used up the frame before, so this is the first step back: from 2.8 at speed 4
        // it reaches about 2.733.
        Step();
        EXPECT_LT(std::fabs(Pos(*e).x), 2.8f) << "back inside from " << border;
    }
}

TEST_F(Enemy02Test, AtThePavementOrWithoutOneHalfAUnitUnderTheGroundItGoesWithoutScore) {
    // The row with a floor has to come first, because the tag is not put back once it has been
    // removed.
    for (auto [floor, above, below] : {std::tuple{true, 0.01f, -0.01f}, std::tuple{false, -0.49f, -0.51f}}) {
        if (!floor) Find("Ground")->tag = "Untagged";
        Enemy02* e = MakeE2({0, above}, 0);
        // With the fall stopped, the heights placed below are exactly the ones tested.
        e->speedY = 0;
        Step();
        ASSERT_EQ(Count(e2), 1u) << (floor ? "on the pavement" : "without a floor");
        // Right on the limit it stays, at 0 with a floor and at -0.5 without; only going below
        // removes it.
        e->Object().SetPosition({0, floor ? 0.0f : -0.5f});
        Step();
        ASSERT_EQ(Count(e2), 1u) << (floor ? "right on the pavement" : "right on the line without a floor");
        e->Object().SetPosition({0, below});
        Step();
        EXPECT_EQ(Count(e2), 0u) << (floor ? "below the pavement" : "without a floor");
    }
    EXPECT_EQ(Gm()->killScore, 0);
}

TEST_F(Enemy02Test, OneSpawnedWhileHarvokStandsAimsAtHimAndOneSpawnedWhileHeLiesAtHisTorso) {
    Enemy02* awake = HoveringDiver(1);
    EXPECT_EQ(awake->target.Get(), &Harvok()->Object());
    LieDown();
    Step();
    EXPECT_EQ(awake->target.Get(), &Harvok()->Object()) << "for its whole life";
    // The target is chosen when the enemy starts and not chosen again, so two divers alive at once
    // can hold different ones.
    Enemy02* lying = HoveringDiver(1);
    Step();
    EXPECT_EQ(lying->target.Get(), Piece("torso_ragdoll_Player"));
    Harvok()->WakeUpDone();
    Step(2);
    EXPECT_NE(lying->target.Get(), &Harvok()->Object()) << "not even once he is up again";
    EXPECT_EQ(awake->target.Get(), &Harvok()->Object());
}

// Passes Harvok out as it starts, after the enemies made before it have started.
class PassOutOnStart : public Behaviour {
public:
    // Runs among the first-frame starts, so creation order decides whether an enemy starts before
    // or after he passes out.
    void Start() override { HarvokCtrl::instance.Get()->PassOut(); }
    static void Describe(Registry<PassOutOnStart>&) {}
};
HARVOK_REGISTER(PassOutOnStart);

TEST_F(Enemy02Test, OneSpawnedTheFrameHarvokPassesOutStillAimsAtHim) {
    // Made directly instead of through MakeE2, which would run the first frame at once. Here the
    // diver and the object that makes Harvok pass out must both start in the one Step below, the
    // diver first.
    GameObject* copy = engine->Instantiate(engine->GetTemplate("TestEnemy02"), Vec2{HarvokX() + 2, 2.8f});
    Enemy02* d = copy->GetComponent<Enemy02>();
    d->unitType = 1;
    d->speedX = 0;
    engine->CreateObject("PassOut")->AddComponent<PassOutOnStart>();
    Step();
    ASSERT_TRUE(Harvok()->_passOut);
    EXPECT_EQ(d->target.Get(), &Harvok()->Object());
    Step(5);
    EXPECT_EQ(d->spotCount, 0) << "two units off him is no pass";
    EXPECT_FALSE(d->spotted);
}

struct PassCase {
    float offset;
    bool counts;
};

class Enemy02PassTest : public Enemy02Test, public ::testing::WithParamInterface<PassCase> {};

TEST_P(Enemy02PassTest, AHalfUnitOffIsOverTheTargetAndEachPassCountsOnce) {
    Enemy02* d = HoveringDiver(5);
    // A count of 4 keeps a single pass from starting a dive, which would set spotCount back to 0
    // and hide the pass.
    SeedWhere([] { return Random::Range(1, 6) == 4; });
    MoveTo(*d, HarvokX() - GetParam().offset);
    // Counting every frame instead of every pass would show up over these twenty frames as more
    // than 1.
    Step(20);  // hovering there
    EXPECT_EQ(d->spotCount, GetParam().counts ? 1 : 0);
    EXPECT_EQ(d->spotted, GetParam().counts);
    if (GetParam().counts) {
        EXPECT_EQ(d->attackCounter, 4);
    } else {
        EXPECT_EQ(d->attackCounter, 0) << "the state dump shows no count drawn before its first pass";
    }
}

// The half unit itself counts on either side, and 0.51 is already too far.
INSTANTIATE_TEST_SUITE_P(Offsets, Enemy02PassTest,
                         ::testing::Values(PassCase{0, true}, PassCase{0.5f, true}, PassCase{-0.5f, true},
                                           PassCase{0.51f, false}, PassCase{1.5f, false}, PassCase{-1.5f, false}));

struct DiveCase {
    int attackCounter;
    float speedY;
};

class Enemy02DiveTest : public Enemy02Test, public ::testing::WithParamInterface<DiveCase> {};

TEST_P(Enemy02DiveTest, ItDivesOnItsNthPassFasterTheMorePassesItWaited) {
    const DiveCase& c = GetParam();
    Enemy02* d = HoveringDiver(2);
    SeedWhere([n = c.attackCounter] { return Random::Range(1, 6) == n; });
    // With a count of 3, passes 1 and 2 leave moveY off and the third starts the dive at speed
    // 2.5.
    for (int pass = 1; pass <= c.attackCounter; ++pass) {
        EXPECT_FALSE(d->moveY) << "no dive before pass " << pass;
        MoveTo(*d, HarvokX());
        Step();
        // Moving two units away ends the pass; without it the next arrival would belong to the
        // same one and count nothing.
        MoveTo(*d, HarvokX() + 2);
        Step();
    }
    EXPECT_TRUE(d->moveY);
    EXPECT_FALSE(d->moveX);
    EXPECT_TRUE(AnimBool(*d, "Attack"));
    EXPECT_FLOAT_EQ(d->speedY, c.speedY);
    EXPECT_EQ(d->spotCount, 0);
}

// Counts 3 and 4 share the speed 2.5, so the speed does not rise with every pass.
INSTANTIATE_TEST_SUITE_P(Counters, Enemy02DiveTest,
                         ::testing::Values(DiveCase{1, 1.5f}, DiveCase{2, 2}, DiveCase{3, 2.5f}, DiveCase{4, 2.5f},
                                           DiveCase{5, 3}));

TEST_F(Enemy02Test, ADiverDivesBelowHalfAUnitThenClimbsBackToItsHeightAndPatrolsAgain) {
    Enemy02* d = HoveringDiver(2);
    SeedWhere([] { return Random::Range(1, 6) == 1; });
    MoveTo(*d, HarvokX());
    Step();
    ASSERT_TRUE(d->moveY) << "a counter of 1 dives on the first pass";
    float lowest = Pos(*d).y;
    bool sawRecover = false;
    // The cap of 600 frames ends the loop for a diver that never gets back, and the checks below
    // then fail instead of the test hanging.
    for (int i = 0; i < 600 && d->moveY; ++i) {
        Step();
        lowest = std::min(lowest, Pos(*d).y);
        // moveY stays on for both the dive and the climb, so the Attack flag is what tells them
        // apart.
        if (d->moveY && !AnimBool(*d, "Attack")) sawRecover = true;
    }
    EXPECT_TRUE(sawRecover) << "the climb has the dive's animation off";
    EXPECT_LT(lowest, 0.5f);
    // A frame at 1.5 covers 0.025, so two frames of overshoot put the floor of the dive at 0.45.
    EXPECT_GT(lowest, 0.5f - 2 * 1.5f / 60);
    EXPECT_GE(Pos(*d).y, 2.8f);
    // The climb may pass its height by at most one frame's move, to 2.825.
    EXPECT_LT(Pos(*d).y, 2.8f + 1.5f / 60 + 1e-4f);
    EXPECT_TRUE(d->moveX) << "the patrol resumes";
    EXPECT_FALSE(d->moveY);
    // It has to leave Harvok for a frame before a new pass can count, and the seed is set again
    // because each round draws a new number.
    MoveTo(*d, HarvokX() + 2);
    Step();
    SeedWhere([] { return Random::Range(1, 6) == 1; });
    MoveTo(*d, HarvokX());
    Step();
    EXPECT_TRUE(d->moveY) << "and dives again on its next count";
}

TEST_F(Enemy02Test, ItClimbsBackOnlyBelowHalfAUnitAndStopsClimbingRightAtItsHeight) {
    Enemy02* d = HoveringDiver(2);
    SeedWhere([] { return Random::Range(1, 6) == 1; });
    MoveTo(*d, HarvokX());
    Step();
    ASSERT_TRUE(d->moveY);
    // Placed right on the turning height, it dives one more frame to 0.475, and the next frame
    // finds it below and starts the climb.
    d->Object().SetPosition({Pos(*d).x, 0.5f});
    Step();
    EXPECT_NEAR(Pos(*d).y, 0.5f - 1.5f / 60, 1e-5) << "at exactly half a unit it still dives";
    EXPECT_TRUE(AnimBool(*d, "Attack"));
    Step();
    ASSERT_FALSE(AnimBool(*d, "Attack")) << "below it, the climb";
    EXPECT_GT(Pos(*d).y, 0.5f - 1.5f / 60);
    d->Object().SetPosition({Pos(*d).x, 2.8f});
    Step();
    EXPECT_FLOAT_EQ(Pos(*d).y, 2.8f) << "at exactly its height it climbs no further";
    EXPECT_FALSE(d->moveY);
    EXPECT_TRUE(d->moveX) << "and patrols again";
}

TEST_F(Enemy02Test, TheStrikeSwitchesItsColliderOffScoresOnceAndRemovesIt03sLater) {
    Enemy02* e = MakeE2({1, 2.8f}, 1);
    Vec2 at = Pos(*e);
    Strike(e->Object());
    EXPECT_TRUE(AnimBool(*e, "Dead"));
    EXPECT_FALSE(e->Object().GetComponent<BoxCollider>()->IsEnabled());
    EXPECT_EQ(Gm()->killScore, 1);
    EXPECT_TRUE(KillSoundPlaying());
    ASSERT_NE(Only("TestEnemyHit(Clone)"), nullptr);
    EXPECT_EQ(Only("TestEnemyHit(Clone)")->Position(), at);
    // The struck enemy is still in the scene until its delay runs out, so another contact has to
    // be ignored rather than scored.
    Strike(e->Object());
    EXPECT_EQ(Gm()->killScore, 1) << "a second strike counts nothing";
    // The two waits bracket the delay: still there after 0.25 s, gone by 0.3 s.
    StepSeconds(0.25);
    EXPECT_EQ(Count(e2), 1u);
    EXPECT_NE(Pos(*e), at) << "it keeps moving meanwhile";
    StepSeconds(0.05);
    EXPECT_EQ(Count(e2), 0u);
}

TEST_F(Enemy02Test, AStrikeAfterHarvoksDeathOrByAnythingElseKillsNothing) {
    Enemy02* e = MakeE2({1, 2.8f}, 1);
    // This contact comes while Harvok lives, so only its tag can stop the kill; the strike below
    // has the right tag, so only his death can. One enemy serves for both because neither may harm
    // it.
    Touch(e->Object(), "Ccol");
    Harvok()->dead = true;
    Strike(e->Object());
    EXPECT_EQ(Gm()->killScore, 0);
    // The collider still being on shows that the kill never began, not merely that it went
    // unscored.
    EXPECT_TRUE(e->Object().GetComponent<BoxCollider>()->IsEnabled());
}
