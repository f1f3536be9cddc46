#include <cmath>
#include <set>
#include <string>

#include "arcade/BackgroundDrift.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ArcadeFixture.h"

namespace {
struct ClusterCase {
    int c, g, n;
    std::vector<int> columns;
};
struct WallCase {
    int a;
    std::vector<int> gap;
};
}  // namespace

class ClusterColumnsTest : public ::testing::TestWithParam<ClusterCase> {};

TEST_P(ClusterColumnsTest, ClustersStayOnTheColumns) {
    const auto& c = GetParam();
    // Compares whole vectors, so the order of the columns counts as well as the set.
    EXPECT_EQ(ProjSpawner::ClusterColumns(c.c, c.g, c.n, 11), c.columns);
}

INSTANTIATE_TEST_SUITE_P(Draws, ClusterColumnsTest,
                         ::testing::Values(ClusterCase{0, 3, 2, {0, 6, 3}}, ClusterCase{10, 2, 2, {10, 8, 6}},
                                           ClusterCase{1, 1, 2, {1, 3, 2}}, ClusterCase{5, 2, 0, {5}},
                                           ClusterCase{5, 2, 1, {5, 3}}, ClusterCase{2, 1, 1, {2, 1}},
                                           ClusterCase{1, 3, 1, {1, 7}}, ClusterCase{8, 3, 2, {8, 5, 2}},
                                           ClusterCase{7, 3, 2, {7, 4, 10}}));

class WallColumnsTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallColumnsTest, EveryWallLeavesAThreeColumnGap) {
    const auto& c = GetParam();
    std::vector<int> columns = ProjSpawner::WallColumns(c.a, 11);
    // Eight entries with exactly three of the 11 columns missing also rule out a duplicate or a
    // column outside the row.
    ASSERT_EQ(columns.size(), 8u);
    std::vector<int> gap;
    for (int i = 0; i < 11; ++i)
        if (std::find(columns.begin(), columns.end(), i) == columns.end()) gap.push_back(i);
    EXPECT_EQ(gap, c.gap);
}

INSTANTIATE_TEST_SUITE_P(Gaps, WallColumnsTest,
                         ::testing::Values(WallCase{0, {0, 1, 2}}, WallCase{1, {1, 2, 3}}, WallCase{2, {1, 2, 3}},
                                           WallCase{5, {4, 5, 6}},
                                           WallCase{9, {8, 9, 10}}, WallCase{10, {8, 9, 10}}));

TEST_F(ArcadeFixture, TheSpawnerHasElevenColumnsAndSpawnsAtTheTop) {
    StartRound(true);
    ASSERT_EQ(Spawner()->spawnX.size(), 11u);
    EXPECT_FLOAT_EQ(Spawner()->spawnX.front(), -1.5f);
    EXPECT_FLOAT_EQ(Spawner()->spawnX.back(), 3.5f);
    StepSeconds(0.5);
    auto arrows = engine->FindAllWithTag("Projectile");
    ASSERT_FALSE(arrows.empty()) << "the first spawn comes after spawnStart";
    // An upper bound, not an exact count; three is also the longest list among the cluster cases.
    EXPECT_LE(arrows.size(), 3u);
    for (auto* a : arrows) EXPECT_GT(a->Position().y, 3.0f);
}

