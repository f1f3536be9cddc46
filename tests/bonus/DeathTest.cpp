/*
 * Follows the drinker's death in the bonus game from its causes to what is left on the floor. He
 * can die standing, which makes a ragdoll, or passed out, which breaks the one he already lies in,
 * and the cause can be a direct call, a request flag or an enemy's touch. The break-apart is
 * checked by replaying the shared random generator from the same seed, so the order and number of
 * draws are part of what is tested.
 */
#include "platform/core/Random.h"
#include "services/Shaker.h"
#include "support/BonusFixture.h"

// With byRequestFlag the death is asked for through _isDead and carried out in the next frame;
// otherwise Death is called directly and acts at once.
struct FeetCase {
    bool faceLeft;
    bool byRequestFlag;
};

class DeathOnHisFeetTest : public BonusFixture, public ::testing::WithParamInterface<FeetCase> {};

TEST_P(DeathOnHisFeetTest, TheRagdollIsMadeWhereHeStoodAndTheGameGoesOver) {
    const FeetCase& c = GetParam();
    LoadBonus();
    HarvokCtrl* h = Harvok();
    // The place, the facing, the running spawner and the track are set up so that the checks below
    // can see each one carried over or stopped.
    h->Object().SetPosition({0.8f, 0});
    Anim()->Flip(c.faceLeft);
    Spawner()->StartSpawn(2, 3);
    Audio()->PlaySound("LevelBackground");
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
    EXPECT_TRUE(Playing("PlayerHit")) << "the game over began";
    EXPECT_FALSE(Spawner()->IsInvoking("Spawn"));
    auto* shaker = Get<Shaker>("CameraRig/Main Camera");
    EXPECT_EQ(engine->RunningSequenceCount(shaker), 1u) << "the camera shakes";
    // The bar is looked for one frame later, when its removal has taken effect.
    Step();
    EXPECT_EQ(Bar(), nullptr);
    StepSeconds(4.1);
    EXPECT_TRUE(Find("_UIManagerB/GameOver")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Facing, DeathOnHisFeetTest,
                         ::testing::Values(FeetCase{false, false}, FeetCase{true, false}, FeetCase{false, true}));

TEST_F(BonusFixture, DeathWhilePassedOutBreaksTheRagdollHeLiesIn) {
    LoadBonus();
    LieDown();
    StepSeconds(1);
    GameObject* rag = Ragdoll();
    Harvok()->Death();
    Step();
    // The same pointer and a single tagged object show that no second ragdoll was made.
    EXPECT_EQ(Ragdoll(), rag);
    EXPECT_EQ(engine->FindAllWithTag("Ragdoll").size(), 1u);
    EXPECT_FALSE(Harvok()->_passOut);
}

namespace {
// What the break-apart gives a loosened piece, drawn in its order from the shared generator.
struct Push {
    Vec2 velocity;
};
// Rise is drawn before drift although it ends up as y; swapping the two would give other numbers
// from the same seed.
Push DrawPush(bool spins) {
    int rise = Random::Range(2, 6);
    int drift = Random::Range(-2, 2);
    if (spins) {
        // These two results are thrown away. They only move the generator on as the spin does, so
        // that the next piece's draws line up.
        Random::Range(5, 10);
        Random::Range(0, 2);
    }
    return {{static_cast<float>(drift), static_cast<float>(rise)}};
}
}  // namespace

TEST_F(BonusFixture, TheBreakApartStopsTheLimbsLoosensTheRestAndSplashesTheBarePieces) {
    LoadBonus();
    Harvok()->Drink();  // so that the ragdoll keeps its bottle
    LieDown();
    StepSeconds(1);
    engine->Destroy(Get<Shaker>("CameraRig/Main Camera"));  // the shake draws from the generator too
    // The shaker has to be gone before the seed is set.
    Step();
    ASSERT_NE(Piece("beer_bottle"), nullptr);
    Random::Seed(42);
    Harvok()->Death();
    GameObject* hat = Piece("Hat_ragdoll_Player");
    // The hat's change of layer marks the frame of the break. Stopping on it lets the velocities
    // be read as they were given.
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
    Random::Seed(42);
    Push torso = DrawPush(false);
    Push head = DrawPush(true);
    Push hatPush = DrawPush(true);
    EXPECT_EQ(Body("torso_ragdoll_Player")->Velocity(), torso.velocity);
    EXPECT_EQ(Body("Head_ragdoll_Player")->Velocity(), head.velocity);
    EXPECT_EQ(Body("Hat_ragdoll_Player")->Velocity(), hatPush.velocity);

    GameObject* torsoPiece = Piece("torso_ragdoll_Player");
    ASSERT_EQ(torsoPiece->Children().size(), 1u);
    EXPECT_EQ(torsoPiece->Children()[0]->name, "BonusBlood(Clone)");
    EXPECT_EQ(Piece("Head_ragdoll_Player")->Children().size(), 1u) << "a piece with children of its own gets none";
    EXPECT_TRUE(hat->Children().empty()) << "the hat gets no splash";

    StepSeconds(1);
    EXPECT_NE(Piece("Head_ragdoll_Player")->Position(), Vec2(0, 0.85f));
    EXPECT_EQ(engine->FindAllWithTag("Ragdoll").size(), 1u) << "the loose pieces stay";
}

TEST_F(BonusFixture, AnEnemyTouchingHimOrHisRagdollKillsHimOnce) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    MakeEnemy(h->Object().Position() + Vec2{0, 0.5f});
    Step(3);
    ASSERT_TRUE(h->dead) << "his own box met the enemy";
    EXPECT_NE(Ragdoll(), nullptr);
    // The one running sequence on the game manager is the game over; a second death would start
    // another.
    EXPECT_EQ(engine->RunningSequenceCount(Gm()), 1u);
    // Placed on the ragdoll this time, to show that neither his own box nor a piece can start the
    // end again.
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
