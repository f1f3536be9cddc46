/*
 * Runs the bonus scene frame by frame and checks what happens in its opening and its game over,
 * and on which frame. Each test loads the scene, starts a sequence with the instruction button or
 * `GameOverStart`, then steps until a flag flips and compares the seconds that took with the
 * expected delay. The waits are chained: each one counts from the frame on which the one before
 * ended, so an extra `Step` between two of them shortens the next. The parameterised tests cover
 * starting positions, single colour channels and a second copy of each single-instance component.
 */
#include "support/BonusFixture.h"

namespace {
// Serves both as a time, to land just before or after an event, and as the distance walked in one
// frame at one unit a second.
constexpr double frame = 1.0 / 60;
}

TEST_F(BonusFixture, TheFirstFrameResetsTheScoresAndHidesTheLine) {
    LoadBonus();
    EXPECT_EQ(Warnings(), 0) << LogText();
    EXPECT_EQ(Harvok()->drinkPoints, 0) << "the scene's 7 is reset";
    EXPECT_EQ(Gm()->killScore, 0);
    EXPECT_FALSE(Gm()->gameIsPlaying);
    EXPECT_FALSE(Find("PlayerLine")->ActiveSelf());
    EXPECT_EQ(Gm()->_backGround.Get(), Find("Background01"));
    EXPECT_EQ(Gm()->_UI.Get(), Find("_UIManagerB"));
    // Twice the one second he waits after the start button is pressed, so a walk that began
    // without it would already show in his position.
    StepSeconds(2);
    EXPECT_FLOAT_EQ(HarvokX(), -2.5f) << "he waits for the instruction screen";
}

TEST_F(BonusFixture, TheOpeningWalksHimToHisDrinkAndLaysHimDown) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    Ui()->InstructionStartButton();
    EXPECT_TRUE(Playing("IntroMusic"));
    EXPECT_NEAR(StepUntil([&] { return h->setMoveDir == 1; }, 2), 1.0, 1e-9);
    EXPECT_TRUE(Playing("LevelBackground"));

    // The time isn't checked here, only where he stops: at most one frame's walk (about 0.017)
    // past 2.1.
    StepUntil([&] { return h->setMoveDir == 0; }, 8);
    EXPECT_GE(HarvokX(), 2.1f);
    EXPECT_LT(HarvokX(), 2.1f + frame + 1e-4) << "stops on the frame he reaches his spot";
    EXPECT_TRUE(Playing("LevelStart")) << "the bonus start tune";
    EXPECT_NEAR(StepUntil([&] { return h->drink; }, 1), 0.5, 1e-9);
    EXPECT_FALSE(Playing("LevelUp")) << "the first drink is silent";
    EXPECT_NEAR(StepUntil([&] { return h->_patrol; }, 1), 0.5, 1e-9);
    EXPECT_FLOAT_EQ(h->speed, 5);

    EXPECT_NEAR(StepUntil([&] { return !h->_patrol; }, 4), 3.0, 1e-9);
    EXPECT_FLOAT_EQ(h->speed, 2);
    // The pacing has to end left of 0 for the walk back to happen at all. He then goes right at
    // speed 2, which is why the overshoot allowed past 0 is two `frame`s.
    ASSERT_EQ(h->setMoveDir, 1);
    ASSERT_LT(HarvokX(), 0) << "the pacing ends on the left";
    StepUntil([&] { return h->setMoveDir == 0; }, 3);
    EXPECT_GE(HarvokX(), 0);
    EXPECT_LT(HarvokX(), 2 * frame + 1e-4);

    EXPECT_NEAR(StepUntil([&] { return Anim()->faceLeft; }, 2), 1.0, 1e-9);
    EXPECT_NEAR(StepUntil([&] { return !Anim()->faceLeft; }, 2), 1.0, 1e-9);
    EXPECT_FALSE(Find("PlayerLine")->ActiveSelf());
    EXPECT_NEAR(StepUntil([&] { return Gm()->gameIsPlaying; }, 1), 0.5, 1e-9);
    EXPECT_TRUE(h->_passOut);
    EXPECT_TRUE(h->callTimer) << "the first get-up count is armed at once";
    EXPECT_NE(Ragdoll(), nullptr);
    EXPECT_TRUE(Find("PlayerLine")->ActiveSelf());
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn"));
    EXPECT_EQ(h->drinkPoints, 0) << "no points are earned in the opening";

    // The first wave comes 2 s after the line goes live, then one every 3 s: a blob each, new
    // ones still near the point's height of 3.4.
    Spawner()->spawnPoints = {Find("Spawner/Point2")};
    // Height tells a new blob from an old one: falling 1.5 a second from about 3.4, a blob is
    // below 3.2 after some 0.13 s, so the previous wave has dropped out of the count long before
    // the next check.
    auto newBlobs = [&] {
        int n = 0;
        for (GameObject* root : engine->Roots())
            n += root->name == "BonusBlob(Clone)" && !root->IsDestroyPending() && root->Position().y > 3.2f;
        return n;
    };
    // The four waits end at 2 s less two frames, 2 s plus two, 5 s less two and 5 s plus two, so
    // each wave must fall inside a window of four frames.
    StepSeconds(2 - 2 * frame);
    EXPECT_EQ(engine->Find("BonusBlob(Clone)"), nullptr) << "nothing before the first 2 s";
    StepSeconds(4 * frame);
    EXPECT_EQ(newBlobs(), 1) << "the first wave at 2 s";
    StepSeconds(3 - 4 * frame);
    EXPECT_EQ(newBlobs(), 0) << "nothing more for 3 s";
    StepSeconds(4 * frame);
    EXPECT_EQ(newBlobs(), 1) << "the next 3 s after the first";
}

