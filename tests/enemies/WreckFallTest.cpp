#include <algorithm>
#include <cmath>

#include "bonus/HarvokCtrl.h"
#include "enemies/HarvokSpan.h"
#include "enemies/WreckFall.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/BonusGameFixture.h"

// The saucer's wreck on the real bonus game, over a Harvok who stands still at the middle.
class WreckFallTest : public BonusGameFixture {
protected:
    HarvokCtrl* Harvok() const { return HarvokCtrl::instance.Get(); }

    void StandHarvokAtTheMiddle() {
        PlayTheOpening();
        Harvok()->drinkPoints = 40;  // a tick at 40 sends no wave
        Harvok()->Object().SetPosition({0, 0});
        Harvok()->setMoveDir = 0;
        Harvok()->_patrol = false;
        Step(30);
    }
    // The world height of a wreck's collider's bottom edge.
    static float Bottom(const GameObject& wreck) {
        auto* box = wreck.GetComponent<BoxCollider>();
        return wreck.TransformPoint({box->offset.x, box->offset.y - box->size.y / 2}).y;
    }
};

// However low the saucer dies, its wreck is thrown as from a fall of at least 5 cm, from rest.
TEST_F(WreckFallTest, TheThrowComesFromTheFallFromItsBottomEdgeOrFiveCentimetres) {
    struct Case {
        const char* what;
        float bottom;  // of its collider, where it starts
        float fallFrom;
    } cases[] = {{"at the saucer's patrol height", 2.125f, 2.125f},
                 {"at the bottom of a swoop, just above the pavement", 0.03f, 0.05f},
                 {"at the bottom of a fast swoop, under the pavement's top", -0.02f, 0.05f}};
    for (const Case& c : cases) {
        StandHarvokAtTheMiddle();
        GameObject* templ = engine->GetTemplate("Boss03_Wreck");
        ASSERT_NE(templ, nullptr);
        GameObject* wreck = engine->Instantiate(templ, Vec2{0, 0});
        wreck->SetPosition({0, c.bottom - Bottom(*wreck)});
        ASSERT_NEAR(Bottom(*wreck), c.bottom, 1e-5f) << c.what;
        auto* fall = wreck->GetComponent<WreckFall>();
        auto* box = wreck->GetComponent<BoxCollider>();
        float to = HarvokSpan::Now()->ClearX(0, box->size.x / 2 + fall->clearance, fall->landingRange);
        ASSERT_GT(std::fabs(to), 1) << "it must be thrown clear of him";
        float g = std::fabs(PhysicsWorld::Active()->Gravity().y) * wreck->GetComponent<Rigidbody>()->gravityScale;
        float throwX = to / (0.75f * std::sqrt(2 * c.fallFrom / g));
        Step();
        Vec2 v = wreck->GetComponent<Rigidbody>()->Velocity();
        EXPECT_NEAR(v.x, throwX, 0.01f * std::fabs(throwX)) << c.what;
        EXPECT_EQ(v.y, 0) << c.what << ": it starts its fall from rest";
    }
}

// A wreck that lacks its collider, or the real one where there is no Harvok (the arcade round),
// falls straight down.
TEST_F(WreckFallTest, AWreckWithNothingToMeasureFallsStraight) {
    for (bool inTheBonusGame : {true, false}) {
        const char* what = inTheBonusGame ? "without a collider" : "without a Harvok";
        GameObject* wreck = nullptr;
        if (inTheBonusGame) {
            StandHarvokAtTheMiddle();
            wreck = engine->CreateObject("Wreck");
            wreck->AddComponent<Rigidbody>();
            wreck->AddComponent<WreckFall>();
        } else {
            Load(2);
            Step();
            ASSERT_EQ(Harvok(), nullptr);
            wreck = engine->Instantiate(engine->GetTemplate("Boss03_Wreck"), Vec2{0, 0});
        }
        wreck->SetPosition({0, 2.55f});
        Step(10);
        Vec2 v = wreck->GetComponent<Rigidbody>()->Velocity();
        EXPECT_EQ(v.x, 0) << what;
        EXPECT_LT(v.y, -1) << what;
    }
}
