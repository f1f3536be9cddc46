/*
 * Checks what happens when Harvok dies, on his feet or already passed out: a ragdoll is made or
 * the present one is reused, the sounds and the spawner stop, the camera shakes, the pad rumbles
 * and the game over begins. A moment later the ragdoll breaks apart with random pushes. The tests
 * predict those by seeding the shared generator before the death, seeding it alike afterwards and
 * repeating the draws in the same order. That works only while nothing else draws in between,
 * which is why they destroy the camera's shaker first.
 */
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "services/Shaker.h"
#include "support/BonusFixture.h"
#include "support/CountingPad.h"

// The way he faces, and whether he dies through the _isDead flag, which takes effect in the next
// step, or through a direct call of Death().
struct FeetCase {
    bool faceLeft;
    bool byRequestFlag;
};

class DeathOnHisFeetTest : public BonusFixture, public ::testing::WithParamInterface<FeetCase> {};

TEST_P(DeathOnHisFeetTest, TheRagdollIsMadeWhereHeStoodAndTheGameGoesOver) {
    const FeetCase& c = GetParam();
    LoadBonus();
    HarvokCtrl* h = Harvok();
    h->Object().SetPosition({0.8f, 0});
    Anim()->Flip(c.faceLeft);
    // Spawning and two sounds are started beforehand, since finding them stopped after the death
    // would otherwise prove nothing.
    Spawner()->StartSpawn(2, 3);
    Audio()->PlaySound("LevelBackground");
    Audio()->PlaySound("IntroMusic");
    if (c.byRequestFlag) {
        h->_isDead = true;
        Step();
        EXPECT_FALSE(h->_isDead) << "the request is cleared";
    } else {
        h->Death();
    }
    EXPECT_TRUE(h->dead);
    EXPECT_FALSE(h->_passOut) << "he lies down dead, not passed out";
    ASSERT_NE(Ragdoll(), nullptr);
    EXPECT_EQ(Ragdoll()->Position(), Vec2(0.8f, 0));
    EXPECT_FLOAT_EQ(Ragdoll()->localScale.x, c.faceLeft ? -1 : 1);
    EXPECT_FALSE(Playing("LevelBackground")) << "every sound was stopped";
    EXPECT_FALSE(Playing("IntroMusic"));
    EXPECT_TRUE(Playing("PlayerHit")) << "the game over began";
    EXPECT_FALSE(Spawner()->IsInvoking("Spawn"));
    auto* shaker = Get<Shaker>("CameraRig/Main Camera");
    EXPECT_EQ(engine->RunningSequenceCount(shaker), 1u) << "the camera shakes";
    Step();
    EXPECT_EQ(Bar(), nullptr);
    StepSeconds(4.1);
    EXPECT_TRUE(Find("_UIManagerB/GameOver")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Facing, DeathOnHisFeetTest,
                         ::testing::Values(FeetCase{false, false}, FeetCase{true, false}, FeetCase{false, true}));

TEST_F(BonusFixture, HisDeathRumblesThePadOnceAndShakesTheCameraForASecond) {
    CountingPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    LoadBonus();
    GameObject* camera = Find("CameraRig/Main Camera");
    Vec2 rest = camera->localPosition;
    Harvok()->Death();
    bool shook = false;
    // A step is a sixtieth of a second, so 57 steps end just short of the full second and the 0.1
    // s after the loop leads past it.
    for (int i = 0; i < 57; ++i) {  // its first 0.95 s
        Step();
        shook |= camera->localPosition != rest;
        // A shake of force 1: each axis at 0 or a tenth of it to the left or down.
        for (float offset : {camera->localPosition.x, camera->localPosition.y})
            EXPECT_TRUE(offset == 0 || std::abs(offset + 0.1f) < 1e-5f) << offset;
    }
    EXPECT_TRUE(shook);
    StepSeconds(0.1);
    // Watched for ten more frames, so that a shake that only passes through the rest position does
    // not count as ended.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(camera->localPosition, rest) << "put back after a second";
        Step();
    }
    EXPECT_EQ(pad.rumbles, 1);
}

