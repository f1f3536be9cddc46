/*
 * Drives the boss through its start-up, attacks, hits and death, one frame at a time, and checks
 * the shield's colour cycle on an object of its own. An armed timer of one to five seconds leads
 * to a single shot or a burst, after which the next timer may start; a hit makes the boss reel and
 * drops the timer. What happens depends on random draws, so a test seeds the generator with a
 * predicate that repeats the boss's draws. Such a predicate must make the same draws in the same
 * order and with the same ranges as the boss, or the seed it finds brings another course of
 * events.
 */
#include <algorithm>
#include <cmath>

#include "support/EnemiesFixture.h"

namespace {
constexpr const char* boss = "TestBoss01(Clone)";
constexpr const char* shot = "TestBossProjectile(Clone)";
// Seconds from the boss's appearance to its first movement, when shields also go up at difficulty
// 1 and 2. Tests add or take off 0.05 or more to stay clear of the frame where this changes.
constexpr double startUp = 1.05;

class Boss01Test : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadEnemies();
        FillBossSlots();
        // The tests make the boss directly, so the mode is set by hand; the death test watches it
        // being cleared.
        Spawner()->bossMode = true;
    }
    // A boss of that difficulty whose attacks are not armed: a test arms them when it wants.
    Boss01* MakeBoss(int difficulty, Vec2 at = {0, 2.46f}) {
        // The difficulty goes in through the callback rather than after Make returns, because the
        // lives, speed and colour that follow from it are read straight after this call.
        Boss01* b = Make<Boss01>("TestBoss01", at, [difficulty](Boss01& e) { e.difficultyLvl = difficulty; });
        // Drops the arming due 1.5 s after the boss appears. Left in place it would make draws of
        // its own and could start an attack in the middle of a test.
        b->CancelInvoke("AttackLoader");
        return b;
    }
    // Arms one attack timer under a seed whose draws the predicate makes, in the boss's order.
    void Arm(Boss01& b, const std::function<bool()>& draws) {
        // Seeding has to come directly before the call: any draw between the two would shift those
        // that AttackLoader gets.
        SeedWhere(draws);
        b.CallMethod("AttackLoader");
    }
    static bool AnimBool(Boss01& b, const char* name) { return b.Object().GetComponent<Animator>()->GetBool(name); }
    static Color SpriteColor(Boss01& b) { return b.Object().GetComponent<SpriteRenderer>()->color; }
    // A trigger hit box takes strikes, while a solid one makes them count for nothing. Both the
    // shield and the reeling turn it solid, so this is read beside either.
    static bool HitBoxTrigger(Boss01& b) { return b.Object().GetComponent<BoxCollider>()->IsTrigger(); }
    // The field is looked up by its name as text, so renaming it in the boss shows up when the
    // tests run, not when they are compiled.
    static bool Moving(Boss01& b) { return FieldOf(b, "_move").get<bool>(); }
    static bool Reeling(Boss01& b) { return FieldOf(b, "gotHit").get<bool>(); }
    static bool ShieldShown(Boss01& b) { return b.Object().FindChild("shield")->ActiveSelf(); }
};

// ---- The difficulty table ----

struct DifficultyCase {
    int level;
    int lives;
    // In units a second: at speed 1 the boss moves 1/60 in a frame.
    float speed;
    Color32 color;
    bool shieldAfterStartUp;
    bool shieldTwoSecondsLater;
};