// The classic pattern drops one, two or three projectiles equally often; two of them lie 1, 2 or 3
// columns apart (twice that when the step would leave the row on the left), never on one column.
TEST_F(ArcadeFixture, TheClassicClusterDrawsItsSizeAndItsStepEvenly) {
    StartRound();
    ASSERT_TRUE(Spawner()->Classic);
    std::set<GameObject*> seen;
    int sizes[4] = {};
    std::set<int> pairSteps, columnsHit;
    const int spawns = 600;
    for (int i = 0; i < spawns; ++i) {
        Spawner()->Spawn();
        std::vector<int> columns;
        for (GameObject* a : engine->FindAllWithTag("Projectile"))
            if (seen.insert(a).second)
                columns.push_back(static_cast<int>(std::lround((a->Position().x - ProjSpawner::boundarieL) / 0.5f)));
        ASSERT_GE(columns.size(), 1u);
        ASSERT_LE(columns.size(), 3u);
        ++sizes[columns.size()];
        if (columns.size() == 2) pairSteps.insert(std::abs(columns[0] - columns[1]));
        columnsHit.insert(columns.begin(), columns.end());
    }
    EXPECT_EQ(columnsHit, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "every column gets its share";
    for (int n = 1; n <= 3; ++n) {
        EXPECT_GT(sizes[n], spawns * 0.28) << n << " projectiles";
        EXPECT_LT(sizes[n], spawns * 0.39) << n << " projectiles";
    }
    EXPECT_EQ(pairSteps, (std::set<int>{1, 2, 3, 4, 6}));
}

// The scene's spawner has its projectile, and both looks' projectiles their hit effect; a spawner
// or a projectile without says so.
TEST_F(ArcadeFixture, ASpawnerWithoutAProjectileSaysSo) {
    StartRound();
    for (const char* look : {"ArrowClassic", "PlasmaAlien"}) engine->Instantiate(engine->GetTemplate(look), Vec2{3, 3});
    Step();
    EXPECT_FALSE(Logged("Projectile not set"));
    EXPECT_FALSE(Logged("No FX obj on Arrow"));
    engine->CreateObject("SpareSpawner")->AddComponent<ProjSpawner>();
    EXPECT_TRUE(Logged("Projectile not set"));
    engine->CreateObject("BareArrow")->AddComponent<ProjArrow>();
    EXPECT_TRUE(Logged("No FX obj on Arrow"));
}

// From level 1 on, each spawn drops one projectile, in any of the columns.
TEST_F(ArcadeFixture, WithoutTheClassicPatternEachSpawnDropsOneProjectile) {
    StartRound();
    Spawner()->Classic = false;
    std::set<GameObject*> seen;
    std::set<int> columnsHit;
    for (int i = 0; i < 200; ++i) {
        Spawner()->Spawn();
        int dropped = 0;
        for (GameObject* a : engine->FindAllWithTag("Projectile"))
            if (seen.insert(a).second) {
                ++dropped;
                columnsHit.insert(static_cast<int>(std::lround((a->Position().x - ProjSpawner::boundarieL) / 0.5f)));
            }
        ASSERT_EQ(dropped, 1) << "spawn " << i;
    }
    EXPECT_EQ(columnsHit, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Every wall is eight projectiles around a three-column gap, and the gap may lie anywhere, at
// both ends of the row too.
TEST_F(ArcadeFixture, WallGapsFallAnywhereAlongTheRow) {
    StartRound();
    std::set<GameObject*> seen;
    std::set<std::vector<int>> gaps;
    for (int i = 0; i < 200; ++i) {
        Spawner()->AfterLevelTen();
        std::set<int> wall;
        for (GameObject* a : engine->FindAllWithTag("Projectile"))
            if (seen.insert(a).second)
                wall.insert(static_cast<int>(std::lround((a->Position().x - ProjSpawner::boundarieL) / 0.5f)));
        ASSERT_EQ(wall.size(), 8u) << "wall " << i;
        std::vector<int> gap;
        for (int c = 0; c < 11; ++c)
            if (!wall.count(c)) gap.push_back(c);
        gaps.insert(gap);
    }
    std::set<std::vector<int>> every;
    for (int first = 0; first <= 8; ++first) every.insert({first, first + 1, first + 2});
    EXPECT_EQ(gaps, every);
}

TEST_F(ArcadeFixture, FromLevelTenWallsFallAndSpawnStopCancelsThem) {
    StartRound();
    Gm()->currentLevel = 10;
    Spawner()->SpawnStart();
    EXPECT_TRUE(Spawner()->spawnmode2);
    StepSeconds(0.5);
    // One wall is 11 columns less the gap of three, so 8 means that exactly one wall has come by
    // now.
    EXPECT_EQ(ProjectileCount(), 8);
    Spawner()->SpawnStop();
    // Only the pending call is checked; nothing is said here about the wall already in the air.
    EXPECT_FALSE(Spawner()->IsInvoking("AfterLevelTen"));
}

TEST_F(ArcadeFixture, ProjectilesGoAtTheGroundAndAtAWin) {
    StartRound();
    GameObject* arrow = engine->Instantiate(Spawner()->projectile, Vec2{-1.5f, 0.1f});
    Handle<GameObject> handle(arrow);
    ProjArrow* pa = arrow->GetComponent<ProjArrow>();
    pa->moveSpeed = 0;
    arrow->SetPosition({-1.5f, -0.15f});
    Step();
    EXPECT_TRUE(handle) << "above the removal height";
    arrow->SetPosition({-1.5f, -0.2f});
    Step();
    EXPECT_FALSE(handle) << "exactly at the removal height";

    Handle<GameObject> flying(engine->Instantiate(Spawner()->projectile, Vec2{3, 3}));
    Step();
    EXPECT_TRUE(flying);
    Gm()->PlayerWin();
    Step(2);
    EXPECT_FALSE(flying) << "every projectile goes when the level is won";
}

TEST_F(ArcadeFixture, TheAlienLookHoldsAfterEveryReload) {
    SettingsStore::Main().SetInt("UnlockMode", 1);
    StartRound();
    auto look = [&] {
        auto* anim = Find("Player/PlayerRender")->GetComponent<Animator>();
        EXPECT_EQ(anim->controller->Name(), "PlayerAlien");
        EXPECT_EQ(Find("Target/TargetRender")->GetComponent<Animator>()->controller->Name(), "TargetAlien");
        EXPECT_EQ(engine->FindWithTag("AnimBG")->GetComponent<SpriteRenderer>()->sprite.Name().rfind("ufo_", 0), 0u)
            << "the sky object is the flying saucer";
        EXPECT_EQ(Target()->corpse.Get()->name, "TargetRemainsAlien");
        EXPECT_EQ(Spawner()->projectile.Get()->name, "PlasmaAlien");
        EXPECT_EQ(Gm()->playerRagdoll.Get()->name, "PlayerRagdollAlien");
        EXPECT_EQ(Find("BG/Background01")->GetComponent<SpriteRenderer>()->sprite.Name(), "bg_alien_01");
        EXPECT_EQ(Find("BG/Background02")->GetComponent<SpriteRenderer>()->sprite.Name(), "bg_alien_02");
        EXPECT_EQ(engine->Find("SpriteManager"), nullptr) << "the dresser removes itself";
    };
    EXPECT_EQ(Gm()->levelMode, 1);
    look();
    Gm()->PlayerDead();
    StepSeconds(6.1);
    look();
    StandAtTarget();
    Hit(50);
    EXPECT_NE(engine->Find("TargetRemainsAlien(Clone)"), nullptr);
}

TEST_F(ArcadeFixture, ADeathFlashesTheBackgroundAndSpeedsUpTheSkyForAWhile) {
    StartRound();
    auto* sky = engine->FindWithTag("AnimBG")->GetComponent<Animator>();
    float speed = sky->speed;
    Gm()->PlayerDead();
    Step(2);
    EXPECT_FLOAT_EQ(sky->speed, speed + 4);
    // The damage picture and the normal one take turns, 0.15 s each, for about 2.1 s.
    std::vector<std::pair<bool, int>> runs;  // picture shown (damage or not) and for how many frames
    for (int i = 0; i < 148; ++i) {
        Step();
        bool damage = Find("BG/Background02")->ActiveSelf();
        EXPECT_NE(damage, Find("BG/Background01")->ActiveSelf());
        if (runs.empty() || runs.back().first != damage)
            runs.emplace_back(damage, 1);
        else
            ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 13u);
    EXPECT_FALSE(runs.back().first);
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        if (i == 0) continue;  // begun before the recording
        EXPECT_NEAR(runs[i].second, 9, 1) << "turn " << i;
    }
    EXPECT_FLOAT_EQ(sky->speed, speed);
    EXPECT_TRUE(Find("BG/Background01")->ActiveSelf()) << "ends on the normal picture";
    EXPECT_FALSE(Find("BG/Background02")->ActiveSelf());
}

class StandingAtTheTargetTest : public ArcadeFixture, public ::testing::WithParamInterface<int> {};

// No spot is safe: a player who only stands against the target and hits is struck sooner or later,
// whatever the level's pattern.
TEST_P(StandingAtTheTargetTest, APlayerWhoOnlyStandsAtTheTargetAndHitsIsStruck) {
    StartRound();
    Gm()->currentLevel = GetParam();
    // Called after the level is written, so that the speed is worked out with the level under
    // test.
    Gm()->SetGameSpeed();
    // Walked up against the target, as far right as the player goes.
    Input::SetAxisOverride("Horizontal", 1.0f);
    StepSeconds(2.5);
    Input::SetAxisOverride("Horizontal", std::nullopt);
    // Asserted, not just expected: if he never reached the target, the strikes below would prove
    // nothing about this spot.
    ASSERT_GE(Player()->Position().x, PlayerController::boundRight);
    ASSERT_TRUE(Target()->inContact);
    Spawner()->SpawnStart();
    // Up to 40 rounds of one hit and 58 more frames, cut short by the death.
    for (int second = 0; second < 40 && !Gm()->playerDied; ++second) {
        Tap("space");
        Step(58);
    }
    EXPECT_TRUE(Gm()->playerDied) << "level " << GetParam();
    EXPECT_EQ(Gm()->playerLives, 2);
    EXPECT_FALSE(Gm()->playerLevelUp) << "struck before the level was won";
}

// Level 10 brings the walls, the lower two the pattern before them.
INSTANTIATE_TEST_SUITE_P(Levels, StandingAtTheTargetTest, ::testing::Values(0, 5, 10));

class WallGapTest : public ArcadeFixture, public ::testing::WithParamInterface<int> {};

// A player standing under the middle of a wall's gap lets the whole wall pass, at both ends of
// the row too.
TEST_P(WallGapTest, AWallPassesAPlayerStandingInItsGap) {
    const int a = GetParam();
    StartRound();
    std::vector<int> wall = ProjSpawner::WallColumns(a, 11);
    float gapCentre = 0;
    // Adds a third of each missing column's x, which gives the mean of the three.
    for (int i = 0; i < 11; ++i)
        if (std::find(wall.begin(), wall.end(), i) == wall.end()) gapCentre += Spawner()->spawnX[i] / 3;
    // Where a projectile from the gap's middle column crosses the player's height.
    Vec2 dir = Spawner()->projectile.Get()->GetComponent<ProjArrow>()->moveDir;
    // Sideways drift per unit fallen, times a fall of 2.7 units. A direction of (0.1, -1) would
    // shift the crossing point by 0.27.
    float x = gapCentre + dir.x / -dir.y * 2.7f;
    // Near the ends of the row the crossing point can lie beyond where the player can walk.
    x = std::clamp(x, PlayerController::boundLeft, PlayerController::boundRight);
    Player()->SetPosition({x, Player()->Position().y});
    Step();
    for (int c : wall) engine->Instantiate(Spawner()->projectile, Vec2{Spawner()->spawnX[c], ProjSpawner::spawnY});
    StepSeconds(3);
    EXPECT_FALSE(Gm()->playerDied) << "gap around column " << a << ", player at " << x;
    // Without this the test could pass with the wall still above him.
    EXPECT_EQ(ProjectileCount(), 0) << "the wall reached the ground";
}

INSTANTIATE_TEST_SUITE_P(Gaps, WallGapTest, ::testing::Values(0, 1, 5, 9, 10));

// The sky object drifts right at 0.35 a second and bobs 0.08 about its height at twice its phase,
// both paced by its state machine's speed; it flaps at 8 frames a second through every frame of
// its sprite's stem, and through the other stem once the look changes, while a picture whose stem
// has no frames from 0 stays as it is. Just past x 5 it comes back at x -5, beyond the left of the
// view.
TEST_F(ArcadeFixture, TheSkyObjectFlapsThroughTheFramesOfWhicheverLookItHas) {
    StartRound();
    auto* sky = engine->FindWithTag("AnimBG")->GetComponent<SpriteRenderer>();
    auto* anim = sky->Object().GetComponent<Animator>();
    GameObject& ufo = sky->Object();
    anim->speed = 3;
    int framesChecked = 0;
    for (int i = 0; i < 60; ++i) {
        const float x = ufo.localPosition.x;
        Step();
        EXPECT_NEAR(ufo.localPosition.x - x, 0.35f * 3 / 60, 1e-5f) << i;
        // The phase and the drift advance together from the scene's x of -1.6.
        const float phase = (ufo.localPosition.x + 1.6f) / 0.35f;
        EXPECT_NEAR(ufo.localPosition.y, 2.75f + 0.08f * std::sin(phase * 2), 1e-4f) << i;
        const float frame = phase * 8;
        if (std::abs(frame - std::round(frame)) < 0.01f) continue;  // on a frame's edge
        EXPECT_EQ(sky->sprite.Name(), "animbg_classic_" + std::to_string(static_cast<int>(frame) % 4)) << i;
        ++framesChecked;
    }
    EXPECT_GT(framesChecked, 50);
    anim->speed = 1;
    ufo.localPosition.x = 4.99f;
    Step();
    EXPECT_NEAR(ufo.localPosition.x, 4.99f + 0.35f / 60, 1e-5f) << "not yet past the edge";
    Step();
    EXPECT_FLOAT_EQ(ufo.localPosition.x, -5);
    EXPECT_LT(ufo.localPosition.x, Camera::Main()->ScreenToWorld({0, 0}).x - 0.5f) << "beyond the left of the view";
    auto framesSeen = [&] {
        std::set<std::string> seen;
        for (int i = 0; i < 120; ++i) {
            Step();
            seen.insert(sky->sprite.Name());
        }
        return seen;
    };
    EXPECT_EQ(framesSeen(),
              (std::set<std::string>{"animbg_classic_0", "animbg_classic_1", "animbg_classic_2", "animbg_classic_3"}));
    const std::pair<const char*, std::set<std::string>> looks[] = {
        {"ufo_2", {"ufo_0", "ufo_1", "ufo_2", "ufo_3"}},
        {"robot_idle_1", {"robot_idle_0", "robot_idle_1"}},
        {"bolt_1", {"bolt_1"}},  // bolt_1 and bolt_2, but no bolt_0
        {"ground_shadow", {"ground_shadow"}},
    };
    for (const auto& [look, frames] : looks) {
        sky->SetSprite(look);
        EXPECT_EQ(framesSeen(), frames) << look;
    }
}

// Without a state machine the sky object keeps its own pace, and without a picture it only drifts.
TEST_F(ArcadeFixture, ABareSkyObjectDriftsAtItsOwnPace) {
    StartRound();
    GameObject* bare = engine->CreateObject("Bare");
    bare->AddComponent<BackgroundDrift>();
    Step();
    const float x = bare->localPosition.x;
    Step(60);
    EXPECT_NEAR(bare->localPosition.x - x, 0.35f, 1e-4f);
}
