/*
 * Checks the generated enemy data by playing it: templates are spawned on the engine with the
 * bonus data, stepped for some frames and then judged by what happened to them, to Harvok and to
 * the kill score. The layer test also reads the collision table straight from its JSON file, and
 * the spawner test walks the template slots and spawn points. Objects that may be destroyed during
 * a test are held through Handle, which tests false once its object is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "enemies/SpawnEnemy.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "support/BonusDataFixture.h"

// The enemies' data as the generators write it: their templates, their remains and effects, the
// physics layers they sit on and the bonus scene's spawner, on the real engine.
namespace {
const char* const kEnemies[] = {"Enemy01", "Enemy02", "Robo01"};

class EnemySceneData : public BonusDataFixture {};
}  // namespace

TEST_F(EnemySceneData, EveryEnemyTemplateLoadsAndPlaysWithoutFaults) {
    // Seven objects one unit apart run from x = -3 to x = 3.
    float x = -3;
    for (const char* name :
         {"Enemy01", "Enemy01_Dead", "Enemy02", "Robo01", "Robo01_Dead", "EnemyHitFx", "RoboHitFx"}) {
        Spawn(name, {x, 2});
        x += 1;
    }
    Step(60);
    EXPECT_EQ(Faults(), "");
}

TEST_F(EnemySceneData, AnEnemyThatTouchesHarvokKillsHimStandingOrLyingDown) {
    for (bool lying : {false, true}) {
        for (const char* name : kEnemies) {
            // Each of the six combinations starts from its own load, because the one before it
            // ends with Harvok dead and the assertion below needs him alive.
            Load(3);
            Step(2);
            Vec2 spot = Find("Harvok")->Position() + Vec2{0, 0.5f};
            if (lying) {
                GameObject* rag = Spawn("Bonus_Ragdoll", {1.5f, 0});
                // The torso is read after three seconds, so the enemy is put where the body lies
                // by then and not where the ragdoll was spawned.
                StepSeconds(3);
                spot = rag->FindChild("torso_ragdoll_Player")->Position();
            }
            ASSERT_FALSE(HarvokCtrl::instance->dead);
            // The robot goes 0.4 lower than the other two. Against a standing Harvok that is 0.5 -
            // 0.4 = 0.1 above his position.
            Spawn(name, spot - (std::string(name) == "Robo01" ? Vec2{0, 0.4f} : Vec2{}));
            Step(3);
            EXPECT_TRUE(HarvokCtrl::instance->dead) << name << (lying ? " on the ragdoll" : " on Harvok");
        }
    }
}

TEST_F(EnemySceneData, EnemiesMeetTheStrikeAndHarvokOnlyAndRemainsMeetOnlyTheFloor) {
    // This table is loaded from the file by itself; the templates further down come from the
    // engine, so comparing their layer with this number ties the two together.
    PhysicsLayers layers;
    ASSERT_TRUE(layers.Load(HARVOK_ASSET_DIR "/physics/layers.json"));
    int enemy = layers.LayerByName("BonusEnemy");
    int debris = layers.LayerByName("BonusDebris");
    struct Case {
        const char* other;
        bool enemyMeets, debrisMeets;
    } cases[] = {
        {"LineStrike", true, false},   {"Harvok", true, false},     {"BonusRagdoll", true, false},
        {"LinePush", false, false},    {"BonusFloor", false, true}, {"BonusEnemy", false, false},
        {"BonusDebris", false, false},
    };
    // Each layer is tried against both the enemy and the debris layer. The last two rows cover the
    // layers against themselves and each other: enemies pass through enemies, and pieces through
    // pieces.
    for (const auto& c : cases) {
        int other = layers.LayerByName(c.other);
        EXPECT_EQ(layers.Collides(enemy, other), c.enemyMeets) << c.other;
        EXPECT_EQ(layers.Collides(debris, other), c.debrisMeets) << c.other;
    }
    for (const char* name : kEnemies) {
        GameObject* templ = engine->GetTemplate(name);
        ASSERT_NE(templ, nullptr) << name;
        EXPECT_EQ(templ->tag, "Enemy") << name;
        EXPECT_EQ(templ->layer, enemy) << name;
        auto* body = templ->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << name;
        EXPECT_EQ(body->bodyType, BodyType::Kinematic) << name;
    }
}

TEST_F(EnemySceneData, TheRemainsBreakIntoLoosePiecesThatFallAndGo) {
    GameObject* imp = Spawn("Enemy01_Dead", {0, 2});
    // The handle outlives the object it points to. Once the remains are destroyed, only impLeft
    // may be asked about them; the raw imp pointer would dangle.
    Handle<GameObject> impLeft = imp;
    for (const char* half : {"breakL", "breakR"}) {
        GameObject* piece = imp->FindChild(half);
        ASSERT_NE(piece, nullptr) << half;
        EXPECT_NE(piece->GetComponent<SpriteRenderer>(), nullptr) << half;
        EXPECT_NE(piece->GetComponent<Rigidbody>(), nullptr) << half;
    }
    GameObject* robot = Spawn("Robo01_Dead", {1, 0});
    // These raw pointers are still read 20 frames and one second after the spawn, so the robot's
    // remains must last longer than that.
    std::vector<GameObject*> parts;
    for (GameObject* child : robot->Children())
        if (child->GetComponent<Rigidbody>()) parts.push_back(child);
    ASSERT_GE(parts.size(), 3u) << "head, body and legs";
    float startY = imp->FindChild("breakL")->Position().y;
    Step(20);
    EXPECT_LT(imp->FindChild("breakL")->Position().y, startY - 0.05f) << "the halves drop";
    StepSeconds(1);
    EXPECT_FALSE(impLeft) << "the imp's remains are gone within a second";
    for (GameObject* part : parts) {
        // The ground line is y = 0. The lower bound allows a part to sink by 0.05, and the upper
        // one makes sure that it came down or stayed low.
        EXPECT_GT(part->Position().y, -0.05f) << part->name << " sank through the floor";
        EXPECT_LT(part->Position().y, 1.2f) << part->name;
    }
}

TEST_F(EnemySceneData, TheSpawnerHoldsItsTemplatesInOrderAndItsPointsLieInTheView) {
    const auto& enemies = SpawnEnemy::instance->Enemies;
    const char* expected[] = {"Enemy01", "Boss01", "Enemy02", "Boss02", "Robo01", "Boss03", "BossDeath"};
    ASSERT_EQ(enemies.size(), 7u);
    // Names are compared slot by slot, so two templates that swap places fail although the set of
    // names is unchanged.
    for (size_t i = 0; i < enemies.size(); ++i) {
        ASSERT_TRUE(enemies[i]) << "slot " << i;
        EXPECT_EQ(enemies[i].Get()->name, expected[i]);
    }
    const auto& points = SpawnEnemy::instance->spawnPoints;
    ASSERT_GE(points.size(), 6u);
    int top = 0, left = 0, right = 0;
    for (const auto& point : points) {
        Vec2 p = point->Position();
        EXPECT_TRUE(p.x > -4.3f && p.x < 4.3f && p.y > 0.5f && p.y < 3.6f)
            << point->name << " at " << p.x << ", " << p.y;
        // A comparison adds 0 or 1. A point in an upper corner counts for the top and for its side
        // as well.
        top += p.y > 3.2f;
        left += p.x < -3.5f;
        right += p.x > 3.5f;
    }
    EXPECT_GE(top, 2);
    EXPECT_GE(left, 1);
    EXPECT_GE(right, 1);
}

// The pavement's top edge is the ground line, y = 0: what falls past it would drop into the road.
TEST_F(EnemySceneData, FallingEnemiesGoAtThePavementNotInTheRoad) {
    // The flag is set by hand, so the enemies run as in play without the opening being played
    // first.
    BonusGameManager::instance->gameIsPlaying = true;
    struct Faller {
        const char* name;
        // Starts above the spawn height of 1.5, so the first sample replaces it. An enemy that was
        // gone before any sample would keep 10 and fail the upper bound below.
        float lowest = 10;
        bool gone = false;
    } fallers[] = {{"Enemy01"}, {"Enemy02"}};
    std::vector<Handle<GameObject>> copies;
    float x = -1;
    for (Faller& f : fallers) {
        copies.emplace_back(Spawn(f.name, {x, 1.5f}));
        x += 2;
    }
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Step();
        for (size_t i = 0; i < copies.size(); ++i) {
            GameObject* o = copies[i].Get();
            // An object waiting for its destruction already counts as gone, so its position in
            // that frame does not lower the recorded minimum.
            if (!o || o->IsDestroyPending()) {
                fallers[i].gone = true;
                continue;
            }
            fallers[i].lowest = std::min(fallers[i].lowest, o->Position().y);
        }
    }
    for (const Faller& f : fallers) {
        EXPECT_TRUE(f.gone) << f.name;
        EXPECT_GT(f.lowest, -0.05f) << f.name << " was seen below the pavement";
        EXPECT_LT(f.lowest, 0.05f) << f.name << " went before it reached the pavement";
    }
    // Reaching the pavement is not a kill, so neither enemy may have scored.
    EXPECT_EQ(BonusGameManager::instance->killScore, 0);
}