TEST_F(BonusFixture, DeathWhilePassedOutBreaksTheRagdollHeLiesIn) {
    LoadBonus();
    LieDown();
    StepSeconds(1);
    GameObject* rag = Ragdoll();
    Harvok()->Death();
    Step();
    // A death on his feet makes a ragdoll, but here he already has one: a second would show as
    // another object or as a count of 2.
    EXPECT_EQ(Ragdoll(), rag);
    EXPECT_EQ(engine->FindAllWithTag("Ragdoll").size(), 1u);
    EXPECT_FALSE(Harvok()->_passOut);
}

namespace {
// What the break-apart gives a loosened piece, drawn in its order from the shared generator.
struct Push {
    Vec2 velocity;
    float torque;  // N·m over the next fixed step: the drift, plus the spin of a piece that spins
};
// The calls must keep this order, as each draw moves the generator on. The upper bounds are left
// out: rise is 2 to 5, drift -2 to 1 and spin 5 to 9, with a last draw for its side. A rise of 4,
// a drift of -1, a spin of 7 and a side of 0 give a velocity of (-1, 4) and a torque of -8. A
// piece without spin takes only two draws.
Push DrawPush(bool spins) {
    int rise = Random::Range(2, 6);
    int drift = Random::Range(-2, 2);
    int spin = 0;
    if (spins) {
        spin = Random::Range(5, 10);
        if (Random::Range(0, 2) == 0) spin = -spin;
    }
    return {{static_cast<float>(drift), static_cast<float>(rise)}, static_cast<float>(drift + spin)};
}
// A free body's turn (degrees per second) after one fixed step of a torque, from its turn before;
// the world damps the turn after the push.
float TurnAfterOneStep(float before, float torque, float inertia, float angularDrag) {
    constexpr float dt = Time::fixedDeltaTime, radToDeg = 57.2957795f;
    // The torque's part comes out in radians and is turned into degrees before it is added. With a
    // step of 0.02 s, a torque of 8 on an inertia of 0.0072 would add about 1273 degrees per
    // second from rest, and a drag of 0.5 would leave about 1261.
    return (before + torque * dt / inertia * radToDeg) / (1 + dt * angularDrag);
}
}  // namespace