class OpeningStartTest : public BonusFixture, public ::testing::WithParamInterface<float> {};

TEST_P(OpeningStartTest, PastEitherMarkHeStopsWhereHeStands) {
    LoadBonus();
    HarvokCtrl* h = Harvok();
    h->Object().SetPosition({GetParam(), 0});
    Ui()->InstructionStartButton();
    StepUntil([&] { return h->drink; }, 3);
    EXPECT_FLOAT_EQ(HarvokX(), GetParam()) << "already at or right of 2.1: no walk";
    // Being left of 0 also shows that the pacing has begun. `_patrol` is still false for half a
    // second after the drink, so waiting for it to clear any earlier would return at once.
    StepUntil([&] { return Gm()->gameIsPlaying || h->Object().Position().x < 0; }, 2.9);
    ASSERT_FALSE(Gm()->gameIsPlaying);
    StepSeconds(0.2);
    h->Object().SetPosition({1.0f, 0});  // the pacing cannot carry him past 0 in what is left of it
    StepUntil([&] { return !h->_patrol; }, 3);
    EXPECT_EQ(h->setMoveDir, 0) << "right of 0 when the pacing ends: he stops at once";
}

INSTANTIATE_TEST_SUITE_P(Marks, OpeningStartTest, ::testing::Values(2.1f, 3.0f));

TEST_F(BonusFixture, TheGameOverStopsTheSpawnsThenTintsAndShowsTheScreen) {
    LoadBonus();
    // The opening is skipped, so the state it would leave is set by hand: line on, game playing
    // and spawns scheduled. Otherwise the checks that these get switched off would pass without
    // testing anything.
    Find("PlayerLine")->SetActive(true);
    Gm()->gameIsPlaying = true;
    Spawner()->StartSpawn(2, 3);
    Gm()->GameOverStart();
    EXPECT_FALSE(Spawner()->IsInvoking("Spawn"));
    EXPECT_TRUE(Playing("PlayerHit"));
    auto* background = Get<SpriteRenderer>("Background01");

    EXPECT_NEAR(StepUntil([&] { return !Gm()->gameIsPlaying; }, 3), 2.0, 1e-9);
    EXPECT_FALSE(Find("PlayerLine")->ActiveSelf());
    EXPECT_TRUE(Playing("PlayerLose"));
    EXPECT_EQ(background->color, (Color{1, 1, 1, 1})) << "untouched for the first two seconds";
    Step();
    EXPECT_LT(background->color.r, 1);

    GameObject* screen = Find("_UIManagerB/GameOver");
    // One frame short of two seconds, because the `Step` above has already used the first frame of
    // this wait.
    EXPECT_NEAR(StepUntil([&] { return screen->ActiveSelf(); }, 3), 2.0 - frame, 1e-9);
    Color tinted = background->color;
    EXPECT_NEAR(tinted.r, 152 / 255.0f, 0.01f);
    // Green and blue have 216 levels to fall from white, red only 103, so they may still be a
    // little above 39 when the screen appears; 0.05 allows about 13 levels.
    EXPECT_NEAR(tinted.g, 39 / 255.0f, 0.05f);
    EXPECT_NEAR(tinted.b, 39 / 255.0f, 0.05f);
    EXPECT_EQ(tinted.a, 1) << "tinted, never faded";
    StepSeconds(0.5);
    EXPECT_EQ(background->color, tinted) << "the tint stays where it stood";
    // Back at white, the background is far from the target again, so a tint still running would
    // show within the next half second.
    background->color = {1, 1, 1, 1};
    StepSeconds(0.5);
    EXPECT_EQ(background->color, (Color{1, 1, 1, 1})) << "the tinting has stopped for good";
}

