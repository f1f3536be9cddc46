/*
 * Puts Harvok into a chosen state by writing his fields or calling his methods, advances the bonus
 * scene frame by frame and checks his position, flags, sprite, sounds and ragdoll. The tests
 * follow his round: he walks, drinks, paces while drunk, passes out as a ragdoll, wakes and walks
 * back to the drink. The time he lay on the ground decides how long he drinks next, so waking
 * hands a value on to the following round. Fields must be written after LoadBonus and before the
 * step that reads them.
 */
#include "support/BonusFixture.h"

namespace {
const float step = 1.0f / 60;  // one frame of walking at speed 1
}

// One frame of walking: where he starts, the direction asked for, and the signed distance expected
// from that start. A dead Harvok is expected to stay put while still taking over the direction.
struct MoveCase {
    float x;
    int dir;
    float moved;
    bool dead = false;
};

class MoveTest : public BonusFixture, public ::testing::WithParamInterface<MoveCase> {};

// The expected move is relative to the start, so a border case reads 0 rather than 2.5. moveDir
// must equal the request in every case, even for direction 2, which moves nothing, and for the
// dead.
TEST_P(MoveTest, OneFrameOfWalkingStopsAtTheBordersAndOnlyRecordsOtherDirections) {
    const MoveCase& c = GetParam();
    LoadBonus();
    HarvokCtrl* h = Harvok();
    h->Object().SetPosition({c.x, 0});
    h->dead = c.dead;
    h->setMoveDir = c.dir;
    Step();
    EXPECT_NEAR(HarvokX() - c.x, c.moved, 1e-5);
    EXPECT_EQ(h->moveDir, c.dir);
}

// The border blocks steps outwards and not those back in: from -2.5 direction 1 still moves a full
// step. From 2.49 the position is below 2.5 when tested, so he ends at about 2.507.
INSTANTIATE_TEST_SUITE_P(Directions, MoveTest,
                         ::testing::Values(MoveCase{0, -1, -step}, MoveCase{0, 1, step}, MoveCase{0, 0, 0},
                                           MoveCase{0, 2, 0}, MoveCase{-2.5f, -1, 0}, MoveCase{2.5f, 1, 0},
                                           MoveCase{2.49f, 1, step},  // tested before the step: a little past
                                           MoveCase{-2.5f, 1, step}, MoveCase{0, 1, 0, true}));

// Turning takes a frame of its own: on the border he flips direction and stays, and the step back
// comes on the next frame. The positions are set by hand so that the turn falls on a known frame.
TEST_F(BonusFixture, ThePatrolTurnsAtABorderWithoutMovingThatFrame) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    h->Object().SetPosition({2.5f, 0});
    h->_patrol = true;
    Step();
    EXPECT_FLOAT_EQ(HarvokX(), 2.5f);
    Step();
    EXPECT_NEAR(HarvokX(), 2.5f - step, 1e-5);
    EXPECT_EQ(h->moveDir, -1);
    h->Object().SetPosition({-2.5f, 0});
    Step();
    EXPECT_FLOAT_EQ(HarvokX(), -2.5f) << "the left border turns him the same way";
    Step();
    EXPECT_NEAR(HarvokX(), -2.5f + step, 1e-5);
    EXPECT_EQ(h->moveDir, 1);
}

TEST_F(BonusFixture, WalkingSetsTheAnimationAndTheFacingWhichStandingKeeps) {
    LoadBonus();
    auto* animator = Get<Animator>("Harvok/HarvokRender");
    auto* sprite = Get<SpriteRenderer>("Harvok/HarvokRender");
    Harvok()->setMoveDir = -1;
    Step();
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_TRUE(Anim()->faceLeft);
    EXPECT_TRUE(sprite->flipX);
    Harvok()->setMoveDir = 0;
    Step();
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_TRUE(Anim()->faceLeft) << "standing still keeps the facing";
    Harvok()->setMoveDir = 1;
    Step();
    EXPECT_FALSE(sprite->flipX);
}

// The sounds are stopped before the last call because LevelUp from the second drink would
// otherwise still count as playing. The drink flag is cleared as well, so that a dead man's drink
// would show.
TEST_F(BonusFixture, TheFirstDrinkIsSilentLaterOnesPlayAndTheDeadDrinkNothing) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    h->Drink();
    EXPECT_TRUE(h->drink);
    EXPECT_TRUE(h->drinkForRag);
    EXPECT_TRUE(Get<Animator>("Harvok/HarvokRender")->GetBool("Drink"));
    EXPECT_FALSE(Playing("LevelUp"));
    h->Drink();
    EXPECT_TRUE(Playing("LevelUp"));
    Audio()->StopAllSound();
    h->drink = false;
    h->dead = true;
    h->Drink();
    EXPECT_FALSE(h->drink);
    EXPECT_FALSE(Playing("LevelUp"));
}