class Boss01DifficultyTest : public Boss01Test, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(Boss01DifficultyTest, TheDifficultySetsLivesSpeedColourAndShield) {
    const DifficultyCase& c = GetParam();
    Boss01* b = MakeBoss(c.level);
    EXPECT_EQ(b->lives, c.lives);
    EXPECT_FLOAT_EQ(b->speed, c.speed);
    EXPECT_EQ(SpriteColor(*b), c.color.ToColor());
    EXPECT_FALSE(b->shieldOn);
    EXPECT_FALSE(ShieldShown(*b));
    StepSeconds(0.35);
    EXPECT_TRUE(AnimBool(*b, "Load")) << "the loading pose from 0.3 s";
    StepSeconds(0.5);
    EXPECT_FALSE(AnimBool(*b, "Load")) << "for half a second";
    // Brings the time to 1.00 s, just before the start-up ends; the 0.1 s stepped next crosses
    // that end to 1.10 s.
    StepSeconds(startUp - 0.05 - 0.85);
    EXPECT_FALSE(Moving(*b)) << "no movement during the start-up";
    StepSeconds(0.1);
    EXPECT_TRUE(Moving(*b));
    EXPECT_EQ(b->shieldOn, c.shieldAfterStartUp);
    EXPECT_EQ(ShieldShown(*b), c.shieldAfterStartUp);
    EXPECT_EQ(HitBoxTrigger(*b), !c.shieldAfterStartUp) << "a shielded hit box is solid";
    // Reaches 3.15 s. A temporary shield raised at 1.05 s and lasting the longer two seconds is
    // down by 3.05 s, so one still up here is the lasting shield of difficulty 2.
    StepSeconds(2.05);
    EXPECT_EQ(b->shieldOn, c.shieldTwoSecondsLater) << "a temporary shield lasts one or two seconds";
    EXPECT_EQ(HitBoxTrigger(*b), !c.shieldTwoSecondsLater);
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss01DifficultyTest,
                         ::testing::Values(DifficultyCase{0, 3, 1, {190, 145, 0, 255}, false, false},
                                           DifficultyCase{1, 5, 1.5f, {255, 255, 255, 255}, true, false},
                                           DifficultyCase{2, 8, 2, {255, 255, 0, 255}, true, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

struct AttackCase {
    int level;
    // Difficulty 0 makes no draw to pick its attack, so its row accepts any seed.
    std::function<bool()> oddsDraw;  // the draw that picks the attack (true when drawn for a burst)
    int attType;
    // Seconds from the start of the attack to the attack pose for a single shot, or to the first
    // shot and the run for a burst.
    float firstWait;
    int shotDraw = 2;          // the draw in [0, 3) after a single shot
    bool burstShield = false;  // a temporary shield as the burst begins
};

class Boss01AttackTest : public Boss01Test, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(Boss01AttackTest, TheDifficultyPicksTheAttackAndItsFirstWait) {
    const AttackCase& c = GetParam();
    Boss01* b = MakeBoss(c.level);
    // Past the start-up and any temporary shield.
    StepSeconds(3.2);
    // Read before the attack starts, as a burst adds 1 to the speed while it lasts and the checks
    // need the value without it.
    float speed = b->speed;
    Arm(*b, c.oddsDraw);
    EXPECT_EQ(FieldOf(*b, "attType").get<int>(), c.attType);
    EXPECT_TRUE(b->agressiveBegin);
    EXPECT_TRUE(b->_load);
    // The timer is at most 5 s, so 5.1 s is enough for any draw.
    ASSERT_GE(StepUntil([&] { return b->isAttacking; }, 5.1), 0);
    EXPECT_TRUE(AnimBool(*b, "Load"));
    EXPECT_FALSE(b->shieldOn) << "an attack lowers the shield";
    if (c.attType == 0) {
        EXPECT_FALSE(Moving(*b)) << "a single shot is fired standing";
        double sinceAttack = StepUntil([&] { return AnimBool(*b, "Attack"); }, 2);
        EXPECT_NEAR(sinceAttack, c.firstWait, 1.0 / 60 + 1e-6);
        EXPECT_FALSE(AnimBool(*b, "Load")) << "the shot ends the loading pose";
        EXPECT_EQ(Count(shot), 0u);
        // The draw in [0, 3) after the shot gives difficulty 1 a temporary shield on a 2.
        SeedWhere([&] { return Random::Range(0, 3) == c.shotDraw; });
        StepSeconds(0.3);
        ASSERT_EQ(Count(shot), 1u);
        // The shot appears 0.66 below the boss's centre, here at a height of 1.80.
        EXPECT_NEAR(Only(shot)->Position().y, 2.46f - 0.66f, 1e-4);
        EXPECT_EQ(b->shieldOn, c.level == 2 || (c.level == 1 && c.shotDraw == 2))
            << "difficulty 1 on that draw, difficulty 2 after every shot";
        EXPECT_FALSE(Moving(*b));
        StepSeconds(0.25);
        EXPECT_FALSE(Moving(*b)) << "it stands 0.3 s after the shot";
        StepSeconds(0.1);
        EXPECT_TRUE(Moving(*b));
        // The 0.3, 0.25 and 0.1 s stepped since the pose. For difficulty 2 that makes 0.25 + 0.65
        // = 0.9 s since the attack began, with about 0.3 s left until the next timer at 1.2 s.
        sinceAttack += 0.65;
        EXPECT_NEAR(sinceAttack + StepUntil([&] { return !b->_load; }, 1), 1.2, 1.0 / 60 + 1e-6)
            << "the next timer starts 1.2 s after the attack";
    } else {
        EXPECT_FLOAT_EQ(b->speed, speed + 1) << "a burst runs faster";
        EXPECT_NEAR(StepUntil([&] { return Moving(*b); }, 2), c.firstWait, 1.0 / 60 + 1e-6);
        EXPECT_EQ(Count(shot), 1u) << "the burst's first shot at once";
        EXPECT_EQ(b->shieldOn, c.burstShield) << "difficulty 1 shields itself as a burst begins on a 3 in [0, 4)";
        // The longest burst has seven shots with an interval just under 1 s after each and 0.25 s
        // at the end, about 7.25 s in all.
        ASSERT_GE(StepUntil([&] { return !b->isAttacking; }, 8), 0);
        EXPECT_FLOAT_EQ(b->speed, speed) << "and gives its bonus back at its end";
        EXPECT_FALSE(b->_load) << "the next timer starts when the burst ends";
        EXPECT_FALSE(AnimBool(*b, "Load")) << "and the loading pose with it";
        // A temporary shield raised as the burst begins lasts one or two seconds, and a short
        // burst can end sooner, so after such a burst the shield may be up or down and is not
        // checked.
        if (!c.burstShield) {
            EXPECT_EQ(b->shieldOn, c.level == 2) << "the highest difficulty shields itself after a burst";
        }
    }
}

// The draws in [0, 4) at difficulty 1 and in [0, 3) at difficulty 2 choose the burst at 2 only.
INSTANTIATE_TEST_SUITE_P(Odds, Boss01AttackTest,
                         ::testing::Values(AttackCase{0, [] { return true; }, 0, 0.5f},
                                           AttackCase{1, [] { return Random::Range(0, 4) == 3; }, 0, 0.37f},
                                           AttackCase{1, [] { return Random::Range(0, 4) == 1; }, 0, 0.37f, 1},
                                           AttackCase{1, [] { return Random::Range(0, 4) == 0; }, 0, 0.37f, 0},
                                           AttackCase{1,
                                                      [] {
                                                          // and no temporary shield as the burst begins
                                                          if (Random::Range(0, 4) != 2) return false;
                                                          // This is the timer's draw. Its value does not
                                                          // matter, but it has to be taken so that the next
                                                          // draw lines up with the one that decides on the
                                                          // shield.
                                                          Random::Range(1.0f, 5.0f);
                                                          return Random::Range(0, 4) != 3;
                                                      },
                                                      1, 0.6f},
                                           AttackCase{1,
                                                      [] {
                                                          if (Random::Range(0, 4) != 2) return false;
                                                          // Taken and thrown away as in the row above; here a
                                                          // 3 is wanted from the draw that follows.
                                                          Random::Range(1.0f, 5.0f);
                                                          return Random::Range(0, 4) == 3;
                                                      },
                                                      1, 0.6f, 2, true},
                                           AttackCase{2, [] { return Random::Range(0, 3) == 1; }, 0, 0.25f},
                                           AttackCase{2, [] { return Random::Range(0, 3) == 2; }, 1, 0.4f}));

struct TimerCase {
    const char* name;
    bool longest;  // a draw near the timer's upper end, else near its lower end
};

class Boss01TimerTest : public Boss01Test, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(Boss01TimerTest, TheAttackComesWhenItsTimerOfOneToFiveSecondsRunsOut) {
    Boss01* b = MakeBoss(0);
    StepSeconds(startUp + 0.05);
    float timer = 0;
    // The predicate hands its draw out through the captured variable, so after arming it holds the
    // value that the boss's own timer got, and the wait can be compared with it.
    Arm(*b, [&] {
        timer = Random::Range(1.0f, 5.0f);
        return GetParam().longest ? timer > 4.9f : timer < 1.1f;
    });
    EXPECT_NEAR(StepUntil([&] { return b->isAttacking; }, 5.1), timer, 1.0 / 60 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Ends, Boss01TimerTest,
                         ::testing::Values(TimerCase{"Shortest", false}, TimerCase{"Longest", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BurstCase {
    const char* name;
    int shots;
    bool shortInterval;  // under 0.25 s, else over 0.95 s
};

class Boss01BurstTest : public Boss01Test, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(Boss01BurstTest, ABurstDropsItsDrawnShotsAtItsDrawnIntervalAndEndsAQuarterSecondAfterTheLastInterval) {
    const BurstCase& c = GetParam();
    Boss01* b = MakeBoss(2);
    StepSeconds(startUp + 0.05);
    float interval = 0;
    // The draws for a burst at difficulty 2, in order: the odds, the timer, the number of shots
    // from 3 to 7, and the interval. Difficulty 1 has one more, for the shield, between the timer
    // and the shots.
    Arm(*b, [&] {
        if (Random::Range(0, 3) != 2) return false;
        Random::Range(1.0f, 5.0f);
        if (Random::Range(3, 8) != c.shots) return false;
        interval = Random::Range(0.2f, 1.0f);
        return c.shortInterval ? interval < 0.25f : interval > 0.95f;
    });
    ASSERT_GE(StepUntil([&] { return Count(shot) == 1; }, 7), 0);
    // The first shot has just appeared and is time 0 for the drops that follow.
    std::vector<double> drops{0};
    double t = 0;
    // The limit of 8 s ends the loop if the burst does not; the count of drops below then tells
    // what went wrong.
    while (b->isAttacking && t < 8) {
        size_t before = Count(shot);
        Step();
        t += 1.0 / 60;
        if (Count(shot) > before) drops.push_back(t);
    }
    ASSERT_EQ(drops.size(), static_cast<size_t>(c.shots));
    for (size_t i = 1; i < drops.size(); ++i)
        EXPECT_NEAR(drops[i] - drops[i - 1], interval, 1.0 / 60 + 1e-6) << "shot " << i;
    // After the last shot the burst still waits a whole interval and then 0.25 s: with an interval
    // of 0.96 s it ends 1.21 s after that shot.
    EXPECT_NEAR(t - drops.back(), interval + 0.25, 1.0 / 60 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Spreads, Boss01BurstTest,
                         ::testing::Values(BurstCase{"FewestShotsQuickly", 3, true},
                                           BurstCase{"MostShotsSlowly", 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class Boss01TempShieldTest : public Boss01Test, public ::testing::WithParamInterface<int> {};

TEST_P(Boss01TempShieldTest, ATemporaryShieldStaysUpForItsDrawnOneOrTwoSeconds) {
    const int seconds = GetParam();
    Boss01* b = MakeBoss(1);
    // Stops shortly before the shield goes up, so that the seed set next meets the draw of the
    // shield's length, which is 1 or 2 as the upper end of the range is left out.
    StepSeconds(startUp - 0.1);
    SeedWhere([&] { return Random::Range(1, 3) == seconds; });
    ASSERT_GE(StepUntil([&] { return b->shieldOn; }, 0.2), 0) << "the start-up's shield";
    EXPECT_TRUE(ShieldShown(*b));
    EXPECT_NEAR(StepUntil([&] { return !b->shieldOn; }, 3), seconds, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(ShieldShown(*b));
    EXPECT_TRUE(HitBoxTrigger(*b));
}

INSTANTIATE_TEST_SUITE_P(Durations, Boss01TempShieldTest, ::testing::Values(1, 2),
                         [](const auto& info) { return std::to_string(info.param) + "s"; });

TEST_F(Boss01Test, ItsFirstAttackTimerIsArmedOneAndAHalfSecondsAfterItAppears) {
    // Made without MakeBoss, which would cancel the very call this test waits for.
    Boss01* b = Make<Boss01>("TestBoss01", {0, 2.46f});
    EXPECT_FALSE(b->_load);
    EXPECT_NEAR(StepUntil([&] { return b->_load; }, 2), 1.5, 1.0 / 60 + 1e-6) << "no timer runs before it";
    EXPECT_FALSE(b->isAttacking);
}

// ---- Hits ----

TEST_F(Boss01Test, QuickStrikesFallIntoTheSolidTimeAfterAHitAndCountForNothing) {
    Boss01* b = MakeBoss(0, {1, 2.46f});
    StepSeconds(startUp + 0.05);
    // Four strikes in four frames, of which the first turns the hit box solid: the lives go from 3
    // to 2 and no further.
    for (int i = 0; i < 4; ++i) {
        Strike(b->Object());
        Step();
    }
    EXPECT_EQ(b->lives, 2);
    EXPECT_TRUE(Playing("Ehit03"));
    EXPECT_TRUE(AnimBool(*b, "Hit"));
    EXPECT_FALSE(HitBoxTrigger(*b));
    EXPECT_FALSE(Moving(*b)) << "it stands while it reels";
    EXPECT_EQ(SpriteColor(*b), (Color32{190, 0, 0, 255}.ToColor())) << "it flushes red";
    EXPECT_EQ(Count("TestBossSparks(Clone)"), 1u);
    // The four frames above took about 0.07 s, so this reaches 0.52 s and the next 0.1 s passes
    // the end of the reeling at 0.6 s.
    StepSeconds(0.45);
    EXPECT_TRUE(Reeling(*b));
    StepSeconds(0.1);
    EXPECT_FALSE(Reeling(*b)) << "0.6 s after the first strike";
    EXPECT_TRUE(HitBoxTrigger(*b));
    EXPECT_FLOAT_EQ(b->speed, 2) << "each hit makes it faster for good";
    EXPECT_EQ(SpriteColor(*b), (Color32{190, 145, 0, 255}.ToColor()));
    // The reeling ends with a jump to a place within 2.8 of the middle, after which the boss may
    // have run on for a frame at its new speed of 2.
    EXPECT_LE(std::abs(b->Object().Position().x), 2.8f + 2.0f / 60);
    EXPECT_FLOAT_EQ(b->Object().Position().y, 2.46f);
    EXPECT_EQ(Count("TestBossSparks(Clone)"), 0u) << "the sparks go with the reeling";
    Strike(b->Object());
    EXPECT_EQ(b->lives, 1) << "a trigger again, it takes the next strike";
}

TEST_F(Boss01Test, AtTheEndOfItsReelingItJumpsToItsDrawnPlaceAndAtDifficultyOneShieldsItselfAWhile) {
    Boss01* b = MakeBoss(1);
    StepSeconds(3.2);  // past the start-up's shield
    ASSERT_FALSE(b->shieldOn);
    Strike(b->Object());
    // Just short of the reeling's 0.6 s, so that the seed below serves the two draws made at its
    // end: first the place, then the length of the shield.
    StepSeconds(0.5);
    float x = 0;
    int shieldFor = 0;
    SeedWhere([&] {
        x = Random::Range(-2.8f, 2.8f);
        shieldFor = Random::Range(1, 3);
        return x > 2.5f;
    });
    ASSERT_GE(StepUntil([&] { return !Reeling(*b); }, 0.2), 0);
    // Exact, since in the frame that ends the reeling the boss has not yet run on from the drawn
    // place.
    EXPECT_FLOAT_EQ(b->Object().Position().x, x);
    EXPECT_TRUE(b->shieldOn);
    EXPECT_FALSE(HitBoxTrigger(*b));
    EXPECT_NEAR(StepUntil([&] { return !b->shieldOn; }, 3), shieldFor, 1.0 / 60 + 1e-6);
}

TEST_F(Boss01Test, TheHighestDifficultyIsHitOnlyWhileAnAttackHasLoweredItsShield) {
    Boss01* b = MakeBoss(2);
    StepSeconds(startUp + 0.05);
    Strike(b->Object());
    EXPECT_EQ(b->lives, 8) << "shielded";
    // A burst whose shots come 0.9 s apart or more: it is still running when the reeling ends.
    Arm(*b, [] {
        if (Random::Range(0, 3) != 2) return false;
        Random::Range(1.0f, 5.0f);
        // The number of shots is of no interest here, but it is drawn before the interval and has
        // to be taken first.
        Random::Range(3, 8);
        return Random::Range(0.2f, 1.0f) > 0.9f;
    });
    ASSERT_GE(StepUntil([&] { return Count(shot) == 1; }, 7), 0);
    Strike(b->Object());
    EXPECT_EQ(b->lives, 7);
    // Longer than the reeling of 0.6 s and shorter than the interval of over 0.9 s, so the burst
    // is still waiting for its second shot.
    StepSeconds(0.65);
    EXPECT_TRUE(b->isAttacking);
    EXPECT_TRUE(b->shieldOn) << "each hit raises the shield again";
    EXPECT_FALSE(HitBoxTrigger(*b));
}

struct BurstHitCase {
    const char* name;
    bool longInterval;  // the reeling is over before the burst's next check
    // The first shot falls before the strike, so a burst that is cut short still counts 1.
    size_t shots;       // dropped by the burst in all
};

class Boss01BurstHitTest : public Boss01Test, public ::testing::WithParamInterface<BurstHitCase> {};

TEST_P(Boss01BurstHitTest, AHitDuringABurstEndsItOnlyIfTheBossStillReelsAtTheNextCheck) {
    const BurstHitCase& c = GetParam();
    Boss01* b = MakeBoss(1);
    StepSeconds(3.2);
    // A burst, no shield as it begins, seven shots, and the interval wanted.
    Arm(*b, [&] {
        if (Random::Range(0, 4) != 2) return false;
        Random::Range(1.0f, 5.0f);
        // The shield's draw comes first and the number of shots second. When the first already
        // rules the seed out the second is skipped, which does no harm as that seed is dropped.
        if (Random::Range(0, 4) == 3 || Random::Range(3, 8) != 7) return false;
        float interval = Random::Range(0.2f, 1.0f);
        return c.longInterval ? interval > 0.9f : interval < 0.3f;
    });
    ASSERT_GE(StepUntil([&] { return Count(shot) == 1; }, 7), 0);
    Strike(b->Object());
    EXPECT_EQ(b->lives, 4);
    ASSERT_GE(StepUntil([&] { return !b->isAttacking; }, 8), 0);
    EXPECT_EQ(Count(shot), c.shots);
    // The speed starts at 1.5 and the burst adds 1. With short intervals the burst ends during the
    // reeling and takes its 1 back, leaving 1.5 until the hit's 1 is added at the end of the
    // reeling. With long ones the hit's 1 came first, so 3.5 goes down to 2.5.
    EXPECT_FLOAT_EQ(b->speed, c.longInterval ? 2.5f : 1.5f) << "the burst's bonus is taken back";
    ASSERT_GE(StepUntil([&] { return !Reeling(*b); }, 1), 0);
    EXPECT_FLOAT_EQ(b->speed, 2.5f) << "the hit's +1 stays";
    EXPECT_TRUE(Moving(*b)) << "it runs again once the reeling is over";
}

INSTANTIATE_TEST_SUITE_P(Intervals, Boss01BurstHitTest,
                         ::testing::Values(BurstHitCase{"ShortIntervalEndsTheBurst", false, 1},
                                           BurstHitCase{"LongIntervalGoesOn", true, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boss01Test, AnAttackTimerThatRunsOutWhileTheBossReelsEndsWithoutAnAttack) {
    Boss01* b = MakeBoss(0);
    StepSeconds(startUp + 0.05);
    // A timer between 1.0 and 1.2 s: the strike at 0.8 s comes before it runs out, and the reeling
    // until 1.4 s covers the moment when it does.
    Arm(*b, [] { return Random::Range(1.0f, 5.0f) < 1.2f; });
    StepSeconds(0.8);
    Strike(b->Object());
    EXPECT_FALSE(b->_load) << "the hit drops the timer";
    bool attacked = false;
    // Thirty-six frames are 0.6 s, the length of the reeling. A new timer needs at least 1 s, so
    // an attack seen here could only come from the old one.
    for (int frame = 0; frame < 36; ++frame) {
        Step();
        attacked = attacked || b->isAttacking;
    }
    EXPECT_FALSE(attacked);
    EXPECT_EQ(Count(shot), 0u);
    EXPECT_TRUE(b->_load) << "the hit cleared it and a new timer took its place";
    EXPECT_GE(StepUntil([&] { return b->isAttacking; }, 5.1), 0) << "and that timer brings the next attack";
}

TEST_F(Boss01Test, ASingleShotIsNotDroppedWhileTheBossReels) {
    Boss01* b = MakeBoss(0);
    StepSeconds(startUp + 0.05);
    Arm(*b, [] { return true; });
    ASSERT_GE(StepUntil([&] { return b->isAttacking; }, 5.1), 0);
    // The attack pose comes at 0.5 s and the shot follows within 0.3 s. A strike at 0.6 s falls
    // between the two, and the next 0.3 s step past the time when the shot would have dropped.
    StepSeconds(0.6);
    Strike(b->Object());
    StepSeconds(0.3);
    EXPECT_EQ(Count(shot), 0u);
}

// ---- Death ----

TEST_F(Boss01Test, ItsDeathRaisesTheBossLevelAndKillsAtOnceAndLetsTheWavesBack1Point5SecondsLater) {
    Boss01* b = MakeBoss(0);
    StepSeconds(startUp + 0.05);
    Gm()->killScore = 50;
    // Lives are the hits it survives: three hits bring it from 3 to 0 and a fourth kills. The 0.7
    // s after each lets the reeling end, without which the next strike would meet a solid hit box.
    for (int hit = 0; hit < 3; ++hit) {
        Strike(b->Object());
        StepSeconds(0.7);
    }
    EXPECT_EQ(b->lives, 0);
    EXPECT_EQ(Spawner()->bossLevel, 1);
    Strike(b->Object());
    EXPECT_EQ(Spawner()->bossLevel, 2) << "the fourth hit kills";
    EXPECT_EQ(Gm()->killScore, 51);
    EXPECT_TRUE(Playing("PlayerHit"));
    EXPECT_TRUE(Spawner()->bossMode);
    EXPECT_EQ(Count("TestBossSparks(Clone)"), 1u) << "sparks at the killing strike";
    EXPECT_EQ(SpriteColor(*b), (Color32{190, 0, 0, 255}.ToColor())) << "it flushes red";
    const float diedAt = b->Object().Position().x;
    Strike(b->Object());
    EXPECT_EQ(Spawner()->bossLevel, 2) << "it dies once";
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(b->Object().Position().x, diedAt) << "it stops where it died";
    EXPECT_EQ(Count("TestBossFx(Clone)"), 1u);
    EXPECT_EQ(Count("TestBossSparks(Clone)"), 2u) << "and more sparks as it bursts";
    EXPECT_FALSE(b->Object().GetComponent<BoxCollider>()->IsEnabled());
    EXPECT_FALSE(b->Object().GetComponent<SpriteRenderer>()->IsEnabled());
    // Adds up to 1.45 s since the killing strike, and the step after it to 1.55 s, on either side
    // of the 1.5 s at which the mode ends and the boss is removed.
    StepSeconds(0.9);
    EXPECT_TRUE(Spawner()->bossMode);
    StepSeconds(0.1);
    EXPECT_FALSE(Spawner()->bossMode);
    EXPECT_EQ(Count(boss), 0u);
}

TEST_F(Boss01Test, ADyingBossFiresNoMoreAndRaisesNoShield) {
    Boss01* b = MakeBoss(2);
    b->lives = 0;  // the next hit kills
    StepSeconds(startUp + 0.05);
    // A draw other than 2 gives a single shot. The test needs an attack under way, since at this
    // difficulty the shield is down only then and the strike could not land otherwise.
    Arm(*b, [] { return Random::Range(0, 3) != 2; });
    ASSERT_GE(StepUntil([&] { return b->isAttacking; }, 5.1), 0);
    Strike(b->Object());
    EXPECT_TRUE(AnimBool(*b, "Hit")) << "the killing strike shows the hit pose";
    // Long enough for the shot to have dropped, but under the 1.5 s after which the boss is
    // removed and the pointer could no longer be read.
    StepSeconds(1.4);
    EXPECT_EQ(Count(shot), 0u);
    EXPECT_FALSE(b->shieldOn);
    EXPECT_FALSE(Moving(*b));
}

// Play cannot kill it this early (its lives and the solid reeling after each hit rule that out);
// the start-up's last step stands in for any late step that meets a dying boss.
class Boss01StartUpDeathTest : public Boss01Test, public ::testing::WithParamInterface<int> {};

TEST_P(Boss01StartUpDeathTest, ABossKilledDuringItsStartUpRaisesNoShieldAndStandsHalfASecondLater) {
    Boss01* b = MakeBoss(GetParam());
    b->lives = 0;
    // Before the start-up raises the shield at 1.05 s, while the hit box still takes a strike.
    StepSeconds(0.7);
    Strike(b->Object());
    bool shielded = false;
    for (int frame = 0; frame < 33; ++frame) {  // past the start-up's end at 1.05 s, to 1.25 s
        Step();
        // Gathered over the frames, so that a shield shown for a single frame is caught too.
        shielded = shielded || b->shieldOn || ShieldShown(*b);
    }
    EXPECT_FALSE(shielded);
    EXPECT_FALSE(Moving(*b));
    const float x = b->Object().Position().x;
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(b->Object().Position().x, x);
}

INSTANTIATE_TEST_SUITE_P(ShieldedLevels, Boss01StartUpDeathTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The shipped controller has Hit as a trigger from any state.
TEST_F(Boss01Test, OnTheShippedBossAHitAndTheKillingStrikeEachPlayTheHitState) {
    // Takes the shipped prefab instead of the test one, to go through its own animation states,
    // and so has to cancel the first attack timer itself.
    Boss01* b = Make<Boss01>("Boss01", {0, 2.46f});
    b->CancelInvoke("AttackLoader");
    auto* anim = b->Object().GetComponent<Animator>();
    StepSeconds(startUp + 0.05);
    ASSERT_EQ(anim->CurrentStateName(), "Run");
    Strike(b->Object());
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Hit");
    StepSeconds(0.7);
    ASSERT_EQ(anim->CurrentStateName(), "Run");
    b->lives = 0;
    Strike(b->Object());
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Hit");
}

// ---- Running ----

TEST_F(Boss01Test, ItRunsRightFirstAndTurnsPastEitherBorderWithoutAMove) {
    Boss01* b = MakeBoss(0, {0, 2.46f});
    StepSeconds(startUp + 0.05);
    EXPECT_GT(b->Object().Position().x, 0);
    // Placed past the border while running right. The frame that notices this spends itself on the
    // turn, and the next one moves back by 1/60, to about 2.743.
    b->Object().SetPosition({2.76f, 2.46f});
    Step();
    EXPECT_FLOAT_EQ(b->Object().Position().x, 2.76f) << "the turn";
    Step();
    EXPECT_NEAR(b->Object().Position().x, 2.76f - 1.0f / 60, 1e-5);
    b->Object().SetPosition({-2.76f, 2.46f});
    Step();
    EXPECT_FLOAT_EQ(b->Object().Position().x, -2.76f);
    Step();
    EXPECT_NEAR(b->Object().Position().x, -2.76f + 1.0f / 60, 1e-5);
}

// ---- The shield's colours ----

TEST_F(Boss01Test, TheShieldFadesThroughSixColoursPausesOnYellowAndStartsAgain) {
    GameObject* s = engine->CreateObject("Shield");
    auto* sprite = s->AddComponent<SpriteRenderer>();
    sprite->color = {1, 1, 1, 1};
    auto* shield = s->AddComponent<Shield>();
    std::vector<Color32> targets;
    std::vector<int> frames;
    // Each fade runs from the colour the sprite showed when its timer started again, white at
    // first as the shield's sprite is.
    Color from{1, 1, 1, 1};
    Color last = from;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        // Notes each target colour once, with the frame in which it first appeared, so that the
        // gaps between entries give the length of each fade.
        if (targets.empty() || !(targets.back() == shield->_newColor)) {
            targets.push_back(shield->_newColor);
            frames.push_back(frame);
        }
        // A timer of 0 marks a frame in which a fade starts. It sets out from the colour shown one
        // frame earlier, hence the value kept in last and not the sprite's present colour.
        if (shield->_timer == 0) from = last;
        Color to = shield->_newColor.ToColor();
        float t = std::clamp(shield->_timer / shield->setTime, 0.0f, 1.0f);
        Color shown = sprite->color;
        EXPECT_NEAR(shown.r, from.r + (to.r - from.r) * t, 1e-3) << "frame " << frame;
        EXPECT_NEAR(shown.g, from.g + (to.g - from.g) * t, 1e-3) << "frame " << frame;
        EXPECT_NEAR(shown.b, from.b + (to.b - from.b) * t, 1e-3) << "frame " << frame;
        EXPECT_NEAR(shown.a, 1, 1e-3) << "frame " << frame;
        last = shown;
    }
    // Six colours and then the first two again, to show that the cycle closes. Five targets of 13
    // frames, 26 for yellow and 13 for the next red come to 104, within the 120 frames stepped.
    const std::vector<Color32> cycle{{255, 0, 0, 255}, {255, 0, 255, 255}, {0, 0, 255, 255}, {0, 255, 255, 255},
                                     {0, 255, 0, 255}, {255, 235, 4, 255}, {255, 0, 0, 255}, {255, 0, 255, 255}};
    ASSERT_GE(targets.size(), cycle.size());
    for (size_t i = 0; i < cycle.size(); ++i) EXPECT_EQ(targets[i], cycle[i]) << i;
    // A fade of 0.2 s is 12 frames, and one more starts the timer again. Entry 5 is yellow, so
    // this gap is the time spent on green, and the next is yellow's own, twice as long.
    EXPECT_NEAR(frames[5] - frames[4], 13, 1) << "one fade of 0.2 s";
    EXPECT_NEAR(frames[6] - frames[5], 2 * 13, 2) << "yellow holds for a fade more";
}

TEST_F(Boss01Test, AShieldWithNoFadeTimeJumpsFromColourToColour) {
    GameObject* s = engine->CreateObject("Shield");
    auto* sprite = s->AddComponent<SpriteRenderer>();
    sprite->color = {1, 1, 1, 1};
    // With no fade time there is no span to work out a share of, so each colour has to appear in
    // full at once.
    s->AddComponent<Shield>()->setTime = 0;
    const std::vector<Color32> cycle{{255, 0, 0, 255},   {255, 0, 255, 255}, {0, 0, 255, 255},
                                     {0, 255, 255, 255}, {0, 255, 0, 255},   {255, 235, 4, 255}};
    std::vector<Color32> shown;
    for (int frame = 0; frame < 16; ++frame) {
        Step();
        Color c = sprite->color;
        // Rounded back to 8-bit channels so that it can be compared exactly. A blend between two
        // colours would get an entry of its own in the list and break the match below.
        Color32 now{static_cast<uint8_t>(std::lround(c.r * 255)), static_cast<uint8_t>(std::lround(c.g * 255)),
                    static_cast<uint8_t>(std::lround(c.b * 255)), static_cast<uint8_t>(std::lround(c.a * 255))};
        if (shown.empty() || !(shown.back() == now)) shown.push_back(now);
    }
    ASSERT_GE(shown.size(), cycle.size());
    for (size_t i = 0; i < cycle.size(); ++i) EXPECT_EQ(shown[i], cycle[i]) << i << ": no fade between colours";
}
}  // namespace
