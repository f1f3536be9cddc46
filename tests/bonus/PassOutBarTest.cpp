#include <cmath>
#include <set>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "support/BonusFixture.h"
#include "support/BonusGameFixture.h"

// The timer fill is (30 - score) / 30, so 15 gives 0.5 and 31 falls below 0 and is held there. The
// death fill is score / 10, so 5 gives 0.5 and 15 is cut from 1.5 to 1.
struct FillCase {
    bool deathFill;
    float score;
    float amount;
};

class FillTest : public BonusFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, TheFillsShowTheCountsClampedToFull) {
    const FillCase& c = GetParam();
    LoadBonus();
    if (c.deathFill)
        Bar()->SetDeathTimer(c.score);
    else
        Bar()->SetTimerUI(c.score);
    auto* image = Get<UIImage>(c.deathFill ? "PassOutBar/Frame/Fill2" : "PassOutBar/Frame/Fill");
    EXPECT_FLOAT_EQ(image->fillAmount, c.amount);
}

INSTANTIATE_TEST_SUITE_P(Counts, FillTest,
                         ::testing::Values(FillCase{false, 30, 0}, FillCase{false, 15, 0.5f}, FillCase{false, 0, 1},
                                           FillCase{false, 31, 0}, FillCase{true, 15, 1}, FillCase{true, 10, 1},
                                           FillCase{true, 5, 0.5f}, FillCase{true, 0, 0}));

TEST_F(BonusFixture, TheWarningGlowStartsOnceAndFinishesItsCycleWhenSwitchedOff) {
    LoadBonus();
    PassOutBar* bar = Bar();
    auto* fill2 = Get<UIImage>("PassOutBar/Frame/Fill2");
    // Taken before the first request, since the colour must come back to this value after the last
    // glow.
    const Color old = fill2->color;
    const Color glow = Color32{255, 153, 7, 255}.ToColor();  // the fill's green is kept
    for (int i = 0; i < 30; ++i) {
        bar->WarningGlowDeathUI(true);
        Step();
    }
    EXPECT_EQ(engine->RunningSequenceCount(bar), 1u) << "one glow for a warning asked for every frame";
    EXPECT_EQ(fill2->color, glow);
    StepSeconds(0.55);  // 1.05 s into the glow
    EXPECT_EQ(fill2->color, (Color32{51, 153, 255, 255}.ToColor())) << "the first colour, as 8-bit channels";
    // 1.8 s into the glow by now, so the sequence has to repeat without a new request.
    StepSeconds(0.75);
    EXPECT_EQ(fill2->color, glow) << "the second cycle";
    // Switching off lets the running sequence play on, so asking again in the same frame adds a
    // second one.
    bar->WarningGlowDeathUI(false);
    bar->WarningGlowDeathUI(true);
    EXPECT_EQ(engine->RunningSequenceCount(bar), 2u) << "off and on again: a second glow beside the first";
    bar->WarningGlowDeathUI(false);
    // Long enough for both sequences to end. The colour went through 8-bit channels, a step of
    // about 0.004, hence the tolerance of 0.01.
    StepSeconds(2);
    EXPECT_EQ(engine->RunningSequenceCount(bar), 0u);
    EXPECT_NEAR(fill2->color.g, old.g, 0.01f);
    EXPECT_NEAR(fill2->color.r, old.r, 0.01f);
}

