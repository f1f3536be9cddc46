/*
 * Drives a single boss through its entrance, its strikes, its exits from the play area and its
 * death, on a spawner set to boss mode at level 3. Tests put the boss in place, deliver contacts
 * with Bump, let time pass with the stepping calls, then read its lives, body, hit part and blood
 * children. Time is the shared thread: strikes count only after the entrance, and then only when
 * spaced far enough apart. Where chance matters, the random sequence is seeded just before the
 * step that draws from it.
 */
#include "support/EnemiesFixture.h"

namespace {
constexpr const char* boss = "TestBoss02(Clone)";

class Boss02Test : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadEnemies();
        FillBossSlots();
        Spawner()->bossMode = true;
        Spawner()->bossLevel = 3;
    }
    // A boss past its entrance: a falling body with its hit part shown.
    Boss02* MakeBoss(Vec2 at = {0, 2}) {
        Boss02* b = Make<Boss02>("TestBoss02", at);
        // Just over the one-second entrance: the first test finds the body still kinematic at 0.95
        // s and falling at 1.05 s.
        StepSeconds(1.05);
        return b;
    }
    static Rigidbody* Body(Boss02& b) { return b.Object().GetComponent<Rigidbody>(); }
    static bool HitPartShown(Boss02& b) { return b.Object().FindChild("HitPart")->ActiveSelf(); }
    size_t Bloods(Boss02& b) const {
        size_t n = 0;
        for (GameObject* child : b.Object().Children()) n += child->name == "TestBossBlood(Clone)";
        return n;
    }
};
}  // namespace

TEST_F(Boss02Test, ItHangsForASecondWithoutItsHitPartAndUntouchableThenDrops) {
    Boss02* b = Make<Boss02>("TestBoss02", {0, 2.8f});
    EXPECT_TRUE(Body(*b)->IsKinematic());
    EXPECT_FALSE(HitPartShown(*b));
    // Strikes land at 0, 0.4 and 0.8 s. They are more than 0.3 s apart, so the pause between
    // strikes cannot be what spares the lives.
    for (double t : {0.0, 0.4, 0.4}) {
        StepSeconds(t);
        Bump(b->Object(), "Ecol", {-1, 2.8f});
    }
    EXPECT_EQ(b->lives, 3) << "strikes during the entrance cost nothing";
    EXPECT_EQ(Bloods(*b), 0u);
    StepSeconds(0.15);
    EXPECT_TRUE(Body(*b)->IsKinematic());
    StepSeconds(0.1);
    EXPECT_FALSE(Body(*b)->IsKinematic());
    EXPECT_TRUE(HitPartShown(*b));
}

TEST_F(Boss02Test, AStrikeWithinThreeTenthsOfASecondOfTheLastCostsNoLife) {
    Boss02* b = MakeBoss();
    Bump(b->Object(), "Ecol", {-1, 2});
    EXPECT_EQ(b->lives, 2);
    EXPECT_EQ(Bloods(*b), 1u) << "the blood sticks to the boss";
    StepSeconds(0.25);
    Bump(b->Object(), "Ecol", {-1, 2});
    EXPECT_EQ(b->lives, 2);
    // Now 0.3 s after the first strike but only 0.05 s after the ignored one, so the loss of a
    // life below also shows that an ignored strike does not restart the wait.
    StepSeconds(0.05);
    Bump(b->Object(), "Enemy", {-1, 2});
    Bump(b->Object(), "Floor", {-1, 2});
    EXPECT_EQ(b->lives, 2) << "only the line strikes";
    Bump(b->Object(), "Ecol", {-1, 2});
    EXPECT_EQ(b->lives, 1);
    EXPECT_EQ(Bloods(*b), 2u);
    EXPECT_FALSE(Body(*b)->IsKinematic()) << "two strikes leave it in the fight";
    EXPECT_TRUE(HitPartShown(*b));
    EXPECT_EQ(Spawner()->bossLevel, 3);
    EXPECT_TRUE(Spawner()->bossMode);
}

TEST_F(Boss02Test, AStrikeKnocksItAwayFromTheLineWithAForceOfThreeHundredForOneStep) {
    Boss02* b = MakeBoss({0, 2});
    Body(*b)->SetVelocity({0, -3});
    Bump(b->Object(), "Ecol", {-1, 1});
    EXPECT_EQ(Body(*b)->Velocity(), (Vec2{0, 0})) << "its old velocity is dropped";
    // The push shows up only once physics has stepped, so the test waits for it, for at most 0.1
    // s.
    ASSERT_GE(StepUntil([&] { return Body(*b)->Velocity().x > 0; }, 0.1), 0);
    // 300 over a step of 0.02 s on a body of mass 1, along (1, 1) normalised.
    Vec2 v = Body(*b)->Velocity();
    EXPECT_NEAR(v.x, 6 / std::sqrt(2.0f), 0.01);
    EXPECT_NEAR(v.y, 6 / std::sqrt(2.0f), 0.01);
    // A force still acting would add about 4.24 to x in each further 0.02 s step.
    StepSeconds(0.1);
    EXPECT_NEAR(Body(*b)->Velocity().x, v.x, 0.05) << "a force for one step, not a lasting push";
}

