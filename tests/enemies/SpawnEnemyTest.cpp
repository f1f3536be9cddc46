/*
 * Drives the enemy spawner through its waves, speed-up steps, endless mode, bosses and spawn
 * points, and judges it by the copies left in the scene, its own fields, the log and the state of
 * the random generator. Tests either run one tick directly with given drink points and kills, or
 * schedule ticks and step the clock. Where a draw decides the outcome, SeedWhere looks for a seed
 * whose draws meet a predicate, so the predicates must repeat the spawner's draws in the same
 * order. Presets are written into the shared Enemy01 template, so their effect lasts from one tick
 * to the next.
 */
#include <algorithm>
#include <set>
#include <sstream>

#include "support/BonusGameFixture.h"
#include "support/EnemiesFixture.h"

namespace {
// What a tick left behind: every enemy copy with its place and the fields the spawner sets, the
// delayed spawns waiting, and the next number of the shared generator (which tells how many
// draws the tick made).
std::string Snapshot(Engine& engine, SpawnEnemy& spawner) {
    // Copies are written in the order of the engine's roots, so two snapshots match only if the
    // same enemies were also placed in the same order.
    std::ostringstream out;
    for (GameObject* root : engine.Roots()) {
        // Objects that are about to be destroyed are passed over, as are those not made from a
        // template.
        if (root->name.find("(Clone)") == std::string::npos || root->IsDestroyPending()) continue;
        out << root->name << " " << root->Position().x << "," << root->Position().y;
        if (auto* e = root->GetComponent<Enemy01>()) out << " e1 " << e->_fall << e->_zigZag << e->_target << e->speed;
        if (auto* e = root->GetComponent<Enemy02>()) out << " e2 " << e->unitType;
        if (auto* r = root->GetComponent<Robo01>()) out << " robo " << r->left;
        out << "\n";
    }
    // Reading the next number advances the generator, so taking a snapshot changes later draws.
    // Callers seed again before they go on.
    out << "delayed " << engine.RunningSequenceCount(&spawner) << " next " << Random::NextBits();
    return out.str();
}
}  // namespace

TEST_F(BonusFixture, TheSpawnPointsAreTheSpawnersChildrenInOrder) {
    LoadBonus();
    const auto& points = Spawner()->spawnPoints;
    ASSERT_EQ(points.size(), 6u);
    // Order matters because a drawn number is used as an index into this list, and other tests
    // name points by that index.
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i]->name, "Point" + std::to_string(i));
    EXPECT_EQ(Spawner()->Enemies.size(), 1u);
    EXPECT_EQ(Spawner()->bossLevel, 1);
    EXPECT_FLOAT_EQ(Spawner()->autoRepeat, 1.8f);
    EXPECT_FLOAT_EQ(Spawner()->spawnRepeat, 0);
}

TEST_F(BonusFixture, StartSpawnSchedulesTheTicksAndStopSpawnCancelsEveryInvocation) {
    LoadBonus();
    Spawner()->StartSpawn(2, 3);
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn"));
    // With a start of 2 s and a repeat of 3 s, ticks fall at 2 s and 5 s and the next is due at 8
    // s, so an invocation must still be waiting at 7 s.
    StepSeconds(7);
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn")) << "it repeats";
    // A second, unrelated invocation is left waiting to show that StopSpawn cancels more than the
    // ticks.
    Spawner()->Invoke("StopSpawn", 10);
    Spawner()->StopSpawn();
    EXPECT_FALSE(Spawner()->IsInvoking("Spawn"));
    EXPECT_FALSE(Spawner()->IsInvoking("StopSpawn"));
    EXPECT_EQ(Warnings(), 0) << LogText();
}

TEST_F(EnemiesFixture, TheTicksComeAtTheScheduledTimes) {
    LoadEnemies();
    Spawner()->StartSpawn(2, 3);
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn"));
    StepSeconds(2);
    EXPECT_EQ(Count(e1), 1u) << "the first tick after 2 s";
    // This reaches 4.9 s, just short of the second tick at 2 + 3 = 5 s.
    StepSeconds(2.9);
    EXPECT_EQ(Count(e1), 1u);
    StepSeconds(0.1);
    EXPECT_EQ(Count(e1), 2u) << "then one every 3 s";
    EXPECT_EQ(Warnings(), 0) << LogText();
}

// ---- The wave table ----

struct WaveCase {
    int drinkPoints;
    const char* wave;  // empty: the tick spawns nothing
    // The tick is called directly, so this mode can be set to what play would have reached by
    // these drink points.
    int modeBefore;    // spawnSpeedMode before the tick: the step the range would take, if it tried one
    int modeAfter;
};

class WaveTableTest : public EnemiesFixture, public ::testing::WithParamInterface<WaveCase> {};

// The wave's method is first called by itself from a fixed seed, then a tick runs from the same
// seed in a newly loaded scene. Equal snapshots show that the tick chose that wave and added no
// draw of its own, since an extra draw would change the next number.
TEST_P(WaveTableTest, ATickSpawnsTheWaveOfTheDrinkPointsAndTriesOnlyItsOwnSpeedUp) {
    const WaveCase& c = GetParam();
    LoadEnemies();
    std::string expected;
    if (*c.wave) {
        Random::Seed(11);
        ASSERT_TRUE(Spawner()->CallMethod(c.wave));
        expected = Snapshot(*engine, *Spawner());
        // The scene is loaded again so that the copies and the template changes of the direct call
        // do not reach the tick.
        LoadEnemies();
    } else {
        // For a row without a wave the reference is an untouched scene right after seeding: no
        // copies, no delayed spawns and no draw used.
        Random::Seed(11);
        expected = Snapshot(*engine, *Spawner());
    }
    Spawner()->spawnSpeedMode = c.modeBefore;
    Random::Seed(11);
    Tick(c.drinkPoints);
    EXPECT_EQ(Snapshot(*engine, *Spawner()), expected) << c.drinkPoints << " should give " << c.wave;
    EXPECT_EQ(Spawner()->spawnSpeedMode, c.modeAfter);
    // Nothing here has scheduled ticks before, so an invocation can come only from a speed-up step
    // that starts them.
    EXPECT_EQ(Spawner()->IsInvoking("Spawn"), c.modeAfter != c.modeBefore) << "a step restarts the ticks";
    EXPECT_EQ(Spawner()->automateLevel, c.drinkPoints >= 666);
}

