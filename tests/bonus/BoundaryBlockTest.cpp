/*
 * Checks the limits kept around a lying ragdoll: past three units to either side its torso is sent
 * back, and a head under the floor is pushed up while the floor's collider is off. The fixture
 * loads the bonus scene, lays him down and waits half a second, so that its tests start with a
 * ragdoll, put a piece where they want it and look at the velocities one step later. The last test
 * plays through the opening of the game's own scene instead.
 */
#include "bonus/BoundaryBlock.h"
#include "support/BonusFixture.h"
#include "support/BonusGameFixture.h"

namespace {
class BoundaryTest : public BonusFixture {
protected:
    void SetUp() override {
        BonusFixture::SetUp();
        LoadBonus();
        LieDown();
        StepSeconds(0.5);
    }
    // Moves the whole ragdoll so that its torso stands at x.
    void PutTorsoAt(float x) {
        // The shift is measured from the torso but applied to the root, so the pieces keep their
        // places to each other: a torso at 0.2 sent to -3.3 moves the root by -3.5.
        float dx = x - Piece("torso_ragdoll_Player")->Position().x;
        Ragdoll()->SetPosition(Ragdoll()->Position() + Vec2{dx, 0});
    }
    BoxCollider* FloorCollider() const { return Get<BoxCollider>("Ground"); }
};
}  // namespace

struct EdgeCase {
    float x;
    bool pushed;
    float impulseX;
};

class EdgeTest : public BoundaryTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, PastThreeUnitsTheBodyIsStoppedAndPushedBack) {
    const EdgeCase& c = GetParam();
    PutTorsoAt(c.x);
    Step();
    Vec2 v = Body("torso_ragdoll_Player")->Velocity();
    // Inside the limit impulseX names the push that must not appear: at 2.9 any velocity but (-5,
    // 2) passes.
    EXPECT_EQ(v == Vec2(c.impulseX, 2), c.pushed) << v.x << ", " << v.y;
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeTest,
                         ::testing::Values(EdgeCase{-3.3f, true, 5}, EdgeCase{3.3f, true, -5},
                                           EdgeCase{-2.9f, false, 5}, EdgeCase{2.9f, false, -5}));

TEST_F(BoundaryTest, AHeadUnderTheFloorIsPushedUpHarderEachFrameThroughTheOpenedFloor) {
    Freeze();
    GameObject* head = Piece("Head_ragdoll_Player");
    Rigidbody* headBody = Body("Head_ragdoll_Player");
    head->SetPosition({head->Position().x, -0.19f});
    headBody->SetVelocity({0, 0});
    Step();
    EXPECT_EQ(headBody->Velocity(), Vec2(0, 0)) << "just above -0.2 the head is left alone";
    EXPECT_TRUE(FloorCollider()->IsEnabled());
    // The head is put back under before each step, so the three frames count as one unbroken stay
    // and the push grows by 1 a frame. A frame above the floor resets it to 5, as the end of the
    // test shows.
    for (float push : {5.0f, 6.0f, 7.0f}) {
        head->SetPosition({head->Position().x, -0.2f});  // at -0.2 it counts as under the floor
        Step();
        EXPECT_EQ(headBody->Velocity(), Vec2(0, push));
        EXPECT_FALSE(FloorCollider()->IsEnabled());
    }
    head->SetPosition({head->Position().x, 0.3f});
    Step();
    EXPECT_TRUE(FloorCollider()->IsEnabled()) << "closed again once the head is back up";
    head->SetPosition({head->Position().x, -0.5f});
    Step();
    EXPECT_EQ(headBody->Velocity(), Vec2(0, 5)) << "the push starts over";
}

TEST_F(BoundaryTest, OnceHeIsDeadThePiecesFlyFreely) {
    // The flag is set directly, not through Death(), so no break-apart push mixes with the
    // velocities checked. Both limits are then crossed at once.
    Harvok()->dead = true;
    PutTorsoAt(-3.3f);
    Freeze();
    GameObject* head = Piece("Head_ragdoll_Player");
    head->SetPosition({head->Position().x, -0.5f});
    Step();
    EXPECT_NE(Body("torso_ragdoll_Player")->Velocity(), Vec2(5, 2));
    EXPECT_NE(Body("Head_ragdoll_Player")->Velocity(), Vec2(0, 5));
    EXPECT_TRUE(FloorCollider()->IsEnabled());
}

// The game's own scene gives the ragdoll its floor: a fall logs nothing (the log goes into the
// state dump, where a stray complaint would read as a fault).
TEST_F(BonusGameFixture, TheGamesRagdollFindsItsFloorAndLogsNothing) {
    ASSERT_NO_FATAL_FAILURE(PlayTheOpening());
    // Cleared after the opening, so that only the ragdoll's start and its fall can fill the log.
    Log::Clear();
    Step();  // the ragdoll made on the opening's last frame starts
    GameObject* ragdoll = HarvokCtrl::instance->Ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(FieldOf(*ragdoll->GetComponent<BoundaryBlock>(), "floorCol"), "Floor");
    StepSeconds(1);
    EXPECT_EQ(LogText(), "");
}