TEST_F(BonusFixture, TheBarFollowsHimAndShowsItselfOnceHeHasLainForASecondAndAHalf) {
    LoadBonus();
    auto* canvas = Get<Canvas>("PassOutBar");
    GameObject* bar = Find("PassOutBar");
    EXPECT_FALSE(canvas->IsEnabled());
    EXPECT_EQ(bar->Position(), Vec2(HarvokX(), 1.5f));
    LieDown();
    EXPECT_NEAR(StepUntil([&] { return canvas->IsEnabled(); }, 2), 1.5, 1e-9);
    auto* frame = Get<UIImage>("PassOutBar/Frame");
    // The frame's pivot, in window pixels, against the bar's point seen through the camera.
    auto expectOnBar = [&] {
        EXPECT_FLOAT_EQ(bar->Position().x, Piece("torso_ragdoll_Player")->Position().x);
        EXPECT_FLOAT_EQ(bar->Position().y, 1.5f);
        ScreenRect r = frame->WindowRect();
        Vec2 at = Screen(bar->Position());
        EXPECT_NEAR(r.x + frame->pivot.x * r.w, at.x, 0.5f) << "the panel sits at the bar";
        EXPECT_NEAR(r.y + frame->pivot.y * r.h, at.y, 0.5f);
    };
    expectOnBar();
    float before = frame->WindowRect().x;
    Freeze();
    Ragdoll()->SetPosition(Ragdoll()->Position() + Vec2{1.5f, 0});
    Step();
    expectOnBar();
    EXPECT_NEAR(frame->WindowRect().x - before, Screen({1.5f, 0}).x - Screen({0, 0}).x, 0.5f) << "it follows him";
    Harvok()->WakeUpDone();
    Step();
    EXPECT_FALSE(canvas->IsEnabled()) << "hidden again once the ragdoll is gone";
    EXPECT_EQ(bar->Position(), Vec2(HarvokX(), 1.5f));
    StepSeconds(0.5);
    LieDown();
    EXPECT_NEAR(StepUntil([&] { return canvas->IsEnabled(); }, 2), 1.5, 1e-9) << "and again at his next fall";
    expectOnBar();
}

TEST_F(BonusFixture, TheWakeUpEffectShowsAtTheBarAFewHundredthsInAndGoesASecondLater) {
    LoadBonus();
    Find("PassOutBar")->SetPosition({0.7f, 1.5f});
    Bar()->PassOutBarSucces();
    auto effect = [&] { return engine->Find("BonusWakeUp(Clone)"); };
    EXPECT_NEAR(StepUntil([&] { return effect() != nullptr; }, 1), 2 / 60.0, 1e-9) << "after 0.03 s";
    EXPECT_EQ(effect()->Position(), Find("PassOutBar")->Position());
    EXPECT_NEAR(StepUntil([&] { return effect() == nullptr; }, 2), 1.0, 1.5 / 60) << "removed a second later";
}

struct BottleCase {
    bool drank;
    bool faceLeft;
};

class BottleTest : public BonusFixture, public ::testing::WithParamInterface<BottleCase> {};

TEST_P(BottleTest, TheBottleFliesToTheSideHeFacesOrIsGoneWithoutADrink) {
    const BottleCase& c = GetParam();
    LoadBonus();
    if (c.drank) Harvok()->Drink();
    Anim()->Flip(c.faceLeft);
    Harvok()->PassOut();
    Step(3);
    Rigidbody* bottle = Body("beer_bottle");
    if (!c.drank) {
        EXPECT_EQ(bottle, nullptr);
        return;
    }
    ASSERT_NE(bottle, nullptr);
    EXPECT_GT(bottle->Velocity().y, 0) << "pushed up by 100 or 200";
    if (c.faceLeft)
        EXPECT_LE(bottle->Velocity().x, 0);
    else
        EXPECT_GE(bottle->Velocity().x, 0);
    // A torque of 1 for one step sets it turning anticlockwise: 0.2 kg, 0.08 x 0.2, I = m(w² + h²)/12.
    float turn = Time::fixedDeltaTime / (0.2f * (0.08f * 0.08f + 0.2f * 0.2f) / 12) * 57.2957795f;
    EXPECT_NEAR(bottle->AngularVelocity(), turn, turn * 0.01f);
    EXPECT_GT(StepUntil([&] { return Piece("beer_bottle") == nullptr; }, 3.1), 2.9) << "gone 3 s later";
}

