/*
 * Checks when two colliders are told that they begin and stop touching: after a move, a change of
 * layer, a switch between solid and trigger, or the removal of one side. The parameterised tests
 * run the same steps on pairs that Box2D simulates and on pairs it does not, and expect the same
 * calls from both. A test builds objects with Make, advances time with Steps, then compares the
 * calls logged for an object, in order. ContactCount shows that ended contacts are also dropped
 * from the books.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "PhysicsFixture.h"
#include "platform/core/Engine.h"

namespace {
// The mover and stand strings give the kind of body passed to Make. With "none" the object has a
// collider but no Rigidbody.
struct PairCase {
    const char* name;
    const char* mover;  // moved by setting its position
    const char* stand;  // waits where it is
    bool moverTrigger;
    bool standTrigger;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct. The other case types below do the same.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

// Every kind of pair, solid and trigger: those Box2D simulates and those it does not.
const PairCase pairCases[] = {
    {"DynamicVsStatic", "dynamic", "none", false, false},
    {"DynamicVsStaticTrigger", "dynamic", "none", false, true},
    {"DynamicVsStaticBody", "dynamic", "static", false, false},
    {"DynamicVsKinematic", "dynamic", "kinematic", false, false},
    {"DynamicTriggerVsKinematic", "dynamic", "kinematic", true, false},
    {"KinematicVsStaticSensor", "kinematic", "none", false, true},
    {"KinematicVsStatic", "kinematic", "none", false, false},
    {"StaticMovedVsDynamic", "none", "dynamic", false, false},
    {"StaticTriggerMovedVsDynamic", "none", "dynamic", true, false},
    {"KinematicVsKinematic", "kinematic", "kinematic", false, false},
    {"KinematicTriggerVsKinematic", "kinematic", "kinematic", true, false},
    {"StaticVsStaticSensor", "static", "none", false, true},
};

class ContactPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};
}  // namespace

TEST_P(ContactPairTest, BeginsWhenMovedOntoAndEndsWhenMovedAway) {
    const PairCase& c = GetParam();
    // Without gravity only SetPosition moves the objects, so each call in the logs comes from a
    // step of the test.
    physics->SetGravity({0, 0});
    GameObject* stand = Make("stand", {0, 0}, c.stand, c.standTrigger);
    GameObject* mover = Make("mover", {10, 0}, c.mover, c.moverTrigger);
    // One trigger in the pair is enough to make the whole contact a trigger contact, for both
    // sides.
    std::string kind = c.moverTrigger || c.standTrigger ? "Trigger" : "Collision";
    Steps(40);  // long enough for resting bodies to fall asleep
    EXPECT_TRUE(LogOf(mover).empty());

    // At a distance of 0.9 the two shapes overlap, and at 10 they are well apart. The move is a
    // jump, so the contact has to be found from the new position alone.
    mover->SetPosition({0.9f, 0});
    Steps(1);
    EXPECT_EQ(LogOf(mover), (Calls{kind + "Enter:stand"}));
    EXPECT_EQ(LogOf(stand), (Calls{kind + "Enter:mover"}));
    Steps(40);  // touching, and asleep again: nothing new
    // Falling asleep must not pass for the end of a touch, nor may a lasting touch be announced
    // again.
    EXPECT_EQ(LogOf(mover).size(), 1u);

    mover->SetPosition({10, 0});
    Steps(1);
    EXPECT_EQ(LogOf(mover), (Calls{kind + "Enter:stand", kind + "Exit:stand"}));
    EXPECT_EQ(LogOf(stand), (Calls{kind + "Enter:mover", kind + "Exit:mover"}));
    // The record of the contact has to go as well, not just the calls be made.
    EXPECT_EQ(physics->ContactCount(), 0);
}

// The case's name becomes the end of the test's name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, ContactPairTest, ::testing::ValuesIn(pairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ContactTellsOtherObjectBodyPointAndNormal) {
    // The ground is 1 high and centred on 0, so its top is at y = 0.5, where the contact point is
    // expected. Gravity stays on here, as the box has to fall.
    GameObject* ground = Make("ground", {0, 0}, "none", false, {20, 1});
    GameObject* box = Make("box", {0, 3}, "dynamic");
    Steps(90);
    ASSERT_EQ(LogOf(box), (Calls{"CollisionEnter:ground"}));
    // The assertion before this proves that one contact was logged, so index 0 exists.
    const Contact& onBox = box->GetComponent<PhysicsContactLog>()->contacts[0];
    EXPECT_EQ(onBox.Other(), ground);
    EXPECT_EQ(onBox.otherCollider.Get(), ColliderOf(ground));
    EXPECT_EQ(onBox.ownCollider.Get(), ColliderOf(box));
    // The ground was made without a Rigidbody, so there is a collider to report but no body.
    EXPECT_EQ(onBox.otherBody.Get(), nullptr);
    EXPECT_NEAR(onBox.point.y, 0.5f, 0.05f);
    EXPECT_NEAR(onBox.normal.y, 1.0f, 1e-3f);   // from the ground towards the box
    EXPECT_GT(onBox.relativeVelocity.y, 1.0f);  // the ground rises towards the falling box
    // The same touch seen from the other side: the normal is reversed, and this time the other
    // object does have a body.
    const Contact& onGround = ground->GetComponent<PhysicsContactLog>()->contacts[0];
    EXPECT_EQ(onGround.otherBody.Get(), box->GetComponent<Rigidbody>());
    EXPECT_NEAR(onGround.normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ContactsAreCountedInTheStateDump) {
    Make("ground", {0, 0}, "none", false, {20, 1});
    Make("box", {0, 1}, "dynamic");
    Make("sensor", {5, 5}, "none", true);
    Make("visitor", {5, 5}, "kinematic");
    Steps(2);
    auto dump = engine->DumpState();
    // All four objects count as bodies, including the two without a Rigidbody. The two contacts
    // are one of each sort: the box on the ground, which Box2D simulates, and the visitor in the
    // sensor, which it does not.
    EXPECT_EQ(dump["physics"]["bodies"], 4);
    EXPECT_EQ(dump["physics"]["contacts"], 2);
}

// ---- Layers ----------------------------------------------------------------------------------

namespace {
// Box2D makes contacts only where at least one body is dynamic. Simulated cases have one; the
// tracked case has none, so its contact is found in another way and must obey the layers too.
struct LayerCase {
    const char* name;
    const char* mover;
    const char* stand;
    bool standTrigger;
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
const LayerCase layerCases[] = {
    {"Simulated", "dynamic", "none", false},
    {"SimulatedTrigger", "dynamic", "none", true},
    {"Tracked", "kinematic", "none", true},
};
class LayerFilterTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};
}  // namespace

TEST_P(LayerFilterTest, IgnoredLayersDoNotTouchUntilTheLayerChanges) {
    const LayerCase& c = GetParam();
    physics->SetGravity({0, 0});
    physics->SetLayersIgnore(8, 9, true);
    GameObject* stand = Make("stand", {0, 0}, c.stand, c.standTrigger);
    GameObject* mover = Make("mover", {0.9f, 0}, c.mover);
    // The objects already overlap, so the layers have to be set before the first step or a touch
    // would be reported.
    stand->layer = 8;
    mover->layer = 9;
    Steps(3);
    EXPECT_TRUE(LogOf(mover).empty());
    EXPECT_TRUE(LogOf(stand).empty());

    // Only the pair 8 and 9 is ignored, so on layer 0 the mover touches at the next step, though
    // nothing has moved.
    mover->layer = 0;
    Steps(1);
    std::string kind = c.standTrigger ? "Trigger" : "Collision";
    EXPECT_EQ(LogOf(mover), (Calls{kind + "Enter:stand"}));

    // Going back to the ignored layer has to end a touch that is already under way.
    mover->layer = 9;
    Steps(1);
    EXPECT_EQ(LogOf(mover), (Calls{kind + "Enter:stand", kind + "Exit:stand"}));
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerFilterTest, ::testing::ValuesIn(layerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Switching and removing colliders --------------------------------------------------------

namespace {
struct ContactSwitchCase {
    const char* name;
    const char* mover;
};
void PrintTo(const ContactSwitchCase& c, std::ostream* os) { *os << c.name; }
const ContactSwitchCase switchCases[] = {{"Simulated", "dynamic"}, {"Tracked", "kinematic"}};
class TriggerSwitchTest : public PhysicsTest, public ::testing::WithParamInterface<ContactSwitchCase> {};
}  // namespace

TEST_P(TriggerSwitchTest, SwitchingEndsOneKindAndBeginsTheOther) {
    physics->SetGravity({0, 0});
    GameObject* stand = Make("stand", {0, 0}, "none");
    GameObject* mover = Make("mover", {0.95f, 0}, GetParam().mover);
    Steps(1);
    // Each switch gets a step of its own. The first step logs one call and each switch adds two,
    // the end of the old kind before the start of the new: 1 + 2 + 2 = 5.
    ColliderOf(stand)->SetTrigger(true);
    Steps(1);
    ColliderOf(stand)->SetTrigger(false);
    Steps(1);
    Calls expected{"CollisionEnter:stand", "CollisionExit:stand", "TriggerEnter:stand", "TriggerExit:stand",
                   "CollisionEnter:stand"};
    EXPECT_EQ(LogOf(mover), expected);
    // The stand's log names the mover, so only its length is compared.
    EXPECT_EQ(LogOf(stand).size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Switch, TriggerSwitchTest, ::testing::ValuesIn(switchCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// The ways to end a touch without moving anything: the first four leave both objects in existence,
// the last two destroy one of them.
enum class Removal {
    DisableStandCollider,
    DeactivateStand,
    DisableMoverCollider,
    StopSimulatingMover,
    DestroyStand,
    DisableThenDestroyStand
};
struct RemovalCase {
    const char* name;
    const char* mover;
    Removal removal;
    // False where the stand is destroyed: an exit call would have to name an object that is gone,
    // so none is made.
    bool moverHearsEnd;
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
const RemovalCase removalCases[] = {
    {"DisabledColliderSimulated", "dynamic", Removal::DisableStandCollider, true},
    {"DisabledColliderTracked", "kinematic", Removal::DisableStandCollider, true},
    {"DeactivatedSimulated", "dynamic", Removal::DeactivateStand, true},
    {"DeactivatedTracked", "kinematic", Removal::DeactivateStand, true},
    {"OwnColliderDisabledSimulated", "dynamic", Removal::DisableMoverCollider, true},
    {"OwnColliderDisabledTracked", "kinematic", Removal::DisableMoverCollider, true},
    {"NotSimulatedSimulated", "dynamic", Removal::StopSimulatingMover, true},
    {"NotSimulatedTracked", "kinematic", Removal::StopSimulatingMover, true},
    {"DestroyedSimulated", "dynamic", Removal::DestroyStand, false},
    {"DestroyedTracked", "kinematic", Removal::DestroyStand, false},
    {"DisabledThenDestroyedSimulated", "dynamic", Removal::DisableThenDestroyStand, false},
    {"DisabledThenDestroyedTracked", "kinematic", Removal::DisableThenDestroyStand, false},
};
class RemovalTest : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};
}  // namespace

TEST_P(RemovalTest, RemovingATouchingColliderEndsItsContactsOnlyWhileBothExist) {
    const RemovalCase& c = GetParam();
    physics->SetGravity({0, 0});
    GameObject* stand = Make("stand", {0, 0}, "none", true);
    GameObject* mover = Make("mover", {0.5f, 0}, c.mover);
    // A handle reads as empty once its component is destroyed, so it can still be tested after the
    // stand is gone, when a raw pointer would dangle.
    Handle<PhysicsContactLog> standLog = stand->GetComponent<PhysicsContactLog>();
    Steps(1);
    ASSERT_EQ(LogOf(mover), (Calls{"TriggerEnter:stand"}));
    switch (c.removal) {
        case Removal::DisableStandCollider: ColliderOf(stand)->SetEnabled(false); break;
        case Removal::DeactivateStand: stand->SetActive(false); break;
        case Removal::DisableMoverCollider: ColliderOf(mover)->SetEnabled(false); break;
        case Removal::StopSimulatingMover: mover->GetComponent<Rigidbody>()->SetSimulated(false); break;
        case Removal::DestroyStand: engine->Destroy(stand); break;
        // Both happen before the next step, so the stand is gone by the time the end of the touch
        // could be reported. The result is the same as for destroying it alone.
        case Removal::DisableThenDestroyStand:
            ColliderOf(stand)->SetEnabled(false);
            engine->Destroy(stand);
            break;
    }
    // More than one step, so that an exit call that came late or twice would show up.
    Steps(3);
    Calls expected{"TriggerEnter:stand"};
    if (c.moverHearsEnd) expected.push_back("TriggerExit:stand");
    EXPECT_EQ(LogOf(mover), expected);
    // The contact is dropped in every case, even when nobody is told of its end.
    EXPECT_EQ(physics->ContactCount(), 0);
    if (c.removal == Removal::DisableStandCollider) {
        EXPECT_EQ(standLog->calls, (Calls{"TriggerEnter:mover", "TriggerExit:mover"}));
    } else if (c.removal == Removal::DeactivateStand) {
        EXPECT_EQ(standLog->calls, (Calls{"TriggerEnter:mover"}));  // inactive objects are not told
    } else if (!c.moverHearsEnd) {
        EXPECT_FALSE(standLog);
    }
}

INSTANTIATE_TEST_SUITE_P(Removal, RemovalTest, ::testing::ValuesIn(removalCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// Removes whatever it touches, as a projectile does with its target.
class DestroyOnTouch : public Behaviour {
public:
    int touches = 0;
    // The other object is destroyed from inside the contact call, while the physics system is
    // still delivering the calls of that step.
    void OnTriggerEnter(const Contact& c) override {
        ++touches;
        Destroy(c.Other());
    }
    static void Describe(Registry<DestroyOnTouch>&) {}
};
HARVOK_REGISTER(DestroyOnTouch);
}  // namespace

TEST_F(PhysicsTest, ObjectsDestroyedByAContactCallHearNothingMore) {
    physics->SetGravity({0, 0});
    // The shot starts well away from both targets, so the first step passes without a touch.
    GameObject* shot = Make("shot", {-10, 0}, "kinematic", true);
    auto* destroyer = shot->AddComponent<DestroyOnTouch>();
    // The targets nearly coincide, so the shot meets both in one step. One has a dynamic body and
    // the other has none, which covers a simulated and a tracked pair at once.
    GameObject* a = Make("a", {0, 0}, "dynamic");
    GameObject* b = Make("b", {0, 0.2f}, "none");
    Handle<GameObject> ha = a, hb = b;
    Steps(1);
    shot->SetPosition({0, 0});
    Steps(1);
    EXPECT_EQ(destroyer->touches, 2);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    // Moving away would normally log an exit for each target. Both are gone, so the log must still
    // hold just the two enter calls.
    shot->SetPosition({10, 0});
    Steps(2);
    EXPECT_EQ(LogOf(shot), (Calls{"TriggerEnter:a", "TriggerEnter:b"}));
}