TEST_F(BonusFixture, TheBreakApartStopsTheLimbsLoosensTheRestAndSplashesTheBarePieces) {
    LoadBonus();
    Harvok()->Drink();  // so that the ragdoll keeps its bottle
    LieDown();
    StepSeconds(1);
    engine->Destroy(Get<Shaker>("CameraRig/Main Camera"));  // the shake draws from the generator too
    Step();
    ASSERT_NE(Piece("beer_bottle"), nullptr);
    Random::Seed(2);  // the head and the hat turn opposite ways
    Harvok()->Death();
    GameObject* hat = Piece("Hat_ragdoll_Player");
    // The hat changes its layer in the frame of the break-apart, so stopping there catches the
    // velocities as they were set, before a physics step alters them.
    EXPECT_NEAR(StepUntil([&] { return hat->layer == 13; }, 1), 0.1, 1e-9);

    for (const char* name : {"LegLower_ragdoll_Player", "ArmLower_ragdoll_Player", "beer_bottle"}) {
        EXPECT_EQ(Body(name)->Velocity(), Vec2(0, 0)) << name;
        EXPECT_FLOAT_EQ(Piece(name)->Rotation(), 0) << name;
        EXPECT_TRUE(Piece(name)->Children().empty()) << name << " gets no splash";
        if (auto* joint = Piece(name)->GetComponent<HingeJoint>()) {
            EXPECT_TRUE(joint->IsEnabled()) << name << " stays jointed";
        }
    }
    EXPECT_FALSE(Piece("Head_ragdoll_Player")->GetComponent<HingeJoint>()->IsEnabled());
    EXPECT_FALSE(hat->GetComponent<HingeJoint>()->IsEnabled());

    // Child order: torso, head, leg, arm, hat, bottle; the torso gets no spin.
    Random::Seed(2);
    // The leg, the arm and the bottle are only stopped and take no draws, so the hat's draws
    // follow straight after the head's although the leg and the arm lie between them.
    Push torso = DrawPush(false);
    Push head = DrawPush(true);
    Push hatPush = DrawPush(true);
    EXPECT_EQ(Body("torso_ragdoll_Player")->Velocity(), torso.velocity);
    EXPECT_EQ(Body("Head_ragdoll_Player")->Velocity(), head.velocity);
    EXPECT_EQ(Body("Hat_ragdoll_Player")->Velocity(), hatPush.velocity);
    // With one piece turning each way, a spin whose sign was lost would fail for one of them.
    ASSERT_LT(head.torque * hatPush.torque, 0) << "the seed turns them opposite ways";

    // The head and the hat fly free of the rest: the next step turns them by their torque alone.
    struct FreePiece {
        const char* name;
        float inertia;  // of mass 1: a circle of radius 0.12, a 0.2 x 0.1 box
        Push push;
        float turnBefore;
    };
    // The circle's inertia is r * r / 2 = 0.0072 and the box's (w * w + h * h) / 12 = 0.00417, so
    // the same torque turns the hat about 1.7 times as fast as the head.
    FreePiece loose[] = {{"Head_ragdoll_Player", 0.12f * 0.12f / 2, head, 0},
                         {"Hat_ragdoll_Player", (0.2f * 0.2f + 0.1f * 0.1f) / 12, hatPush, 0}};
    // The pieces may still turn from the fall, and the torque adds to that turn, so it has to be
    // read before the physics step.
    for (FreePiece& f : loose) f.turnBefore = Body(f.name)->AngularVelocity();
    // The head keeps its set velocity until a physics step has run, so the change marks the step
    // in which the torque acted. Waiting longer would let damping falsify the expected turn.
    ASSERT_GT(StepUntil([&] { return Body("Head_ragdoll_Player")->Velocity() != head.velocity; }, 0.1), 0);
    for (const FreePiece& f : loose) {
        float expected = TurnAfterOneStep(f.turnBefore, f.push.torque, f.inertia, 0.5f);
        EXPECT_NEAR(Body(f.name)->AngularVelocity(), expected, std::abs(expected) * 0.01f) << f.name;
    }

    GameObject* torsoPiece = Piece("torso_ragdoll_Player");
    ASSERT_EQ(torsoPiece->Children().size(), 1u);
    EXPECT_EQ(torsoPiece->Children()[0]->name, "BonusBlood(Clone)");
    EXPECT_EQ(Piece("Head_ragdoll_Player")->Children().size(), 1u) << "a piece with children of its own gets none";
    EXPECT_TRUE(hat->Children().empty()) << "the hat gets no splash";

    StepSeconds(1);
    EXPECT_NE(Piece("Head_ragdoll_Player")->Position(), Vec2(0, 0.85f));
    EXPECT_EQ(engine->FindAllWithTag("Ragdoll").size(), 1u) << "the loose pieces stay";
}

class SpinTest : public BonusFixture, public ::testing::WithParamInterface<uint32_t> {};