// Rows sit on both sides of each change. The values 40, 100, 200, 449, 499, 549 and 665 belong to
// no wave at all. At 300 the wave stays Level5 while the speed-up step begins, so waves and steps
// do not share all their limits.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, WaveTableTest,
    ::testing::Values(WaveCase{0, "Level0", 0, 0}, WaveCase{39, "Level0", 0, 0}, WaveCase{40, "", 0, 0},
                      WaveCase{41, "Level1", 0, 0}, WaveCase{99, "Level1", 0, 0}, WaveCase{100, "", 0, 0},
                      WaveCase{101, "Level2", 0, 1}, WaveCase{199, "Level2", 0, 1}, WaveCase{200, "", 0, 0},
                      WaveCase{201, "Level3", 1, 1}, WaveCase{235, "Level3", 1, 1}, WaveCase{236, "Level4", 1, 1},
                      WaveCase{274, "Level4", 1, 1}, WaveCase{275, "Level5", 1, 1}, WaveCase{299, "Level5", 1, 1},
                      WaveCase{300, "Level5", 1, 2}, WaveCase{349, "Level5", 1, 2}, WaveCase{350, "Level6", 2, 3},
                      WaveCase{448, "Level6", 2, 3}, WaveCase{449, "", 2, 2}, WaveCase{449, "", 3, 3},
                      WaveCase{450, "Level7", 3, 4}, WaveCase{498, "Level7", 3, 4}, WaveCase{499, "", 4, 4},
                      WaveCase{500, "Level8", 4, 5}, WaveCase{548, "Level8", 4, 5}, WaveCase{549, "", 5, 5},
                      WaveCase{550, "Level8", 5, 6}, WaveCase{664, "Level8", 5, 6}, WaveCase{665, "", 5, 5},
                      WaveCase{666, "Level8", 6, 6}, WaveCase{900, "Level8", 6, 6}),
    [](const auto& info) {
        // The mode is part of the name because 449 appears twice, from modes 2 and 3, and test
        // names must differ.
        return std::to_string(info.param.drinkPoints) + "_from" + std::to_string(info.param.modeBefore);
    });

// ---- Speed-up steps ----

TEST_F(EnemiesFixture, EachSpeedUpStepIsTakenOnceOnItsFirstTickAndTheTickStillSpawns) {
    LoadEnemies();
    // 120 lies in the range from 101 to 199, whose step goes from mode 0 to mode 1.
    Harvok()->drinkPoints = 120;
    Spawner()->StartSpawn(2, 3);
    StepSeconds(2);
    EXPECT_EQ(Count(e1), 1u);
    EXPECT_EQ(Spawner()->spawnSpeedMode, 1);
    EXPECT_FLOAT_EQ(Spawner()->spawnRepeat, 2.5f);
    // The first tick came at 2 s and restarted the schedule with 2.5 s, so the next is due at 4.5
    // s. Without the restart it would come at 5 s, and the count at 4.5 s would still be 1.
    StepSeconds(2.4);
    EXPECT_EQ(Count(e1), 1u) << "restarted: the next tick 2.5 s after the one that asked";
    StepSeconds(0.1);
    EXPECT_EQ(Count(e1), 2u);
    // 199 is the last value of the same range. As the mode is already 1, this tick takes no step
    // and the interval remains 2.5 s.
    Harvok()->drinkPoints = 199;
    StepSeconds(2.5);
    EXPECT_EQ(Count(e1), 3u) << "a later tick in the range changes nothing";
    EXPECT_EQ(Spawner()->spawnSpeedMode, 1);
    EXPECT_FLOAT_EQ(Spawner()->spawnRepeat, 2.5f);
}

TEST_F(EnemiesFixture, AStepWhoseRangePassesWithoutATickBlocksEveryLaterStep) {
    LoadEnemies();
    Tick(150);
    ASSERT_EQ(Spawner()->spawnSpeedMode, 1);
    // A boss fight holds the ticks back while the drink points pass 300 to 349.
    Spawner()->bossMode = true;
    // The step for 300 to 349 goes from mode 1 to mode 2, but a tick during a boss fight does not
    // reach it.
    Tick(320);
    EXPECT_EQ(Spawner()->spawnSpeedMode, 1);
    Spawner()->bossMode = false;
    // Each later step asks for the mode left by the one before it: 350 needs mode 2, 450 needs
    // mode 3, and so on. As the mode is stuck at 1, none of them is taken and the interval stays
    // at 2.5 s.
    for (int d : {350, 450, 500, 550, 600}) {
        Tick(d);
        EXPECT_EQ(Spawner()->spawnSpeedMode, 1) << d;
        EXPECT_FLOAT_EQ(Spawner()->spawnRepeat, 2.5f) << d;
    }
}

TEST_F(EnemiesFixture, TheStepsInOrderShortenTheInterval) {
    LoadEnemies();
    // The slots have to be filled before the bad ending can place a pursuer.
    FillBossSlots();
    // The ticks after each step are counted by the pursuers of the bad ending, one a tick, held still.
    engine->GetTemplate("TestBossDeath")->GetComponent<BossDeath>()->SetEnabled(false);
    const std::string pursuer = "TestBossDeath(Clone)";
    struct StepCase {
        int drinkPoints;
        // startT is the wait before the first tick after the step, repeatT the interval from then
        // on. They differ from the third step on.
        float startT, repeatT;
    };
    const std::vector<StepCase> steps{{101, 2.5f, 2.5f}, {300, 2, 2},    {350, 2, 2.5f},
                                      {450, 2, 2},       {500, 2, 1.9f}, {550, 2, 1.8f}};
    for (size_t i = 0; i < steps.size(); ++i) {
        const StepCase& c = steps[i];
        // The bad ending is off for the tick that takes the step and on afterwards, so the
        // scheduled ticks place a countable pursuer and do not take further steps.
        Spawner()->badEnding = false;
        Tick(c.drinkPoints);
        EXPECT_EQ(Spawner()->spawnSpeedMode, static_cast<int>(i) + 1) << c.drinkPoints;
        EXPECT_FLOAT_EQ(Spawner()->spawnRepeat, c.repeatT) << c.drinkPoints;
        // The tick's own wave and the pursuers of the previous step are removed, so the counts
        // below start from zero.
        ClearEnemies();
        for (GameObject* p : Copies(pursuer)) engine->Destroy(p);
        Spawner()->badEnding = true;
        // For the step at 350, with 2 s and 2.5 s, the checks fall at 1.95 s (none), 2.05 s (one),
        // 4.45 s (still one) and 4.55 s (two).
        StepSeconds(c.startT - 0.05);
        EXPECT_EQ(Count(pursuer), 0u) << c.drinkPoints << ": the first tick comes after " << c.startT << " s";
        StepSeconds(0.1);
        EXPECT_EQ(Count(pursuer), 1u) << c.drinkPoints;
        StepSeconds(c.repeatT - 0.1);
        EXPECT_EQ(Count(pursuer), 1u) << c.drinkPoints << ": then one every " << c.repeatT << " s";
        StepSeconds(0.1);
        EXPECT_EQ(Count(pursuer), 2u) << c.drinkPoints;
    }
    Spawner()->badEnding = false;
    // There is no step after the sixth: 666 turns on endless mode and leaves the 1.8 s set at 550.
    Tick(666);
    EXPECT_FLOAT_EQ(Spawner()->spawnRepeat, 1.8f) << "turning endless mode on keeps the interval";
    EXPECT_TRUE(Spawner()->automateLevel);
}