struct BlobOffScreenCase {
    Vec2 at;
    bool putBack;
};

class Boss02OffScreenTest : public Boss02Test, public ::testing::WithParamInterface<BlobOffScreenCase> {};

TEST_P(Boss02OffScreenTest, LeavingThePlayAreaPutsItBackAtTheTopStillMovingAsItWas) {
    const BlobOffScreenCase& c = GetParam();
    Boss02* b = MakeBoss();
    // Through the pavement, as it falls once Harvok is dead.
    b->Object().GetComponent<BoxCollider>()->SetTrigger(true);
    b->Object().SetPosition(c.at);
    Body(*b)->SetVelocity({0.5f, 0.25f});
    // The draw of the x it is put back at, near the edge of its range.
    float x = 0;
    // The predicate makes the same draw as the boss will, so x keeps the accepted value. Nothing
    // else may draw between this and the step.
    SeedWhere([&] {
        x = Random::Range(-2.45f, 2.45f);
        return x > 2.2f;
    });
    Step();
    Vec2 p = b->Object().Position();
    if (c.putBack) {
        EXPECT_NEAR(p.y, 2.8f, 0.02f);
        EXPECT_NEAR(p.x, x, 0.02f) << "at a random x between -2.45 and 2.45";
    } else {
        EXPECT_NEAR(p.x, c.at.x, 0.02f);
        EXPECT_NEAR(p.y, c.at.y, 0.02f);
    }
    EXPECT_FALSE(b->outOfBounds);
    EXPECT_NEAR(Body(*b)->Velocity().x, 0.5f, 1e-4);
    EXPECT_NEAR(Body(*b)->Velocity().y, 0.25f, 1e-4);
}

// The cases bracket each limit: the sides and the top lie between 3.4 and 3.6, the bottom between
// -0.5 and -0.7.
INSTANTIATE_TEST_SUITE_P(Places, Boss02OffScreenTest,
                         ::testing::Values(BlobOffScreenCase{{3.6f, 1}, true}, BlobOffScreenCase{{-3.6f, 1}, true},
                                           BlobOffScreenCase{{0, 3.6f}, true}, BlobOffScreenCase{{3.4f, 1}, false},
                                           BlobOffScreenCase{{1, 3.4f}, false},
                                           BlobOffScreenCase{{1, -0.7f}, true}, BlobOffScreenCase{{1, -0.5f}, false}));

TEST_F(Boss02Test, ItsLastLifeEndsTheFightAtOnceSoThatTheNextTickSpawnsAWave) {
    Boss02* b = MakeBoss();
    b->lives = 1;
    Gm()->killScore = 260;
    Body(*b)->SetVelocity({1.5f, -2});
    const Vec2 struckAt = b->Object().Position();
    Bump(b->Object(), "Ecol", {-1, 2});
    EXPECT_EQ(Spawner()->bossLevel, 4);
    EXPECT_EQ(Gm()->killScore, 261);
    EXPECT_FALSE(Spawner()->bossMode);
    EXPECT_TRUE(Body(*b)->IsKinematic());
    EXPECT_EQ(Body(*b)->Velocity(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(Body(*b)->bounciness, 0);
    EXPECT_TRUE(b->Object().GetComponent<Animator>()->GetBool("Dead"));
    EXPECT_FALSE(HitPartShown(*b));
    Tick(10, Gm()->killScore);
    EXPECT_EQ(Count(e1), 1u);
    // Waiting past the 0.3 s pause means the next strike is refused because the boss is dead, not
    // because it comes too soon.
    StepSeconds(0.35);
    EXPECT_EQ(b->Object().Position(), struckAt) << "its body stays where it was struck";
    Bump(b->Object(), "Ecol", {-1, 2});
    EXPECT_EQ(Spawner()->bossLevel, 4) << "a dead boss counts once";
    // The steps since the fatal strike add up to 0.55 s here, with the body still present, and to
    // 0.65 s below, when it is gone.
    StepSeconds(0.2);
    EXPECT_EQ(Count(boss), 1u);
    StepSeconds(0.1);
    EXPECT_EQ(Count(boss), 0u);
}

TEST_F(Boss02Test, OnceHarvokIsDeadItStopsBouncingOnThings) {
    Boss02* b = MakeBoss();
    EXPECT_FALSE(b->Object().GetComponent<BoxCollider>()->IsTrigger());
    Harvok()->dead = true;
    Step();
    EXPECT_TRUE(b->Object().GetComponent<BoxCollider>()->IsTrigger());
}