// PassOut can be called again while he is down: the second call plays KO once more but keeps the
// first ragdoll. The drink beforehand matters, since it gives PassOut a set flag to clear.
TEST_F(BonusFixture, PassingOutTwiceMakesOneRagdoll) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    h->Object().SetPosition({0.8f, 0});
    h->Drink();
    h->PassOut();
    GameObject* rag = Ragdoll();
    ASSERT_NE(rag, nullptr);
    EXPECT_EQ(rag->name, "Bonus_Ragdoll(Clone)");
    EXPECT_EQ(rag->Parent(), &h->Object());
    EXPECT_EQ(rag->Position(), Vec2(0.8f, 0)) << "he falls where he stood, without a step";
    EXPECT_FALSE(Logged("has no piece")) << LogText();
    EXPECT_TRUE(h->_passOut);
    EXPECT_FALSE(h->drink);
    EXPECT_FLOAT_EQ(h->speed, 2);
    EXPECT_FALSE(Find("Harvok/HarvokRender")->ActiveSelf());
    EXPECT_FALSE(h->Object().GetComponent<BoxCollider>()->IsEnabled());
    EXPECT_TRUE(Playing("KO"));
    EXPECT_TRUE(Audio()->sleepLoopOn) << "the snore loop has begun";
    Step();
    // Silences the first KO, so that the check below can be met by the second call alone.
    Audio()->StopAllSound();
    h->PassOut();
    Step();
    EXPECT_EQ(Ragdoll(), rag);
    EXPECT_EQ(engine->FindAllWithTag("Ragdoll").size(), 1u);
    EXPECT_TRUE(Playing("KO"));
}

// WakeUpDone takes the x of the lower leg and drops its height: a leg at (1.3, 0.4) puts him at
// (1.3, 0). It also undoes what PassOut switched off, the sprite and the box collider, and sets
// the get-up count back to 30.
TEST_F(BonusFixture, WakingPutsHimOnTheGroundWhereTheLowerLegLies) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    auto* animator = Get<Animator>("Harvok/HarvokRender");
    h->Drink();
    ASSERT_TRUE(animator->GetBool("Drink"));
    LieDown();
    StepSeconds(1.6);
    Freeze();
    Piece("LegLower_ragdoll_Player")->SetPosition({1.3f, 0.4f});
    ASSERT_TRUE(Playing("Sleep"));
    h->WakeUpDone();
    EXPECT_EQ(h->Object().Position(), Vec2(1.3f, 0));
    EXPECT_EQ(Ragdoll(), nullptr);
    EXPECT_TRUE(Find("Harvok/HarvokRender")->ActiveSelf());
    EXPECT_TRUE(h->Object().GetComponent<BoxCollider>()->IsEnabled());
    EXPECT_FALSE(Playing("Sleep"));
    EXPECT_TRUE(Playing("PlayerScore"));
    EXPECT_FLOAT_EQ(h->timeScore, 30);
    EXPECT_FALSE(h->drinkForRag);
    EXPECT_FALSE(animator->GetBool("Drink")) << "shown again, his sprite stands without the bottle";
    EXPECT_EQ(animator->CurrentStateName(), "Stand");
    // Ragdoll() is already null right after waking, while the search by tag is made after a
    // further frame.
    Step();
    EXPECT_TRUE(engine->FindAllWithTag("Ragdoll").empty());
    StepSeconds(0.05);
    EXPECT_NE(engine->Find("BonusWakeUp(Clone)"), nullptr) << "the bar's wake-up pop";
    StepSeconds(1.0);
    EXPECT_EQ(engine->Find("BonusWakeUp(Clone)"), nullptr);
}

// Waking is followed by 1 s of standing, the walk to the drink at 2.1 and 0.5 s before he drinks.
// With no walk left, that makes 1.5 s. The position is set after WakeUpDone because waking moves
// him to where his leg lay.
TEST_F(BonusFixture, WokenRightAtTheDrinkHeTakesItWithoutAStep) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    LieDown();
    h->WakeUpDone();
    h->Object().SetPosition({2.1f, 0});
    EXPECT_NEAR(StepUntil([&] { return h->drink; }, 2), 1.5, 1e-9);
    EXPECT_FLOAT_EQ(HarvokX(), 2.1f);
}

TEST_F(BonusFixture, ARagdollOfALegAloneNamesTheMissingPiecesAndCountsAsUprightAndHeldUp) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    // The asset directory points to the fixtures just long enough to fetch this template, then
    // goes back to the game's assets for what is loaded later.
    engine->SetAssetDir(fixtureDir);
    h->ragDoll = TemplateRef{engine->GetTemplate("Bonus_RagdollLegOnly")};
    engine->SetAssetDir(HARVOK_ASSET_DIR);
    ASSERT_TRUE(h->ragDoll);
    LieDown(true);
    for (const char* piece : {"torso_ragdoll_Player", "Head_ragdoll_Player"})
        EXPECT_TRUE(Logged(std::string("Bonus_RagdollLegOnly(Clone) has no piece named ") + piece)) << LogText();
    EXPECT_FALSE(Logged("has no piece named LegLower_ragdoll_Player")) << LogText();
    // The missing torso counts as upright: a leg at 10 degrees averages to 5, a border that keeps the rate.
    Piece("LegLower_ragdoll_Player")->SetRotation(10);
    h->timeStep = 1;
    Step();
    EXPECT_FLOAT_EQ(h->timeStep, 1);
    StepSeconds(1);
    EXPECT_FALSE(h->timerPause) << "nothing tells that the head is down";
    EXPECT_LT(h->timeScore, 30) << "the get-up count runs";
}