// ---- Endless mode ----

TEST_F(EnemiesFixture, EndlessModeSpeedsUpOnEvery101stRiseOfTheDrinkPoints) {
    LoadEnemies();
    // 120 rises are more than the 101 that would bring a speed-up, so the unchanged counter shows
    // that they were ignored.
    for (int d = 1; d <= 120; ++d) {
        Harvok()->drinkPoints = d;
        Step();
    }
    EXPECT_EQ(Spawner()->nextLevelCounter, 100) << "rises before endless mode count nothing";
    EXPECT_FLOAT_EQ(Spawner()->autoRepeat, 1.8f);
    EXPECT_FALSE(Spawner()->IsInvoking("Spawn")) << "and start no ticks";
    Tick(666);
    ASSERT_TRUE(Spawner()->automateLevel);
    ClearEnemies();
    Step();
    // The tracker had not followed the drink points before endless mode, so its first frame sees a
    // higher number and takes the counter from 100 to 99.
    EXPECT_EQ(Spawner()->drinkTracker, 666) << "the first frame counts as a rise";
    EXPECT_EQ(Spawner()->nextLevelCounter, 99);
    Step(3);
    EXPECT_EQ(Spawner()->nextLevelCounter, 99) << "frames without a rise count nothing";
    // From 667 to 765 there are 99 rises of one, which take the counter from 99 to 0. Reaching 0
    // does not shorten the interval yet; the next rise does.
    for (int d = 667; d <= 765; ++d) {
        Harvok()->drinkPoints = d;
        Step();
    }
    EXPECT_EQ(Spawner()->nextLevelCounter, 0);
    EXPECT_FLOAT_EQ(Spawner()->autoRepeat, 1.8f);
    // This is rise 1 + 99 + 1 = 101. It cuts 1.8 to 1.7, copies that into spawnRepeat, sets the
    // counter back to 100 and restarts the ticks.
    Harvok()->drinkPoints = 770;  // a jump counts as one rise
    Step();
    EXPECT_FLOAT_EQ(Spawner()->autoRepeat, 1.7f);
    EXPECT_FLOAT_EQ(Spawner()->spawnRepeat, 1.7f);
    EXPECT_EQ(Spawner()->nextLevelCounter, 100);
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn"));
}

TEST_F(EnemiesFixture, EndlessModeStopsJustUnderATenthAndStillRestartsTheTicks) {
    LoadEnemies();
    FillBossSlots();
    Tick(666);
    ClearEnemies();
    // Every tick of the bad ending places one pursuer: a tick counter. Held still, the pursuers
    // never reach Harvok, whose death would stop the ticks.
    engine->GetTemplate("TestBossDeath")->GetComponent<BossDeath>()->SetEnabled(false);
    Spawner()->badEnding = true;
    int d = 666;
    // With the counter forced to 0, one more drink point is enough for a speed-up, which saves the
    // hundred rises that would otherwise come first.
    auto speedUp = [&] {
        Spawner()->nextLevelCounter = 0;
        Harvok()->drinkPoints = ++d;
        Step();
    };
    // This frame uses up the first rise of endless mode, so each call of speedUp below stands for
    // exactly one rise.
    Step();
    // Exact arithmetic would end at 1.8 - 1.7 = 0.1. Repeated float subtraction ends slightly
    // lower, and the value then fails the test for being above a tenth, so an eighteenth call
    // leaves it alone.
    for (int i = 1; i <= 17; ++i) speedUp();
    EXPECT_FLOAT_EQ(Spawner()->autoRepeat, 0.0999997f) << "1.8 less seventeen single-precision tenths";
    EXPECT_LT(Spawner()->autoRepeat, 0.1f);
    // Three seconds pass the 2 s start delay, so the fast ticks are already running when the next
    // speed-up restarts them.
    StepSeconds(3);
    size_t before = Count("TestBossDeath(Clone)");
    speedUp();
    EXPECT_FLOAT_EQ(Spawner()->autoRepeat, 0.0999997f) << "the floor holds";
    EXPECT_FLOAT_EQ(Spawner()->spawnRepeat, 0.0999997f);
    EXPECT_EQ(Spawner()->nextLevelCounter, 100);
    // The restart cancels ticks that came about ten times a second, so for 1.95 s the count must
    // stand still.
    StepSeconds(1.95);
    EXPECT_EQ(Count("TestBossDeath(Clone)"), before) << "the restart waits 2 s for its first tick";
    StepSeconds(0.1);
    EXPECT_EQ(Count("TestBossDeath(Clone)"), before + 1);
    // One pursuer came at 2 s and about ten more follow in this second. The tolerance of one
    // covers where the ticks fall within the frames.
    StepSeconds(1);
    EXPECT_NEAR(static_cast<double>(Count("TestBossDeath(Clone)") - before), 11, 1) << "then ten a second";
    // Only an interval above a tenth is shortened, so one that is exactly 0.1f stays as it is
    // instead of dropping to zero.
    Spawner()->autoRepeat = 0.1f;  // a scene may start it at the floor itself
    speedUp();
    EXPECT_FLOAT_EQ(Spawner()->autoRepeat, 0.1f) << "a tenth is not shortened";
}

TEST_F(EnemiesFixture, StopSpawnDoesNotEndEndlessMode) {
    LoadEnemies();
    Tick(700);
    // StopSpawn cancels the waiting ticks but leaves automateLevel on, so the rise to 701 with the
    // counter at 0 still brings a speed-up.
    Spawner()->StopSpawn();
    Spawner()->nextLevelCounter = 0;
    Harvok()->drinkPoints = 701;
    Step();
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn")) << "its next speed-up schedules the ticks again";
}

// ---- Bosses ----

struct BossCase {
    int kills;
    int bossLevel;
    const char* boss;  // the stand-in placed, or empty for none
    // Compared only when a boss is expected, so the rows without one leave it empty.
    Vec2 at;
    bool waveToo;
    // The default of -1 means that the row does not check a difficulty, as for Boss02 and Boss03,
    // which lack this field.
    int difficulty = -1;  // the brute's difficultyLvl
};

class BossEntryTest : public EnemiesFixture, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossEntryTest, TheKillScoreAndBossLevelBringInTheBoss) {
    const BossCase& c = GetParam();
    LoadEnemies();
    FillBossSlots();
    Spawner()->bossLevel = c.bossLevel;
    SeedWhere([] { return Random::Range(0, 2) == 0; });  // Boss01 on the right
    // Ten drink points select Level0, which places a single Enemy01 at once. Its count therefore
    // tells whether the wave ran as well.
    Tick(10, c.kills);
    if (*c.boss) {
        GameObject* boss = Only(c.boss);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->Position(), c.at);
        if (c.difficulty >= 0) {
            EXPECT_EQ(boss->GetComponent<Boss01>()->difficultyLvl, c.difficulty);
        }
    }
    EXPECT_EQ(Spawner()->bossMode, *c.boss != 0);
    EXPECT_EQ(Count(e1), c.waveToo ? 1u : 0u);
}

