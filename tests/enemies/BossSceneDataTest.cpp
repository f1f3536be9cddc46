/*
 * Spawns boss templates into the running engine, steps frames and judges the outcome from
 * positions, velocities, the fault text and the kill score. The layer table is also loaded on its
 * own, so a wrong layer pair shows up apart from the tests that depend on motion. The bounce tests
 * sample the blob's height after each step and keep the extremes, while the strike test sweeps the
 * line's body into a blob and then sets it on an imp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "bonus/Line.h"
#include "enemies/Boss02.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "support/BonusDataFixture.h"

// The bosses' data as the generators write it, on the real engine: their templates load and play,
// the blob bounces on the pavement, and the line's striking circle meets it as a solid body while
// the other enemies still meet it as a trigger.
namespace {
class BossSceneData : public BonusDataFixture {
protected:
    // The line's body with only its striking circle on, driven here instead of by a finger.
    Rigidbody* StrikingLine(Vec2 at) {
        GameObject* line = Find("PlayerLine");
        line->SetActive(true);
        // With the Line component off, nothing in it competes with the moves the test gives the
        // body.
        line->GetComponent<Line>()->SetEnabled(false);
        Get<CircleCollider>("PlayerLine/Ccol")->SetEnabled(false);
        Get<CircleCollider>("PlayerLine/Ecol")->SetEnabled(true);
        auto* body = line->GetComponent<Rigidbody>();
        body->SetPosition(at);
        return body;
    }
};
}  // namespace

TEST_F(BossSceneData, EveryBossTemplateLoadsAndPlaysWithoutFaults) {
    float x = -3;
    for (const char* name : {"Boss01", "Boss02", "Boss03", "Boss03_Wreck", "BossDeath", "BossSparks", "Boss01Burst",
                             "Boss02Blood", "UFOBlast"}) {
        // Nine templates at 0.75 apart run from x -3 to 3, so they play side by side rather than
        // on one spot.
        Spawn(name, {x, 2.4f});
        x += 0.75f;
    }
    // Ninety frames give faults that come up after the first frame a chance to be recorded.
    Step(90);
    EXPECT_EQ(Faults(), "");
}

TEST_F(BossSceneData, TheBlobMeetsOnlyTheFloorAndTheStrikeWhileItsHitBoxHarmsHarvok) {
    PhysicsLayers layers;
    ASSERT_TRUE(layers.Load(HARVOK_ASSET_DIR "/physics/layers.json"));
    int boss = layers.LayerByName("BonusBoss");
    // The pair checks below all use this index, so the test stops here unless the name gives a
    // valid layer.
    ASSERT_GE(boss, 0);
    struct Case {
        const char* other;
        bool meets;
    } cases[] = {{"BonusFloor", true},    {"LineStrike", true},  {"LinePush", false},    {"Harvok", false},
                 {"BonusRagdoll", false}, {"BonusEnemy", false}, {"BonusDebris", false}, {"BonusBoss", false}};
    // Pairs that must not meet are checked as well, the blob's own layer included: two blobs do
    // not collide with each other.
    for (const auto& c : cases) EXPECT_EQ(layers.Collides(boss, layers.LayerByName(c.other)), c.meets) << c.other;
    GameObject* templ = engine->GetTemplate("Boss02");
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->layer, boss);
    // The blob's own layer does not meet Harvok's, so harm to him has to come through this child,
    // which carries the enemies' tag and layer instead.
    GameObject* hitBox = templ->FindChild("HitBox");
    ASSERT_NE(hitBox, nullptr);
    EXPECT_EQ(hitBox->tag, "Enemy");
    EXPECT_EQ(hitBox->layer, layers.LayerByName("BonusEnemy"));
}

TEST_F(BossSceneData, TheBlobBouncesOnThePavementAsHighAsItWasDropped) {
    GameObject* blob = Spawn("Boss02", {2, 2.8f});
    // Both start outside the heights expected here, so the first sample taken replaces them.
    float lowest = 10, highestAfterLanding = -10;
    bool landed = false;
    for (int i = 0; i < 6 * 60; ++i) {
        Step();
        float y = blob->Position().y;
        lowest = std::min(lowest, y);
        // Set once and kept. Without it the drop height of 2.8 would itself pass for a bounce
        // above 2.4.
        if (y < 1) landed = true;
        if (landed) highestAfterLanding = std::max(highestAfterLanding, y);
    }
    EXPECT_TRUE(landed);
    EXPECT_GT(lowest, 0.4f) << "it sank through the floor";
    EXPECT_GT(highestAfterLanding, 2.4f) << "it did not bounce back up";
}

TEST_F(BossSceneData, OnceHarvokIsDeadTheBlobBouncesOnNothingAndDropsThroughThePavement) {
    GameObject* blob = Spawn("Boss02", {2, 2.8f});
    auto* body = blob->GetComponent<Rigidbody>();
    bool bounced = false;
    for (int i = 0; i < 8 * 60 && !bounced; ++i) {
        Step();
        // Low and moving up together mean it has just left the pavement. The loop ends on that
        // frame, so Harvok dies while the blob is rising.
        bounced = blob->Position().y < 1.5f && body->Velocity().y > 0;
    }
    ASSERT_TRUE(bounced) << "it never bounced while Harvok lived";
    HarvokCtrl::instance->Death();
    // The blob gets one frame to react to the death before its collider is read.
    Step();
    auto* own = blob->GetComponent<Collider>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsTrigger()) << "its own collider still bounces";
    float lowest = 10;
    // Four seconds leave room for the rest of the rise and the whole fall after it.
    for (int i = 0; i < 4 * 60; ++i) {
        Step();
        lowest = std::min(lowest, blob->Position().y);
    }
    EXPECT_LT(lowest, 0) << "it still bounced on the pavement";
}

TEST_F(BossSceneData, TheStrikeKnocksTheBlobAsideAndStillKillsAnImp) {
    GameObject* blob = Spawn("Boss02", {0, 1.5f});
    // The body and its layers alone: the boss's own entrance and knock-back stay out of it.
    blob->GetComponent<Boss02>()->SetEnabled(false);
    // Without gravity the blob stays at the line's height, and sideways speed can only come from
    // the strike.
    blob->GetComponent<Rigidbody>()->gravityScale = 0;
    Rigidbody* line = StrikingLine({-1.2f, 1.5f});
    Step();
    for (int i = 1; i <= 30; ++i) {
        // Thirty moves of 0.04 carry the line from x -1.2 to 0, the place where the blob started.
        line->MovePosition({-1.2f + 0.04f * static_cast<float>(i), 1.5f});
        Step();
    }
    EXPECT_GT(blob->GetComponent<Rigidbody>()->Velocity().x, 0.5f) << "the strike passed through the blob";

    // Read after the blob has been struck, so the difference below belongs to the imp alone.
    int kills = BonusGameManager::instance->killScore;
    GameObject* imp = Spawn("Enemy01", {-2, 2.5f});
    line->SetPosition(imp->Position());
    Step(3);
    EXPECT_EQ(BonusGameManager::instance->killScore, kills + 1) << "the strike no longer meets the imps";
}
