/*
 * Steps a pursuer through one frame and checks its move at 1.5 units a second: towards Harvok
 * while he is awake, towards his ragdoll's torso while he is passed out, and straight up once he
 * is dead. The fixture loads the enemies before a test makes its pursuer, and the two living cases
 * share ExpectStepTowards.
 */
#include "support/EnemiesFixture.h"

namespace {
class BossDeathTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadEnemies();
    }
    BossDeath* MakePursuer(Vec2 at = {0, 3.2f}) { return Make<BossDeath>("TestBossDeath", at); }
    // Where one frame took the pursuer, against where the direction says it should be.
    void ExpectStepTowards(BossDeath& p, Vec2 target) {
        // The target arrives by value as it stood before the frame, so it must hold still during
        // the step.
        Vec2 from = p.Object().Position();
        Step();
        Vec2 expected = from + (target - from).Normalized() * (1.5f / 60);
        EXPECT_NEAR(p.Object().Position().x, expected.x, 1e-4);
        EXPECT_NEAR(p.Object().Position().y, expected.y, 1e-4);
    }
};
}  // namespace

TEST_F(BossDeathTest, WhileHarvokIsAwakeItHeadsForHimAtOneAndAHalf) {
    BossDeath* p = MakePursuer();
    EXPECT_EQ(p->Target.Get(), &Harvok()->Object()) << "the template cannot name him: it finds him";
    ExpectStepTowards(*p, Harvok()->Object().Position());
}

TEST_F(BossDeathTest, WhileHarvokLiesPassedOutItHeadsForHisRagdollsTorso) {
    BossDeath* p = MakePursuer({1, 3});
    LieDown();
    Freeze();
    ExpectStepTowards(*p, Piece("torso_ragdoll_Player")->Position());
}

TEST_F(BossDeathTest, OnceHarvokIsDeadItRisesStraightUp) {
    BossDeath* p = MakePursuer({1, 1});
    Harvok()->dead = true;
    Vec2 from = p->Object().Position();
    Step();
    EXPECT_NEAR(p->Object().Position().x, from.x, 1e-6);
    EXPECT_NEAR(p->Object().Position().y, from.y + 1.5f / 60, 1e-5);
}