// The boss level picks the boss, and the kill score is a minimum for that level: 250 kills at
// level 2 still bring Boss01, while level 3 brings Boss02. Boss01 returns at levels 1, 2 and 4
// with difficulties 0, 1 and 2. Boss03 is the one boss whose tick also spawns its wave, and level
// 6 has none.
INSTANTIATE_TEST_SUITE_P(
    Rows, BossEntryTest,
    ::testing::Values(BossCase{49, 1, "", {}, true}, BossCase{50, 1, "TestBoss01(Clone)", {2.75f, 2.46f}, false, 0},
                      BossCase{149, 2, "", {}, true}, BossCase{150, 2, "TestBoss01(Clone)", {2.75f, 2.46f}, false, 1},
                      BossCase{250, 2, "TestBoss01(Clone)", {2.75f, 2.46f}, false, 1}, BossCase{249, 3, "", {}, true},
                      BossCase{250, 3, "TestBoss02(Clone)", {0, 2.8f}, false},
                      BossCase{350, 4, "TestBoss01(Clone)", {2.75f, 2.46f}, false, 2}, BossCase{499, 5, "", {}, true},
                      BossCase{500, 5, "TestBoss03(Clone)", {0, 2.55f}, true}, BossCase{1000, 6, "", {}, true}),
    [](const auto& info) {
        return std::to_string(info.param.kills) + "_level" + std::to_string(info.param.bossLevel);
    });

TEST_F(EnemiesFixture, TheFirstBossComesOnEitherSideAndHoldsTheWavesBackUntilItsFightEnds) {
    LoadEnemies();
    FillBossSlots();
    // The draw of 1 puts the boss on the left; the parameterised test above pins the draw of 0 and
    // the right side.
    SeedWhere([] { return Random::Range(0, 2) == 1; });
    Tick(10, 50);
    ASSERT_NE(Only("TestBoss01(Clone)"), nullptr);
    EXPECT_EQ(Only("TestBoss01(Clone)")->Position(), (Vec2{-2.75f, 2.46f}));
    Tick(10, 60);
    Tick(10, 60);
    EXPECT_EQ(Count(e1), 0u) << "no wave during the fight";
    EXPECT_EQ(Count("TestBoss01(Clone)"), 1u);
    // The end of the fight is set by hand. With level 2 the next boss needs 150 kills, so at 60
    // the tick goes on to its wave.
    Spawner()->bossMode = false;
    Spawner()->bossLevel = 2;
    Tick(10, 60);
    EXPECT_EQ(Count(e1), 1u) << "the next boss waits for its own kill score";
}

TEST_F(EnemiesFixture, AMissingBossTemplateIsToldOnceAndThePlayGoesOnWithTheWaves) {
    LoadEnemies();
    // Each of these ticks has enough kills for Boss01. Without its template the boss mode stays
    // off, so each tick still gives its wave, three enemies in all.
    for (int i = 0; i < 3; ++i) Tick(10, 50);
    EXPECT_FALSE(Spawner()->bossMode);
    EXPECT_EQ(Count(e1), 3u);
    Spawner()->bossLevel = 5;
    Tick(10, 500);
    Tick(10, 500);
    // Three enemies from before and one from each of the two ticks at level 5.
    EXPECT_EQ(Count(e1), 5u) << "the tick that would bring in Boss03 spawns its wave";
    int boss01 = 0, boss03 = 0;
    for (const auto& entry : Log::Entries()) {
        boss01 += entry.find("No Boss01 template") != std::string::npos;
        boss03 += entry.find("No Boss03 template") != std::string::npos;
    }
    EXPECT_EQ(boss01, 1) << LogText();
    EXPECT_EQ(boss03, 1) << LogText();
    // The two messages are found in the log but do not count as warnings.
    EXPECT_EQ(Warnings(), 0) << LogText();
}

TEST_F(EnemiesFixture, TheBadEndingPlacesOnePursuerEveryTickEvenInABossFight) {
    LoadEnemies();
    FillBossSlots();
    Spawner()->badEnding = true;
    Spawner()->bossMode = true;
    // 600 kills would be enough for a first boss and 300 drink points for a Level5 wave, yet each
    // tick adds just one pursuer.
    Tick(300, 600);
    Tick(300, 600);
    auto pursuers = Copies("TestBossDeath(Clone)");
    ASSERT_EQ(pursuers.size(), 2u);
    EXPECT_EQ(pursuers[0]->Position(), (Vec2{0, 3.2f}));
    EXPECT_EQ(Count(e1) + Count(e2), 0u) << "and nothing else";
}

// ---- Spawn points ----

struct PointCase {
    // The points taken so far, in the order in which the walk compares them with the pick.
    std::vector<int> used;
    int draw;
    std::vector<int> shifts;  // the draws in [1, 3) the walk makes
    int expected;
};

class RandomSpawnPointTest : public EnemiesFixture, public ::testing::WithParamInterface<PointCase> {};

// A clash with a used point draws a shift of 1 or 2. The pick moves forward if the result is still
// an index of the list, and back by the same amount otherwise. The list of used points is gone
// through once, in order, with the moved pick compared to the entries that remain.
TEST_P(RandomSpawnPointTest, APickEqualToAUsedPointShiftsOnOrBack) {
    const PointCase& c = GetParam();
    LoadEnemies();
    Spawner()->usedPoints = c.used;
    // The draws must be repeated in order: one for the point, then one for each clash. Reading
    // them in another order would accept a seed that does something else.
    SeedWhere([&] {
        if (Random::Range(0, 6) != c.draw) return false;
        for (int s : c.shifts)
            if (Random::Range(1, 3) != s) return false;
        return true;
    });
    EXPECT_EQ(Spawner()->RandomSpawnPoint(), c.expected);
    std::vector<int> after = c.used;
    // The final pick is added to the used points even when it is already among them.
    after.push_back(c.expected);
    EXPECT_EQ(Spawner()->usedPoints, after);
}

