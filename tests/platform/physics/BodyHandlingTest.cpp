#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "PhysicsFixture.h"

// The fields that make a body easy to handle by hand: a speed limit, a turn back upright, and a
// collider that only holds up what lies on it.
namespace {
struct LiftCase {
    const char* name;
    bool liftsOnly;
    Vec2 from, step;  // the pusher's start and its move each step, toward a box resting at the origin
    bool pushed;      // the box is carried along the pusher's way
};
void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.name; }
const LiftCase liftCases[] = {
    {"APlainColliderShovesFromTheSide", false, {-1.2f, 0}, {0.05f, 0}, true},
    {"ALiftingColliderPassesThroughFromTheSide", true, {-1.2f, 0}, {0.05f, 0}, false},
    {"ALiftingColliderPassesThroughFromAbove", true, {0, 1.2f}, {0, -0.05f}, false},
    {"ALiftingColliderLiftsFromBelow", true, {0, -1.2f}, {0, 0.05f}, true},
};
class LiftOnlyTest : public PhysicsTest, public ::testing::WithParamInterface<LiftCase> {};
}  // namespace

TEST_P(LiftOnlyTest, ALiftingColliderHoldsUpOnlyWhatLiesOnIt) {
    const LiftCase& c = GetParam();
    physics->SetGravity({0, 0});
    GameObject* box = Make("box", {0, 0}, "dynamic");
    GameObject* pusher = Make("pusher", c.from, "kinematic", false, {0.4f, 0.4f});
    ColliderOf(pusher)->liftsOnly = c.liftsOnly;
    auto* rb = pusher->GetComponent<Rigidbody>();
    Vec2 at = c.from;
    for (int i = 0; i < 40; ++i) {
        at = at + c.step;
        rb->MovePosition(at);
        Steps(1);
    }
    // How far the box went the pusher's way; a box above a lifting collider's middle is held up.
    float moved = (box->Position().x * c.step.x + box->Position().y * c.step.y) / c.step.Length();
    if (c.pushed)
        EXPECT_GT(moved, 0.3f);
    else
        EXPECT_LT(moved, 0.01f);
    EXPECT_EQ(LogOf(box).front(), "CollisionEnter:pusher") << "the touch is reported either way";
}

INSTANTIATE_TEST_SUITE_P(Lift, LiftOnlyTest, ::testing::ValuesIn(liftCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MaxSpeedHoldsADynamicBodyToItsLimitAndZeroLeavesItFree) {
    physics->SetGravity({0, 0});
    GameObject* held = Make("held", {0, 0}, "dynamic");
    GameObject* free = Make("free", {0, 5}, "dynamic");
    held->GetComponent<Rigidbody>()->maxSpeed = 2;
    for (GameObject* o : {held, free}) o->GetComponent<Rigidbody>()->AddForce({6, 8}, ForceMode::Impulse);
    Steps(1);
    Vec2 v = held->GetComponent<Rigidbody>()->Velocity();
    EXPECT_NEAR(v.Length(), 2, 1e-3);
    EXPECT_NEAR(v.y / v.x, 8.0f / 6, 1e-3) << "slowed along its way, not turned";
    EXPECT_NEAR(free->GetComponent<Rigidbody>()->Velocity().Length(), 10, 1e-3);
}

namespace {
struct UprightCase {
    const char* name;
    float torque, startDegrees;
    bool turnsBack;
};
void PrintTo(const UprightCase& c, std::ostream* os) { *os << c.name; }
const UprightCase uprightCases[] = {
    {"FromAQuarterTurn", 5, 90, true},
    {"FromTheOtherSide", 5, -60, true},
    {"FromUpsideDown", 5, 175, true},
    {"NotWithoutATorque", 0, 90, false},
};
class UprightTest : public PhysicsTest, public ::testing::WithParamInterface<UprightCase> {};
}  // namespace

TEST_P(UprightTest, UprightTorqueTurnsABodyBackUpright) {
    const UprightCase& c = GetParam();
    physics->SetGravity({0, 0});
    GameObject* o = Make("tilted", {0, 0}, "dynamic");
    o->localRotation = c.startDegrees;
    auto* rb = o->GetComponent<Rigidbody>();
    rb->uprightTorque = c.torque;
    rb->angularDrag = 3;
    Steps(250);
    float degrees = std::remainder(o->Rotation(), 360.0f);
    if (c.turnsBack)
        EXPECT_LT(std::fabs(degrees), 5) << degrees;
    else
        EXPECT_NEAR(degrees, c.startDegrees, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Upright, UprightTest, ::testing::ValuesIn(uprightCases),
                         [](const auto& info) { return std::string(info.param.name); });