// The same replay as in the test before, for the head alone and over several seeds, so that
// different spins and drifts are met.
TEST_P(SpinTest, TheLoosenedHeadTurnsByItsDrawnSpinOfFiveToNineBesideItsDrift) {
    LoadBonus();
    LieDown();
    StepSeconds(1);
    engine->Destroy(Get<Shaker>("CameraRig/Main Camera"));
    Step();
    // Seeded right before the death, so that the torso's push is the first thing drawn.
    Random::Seed(GetParam());
    Harvok()->Death();
    ASSERT_GT(StepUntil([&] { return Piece("Hat_ragdoll_Player")->layer == 13; }, 1), 0);
    Random::Seed(GetParam());
    DrawPush(false);  // the torso's, first in child order
    Push head = DrawPush(true);
    Rigidbody* body = Body("Head_ragdoll_Player");
    float before = body->AngularVelocity();
    ASSERT_GT(StepUntil([&] { return body->Velocity() != head.velocity; }, 0.1), 0);
    float expected = TurnAfterOneStep(before, head.torque, 0.12f * 0.12f / 2, 0.5f);
    EXPECT_NEAR(body->AngularVelocity(), expected, std::abs(expected) * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpinTest, ::testing::Values(1u, 3u, 4u, 5u, 6u, 7u));

TEST_F(BonusFixture, AnEnemyTouchingHimOrHisRagdollKillsHimOnce) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    // Two at once: the second touch is told after the first has killed him.
    MakeEnemy(h->Object().Position() + Vec2{0, 0.5f});
    MakeEnemy(h->Object().Position() + Vec2{0, 0.6f});
    Step(3);
    ASSERT_TRUE(h->dead) << "his own box met the enemy";
    EXPECT_NE(Ragdoll(), nullptr);
    // The game over runs as a sequence on Gm(), so a second death would show as a count of 2.
    EXPECT_EQ(engine->RunningSequenceCount(Gm()), 1u);
    // This enemy meets a piece of the ragdoll instead of his own box, so both ways of being
    // touched are tried on a dead Harvok.
    MakeEnemy(Piece("torso_ragdoll_Player")->Position());
    Step(3);
    EXPECT_EQ(engine->RunningSequenceCount(Gm()), 1u) << "a dead Harvok cannot die again";
}

TEST_F(BonusFixture, AnEnemyTouchingAPieceOfTheRagdollKillsHim) {
    LoadBonus();
    LieDown();
    StepSeconds(0.5);
    MakeEnemy(Piece("torso_ragdoll_Player")->Position());
    Step(3);
    EXPECT_TRUE(Harvok()->dead);
    EXPECT_EQ(engine->RunningSequenceCount(Gm()), 1u);
}

struct MissingTemplateCase {
    const char* name;
    // A pointer to the member lets one test body empty whichever template the case names.
    TemplateRef HarvokCtrl::*field;
    const char* message;
};
// GoogleTest finds this by its name and prints the case with it; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const MissingTemplateCase& c, std::ostream* os) { *os << c.name; }

class MissingTemplateTest : public BonusFixture, public ::testing::WithParamInterface<MissingTemplateCase> {};

TEST_P(MissingTemplateTest, HisDeathSaysWhichTemplateIsMissingAndTheGameGoesOver) {
    const MissingTemplateCase& c = GetParam();
    LoadBonus();
    // Emptied after loading, on the Harvok of the loaded scene, and before the death that needs
    // the template.
    Harvok()->*c.field = TemplateRef{};
    Harvok()->Death();
    StepSeconds(0.2);  // past the break-apart
    EXPECT_TRUE(Logged(c.message)) << LogText();
    EXPECT_TRUE(Harvok()->dead);
    EXPECT_EQ(engine->RunningSequenceCount(Gm()), 1u) << "the game over began";
    // Without the ragdoll template there are no pieces to look at, so these checks run only in the
    // case without blood.
    if (GameObject* torso = Piece("torso_ragdoll_Player")) {
        EXPECT_TRUE(torso->Children().empty()) << "no splash";
        EXPECT_NE(Body("torso_ragdoll_Player")->Velocity(), Vec2(0, 0)) << "the pieces still fly apart";
    }
}

// The function at the end names each run after its case. GoogleTest needs such names to be unique
// and not empty, without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Templates, MissingTemplateTest,
    ::testing::Values(MissingTemplateCase{"Ragdoll", &HarvokCtrl::ragDoll,
                                          "No ragDoll template on HarvokCtrl: Harvok lies down without a body"},
                      MissingTemplateCase{"Blood", &HarvokCtrl::blood, "No blood template on HarvokCtrl"}),
    [](const auto& info) { return std::string(info.param.name); });