// With six points, pick 5 and shift 2 would give 7, so it goes back to 3, while pick 2 and shift 2
// gives 4. For used {2, 3}, pick 2 moves to 3, meets the next entry and moves by 2 to 5. For used
// {5, 4}, pick 5 goes back to 4, meets the next entry and moves forward to 5, which was compared
// earlier and is therefore taken again.
INSTANTIATE_TEST_SUITE_P(Walks, RandomSpawnPointTest,
                         ::testing::Values(PointCase{{}, 3, {}, 3}, PointCase{{5}, 5, {1}, 4},
                                           PointCase{{5}, 5, {2}, 3}, PointCase{{2}, 2, {1}, 3},
                                           PointCase{{2}, 2, {2}, 4}, PointCase{{1}, 2, {}, 2},
                                           PointCase{{2, 3}, 2, {1, 2}, 5},
                                           // An entry already passed is not looked at again.
                                           PointCase{{3, 2}, 2, {1}, 3}, PointCase{{5, 4}, 5, {1, 1}, 5}));

TEST_F(EnemiesFixture, WithFewerThanFourPointsAShiftBackStopsAtTheFirstPointWithAWarning) {
    LoadEnemies();
    // With four, a shift back can reach the first point but never pass it: no fault to tell.
    Spawner()->spawnPoints.resize(4);
    Spawner()->usedPoints = {2};
    // Pick 2 and shift 2 would give 4, past the last of four points, so it goes back to exactly 0.
    SeedWhere([] { return Random::Range(0, 4) == 2 && Random::Range(1, 3) == 2; });
    EXPECT_EQ(Spawner()->RandomSpawnPoint(), 0);
    EXPECT_EQ(Warnings(), 0) << LogText();
    Spawner()->spawnPoints.resize(3);
    for (int pass = 0; pass < 2; ++pass) {
        Spawner()->usedPoints = {1};
        // With three points, pick 1 and shift 2 gives 3, past the end, and going back gives -1.
        // The result is held at 0 and a warning is written.
        SeedWhere([] { return Random::Range(0, 3) == 1 && Random::Range(1, 3) == 2; });
        EXPECT_EQ(Spawner()->RandomSpawnPoint(), 0);
        // The count remains 1 on the second pass although the same shift happens again.
        EXPECT_EQ(Warnings(), 1) << "told once, pass " << pass << "\n" << LogText();
    }
    Spawner()->spawnPoints.resize(1);
    Tick(10);
    ASSERT_EQ(Count(e1), 1u) << "a single point still takes every enemy";
    EXPECT_EQ(Only(e1)->Position(), Point(0));
    engine->Destroy(Only(e1));
    Spawner()->spawnPoints.clear();
    Tick(10);
    EXPECT_EQ(Count(e1), 0u) << "no points, no enemy";
}

// ---- What the waves place ----

TEST_F(EnemiesFixture, ASpawnerWithNoPointsSaysSoOnceAndPlacesNothing) {
    LoadEnemies();
    Spawner()->spawnPoints.clear();
    // Three ticks run so that a warning repeated per tick would show as a count above one.
    for (int tick = 0; tick < 3; ++tick) Tick(10);
    EXPECT_EQ(Count(e1), 0u);
    EXPECT_EQ(Warnings(), 1) << LogText();
    EXPECT_TRUE(Logged("no spawn points")) << LogText();
}

TEST_F(EnemiesFixture, ThePresetsChangeTheTemplateItself) {
    LoadEnemies();
    struct Preset {
        const char* name;
        bool fall, zigZag, target;
        float speed, zigZagSpeed;
    };
    // These values and the template's 4 differ from the 2 that LoadTypeB writes, so each check
    // below tells where a number came from.
    Spawner()->setSpeed = 3;
    Spawner()->setZigZag = 5;
    Enemy01Template()->zigZagSpeed = 4;
    // The order of the rows matters. The first two take the speed 3 from setSpeed and leave
    // zigZagSpeed at 4. LoadTypeB then writes 2 to both template speeds and to the spawner's own,
    // so the second LoadTypeA gets speed 2 where the first got 3.
    for (const Preset& p :
         {Preset{"LoadTypeA", true, false, false, 3, 4}, Preset{"LoadTypeC", false, false, true, 3, 4},
          Preset{"LoadTypeB", true, true, false, 2, 2}, Preset{"LoadTypeA", true, false, false, 2, 2}}) {
        Enemy01Template()->speed = 9;  // each preset sets the speed itself
        ASSERT_TRUE(Spawner()->CallMethod(p.name));
        Enemy01* t = Enemy01Template();
        EXPECT_EQ(t->_fall, p.fall) << p.name;
        EXPECT_EQ(t->_zigZag, p.zigZag) << p.name;
        EXPECT_EQ(t->_target, p.target) << p.name;
        EXPECT_FLOAT_EQ(t->speed, p.speed) << p.name;
        EXPECT_FLOAT_EQ(t->zigZagSpeed, p.zigZagSpeed) << p.name;
    }
    EXPECT_FLOAT_EQ(Spawner()->setSpeed, 2) << "the zig-zag preset sets the spawner's speeds back";
    EXPECT_FLOAT_EQ(Spawner()->setZigZag, 2);
    ASSERT_TRUE(Spawner()->CallMethod("LoadTypeC"));
    // The chaser preset is loaded first, so the flag checked next would change if this value
    // loaded a preset of its own.
    ASSERT_TRUE(Spawner()->CallMethod("E1Loader", 7.0));
    EXPECT_TRUE(Enemy01Template()->_target) << "another value keeps the last preset";
}

TEST_F(EnemiesFixture, ADelayedSpawnIsAlwaysAnEnemy01WithThePresetTheTemplateHoldsWhenItIsPlaced) {
    LoadEnemies();
    ASSERT_TRUE(Spawner()->CallMethod("LoadTypeC"));
    // The predicate below writes these two for each seed it tries; after the search they hold the
    // draws of the seed that was accepted.
    float delay = 0;
    int point = 0;
    // Level7: one enemy of kind 5 (an Enemy02), delayed.
    SeedWhere([&] {
        if (Random::Range(0, 3) != 0 || Random::Range(0, 9) != 5) return false;
        point = Random::Range(0, 6);
        if (Random::Range(0, 3) != 1) return false;
        delay = Random::Range(0.3f, 1.0f);
        // A delay above 0.5 s leaves room for the other tick at 0.3 s to come first.
        return delay > 0.5f;
    });
    Tick(460);
    EXPECT_EQ(Count(e1) + Count(e2), 0u);
    StepSeconds(0.3);
    Tick(10);  // a Level0 tick turns the template into a straight faller meanwhile
    GameObject* level0 = Only(e1);
    ASSERT_NE(level0, nullptr);
    // 0.3 s have already passed, so this steps to 0.02 s after the delay ends.
    StepSeconds(delay - 0.3 + 0.02);
    auto copies = Copies(e1);
    ASSERT_EQ(copies.size(), 2u);
    // Both copies have the same name, so the delayed one is told apart by not being the object
    // already found.
    GameObject* delayed = copies[0] == level0 ? copies[1] : copies[0];
    EXPECT_EQ(delayed->Position(), Point(point));
    // The chaser preset was loaded when the wait began, but the Level0 tick has since written the
    // straight faller into the template, and the copy takes what is there when it is placed.
    EXPECT_TRUE(delayed->GetComponent<Enemy01>()->_fall);
    EXPECT_FALSE(delayed->GetComponent<Enemy01>()->_target);
    EXPECT_EQ(Count(e2), 0u);
}

