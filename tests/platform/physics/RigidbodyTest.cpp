/*
 * Steps a physics world in slices of 0.02 s and checks how bodies, colliders and hinges behave,
 * from falling, pushing and sliding to being built from scene data. Most tests run over a table
 * whose rows hold a name, the inputs and the result or bounds to expect. A test makes its objects
 * through the fixture or the engine, sets fields on their components, runs a number of steps, and
 * then reads positions, velocities or the log of contacts. Fields and transforms written between
 * steps take effect in the next step, so the order of writing and stepping matters throughout.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "PhysicsFixture.h"
#include "platform/core/Engine.h"
#include "platform/physics/HingeJoint.h"

namespace {
// The bounds are for the height of the box's centre at the end.
struct FloorCase {
    const char* name;
    bool floorIsTrigger;
    float minY, maxY;
};
// GoogleTest finds this function through the parameter's namespace and prints the row's name in
// messages, where it would otherwise dump the bytes of the struct. The same function for the other
// tables does the same.
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }
// The ground's top is at 0.5 and the box is 1 high, so it rests with its centre at 1. Through a
// trigger it falls freely for 1.8 s, about 16 units, and ends near -13.
const FloorCase floorCases[] = {
    {"RestsOnSolidGround", false, 0.98f, 1.02f},
    {"FallsThroughTrigger", true, -100.0f, -2.0f},
};
class FloorTest : public PhysicsTest, public ::testing::WithParamInterface<FloorCase> {};
}  // namespace

TEST_P(FloorTest, BoxDroppedOnGroundAfter90Steps) {
    Make("ground", {0, 0}, "none", GetParam().floorIsTrigger, {20, 1});
    GameObject* box = Make("box", {0, 3}, "dynamic");
    Steps(90);
    EXPECT_GE(box->Position().y, GetParam().minY);
    EXPECT_LE(box->Position().y, GetParam().maxY);
    // On solid ground the box must also have come to rest without sliding or tipping. These checks
    // make no sense for a box still falling.
    if (!GetParam().floorIsTrigger) {
        EXPECT_NEAR(box->Position().x, 0.0f, 1e-3f);
        EXPECT_NEAR(box->Rotation(), 0.0f, 0.1f);
        EXPECT_LT(box->GetComponent<Rigidbody>()->Velocity().Length(), 0.05f);
    }
}

// The row's name becomes part of the test's name, so it must be unique in its table and made of
// letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Floor, FloorTest, ::testing::ValuesIn(floorCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
struct PushCase {
    const char* name;
    bool torque;
    ForceMode mode;
    float amount;
    // Worked out from the mass of 2 and the step length: a force of 10 gives 10 * 0.02 / 2 = 0.1,
    // while an impulse of 10 gives 10 / 2 = 5 at once.
    float expected;  // velocity after one step (units/s, or degrees/s)
};
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }
// A 1x1 box of mass 2: I = m(w² + h²)/12 = 1/3, one step is 0.02 s.
constexpr float radToDeg = 57.2957795f;
// One over the inertia of 1/3 is the factor 3 in the turning rows: a torque of 1 gives 0.06 rad/s,
// about 3.4 degrees a second, and an angular impulse of 1 gives 3 rad/s, about 172.
const PushCase pushCases[] = {
    {"Force", false, ForceMode::Force, 10, 10 * 0.02f / 2},
    {"Impulse", false, ForceMode::Impulse, 10, 10 / 2.0f},
    {"Torque", true, ForceMode::Force, 1, 1 * 0.02f * 3 * radToDeg},
    {"AngularImpulse", true, ForceMode::Impulse, 1, 1 * 3 * radToDeg},
};
class PushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};
}  // namespace

TEST_P(PushTest, OneStepGivesTheExpectedVelocityAndForcesLastOneStep) {
    const PushCase& c = GetParam();
    GameObject* box = Make("box", {0, 0}, "dynamic");
    auto* rb = box->GetComponent<Rigidbody>();
    rb->mass = 2;
    // Without gravity and angular drag the push is the only thing that changes the velocity, so it
    // can be compared with the formula and must hold through the second step.
    rb->gravityScale = 0;
    rb->angularDrag = 0;
    // Pushed before the first step: the body is made on demand.
    if (c.torque)
        rb->AddTorque(c.amount, c.mode);
    else
        rb->AddForce({c.amount, 0}, c.mode);
    Steps(1);
    float v = c.torque ? rb->AngularVelocity() : rb->Velocity().x;
    EXPECT_NEAR(v, c.expected, std::abs(c.expected) * 1e-3f);
    // A force that was not cleared after its step would act again here and double the velocity,
    // from 0.1 to 0.2 in the first row.
    Steps(1);
    EXPECT_NEAR(c.torque ? rb->AngularVelocity() : rb->Velocity().x, v, std::abs(v) * 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Push, PushTest, ::testing::ValuesIn(pushCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// The first row falls; each of the others changes one setting that must keep the body in place.
struct MotionCase {
    const char* name;
    BodyType type;
    float gravityScale;
    bool simulated;
    bool falls;
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }
const MotionCase motionCases[] = {
    {"Dynamic", BodyType::Dynamic, 1, true, true},        {"Kinematic", BodyType::Kinematic, 1, true, false},
    {"Static", BodyType::Static, 1, true, false},         {"NoGravity", BodyType::Dynamic, 0, true, false},
    {"NotSimulated", BodyType::Dynamic, 1, false, false},
};
class MotionTest : public PhysicsTest, public ::testing::WithParamInterface<MotionCase> {};
}  // namespace

TEST_P(MotionTest, FieldsDecideWhetherABodyFallsAndCanChangeAtRunTime) {
    const MotionCase& c = GetParam();
    GameObject* o = Make("o", {0, 0}, "dynamic");
    auto* rb = o->GetComponent<Rigidbody>();
    // The fields are written directly, without setters, and the world has to take them up by
    // itself at the next step.
    rb->bodyType = c.type;
    rb->gravityScale = c.gravityScale;
    rb->simulated = c.simulated;
    Steps(30);
    // In 30 steps, or 0.6 s, a free body falls about 1.8 units, so a limit of 1 tells falling from
    // staying.
    EXPECT_EQ(o->Position().y < -1, c.falls);
    // Back to a plain falling body.
    rb->bodyType = BodyType::Dynamic;
    rb->gravityScale = 1;
    rb->SetSimulated(true);
    // Measured from here, because the row that fell has moved already. A body starting from rest
    // falls about 1.8 units again, which is enough for the check below.
    float y = o->Position().y;
    Steps(30);
    EXPECT_LT(o->Position().y, y - 1);
}

INSTANTIATE_TEST_SUITE_P(Motion, MotionTest, ::testing::ValuesIn(motionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SetKinematicStopsFallingAndKeepsTheVelocityItIsGiven) {
    GameObject* o = Make("o", {0, 0}, "dynamic");
    auto* rb = o->GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    EXPECT_TRUE(rb->IsKinematic());
    rb->SetVelocity({1, 0});
    // 50 steps are one second, so a speed of 1 carries the body one unit while gravity leaves it
    // alone.
    Steps(50);
    EXPECT_NEAR(o->Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(o->Position().y, 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, MovePositionCarriesAKinematicBodyToItsLastTargetInOneStepThenStopsIt) {
    GameObject* o = Make("o", {0, 0}, "kinematic");
    auto* rb = o->GetComponent<Rigidbody>();
    rb->MovePosition({0.5f, 0});
    rb->MovePosition({0.1f, 0.2f});  // replaces the first before the step
    EXPECT_EQ(o->Position(), Vec2(0, 0)) << "the object moves with the step, not before";
    Steps(1);
    EXPECT_NEAR(o->Position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(o->Position().y, 0.2f, 1e-5f);
    // The body gets the speed that covers the distance in a single step: 0.1 / 0.02 = 5 along x
    // and 0.2 / 0.02 = 10 along y.
    EXPECT_NEAR(rb->Velocity().x, 0.1f / 0.02f, 1e-3f);
    EXPECT_NEAR(rb->Velocity().y, 0.2f / 0.02f, 1e-3f);
    // The speed given for the move must not outlast it, or the body would drift on past its
    // target.
    Steps(2);
    EXPECT_EQ(rb->Velocity(), Vec2(0, 0)) << "no new target: it stops";
    EXPECT_NEAR(o->Position().x, 0.1f, 1e-5f);
    rb->MovePosition({3, 0});
    rb->SetPosition({-1, 0});  // a jump drops the pending move
    Steps(2);
    EXPECT_EQ(o->Position(), Vec2(-1, 0));
    rb->MovePosition({20, 0});  // beyond what one step can carry: a jump
    // Going from -1 to 20 in one step would take 1050 units a second. The body is placed there
    // instead and no speed is left on it.
    Steps(1);
    EXPECT_NEAR(o->Position().x, 20, 1e-4f);
    EXPECT_EQ(rb->Velocity(), Vec2(0, 0));
}

namespace {
// The same path is driven in two ways, so the speed the pushed box ends up with is the whole
// difference between the rows.
struct CarryCase {
    const char* name;
    bool byMovePosition;
    float minSpeed, maxSpeed;  // of the pushed box after the push
};
void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }
// MovePosition gives the pusher a real speed of 2.5, which the box takes over. SetPosition gives
// it none, so the box is merely pushed out of the overlap and stays slow.
const CarryCase carryCases[] = {
    {"MovePositionCarriesIt", true, 2.2f, 3.5f},
    {"SetPositionOnlyShovesIt", false, 0, 0.5f},
};
class CarryTest : public PhysicsTest, public ::testing::WithParamInterface<CarryCase> {};
}  // namespace

TEST_P(CarryTest, AKinematicBodyPushesWithTheSpeedItIsMovedAt) {
    // Without gravity the box stays level with the pusher instead of dropping out of its way.
    physics->SetGravity({0, 0});
    GameObject* pusher = Make("pusher", {0, 0}, "kinematic");
    // Two unit boxes touch at a distance of 1, so this leaves a gap of 0.05, which is one step of
    // the pusher.
    GameObject* box = Make("box", {1.05f, 0}, "dynamic");
    auto* rb = pusher->GetComponent<Rigidbody>();
    for (int i = 1; i <= 20; ++i) {
        Vec2 to{0.05f * static_cast<float>(i), 0};  // 2.5 units a second
        if (GetParam().byMovePosition)
            rb->MovePosition(to);
        else
            rb->SetPosition(to);
        Steps(1);
    }
    float speed = box->GetComponent<Rigidbody>()->Velocity().x;
    EXPECT_GE(speed, GetParam().minSpeed);
    EXPECT_LE(speed, GetParam().maxSpeed);
    // The centres should end about 1 apart. The limit of 0.9 allows for a slight overlap while the
    // solver pushes the two apart.
    EXPECT_GT(box->Position().x, pusher->Position().x + 0.9f) << "pushed ahead, not passed through";
}

INSTANTIATE_TEST_SUITE_P(Carry, CarryTest, ::testing::ValuesIn(carryCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// The rows differ in whether the bounce is taken away after the body has been made.
struct BounceCase {
    const char* name;
    bool removeMaterial;
    bool bounces;
};
void PrintTo(const BounceCase& c, std::ostream* os) { *os << c.name; }
const BounceCase bounceCases[] = {{"Bouncy", false, true}, {"MaterialRemoved", true, false}};
class BounceTest : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};
}  // namespace

TEST_P(BounceTest, BouncinessMakesABallBounceUntilRemoved) {
    Make("ground", {0, 0}, "none", false, {20, 1});
    GameObject* ball = engine->CreateObject("ball");
    ball->localPosition = {0, 4};
    auto* rb = ball->AddComponent<Rigidbody>();
    ball->AddComponent<CircleCollider>();
    rb->bounciness = 0.8f;
    // One step with the bounce in place builds the body first, so the removal has to reach a body
    // that already exists.
    Steps(1);
    if (GetParam().removeMaterial) rb->RemoveBounceMaterial();
    float fastestUp = 0;
    // The landing falls somewhere within these two seconds, so the fastest upward speed is kept.
    // The ball hits at about 7.7 units a second and 0.8 of that is about 6, far above the limit of
    // 2.
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        fastestUp = std::max(fastestUp, rb->Velocity().y);
    }
    EXPECT_EQ(fastestUp > 2, GetParam().bounces) << fastestUp;
}

INSTANTIATE_TEST_SUITE_P(Bounce, BounceTest, ::testing::ValuesIn(bounceCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// The expected distance is about 4.8 units without friction, 2.04 with the default and 1.02 with
// the high value.
struct GripCase {
    const char* name;
    float friction;  // the box's; the ground keeps the default 0.4
    float distance;  // slid in 1.2 s from 4 units a second
};
void PrintTo(const GripCase& c, std::ostream* os) { *os << c.name; }
// Stopping from v with the pair's friction sqrt(0.4 f) takes v² / (2 sqrt(0.4 f) g).
const GripCase gripCases[] = {
    {"Slippery", 0, 4 * 1.2f},
    {"Default", 0.4f, 16 / (2 * 0.4f * 9.81f)},
    {"Grippy", 1.6f, 16 / (2 * 0.8f * 9.81f)},
};
class GripTest : public PhysicsTest, public ::testing::WithParamInterface<GripCase> {};
}  // namespace

TEST_P(GripTest, FrictionSetAtRunTimeDecidesHowFarABoxSlides) {
    Make("ground", {0, 0}, "none", false, {40, 1});
    GameObject* box = Make("box", {0, 1}, "dynamic");
    Steps(10);  // resting, touching the ground
    // Changed while the box already touches the ground, so the new friction must reach a contact
    // that exists and not just later ones.
    box->GetComponent<Collider>()->friction = GetParam().friction;
    box->GetComponent<Rigidbody>()->SetVelocity({4, 0});
    float start = box->Position().x;
    // 60 steps are 1.2 s. With the default friction the box stops after 4 / (0.4 * 9.81), about
    // 1.02 s, so both rows with friction have come to rest and the slippery one is still sliding.
    Steps(60);
    EXPECT_NEAR(box->Position().x - start, GetParam().distance, GetParam().distance * 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Grip, GripTest, ::testing::ValuesIn(gripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Where colliders sit ---------------------------------------------------------------------

namespace {
// Two probes wait where the child's collider should be and where it would be if the parent's
// rotation were handled wrongly.
struct ChildCase {
    const char* name;
    float parentRotation;
    Vec2 expectedAt;
    Vec2 emptyAt;
};
void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.name; }
// The child sits at (3, 0) in its parent. A quarter turn counterclockwise takes that to (0, 3), so
// the two probes change places between the rows.
const ChildCase childCases[] = {
    {"Unturned", 0, {3, 0}, {0, 3}},
    {"TurnedAQuarter", 90, {0, 3}, {3, 0}},
};
class ChildColliderTest : public PhysicsTest, public ::testing::WithParamInterface<ChildCase> {};
}  // namespace

TEST_P(ChildColliderTest, ChildColliderMovesWithItsParentsBodyAtItsOffset) {
    const ChildCase& c = GetParam();
    GameObject* parent = engine->CreateObject("parent");
    // Starts far to the left, so that the first step finds no contact and the events below come
    // from the move.
    parent->localPosition = {-20, 0};
    parent->localRotation = c.parentRotation;
    auto* rb = parent->AddComponent<Rigidbody>();
    rb->bodyType = BodyType::Kinematic;
    parent->AddComponent<PhysicsContactLog>();
    GameObject* child = engine->CreateObject("child", parent);
    child->localPosition = {3, 0};
    child->AddComponent<BoxCollider>()->size = {0.5f, 0.5f};
    child->AddComponent<PhysicsContactLog>();
    GameObject* hit = Make("hit", c.expectedAt, "none", true, {0.5f, 0.5f});
    GameObject* miss = Make("miss", c.emptyAt, "none", true, {0.5f, 0.5f});
    Steps(1);
    // A collider without a body of its own belongs to the nearest one above it, here the parent's.
    EXPECT_EQ(ColliderOf(child)->AttachedRigidbody(), rb);
    EXPECT_EQ(physics->BodyCount(), 3);  // the parent's body and the two probes: the child has none
    // Only the parent is moved. Its collider-less body has to carry the child's shape onto the
    // probe within one step.
    parent->localPosition = {0, 0};
    Steps(1);
    EXPECT_EQ(LogOf(hit), (Calls{"TriggerEnter:child"}));
    EXPECT_TRUE(LogOf(miss).empty());
    EXPECT_EQ(LogOf(child), (Calls{"TriggerEnter:hit"}));
    EXPECT_EQ(LogOf(parent), (Calls{"TriggerEnter:hit"}));  // the body's object hears its colliders
}

INSTANTIATE_TEST_SUITE_P(Child, ChildColliderTest, ::testing::ValuesIn(childCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// The parameter is the kind of body the parent gets, so the same sequence runs on a kinematic and
// on a dynamic one.
class ReshapeTest : public PhysicsTest, public ::testing::WithParamInterface<const char*> {};
}  // namespace

// Follows a child collider as it shifts, widens and leaves. A contact that lasts through a change
// of shape must not be reported as an exit and a new entry.
TEST_P(ReshapeTest, MovingOrResizingAChildColliderKeepsItsContactsGoing) {
    physics->SetGravity({0, 0});
    // The parent's own box is small and stays at the origin, so the contacts logged by the probes
    // come from the child.
    GameObject* parent = Make("parent", {0, 0}, GetParam(), false, {0.2f, 0.2f});
    GameObject* child = engine->CreateObject("child", parent);
    child->localPosition = {3, 0};
    auto* box = child->AddComponent<BoxCollider>();
    box->size = {0.5f, 0.5f};
    GameObject* near = Make("near", {3, 0}, "none", true);
    GameObject* far = Make("far", {5, 0}, "none", true);
    Steps(1);
    EXPECT_EQ(LogOf(near), (Calls{"TriggerEnter:child"}));
    // The collider now covers 3.05 to 3.55 along x and still overlaps the near probe, which ends
    // at 3.5, but not the far one, which begins at 4.5.
    child->localPosition = {3.3f, 0};
    Steps(1);
    // Three units wide around 3.3 it reaches from 1.8 to 4.8, which keeps the near probe and adds
    // the far one.
    box->size = {3, 0.5f};
    Steps(1);
    EXPECT_EQ(LogOf(near), (Calls{"TriggerEnter:child"}));
    EXPECT_EQ(LogOf(far), (Calls{"TriggerEnter:child"}));
    // Now it covers 8.5 to 11.5 and is clear of both probes, so each must log one exit.
    child->localPosition = {10, 0};
    Steps(1);
    EXPECT_EQ(LogOf(near), (Calls{"TriggerEnter:child", "TriggerExit:child"}));
    EXPECT_EQ(LogOf(far), (Calls{"TriggerEnter:child", "TriggerExit:child"}));
}

INSTANTIATE_TEST_SUITE_P(Reshape, ReshapeTest, ::testing::Values("kinematic", "dynamic"),
                         [](const auto& info) { return std::string(info.param); });

namespace {
// The scale is the product over parent and child, and a negative value mirrors the shape without
// changing its size.
struct ScaleCase {
    const char* name;
    bool circle;
    Vec2 scale;
    bool touches;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
// A unit shape at the origin and a unit probe centred 1.2 away.
const ScaleCase scaleCases[] = {
    {"BoxUnscaled", false, {1, 1}, false},     {"BoxScaled", false, {2, 2}, true},
    {"BoxMirrored", false, {-2, 2}, true},     {"CircleUnscaled", true, {1, 1}, false},
    {"CircleLargestAxis", true, {1, 3}, true},
};
class ScaleTest : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};
}  // namespace

// The probe begins at x = 0.7. An unscaled shape reaches 0.5 and misses, a box of scale 2 reaches
// 1, and a circle scaled by 1 and 3 takes the larger axis and reaches 1.5.
TEST_P(ScaleTest, CollidersUseTheLossyScale) {
    const ScaleCase& c = GetParam();
    GameObject* probe = Make("probe", {1.2f, 0}, "none", true);
    GameObject* root = engine->CreateObject("root");
    // The scale is split, x on the parent and y on the child, so neither object alone has the
    // scale the case asks for.
    root->localScale = {c.scale.x, 1};
    GameObject* shape = engine->CreateObject("shape", root);
    shape->localScale = {1, c.scale.y};
    shape->AddComponent<Rigidbody>()->bodyType = BodyType::Kinematic;
    if (c.circle)
        shape->AddComponent<CircleCollider>();
    else
        shape->AddComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(LogOf(probe).size(), c.touches ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Scale, ScaleTest, ::testing::ValuesIn(scaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Joints ----------------------------------------------------------------------------------

namespace {
// The two ways a piece is let go: its hinge is switched off, or the object it hangs from is
// destroyed.
enum class Release { DisableJoint, DestroyConnected };
struct HingeCase {
    const char* name;
    bool toBody;  // pinned to a static body, or to a point in the world
    Release release;
};
void PrintTo(const HingeCase& c, std::ostream* os) { *os << c.name; }
const HingeCase hingeCases[] = {
    {"WorldPinDisabled", false, Release::DisableJoint},
    {"BodyPinDisabled", true, Release::DisableJoint},
    {"BodyPinDestroyed", true, Release::DestroyConnected},
};
class HingeTest : public PhysicsTest, public ::testing::WithParamInterface<HingeCase> {};
}  // namespace

// The piece must stay put on its hinge for a second and then fall freely, whichever way it is
// released.
TEST_P(HingeTest, PieceHangsFromItsPinUntilReleased) {
    const HingeCase& c = GetParam();
    GameObject* piece = Make("piece", {0, 0}, "dynamic");
    auto* hinge = piece->AddComponent<HingeJoint>();
    // The anchor is in the piece's own space, at the middle of its top edge. It lies on the pin
    // from the start, so the joint has nothing to pull straight.
    hinge->anchor = {0, 0.5f};
    GameObject* pin = nullptr;
    if (c.toBody) {
        pin = engine->CreateObject("pin");
        pin->localPosition = {0, 0.5f};
        pin->AddComponent<Rigidbody>()->bodyType = BodyType::Static;
        hinge->connectedBody = pin->GetComponent<Rigidbody>();
    } else {
        // With no connected body this point is taken in world space.
        hinge->connectedAnchor = {0, 0.5f};
    }
    Steps(50);
    EXPECT_TRUE(hinge->IsConnected());
    // Without the hinge the piece would be nearly 5 units lower by now.
    EXPECT_NEAR(piece->Position().y, 0.0f, 0.02f);
    if (c.release == Release::DisableJoint)
        hinge->SetJointEnabled(false);
    else
        engine->Destroy(pin);
    // 40 steps are 0.8 s, enough to fall about 3 units from rest.
    Steps(40);
    EXPECT_FALSE(hinge->IsConnected());
    EXPECT_LT(piece->Position().y, -2.0f);
}

INSTANTIATE_TEST_SUITE_P(Hinge, HingeTest, ::testing::ValuesIn(hingeCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
struct LimitCase {
    const char* name;
    bool useLimits;
    float minRotation, maxRotation;  // of the lowest the arm swings
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
// The free arm swings down past -90 degrees and up the other side. The limited one stops at -10,
// with 2 degrees allowed for the softness of the limit.
const LimitCase limitCases[] = {{"Free", false, -200, -80}, {"Limited", true, -12, -8}};
class HingeLimitTest : public PhysicsTest, public ::testing::WithParamInterface<LimitCase> {};
}  // namespace

TEST_P(HingeLimitTest, LimitsKeepAPieceFromSwingingDown) {
    GameObject* arm = Make("arm", {0.5f, 0}, "dynamic", false, {1, 0.2f});
    auto* hinge = arm->AddComponent<HingeJoint>();
    // The left end is held at the origin and the arm reaches to the right, so gravity turns it
    // clockwise, to negative angles.
    hinge->anchor = {-0.5f, 0};
    hinge->useLimits = GetParam().useLimits;
    hinge->lowerAngle = -10;
    hinge->upperAngle = 10;
    float lowest = 0;
    // The lowest angle is kept over the run because a free arm swings back, and its last position
    // would say little.
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        lowest = std::min(lowest, arm->Rotation());
    }
    EXPECT_GE(lowest, GetParam().minRotation);
    EXPECT_LE(lowest, GetParam().maxRotation);
}

INSTANTIATE_TEST_SUITE_P(Limits, HingeLimitTest, ::testing::ValuesIn(limitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AMirroredPieceKeepsItsLimitsOnItsOwnSide) {
    // Allowed to swing up only (0 to 40 degrees); hanging from its pin, gravity pulls it down.
    struct Case {
        float scaleX;
        // For the mirrored arm the bounds are the mirror image, -1 to 3 in place of -3 to 1,
        // because gravity turns an arm that reaches to the left the other way.
        float lowest, highest;  // the bounds its rotation must keep
    } cases[] = {{1, -3, 1}, {-1, -1, 3}};
    for (const auto& c : cases) {
        // The offset changes sign with the scale, which keeps the pinned end at the origin while
        // the arm reaches to the other side.
        GameObject* arm = Make("arm", {0.5f * c.scaleX, 0}, "dynamic", false, {1, 0.2f});
        arm->localScale = {c.scaleX, 1};
        auto* hinge = arm->AddComponent<HingeJoint>();
        hinge->anchor = {-0.5f, 0};
        hinge->useLimits = true;
        hinge->upperAngle = 40;
        float lowest = 0, highest = 0;
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            lowest = std::min(lowest, arm->Rotation());
            highest = std::max(highest, arm->Rotation());
        }
        EXPECT_GE(lowest, c.lowest) << c.scaleX;
        EXPECT_LE(highest, c.highest) << c.scaleX;
        // The arm is removed and the world stepped once, so that the second case does not meet the
        // first arm at the same pin.
        engine->Destroy(arm);
        Steps(1);
    }
}

// ---- Without a world, and from data ----------------------------------------------------------

TEST_F(PhysicsTest, ComponentsWaitForAWorldAndSurviveItsRemoval) {
    physics.reset();  // leaves the engine
    GameObject* box = Make("box", {0, 0}, "dynamic");
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetVelocity({1, 0});
    rb->AddForce({5, 0}, ForceMode::Impulse);
    // With no world nothing moves the body or pulls it down, yet the component keeps the velocity
    // it was given.
    Steps(5);
    EXPECT_EQ(box->Position().y, 0.0f);
    EXPECT_EQ(rb->Velocity().x, 1.0f);

    physics = std::make_unique<PhysicsWorld>();
    // The world arrives after the objects were made, so it has to find the components that are
    // already waiting.
    engine->AddSystem(physics.get());
    Steps(5);
    EXPECT_EQ(physics->BodyCount(), 1);
    EXPECT_LT(box->Position().y, 0.0f);
    // The velocity set without a world must be handed over: a speed of 1 for 0.1 s gives 0.1
    // units.
    EXPECT_GT(box->Position().x, 0.05f);

    physics.reset();
    Steps(1);
    // The object is destroyed after the world that held its body, so the components must clean up
    // without reaching for that world.
    engine->Destroy(box);
    Steps(1);
    EXPECT_EQ(engine->ObjectCount(), 0u);
}

TEST_F(PhysicsTest, SceneDataBuildsBodiesAndWarnsOfBadValuesOnce) {
    // The process id in the name keeps test processes running side by side from writing to the
    // same file.
    auto file =
        std::filesystem::temp_directory_path() / ("harvok-physics-scene-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(file) << R"({"index": 40, "objects": [
        {"name": "ground", "components": [{"type": "BoxCollider", "fields": {"size": [20, 1]}}]},
        {"name": "ball", "position": [0, 3], "components": [
            {"type": "Rigidbody", "fields": {"bodyType": "Dynamic", "mass": 2}},
            {"type": "CircleCollider", "fields": {"radius": 0.25}}]},
        {"name": "lift", "position": [5, 3], "components": [
            {"type": "Rigidbody", "fields": {"bodyType": "kinematic"}}, {"type": "BoxCollider"}]},
        {"name": "odd", "position": [9, 3], "components": [
            {"type": "Rigidbody", "fields": {"bodyType": "Floaty", "mass": 3.4e38, "gravityScale": -1e30,
                                             "maxSpeed": 1e9}}]}]})";
    ASSERT_TRUE(engine->LoadSceneFileNow(file.string()));
    std::filesystem::remove(file);
    EXPECT_TRUE(Logged("Floaty"));
    // Values outside the allowed range are named in the log with object, field and range, and are
    // not used.
    EXPECT_TRUE(Logged("odd: Rigidbody.mass: the number 3.4e+38 is out of range (from 0.01 to 1000)"));
    EXPECT_TRUE(Logged("odd: Rigidbody.gravityScale: the number -1e+30 is out of range (from -10 to 10)"));
    EXPECT_TRUE(Logged("odd: Rigidbody.maxSpeed: the number 1000000000.0 is out of range (from 0 to 100)"));
    // A mass the game sets at run time is not checked by the loader: the world warns and uses 1.
    engine->Find("odd")->GetComponent<Rigidbody>()->mass = 0;
    Steps(80);
    // The ground's top is at 0.5 and the ball's radius is 0.25, so it rests at 0.75.
    EXPECT_NEAR(engine->Find("ball")->Position().y, 0.75f, 0.02f);
    EXPECT_EQ(engine->Find("lift")->Position().y, 3.0f);
    // Stays the default, dynamic, and weighs 1, falling at the usual rate.
    EXPECT_LT(engine->Find("odd")->Position().y, 0.0f);
    // In 1.6 s a body falls about 12.6 units, from 3 to near -9.6. The refused gravity scale would
    // have sent it far outside these bounds.
    EXPECT_GT(engine->Find("odd")->Position().y, -20.0f);
    // The mass stayed at 0 for 80 steps, so a warning given on each step would show up here as a
    // count of 80.
    EXPECT_EQ(std::count_if(Log::Entries().begin(), Log::Entries().end(),
                            [](const std::string& e) { return e.find("has mass 0") != std::string::npos; }),
              1);
    auto dump = engine->DumpState();
    // The ground has no Rigidbody but still counts, as its collider needs a body in the world:
    // ground, ball, lift and odd make four.
    EXPECT_EQ(dump["physics"]["bodies"], 4);
    // Entry 2 is the lift. Its type was written in lower case in the file and comes back in the
    // standard spelling, so the reader does not mind the case.
    EXPECT_EQ(dump["objects"][2]["behaviours"][0]["fields"]["bodyType"], "Kinematic");
}

// Both bodies fall side by side, although the arm is also a child of the parent. Were the arm's
// place written before its parent's, the parent's move would then be added to it again.
TEST_F(PhysicsTest, NestedBodiesKeepTheirPlacesWhenBothMove) {
    GameObject* parent = engine->CreateObject("parent");
    parent->localPosition = {0, 3};
    GameObject* arm = engine->CreateObject("arm", parent);
    arm->localPosition = {3, 0};
    // The child's body is registered first, so the world must order the write-back itself.
    arm->AddComponent<Rigidbody>();
    arm->AddComponent<BoxCollider>();
    parent->AddComponent<Rigidbody>();
    parent->AddComponent<BoxCollider>();
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        // Checked after each step and fatal, so the failure names the first step at which the two
        // drift apart and not the sum of the error at the end.
        ASSERT_NEAR(arm->Position().y, parent->Position().y, 1e-4f) << "step " << i;
        ASSERT_NEAR(arm->Position().x, 3.0f, 1e-4f);
    }
}
