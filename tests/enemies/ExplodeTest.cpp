#include <cmath>
#include <set>

#include "platform/core/Clock.h"
#include "support/EnemiesFixture.h"

namespace {
class ExplodeTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadEnemies();
    }
    // A remains object with this many loose parts and one part without a body, broken on the next frame.
    GameObject* MakeRemains(int parts) {
        GameObject* root = engine->CreateObject("Remains");
        root->SetPosition({0, 2});
        for (int i = 0; i < parts; ++i) {
            GameObject* part = engine->CreateObject("Part" + std::to_string(i), root);
            auto* rb = part->AddComponent<Rigidbody>();
            // With gravity off, the velocity after the step comes from the impulse alone and can
            // be compared with the draws.
            rb->gravityScale = 0;
            part->AddComponent<BoxCollider>()->size = {0.2f, 0.2f};
            part->SetPosition({static_cast<float>(i), 2});
            (void)rb;
        }
        engine->CreateObject("Decoration", root);
        // Added last, because the test reads rigidParts before the first step and the parts must
        // be there to be found.
        root->AddComponent<Explode>();
        return root;
    }
    Rigidbody* Part(GameObject& root, int i) {
        return root.FindChild("Part" + std::to_string(i))->GetComponent<Rigidbody>();
    }
};

// The draws a part k makes after the reseed from the clock.
struct Draws {
    int h, t, v;
};
Draws DrawsFor(int k) {
    // The replay matches only while the clock gives the same millisecond as it did during the
    // step. Seeding again for each part means that they all start from the same number.
    Random::Seed(static_cast<uint32_t>(Clock::WallMillisecond()));
    Draws d{0, 0, 0};
    if (k == 0) {
        d.h = Random::Range(-1, -3);
        d.t = Random::Range(1, 15);
    } else if (k == 1) {
        d.h = Random::Range(1, 3);
        d.t = Random::Range(-1, -15);
    }
    // The order of draws matters: for parts 0 and 1 this is the third draw, for later parts the
    // first. That is why t is drawn although no test compares it.
    d.v = Random::Range(0, 3);
    return d;
}
}  // namespace

class ExplodePartsTest : public ExplodeTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExplodePartsTest, TheFirstPartFliesLeftTheSecondRightAndTheRestOnlyHop) {
    const int parts = GetParam();
    GameObject* root = MakeRemains(parts);
    ASSERT_EQ(root->GetComponent<Explode>()->rigidParts.size(), static_cast<size_t>(parts)) << "only parts with a body";
    // A starting velocity of (5, 5) shows that the break replaces earlier motion; if it were added
    // to, the exact comparison below would fail.
    for (int k = 0; k < parts; ++k) Part(*root, k)->SetVelocity({5, 5});
    Step();
    for (int k = 0; k < parts; ++k) {
        Draws d = DrawsFor(k);
        Rigidbody* rb = Part(*root, k);
        // A unit mass: the impulse is the velocity.
        EXPECT_NEAR(rb->Velocity().x, static_cast<float>(d.h), 1e-3) << "part " << k;
        EXPECT_NEAR(rb->Velocity().y, static_cast<float>(d.v), 1e-3) << "part " << k;
        float w = rb->AngularVelocity();
        int spin = w > 0 ? 1 : w < 0 ? -1 : 0;
        EXPECT_EQ(spin, k == 0 ? 1 : k == 1 ? -1 : 0) << "part " << k;
    }
    // One step has already passed, so this stops just short of two seconds and the next 0.1 s
    // crosses them.
    StepSeconds(1.95);
    EXPECT_FALSE(root->IsDestroyPending());
    ASSERT_NE(engine->Find("Remains"), nullptr);
    StepSeconds(0.1);
    EXPECT_EQ(engine->Find("Remains"), nullptr) << "gone 2 s later";
}

// With 0 parts the loops do nothing and the lifetime is still checked; 3 adds a part that neither
// flies sideways nor spins.
INSTANTIATE_TEST_SUITE_P(Counts, ExplodePartsTest, ::testing::Values(0, 1, 2, 3));

// The clock's millisecond is all the reseed takes, so the thousand of them are every break there is.
TEST_F(ExplodeTest, OverEveryMillisecondThePartsImpulsesAndSpinsCoverExactlyTheirRanges) {
    struct Seen {
        std::set<int> h, v, t;
    } seen[2];
    // Parts big enough to spin at full torque within the physics' limit on a step's turn, far
    // apart and far above the game; a unit torque on a gauge of their size measures their spins.
    auto makePart = [this](const std::string& name, GameObject* parent, float x) {
        GameObject* part = engine->CreateObject(name, parent);
        auto* rb = part->AddComponent<Rigidbody>();
        rb->gravityScale = 0;
        part->AddComponent<BoxCollider>()->size = {2, 2};
        part->SetPosition({x, 20});
        return rb;
    };
    Rigidbody* gauge = makePart("Gauge", nullptr, -8);
    Step();
    gauge->AddTorque(1, ForceMode::Impulse);
    const float unitSpin = gauge->AngularVelocity();
    ASSERT_GT(unitSpin, 0);
    for (int ms = 0; ms < 1000; ++ms) {
        GameObject* root = engine->CreateObject("Remains");
        for (int k = 0; k < 2; ++k) makePart("Part" + std::to_string(k), root, 4.0f * static_cast<float>(k));
        root->AddComponent<Explode>();
        Clock::Simulate(static_cast<uint32_t>(ms));
        Step();
        for (int k = 0; k < 2; ++k) {
            Rigidbody* rb = Part(*root, k);
            seen[k].h.insert(static_cast<int>(std::lround(rb->Velocity().x)));
            seen[k].v.insert(static_cast<int>(std::lround(rb->Velocity().y)));
            seen[k].t.insert(static_cast<int>(std::lround(rb->AngularVelocity() / unitSpin)));
        }
        engine->Destroy(root);
        Step();  // gone before the next remains take their place
    }
    auto span = [](int from, int to) {
        std::set<int> all;
        for (int i = from; i <= to; ++i) all.insert(i);
        return all;
    };
    EXPECT_EQ(seen[0].h, span(-2, -1));
    EXPECT_EQ(seen[0].t, span(1, 14));
    EXPECT_EQ(seen[1].h, span(1, 2));
    EXPECT_EQ(seen[1].t, span(-14, -1));
    for (const Seen& part : seen) EXPECT_EQ(part.v, span(0, 2));
}

TEST_F(ExplodeTest, TheRobotsRemainsBreakApartWhereItDied) {
    GameObject* remains = engine->Instantiate(engine->GetTemplate("TestRoboRemains"), Vec2{1, 0});
    auto& parts = remains->GetComponent<Explode>()->rigidParts;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].Get(), remains->FindChild("breakL")->GetComponent<Rigidbody>());
    Step();
    EXPECT_LT(parts[0]->Velocity().x, 0);
    EXPECT_GT(parts[1]->Velocity().x, 0);
}