TEST_F(EnemiesFixture, Level4DelaysByWholeSecondsAndZeroMeansTheNextFrame) {
    LoadEnemies();
    // Level4: one chaser, delayed by 0 s.
    SeedWhere([] {
        // The draws are the number of enemies, the kind, the point, whether to delay and the
        // seconds. The point may be anything, but its draw has to be made, or the ones after it
        // would be read out of step; comparing it with 0 does just that.
        return Random::Range(0, 2) == 0 && Random::Range(0, 3) == 2 && Random::Range(0, 6) >= 0 &&
               Random::Range(0, 3) == 2 && Random::Range(0, 2) == 0;
    });
    Tick(250);
    EXPECT_EQ(Count(e1), 0u);
    // Even a delay of zero waits for the next frame, so the enemy was absent right after the tick
    // and is there now.
    Step();
    ASSERT_EQ(Count(e1), 1u);
    EXPECT_TRUE(Only(e1)->GetComponent<Enemy01>()->_target);
}

TEST_F(EnemiesFixture, TheMixedWavesDelayTheirEnemiesByAThirdOfASecondToASecond) {
    LoadEnemies();
    Enemy01Template()->SetEnabled(false);  // held still, none reaches Harvok while counted
    size_t delayed = 0;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        Random::Seed(seed);
        ASSERT_TRUE(Spawner()->CallMethod("Level7"));
        // Each waiting spawn is a running sequence of the spawner, so this number is how many
        // enemies are still to come.
        const size_t waiting = engine->RunningSequenceCount(Spawner());
        const size_t atOnce = Count(e1);
        delayed += waiting;
        StepSeconds(0.28);
        EXPECT_EQ(Count(e1), atOnce) << "seed " << seed << ": none before 0.3 s";
        // 0.28 s and 0.75 s add up to 1.03 s, just past the longest delay.
        StepSeconds(0.75);
        // Counting Enemy01 alone is enough, because a delayed spawn places that kind whatever was
        // drawn.
        EXPECT_EQ(Count(e1), atOnce + waiting) << "seed " << seed << ": all within a second";
        for (const char* name : {e1, e2})
            for (GameObject* copy : Copies(name)) engine->Destroy(copy);
        Step();
    }
    // A seed without delayed spawns passes the checks above trivially, so the total makes sure
    // that enough of them were tested.
    EXPECT_GT(delayed, 50u) << "the seeds gave too few delayed spawns to tell";
}

TEST_F(EnemiesFixture, Level6KeepsItsUsedPointsAndLiftsItsDivers) {
    LoadEnemies();
    Spawner()->usedPoints = {5};
    // Three enemies: a diver drawn onto the used point 5 (moved back by 1 to 4) at 2.5, a sweeper
    // drawn onto 4 (now used: moved back by 2 to 2), a diver at 0 at 2.8.
    SeedWhere([] {
        // A diver draws its type, its point, a shift if that point is used, and its height; a
        // sweeper draws no height.
        return Random::Range(0, 3) == 2 && Random::Range(0, 2) == 1 && Random::Range(0, 6) == 5 &&
               Random::Range(1, 3) == 1 && Random::Range(0, 2) == 1 && Random::Range(0, 2) == 0 &&
               Random::Range(0, 6) == 4 && Random::Range(1, 3) == 2 && Random::Range(0, 2) == 1 &&
               Random::Range(0, 6) == 0 && Random::Range(0, 2) == 0;
    });
    Tick(400);
    // The 5 set beforehand is still in front: this wave adds its points without emptying the list,
    // and so its picks avoid points from earlier ticks.
    EXPECT_EQ(Spawner()->usedPoints, (std::vector<int>{5, 4, 2, 0}));
    auto copies = Copies(e2);
    ASSERT_EQ(copies.size(), 3u);
    // The point gives the diver just its x. The height is drawn separately: 1 means 2.5, and 0
    // means 2.8, as for the third enemy.
    EXPECT_EQ(copies[0]->Position(), (Vec2{Point(4).x, 2.5f}));
    EXPECT_EQ(copies[0]->GetComponent<Enemy02>()->unitType, 1);
    EXPECT_EQ(copies[1]->Position(), Point(2));
    EXPECT_EQ(copies[1]->GetComponent<Enemy02>()->unitType, 0);
    EXPECT_EQ(copies[2]->Position(), (Vec2{Point(0).x, 2.8f}));
}

TEST_F(EnemiesFixture, Level7SetsTheTypeOfItsImmediateEnemy02AndLevel5KeepsTheTemplates) {
    LoadEnemies();
    // The template is made a diver so that a copy of type 1 from Level5 shows that the wave left
    // the type alone.
    engine->GetTemplate("TestEnemy02")->GetComponent<Enemy02>()->unitType = 1;
    int point = 0;
    SeedWhere([&] {
        if (Random::Range(0, 2) != 0 || Random::Range(0, 6) != 4) return false;
        point = Random::Range(0, 6);
        // A 0 here means that the enemy is placed at once instead of waiting.
        return Random::Range(0, 3) == 0;
    });
    Tick(280);
    ASSERT_EQ(Count(e2), 1u);
    EXPECT_EQ(Only(e2)->Position(), Point(point)) << "the template's diver, at the point itself";
    EXPECT_EQ(Only(e2)->GetComponent<Enemy02>()->unitType, 1);
    engine->Destroy(Only(e2));
    SeedWhere([&] {
        if (Random::Range(0, 3) != 0 || Random::Range(0, 9) != 8) return false;
        point = Random::Range(0, 6);
        // Level7 draws one more number for an Enemy02 placed at once: 1 makes it a diver and lifts
        // it to 2.8, while keeping the x of its point.
        return Random::Range(0, 3) == 0 && Random::Range(0, 2) == 1;
    });
    Tick(460);
    ASSERT_EQ(Count(e2), 1u);
    EXPECT_EQ(Only(e2)->Position(), (Vec2{Point(point).x, 2.8f}));
    EXPECT_EQ(Only(e2)->GetComponent<Enemy02>()->unitType, 1);
}

// What the waves draw: over many ticks, the presets of the Enemy01 they place at once, the types
// of the Enemy02 they place at once, how many enemies a tick brings (placed or waiting) and whether
// a robot comes too.
struct WaveDrawCase {
    const char* wave;
    // Compared with a sorted string, so the letters have to be listed in order, and an unexpected
    // "-" makes the comparison fail.
    const char* presets;  // the presets seen, of A straight, B zig-zag, C chaser, - none loaded
    size_t fewest, most;
    // Set for the wave that does not empty the used points before it picks.
    bool keepsUsedPoints = false;
    const char* unitTypes = "";  // the Enemy02 types seen
    bool robots = false;
};