TEST_F(BonusFixture, TheBottleIsPushedUpByOneHundredOrTwoHundredWhateverTheClock) {
    // The push is drawn after seeding from the clock's milliseconds on the bottle's first frame:
    // a fall at other moments draws other pushes, and the same moment the same push.
    std::set<int> pushes;
    for (int wait = 0; wait < 12; ++wait) {
        SCOPED_TRACE(wait);
        LoadBonus();
        Harvok()->Drink();
        Anim()->Flip(wait % 2 == 1);
        Step(wait * 7);
        Harvok()->PassOut();
        Step();
        Rigidbody* bottle = Body("beer_bottle");
        ASSERT_NE(bottle, nullptr);
        ASSERT_EQ(bottle->Velocity(), Vec2(0, 0)) << "at rest until its push";
        Random::Seed(static_cast<uint32_t>(Clock::WallMillisecond()));
        int side = Random::Range(0, 150);
        int up = Random::Range(1, 3) * 100;
        if (wait % 2 == 1) side = -side;
        // The first step that moves it: the force on 0.2 kg for one step, and one step of gravity.
        ASSERT_GT(StepUntil([&] { return bottle->Velocity() != Vec2(0, 0); }, 0.1), 0);
        Vec2 push = bottle->Velocity() / Time::fixedDeltaTime * 0.2f + Vec2{0, 9.81f * 0.2f};
        EXPECT_NEAR(push.x, static_cast<float>(side), 0.01f);
        EXPECT_NEAR(push.y, static_cast<float>(up), 0.01f);
        pushes.insert(static_cast<int>(std::lround(push.y / 10)) * 10);
    }
    EXPECT_EQ(pushes, (std::set<int>{100, 200}));
}

INSTANTIATE_TEST_SUITE_P(Drinks, BottleTest,
                         ::testing::Values(BottleCase{false, false}, BottleCase{true, false}, BottleCase{true, true}));

// On the game's own ragdoll (a 1 kg bottle with drag and a top speed), at the opening's fall: its
// first move points along the drawn push less gravity.
TEST_F(BonusGameFixture, TheOpeningsBottleFliesAlongItsDrawnPush) {
    ASSERT_NO_FATAL_FAILURE(PlayTheOpening());
    Step();
    GameObject* ragdoll = HarvokCtrl::instance->Ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    auto* bottle = ragdoll->FindChild("beer_bottle")->GetComponent<Rigidbody>();
    ASSERT_EQ(bottle->Velocity(), Vec2(0, 0));
    Random::Seed(static_cast<uint32_t>(Clock::WallMillisecond()));
    int side = Random::Range(0, 150);
    int up = Random::Range(1, 3) * 100;
    ASSERT_FALSE(HarvokAnim::instance->faceLeft);
    for (int i = 0; i < 6 && bottle->Velocity() == Vec2(0, 0); ++i) Step();
    Vec2 v = bottle->Velocity();
    ASSERT_GT(v.y, 0);
    EXPECT_NEAR(v.x / v.y, side / (up - 9.81f), 1e-3f) << side << " " << up;
}

// Two glows at once (the warning off and on again within a cycle): the first one's end puts the
// fill back to its own colour even while the second shows red, and the second's red lasts no longer.
TEST_F(BonusFixture, AGlowThatEndsPutsTheFillBackWhileASecondStillRuns) {
    LoadBonus();
    PassOutBar* bar = Bar();
    auto* fill2 = Get<UIImage>("PassOutBar/Frame/Fill2");
    const Color old = fill2->color;
    const Color glow = Color32{255, 153, 7, 255}.ToColor();
    bar->WarningGlowDeathUI(true);
    StepSeconds(2.9);  // the first glow's second cycle, back in its own colour until 3.5 s
    ASSERT_NEAR(fill2->color.r, old.r, 0.01f);
    bar->WarningGlowDeathUI(false);
    bar->WarningGlowDeathUI(true);  // a second glow, red until 3.9 s
    bar->WarningGlowDeathUI(false);
    StepSeconds(0.3);
    EXPECT_EQ(fill2->color, glow);
    StepSeconds(0.4);
    EXPECT_NEAR(fill2->color.r, old.r, 0.01f) << "the first glow ended at 3.5 s";
    EXPECT_NEAR(fill2->color.b, old.b, 0.01f);
}
