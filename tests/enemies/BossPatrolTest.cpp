/*
 * Takes single steps of BossPatrol from a table of places and headings, with borders at +-2.75 and
 * a step of 0.1. The same object serves every row, so each row sets its position afresh before the
 * call.
 */
#include "enemies/BossPatrol.h"

#include "support/EngineFixture.h"

namespace {
class BossPatrolTest : public EngineFixture {};
}  // namespace

// The first boss enters exactly on a border (x = +-2.75) heading right: standing on a border is not
// past it.
TEST_F(BossPatrolTest, ABossStepsOnUntilItIsPastABorderAndTurnsThereWithoutAStep) {
    struct Case {
        const char* what;
        float x;
        bool left;
        float expectedX;
        bool expectedLeft;
    } cases[] = {
        {"heading right inside", 1, false, 1.1f, false},
        {"heading right on the border", 2.75f, false, 2.85f, false},
        {"heading right past the border", 2.76f, false, 2.76f, true},
        {"heading left inside", -1, true, -1.1f, true},
        {"heading left on the border", -2.75f, true, -2.85f, true},
        {"heading left past the border", -2.76f, true, -2.76f, false},
        {"heading right from past the left border", -2.76f, false, -2.66f, false},
    };
    GameObject* boss = engine->CreateObject("Boss");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boss->SetPosition({c.x, 2});
        // The returned flag is the heading for the next step. At 2.76 heading right it comes back
        // true and x stays put; at -2.76 heading right only the border ahead matters, so x goes to
        // -2.66.
        EXPECT_EQ(BossPatrol(*boss, c.left, 2.75f, 0.1f), c.expectedLeft);
        EXPECT_NEAR(boss->Position().x, c.expectedX, 1e-5f);
        EXPECT_FLOAT_EQ(boss->Position().y, 2);
    }
}