class WaveDrawTest : public EnemiesFixture, public ::testing::WithParamInterface<WaveDrawCase> {};

// One wave is called with 300 seeds, and what was seen is collected over all of them. The sets
// must match exactly, so the seeds have to be enough to bring up each preset, type and count the
// row lists, and nothing outside the row may appear.
TEST_P(WaveDrawTest, EachWaveDrawsItsOwnPresetsAndNumberOfEnemies) {
    const WaveDrawCase& c = GetParam();
    LoadEnemies();
    std::string seen, types;
    std::set<size_t> counts;
    bool robots = false;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // A template no preset has made, and a point left from an earlier tick.
        Enemy01* t = Enemy01Template();
        // With the three flags cleared, a copy placed before any preset was loaded is seen as "-".
        // Without this, the preset left by the previous seed would hide it.
        t->_fall = t->_zigZag = t->_target = false;
        Spawner()->usedPoints = {5};
        Random::Seed(seed);
        ASSERT_TRUE(Spawner()->CallMethod(c.wave));
        // Enemies already placed and those still waiting are added up, since both belong to this
        // tick. Robots are left out and noted separately.
        size_t enemies = Count(e1) + Count(e2) + engine->RunningSequenceCount(Spawner());
        counts.insert(enemies);
        // Two enemies leave two used points if the wave emptied the list first, and three if it
        // kept the old 5.
        EXPECT_EQ(Spawner()->usedPoints.size(), enemies + (c.keepsUsedPoints ? 1 : 0)) << c.wave << " seed " << seed;
        for (GameObject* copy : Copies(e1)) {
            const Enemy01* e = copy->GetComponent<Enemy01>();
            // The order of the questions matters: the zig-zag preset also sets _fall, so asking
            // for _fall first would take a B for an A.
            char preset = e->_target ? 'C' : e->_zigZag ? 'B' : e->_fall ? 'A' : '-';
            if (seen.find(preset) == std::string::npos) seen += preset;
        }
        for (GameObject* copy : Copies(e2)) {
            char type = static_cast<char>('0' + copy->GetComponent<Enemy02>()->unitType);
            if (types.find(type) == std::string::npos) types += type;
        }
        robots = robots || Count(robo) > 0;
        // Waiting spawns are stopped before the clean-up, or they would place their enemies during
        // a later seed and spoil its count.
        engine->StopAllSequences(Spawner());
        for (const char* name : {e1, e2, robo})
            for (GameObject* copy : Copies(name)) engine->Destroy(copy);
        Step();
    }
    std::sort(seen.begin(), seen.end());
    std::sort(types.begin(), types.end());
    EXPECT_EQ(seen, c.presets) << c.wave;
    EXPECT_EQ(types, c.unitTypes) << c.wave;
    EXPECT_EQ(robots, c.robots) << c.wave;
    // A set is sorted, so its first element is the smallest number of enemies seen and its last
    // the largest.
    EXPECT_EQ(*counts.begin(), c.fewest) << c.wave;
    EXPECT_EQ(*counts.rbegin(), c.most) << c.wave;
}

INSTANTIATE_TEST_SUITE_P(Waves, WaveDrawTest,
                         ::testing::Values(WaveDrawCase{"Level0", "A", 1, 1}, WaveDrawCase{"Level1", "AB", 1, 1},
                                           WaveDrawCase{"Level2", "ABC", 1, 1}, WaveDrawCase{"Level3", "ABC", 1, 2},
                                           WaveDrawCase{"Level4", "ABC", 1, 2},
                                           // Its Enemy02 keep the template's type.
                                           WaveDrawCase{"Level5", "ABC", 1, 2, false, "0"},
                                           WaveDrawCase{"Level6", "", 1, 3, true, "01"},
                                           WaveDrawCase{"Level7", "ABC", 1, 3, false, "01"},
                                           WaveDrawCase{"Level8", "ABC", 1, 3, false, "01", true}),
                         [](const auto& info) { return std::string(info.param.wave); });

// The kind drawn for each enemy of Level5 (of six) and Level7 (of nine), placed at once: the first
// three load their preset into the Enemy01 template, the rest are an Enemy02 that loads none.
struct KindCase {
    int level;
    int kind;
};

class MixedKindTest : public EnemiesFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MixedKindTest, TheFirstThreeKindsAreTheEnemy01PresetsAndTheRestAnEnemy02) {
    const KindCase& c = GetParam();
    LoadEnemies();
    // A mix that no preset gives: what a kind that loads none leaves on the template.
    Enemy01* t = Enemy01Template();
    // A falling zig-zag enemy has _fall set as well, so zig-zag without falling can be told from
    // each of the three presets.
    t->_fall = false;
    t->_zigZag = true;
    t->_target = false;
    const int kinds = c.level == 5 ? 6 : 9;
    int point = 0;
    SeedWhere([&] {
        // The first draw gives the number of enemies, out of two for Level5 and three for Level7;
        // 0 means one enemy, so nothing else touches the template.
        if (Random::Range(0, c.level == 5 ? 2 : 3) != 0 || Random::Range(0, kinds) != c.kind) return false;
        point = Random::Range(0, 6);
        if (Random::Range(0, 3) != 0) return false;
        // Level7 draws a type for an Enemy02 placed at once. The 0 keeps it a sweeper, which stays
        // at the height of its point.
        return c.level == 5 || c.kind < 3 || Random::Range(0, 2) == 0;
    });
    Tick(c.level == 5 ? 280 : 460);
    EXPECT_EQ(engine->RunningSequenceCount(Spawner()), 0u);
    // Kind 0 gives falling alone, kind 1 falling and zig-zag, kind 2 the chaser alone. From kind 3
    // on, the expected values are the mix set above, unchanged.
    const bool fall = c.kind < 3 ? c.kind != 2 : false;
    const bool zigZag = c.kind < 3 ? c.kind == 1 : true;
    const bool target = c.kind == 2;
    EXPECT_EQ(t->_fall, fall) << c.kind;
    EXPECT_EQ(t->_zigZag, zigZag) << c.kind;
    EXPECT_EQ(t->_target, target) << c.kind;
    if (c.kind < 3) {
        ASSERT_EQ(Count(e1), 1u) << c.kind;
        EXPECT_EQ(Count(e2), 0u) << c.kind;
        EXPECT_EQ(Only(e1)->Position(), Point(point));
        EXPECT_EQ(Only(e1)->GetComponent<Enemy01>()->_target, target);
    } else {
        ASSERT_EQ(Count(e2), 1u) << c.kind;
        EXPECT_EQ(Count(e1), 0u) << c.kind;
        EXPECT_EQ(Only(e2)->Position(), Point(point));
    }
}

