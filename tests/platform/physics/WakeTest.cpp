#include <gtest/gtest.h>

#include <ostream>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"

namespace {
struct WakeCase {
    const char* name;
    const char* mover;  // moved next to or onto the sleeper by setting its position
    float moveTo;       // x; the sleeper is a 1 by 1 box at the origin, the mover too
    bool ignored;       // their layers do not collide, so that only the move can wake it
    // The sleeper's collider is resized in the same frame (0: left alone), after the mover's is
    // made a little smaller, whose own wake-up has looked at the boxes before the sleeper grew.
    float growTo;
    bool wakes;
};
void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

// A sleeping body wakes when something is put where its box in the broad phase (the shape's
// bounds and a margin) is, whatever the layers; it sleeps on when the mover stays clear of it.
const WakeCase wakeCases[] = {
    {"KinematicOnto", "kinematic", 0.5f, false, 0, true},
    {"ColliderOnto", "none", 0.5f, false, 0, true},
    {"IgnoredLayerOnto", "kinematic", 0.5f, true, 0, true},
    {"WithinTheMargin", "kinematic", 1.05f, true, 0, true},
    {"Apart", "kinematic", 1.3f, true, 0, false},
    {"OntoWhereItGrewThisFrame", "kinematic", 2.2f, true, 4, true},
    {"ApartFromWhereItGrewThisFrame", "kinematic", 3.3f, true, 4, false},
};
class WakeTest : public PhysicsTest, public ::testing::WithParamInterface<WakeCase> {};
}  // namespace

TEST_P(WakeTest, MovingABodyWakesTheSleepersItIsPutOn) {
    const WakeCase& c = GetParam();
    physics->SetGravity({0, 0});
    physics->SetLayersIgnore(8, 9, true);
    GameObject* mover = Make("mover", {0, 10}, c.mover);
    GameObject* sleeper = Make("sleeper", {0, 0}, "dynamic");
    if (c.ignored) {
        sleeper->layer = 8;
        mover->layer = 9;
    }
    auto* body = sleeper->GetComponent<Rigidbody>();
    Steps(40);
    ASSERT_TRUE(body->IsSleeping());

    if (c.growTo > 0) {
        mover->GetComponent<BoxCollider>()->size = {0.9f, 0.9f};
        sleeper->GetComponent<BoxCollider>()->size = {c.growTo, c.growTo};
    }
    mover->SetPosition({c.moveTo, 0});
    Steps(1);
    EXPECT_EQ(!body->IsSleeping(), c.wakes);
}

INSTANTIATE_TEST_SUITE_P(Wake, WakeTest, ::testing::ValuesIn(wakeCases),
                         [](const auto& info) { return std::string(info.param.name); });