struct TintCase {
    int value;  // the channel's value when the tint begins, the others white
    // Counted from the frame on which `gameIsPlaying` goes false; the first tint step comes on the
    // frame after it.
    int frames;
    int expected;
    int channel = 0;  // 0 red, 1 green, 2 blue
};

class TintTest : public BonusFixture, public ::testing::WithParamInterface<TintCase> {};

TEST_P(TintTest, EachChannelStepsTowardTheTargetCutToAWholeValue) {
    const TintCase& c = GetParam();
    LoadBonus();
    auto* background = Get<SpriteRenderer>("Background01");
    float start[3] = {1, 1, 1};
    start[c.channel] = c.value / 255.0f;
    background->color = {start[0], start[1], start[2], 1};
    Gm()->gameIsPlaying = true;
    Gm()->GameOverStart();
    StepUntil([&] { return !Gm()->gameIsPlaying; }, 3);
    Step(c.frames);
    const float got[3] = {background->color.r, background->color.g, background->color.b};
    // Colours are stored as fractions of 255, so rounding recovers the whole level despite float
    // error.
    EXPECT_EQ(std::lround(got[c.channel] * 255), c.expected);
}

// The expected values fit a step of a sixtieth of the gap, with the result cut to a whole level.
// From 255 the gap to 152 is -103, giving 253.28 and so 253. From 80 the gap of 72 adds 1.2,
// giving 81, and it gains one a frame until 93, where 59/60 is cut away.
INSTANTIATE_TEST_SUITE_P(Channels, TintTest,
                         ::testing::Values(TintCase{255, 1, 253},  // above: falls at least a step
                                           TintCase{153, 1, 152},  // and lands exactly on the target
                                           TintCase{153, 30, 152},
                                           TintCase{100, 60, 100},   // below, a gap of less than 60 never rises
                                           TintCase{80, 120, 93},  // rises while a step is whole
                                           TintCase{41, 30, 39, 1},  // green and blue end on 39
                                           TintCase{41, 30, 39, 2}));

struct SecondCase {
    const char* type;
    // True where the whole object holding the duplicate goes, false where only the component is
    // removed and its object stays.
    bool removesObject;
};

class SecondInstanceTest : public BonusFixture, public ::testing::WithParamInterface<SecondCase> {};

TEST_P(SecondInstanceTest, ASecondOneGoesAndTheFirstKeepsTheSlot) {
    const SecondCase& c = GetParam();
    LoadBonus();
    // Reads the slot afresh on each call, so the comparison after the step would notice a newcomer
    // that had replaced the first.
    auto instance = [&]() -> Behaviour* {
        std::string type = c.type;
        if (type == "BonusGameManager") return Gm();
        if (type == "HarvokCtrl") return Harvok();
        if (type == "HarvokAnim") return Anim();
        if (type == "UIManagerB") return Ui();
        return Spawner();
    };
    Behaviour* first = instance();
    GameObject* other = engine->CreateObject("Other");
    other->AddComponent(c.type);
    Step();
    EXPECT_EQ(instance(), first);
    GameObject* left = engine->Find("Other");
    if (c.removesObject) {
        EXPECT_EQ(left, nullptr);
    } else {
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->GetComponent(c.type), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, SecondInstanceTest,
                         ::testing::Values(SecondCase{"BonusGameManager", true}, SecondCase{"HarvokCtrl", false},
                                           SecondCase{"HarvokAnim", false}, SecondCase{"UIManagerB", false},
                                           SecondCase{"SpawnEnemy", false}),
                         [](const auto& info) { return std::string(info.param.type); });