// Six kinds for Level5 and nine for Level7 give 15 cases.
INSTANTIATE_TEST_SUITE_P(Kinds, MixedKindTest, ::testing::ValuesIn([] {
                             std::vector<KindCase> cases;
                             for (int k = 0; k < 6; ++k) cases.push_back({5, k});
                             for (int k = 0; k < 9; ++k) cases.push_back({7, k});
                             return cases;
                         }()),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "_kind" +
                                    std::to_string(info.param.kind);
                         });

struct RoboCase {
    int chance, side;
    bool placed;
    Vec2 at;
    // The last two fields are read only for a robot that was placed.
    bool left;
};

class RoboSpawnTest : public EnemiesFixture, public ::testing::WithParamInterface<RoboCase> {};

TEST_P(RoboSpawnTest, OneTickInFourBringsARobotOnEitherSide) {
    const RoboCase& c = GetParam();
    LoadEnemies();
    // The first draw decides whether a robot comes, the second on which side it starts.
    SeedWhere([&] { return Random::Range(0, 4) == c.chance && Random::Range(0, 2) == c.side; });
    ASSERT_TRUE(Spawner()->CallMethod("RoboSpawn"));
    GameObject* r = Only(robo);
    ASSERT_EQ(r != nullptr, c.placed);
    if (!r) return;
    EXPECT_EQ(r->Position(), c.at);
    EXPECT_EQ(r->GetComponent<Robo01>()->left, c.left);
}

// A chance of 0 out of four places the robot. Side 0 puts it at the left edge walking right, and
// side 1 at the right edge walking left, so it enters the view either way. Chances 1 and 3 place
// nothing.
INSTANTIATE_TEST_SUITE_P(Draws, RoboSpawnTest,
                         ::testing::Values(RoboCase{0, 0, true, {-3.47f, 0}, false},
                                           RoboCase{0, 1, true, {3.47f, 0}, true}, RoboCase{1, 1, false, {}, false},
                                           RoboCase{3, 0, false, {}, false}));

TEST_F(EnemiesFixture, ADelayedSpawnStillPlacesItsEnemyAfterTheTicksStop) {
    LoadEnemies();
    // Level4: one straight faller, delayed by 1 s.
    SeedWhere([] {
        return Random::Range(0, 2) == 0 && Random::Range(0, 3) == 0 && Random::Range(0, 6) >= 0 &&
               Random::Range(0, 3) == 2 && Random::Range(0, 2) == 1;
    });
    // The ticks are scheduled so that StopSpawn has something to cancel. The delayed spawn runs as
    // a sequence and not as an invocation, so it goes on.
    Spawner()->StartSpawn(2, 3);
    Tick(250);
    Spawner()->StopSpawn();
    // The enemy is due after 1 s, between the checks at 0.95 s and 1.05 s. A scheduled tick could
    // not come before 2 s, so it cannot be mistaken for one.
    StepSeconds(0.95);
    EXPECT_EQ(Count(e1), 0u);
    StepSeconds(0.1);
    EXPECT_EQ(Count(e1), 1u);
}

TEST_F(EnemiesFixture, ASpawnerWithoutTemplatesTellsEachMissingOneOnceAndSpawnsNothing) {
    LoadEnemies();
    Spawner()->Enemies.clear();
    // The values reach Level0, Level6 and Level8, each twice, so a message that is not limited to
    // one appears more than once.
    for (int d : {10, 10, 400, 400, 700, 700}) {
        Tick(d);
        SeedWhere([] { return Random::Range(0, 4) == 0; });  // a robot would come
        Spawner()->CallMethod("RoboSpawn");
        for (const char* preset : {"LoadTypeA", "LoadTypeB", "LoadTypeC"}) Spawner()->CallMethod(preset);
    }
    // Longer than the one-second maximum of a delay, so a spawn still waiting would have shown
    // itself by now.
    StepSeconds(1.1);
    EXPECT_EQ(Count(e1) + Count(e2) + Count(robo), 0u);
    for (const char* name : {"No Enemy01 template", "No Enemy02 template", "No Robo01 template"}) {
        int told = 0;
        for (const auto& entry : Log::Entries()) told += entry.find(name) != std::string::npos;
        EXPECT_EQ(told, 1) << name << "\n" << LogText();
    }
}

// ---- On the shipped scene ----

TEST_F(BonusGameFixture, TheFirstWaveOfTheRealGameSendsStraightFallersAtSpeedTwo) {
    PlayTheOpening();
    GameObject* first = nullptr;
    // Waits at most 600 frames, ten seconds at 60 a second, and stops as soon as an enemy is seen.
    // The checks below thus read the first one before another frame changes it.
    for (int i = 0; i < 60 * 10 && !first; ++i) {
        Step();
        for (GameObject* root : engine->Roots())
            if (root->name == "Enemy01(Clone)") first = root;
    }
    ASSERT_NE(first, nullptr) << "no enemy came";
    const Enemy01* e = first->GetComponent<Enemy01>();
    // Falling without zig-zag or target is the first preset, the one Level0 loads.
    EXPECT_TRUE(e->_fall);
    EXPECT_FALSE(e->_zigZag);
    EXPECT_FALSE(e->_target);
    EXPECT_FLOAT_EQ(e->speed, 2);
}

// ---- Counters from data ----

// A scene that starts the endless mode's counter and a diver's pass count at the ends of an int:
// both are refused, keep their own starting values and count on from them.
TEST_F(GameFixture, CountersFromDataAtTheEndsOfAnIntAreRefusedAndCountFromTheirDefaults) {
    // The ends of an int are used because one more step from them would overflow: counting down
    // from the smallest or up from the largest is undefined behaviour in C++.
    ASSERT_TRUE(engine->LoadSceneFileNow(HARVOK_TEST_DIR "/enemies/assets/scenes/counters_at_the_ends.json"));
    EXPECT_TRUE(Logged("Spawner: SpawnEnemy.nextLevelCounter: the number -2147483648 is out of range (from 0 to 1000)"))
        << LogText();
    EXPECT_TRUE(Logged("Diver: Enemy02.spotCount: the number 2147483647 is out of range (from 0 to 10)"));
    auto* spawner = Get<SpawnEnemy>("Spawner");
    auto* diver = Get<Enemy02>("Diver");
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(diver, nullptr);
    // A refused number leaves the field's own starting value in place: 100 for the endless counter
    // and 0 for the passes.
    EXPECT_EQ(spawner->nextLevelCounter, 100);
    EXPECT_EQ(diver->spotCount, 0);
    Step(3);
    // Three frames count one rise, from 100 to 99, because the drink points do not change after
    // the first.
    EXPECT_EQ(spawner->nextLevelCounter, 99) << "the first frame of endless mode counts as a rise";
    EXPECT_EQ(diver->spotCount, 1) << "the diver hovering over Harvok counts its first pass";
}