// Seconds spent on the ground and the drinking period they lead to: below 20 gives 60, between 20
// and 40 gives 30, above 40 gives 15.
struct DrinkTimeCase {
    float passedOut;
    float drinkTime;
};

class DrinkTimeTest : public BonusFixture, public ::testing::WithParamInterface<DrinkTimeCase> {};

// The timer is written directly and WakeUpDone called while he still stands, so the rule is tried
// without waiting out the seconds. Waking must also zero the timer, or the next fall would start
// from the old time.
TEST_P(DrinkTimeTest, TheTimeOnTheGroundSetsTheNextDrinkingPeriod) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    h->drinkTime = 45;  // neither of the rule's lengths, so that "unchanged" shows
    h->_passOutTimer = GetParam().passedOut;
    h->WakeUpDone();
    EXPECT_FLOAT_EQ(h->drinkTime, GetParam().drinkTime);
    EXPECT_FLOAT_EQ(h->_passOutTimer, 0);
}

// Exactly 20 and exactly 40 belong to no band and leave the period as it was, which shows as the
// 45 set beforehand.
INSTANTIATE_TEST_SUITE_P(Borders, DrinkTimeTest,
                         ::testing::Values(DrinkTimeCase{0, 60}, DrinkTimeCase{19.9f, 60}, DrinkTimeCase{20, 45},
                                           DrinkTimeCase{20.1f, 30}, DrinkTimeCase{39.9f, 30}, DrinkTimeCase{40, 45},
                                           DrinkTimeCase{40.1f, 15}));

// The 2 s of standing are chosen to matter: if they counted, 2 + 19.4 = 21.4 would pass 20 and
// give a drinking period of 30 instead of 60.
TEST_F(BonusFixture, HisTimeOnTheGroundIsCountedFromHisFallOnly) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    EXPECT_FLOAT_EQ(h->timeStep, 1) << "the get-up rate before the body first stands in a band";
    StepSeconds(2);
    EXPECT_FLOAT_EQ(h->_passOutTimer, 0) << "nothing counted while he stands";
    LieDown();
    Freeze();
    Pose(45, 1.0f);
    StepSeconds(19.4);
    // The extra sixtieth is one frame already counted by the time the body is frozen.
    EXPECT_NEAR(h->_passOutTimer, 19.4 + 1.0 / 60, 1e-3);
    // An emptied count with the timer called wakes him on the next frame, at about 19.43 s on the
    // ground.
    h->timeScore = 0;
    h->callTimer = true;
    Step();
    ASSERT_FALSE(h->_passOut);
    EXPECT_FLOAT_EQ(h->drinkTime, 60) << "up within 20 s of his fall: the long drink";
}

// Fifteen seconds at two points each give 30, and the first round adds one: 31, then 31 + 30 = 61.
// The tolerance of 1e-9 on the waits is far below a frame, so a phase that is one frame early or
// late fails.
TEST_F(BonusFixture, TheDrinkingCycleEarnsTwoPointsASecondAndOneMoreTheFirstTime) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    auto* counter = Get<UIText>("_UIManagerB/InGame/ScoreDisplay/DrinkScore");
    for (int cycle = 1; cycle <= 2; ++cycle) {
        LieDown();
        // Written after the fall and before waking, since WakeUpDone reads it to choose the
        // period; 45 lies above 40 and so gives 15 s.
        h->_passOutTimer = 45;  // a slow wake-up: 15 s of drinking
        h->WakeUpDone();
        EXPECT_NEAR(StepUntil([&] { return h->setMoveDir == 1; }, 2), 1.0, 1e-9);
        StepUntil([&] { return h->setMoveDir == 0; }, 5);
        EXPECT_GE(HarvokX(), 2.1f);
        EXPECT_NEAR(StepUntil([&] { return h->drink; }, 1), 0.5, 1e-9);
        EXPECT_NEAR(StepUntil([&] { return h->_patrol; }, 1), 0.5, 1e-9);
        EXPECT_FLOAT_EQ(h->speed, 2);
        EXPECT_NEAR(StepUntil([&] { return h->_passOut; }, 16), 15.0, 1e-9);
        float fellAt = HarvokX();
        Step();
        EXPECT_FLOAT_EQ(HarvokX(), fellAt) << "passed out, he paces no more";
        EXPECT_EQ(h->drinkPoints, cycle == 1 ? 31 : 61);
        StepSeconds(1);
        EXPECT_EQ(counter->text, cycle == 1 ? "30" : "60") << "the last point comes after he has passed out";
    }
    // The saved best follows the counter on screen, so it too stays one short of the 61 points he
    // holds.
    EXPECT_EQ(SettingsStore::Main().GetInt("DrinkHighScore"), 60);
}
