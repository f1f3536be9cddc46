/*
 * Drives a sprite animation state machine frame by frame and checks which state, sprite and
 * normalized time it reaches, and what it logs about bad data. Controllers come either from the
 * TestCharacter asset or from JSON built in the test. A test normally sets parameters, steps the
 * engine so that transitions can be taken, and then reads the animator and the sprite renderer
 * beside it. Parameter values and the log carry over from one step to the next, so the order of
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {
// An animator with a sprite renderer on one object, on the game's asset folder (for TestCharacter).
class AnimatorTest : public EngineFixture {
protected:
    // The base set-up runs first because the rest works through engine. The controller cache is
    // static, so it is emptied once the asset folder is set; otherwise a controller loaded by an
    // earlier test could be handed out again.
    void SetUp() override {
        EngineFixture::SetUp();
        engine->SetAssetDir(HARVOK_ASSET_DIR);
        AnimatorController::ClearCache();
        object = engine->CreateObject("Hero");
        renderer = object->AddComponent<SpriteRenderer>();
        animator = object->AddComponent<Animator>();
    }

    // A failed ASSERT here leaves only this helper, not the calling test, which would go on with
    // whatever controller the animator had before.
    void Use(const nlohmann::json& data) {
        auto controller = AnimatorController::FromJson(data, "Inline");
        ASSERT_NE(controller, nullptr);
        animator->SetController(controller);
    }

    // Steps whole frames of 1/60 s until that much time has passed.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    // Searches the whole log, not just what was added since the last call, so counts add up over a
    // test. Callers pass names with their quotes, as in 'Old', so that a longer name containing
    // the same letters does not match.
    size_t WarningsAbout(const std::string& part) const {
        return static_cast<size_t>(std::count_if(
            Log::Entries().begin(), Log::Entries().end(),
            [&](const std::string& e) { return e.starts_with("warning: ") && e.find(part) != std::string::npos; }));
    }

    // Set anew in SetUp through the engine; the fixture never deletes them.
    GameObject* object = nullptr;
    SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
};

// A looping state that may leave for "Next" halfway through a pass once Go is set.
nlohmann::json LoopWithExit(float exitTime) {
    // Four frames at 4 fps make one pass last exactly 1 s, so exitTime, which counts passes, can
    // also be read as seconds. The extra braces around a single parameter, transition or condition
    // make it a list holding one object instead of a bare object.
    return {{"parameters", {{{"name", "Go"}, {"type", "bool"}}}},
            {"states",
             {{{"name", "Spin"}, {"frames", {"s0", "s1", "s2", "s3"}}, {"fps", 4}},
              {{"name", "Next"}, {"frames", {"n0"}}}}},
            {"transitions",
             {{{"from", "Spin"},
               {"to", "Next"},
               {"hasExitTime", true},
               {"exitTime", exitTime},
               {"conditions", {{{"parameter", "Go"}}}}}}}};
}
}  // namespace

TEST_F(AnimatorTest, BoolAndFloatConditionsMoveBetweenStatesAndSetTheSprite) {
    animator->SetController(AnimatorController::Load("TestCharacter"));
    ASSERT_NE(animator->controller, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(renderer->sprite.Name(), "test_idle_0") << "the first frame shows at once";

    // The rows build on each other, since state and parameters carry over. That is how 1.5 can
    // appear twice with different results: coming down from 2 it stays in Run, coming up from 1.4
    // it stays in Walk.
    struct Move {
        const char* parameter;
        float value;
        const char* state;
    } moves[] = {
        {"Walk", 1, "Walk"},         {"MoveSpeed", 2, "Run"},     {"MoveSpeed", 1.5f, "Run"},  // "less" is strict
        {"MoveSpeed", 1.4f, "Walk"}, {"MoveSpeed", 1.5f, "Walk"},                              // and so is "greater"
        {"MoveSpeed", 1.6f, "Run"},  {"Walk", 0, "Idle"},         {"MoveSpeed", 0, "Idle"},
    };
    // The value is a float for both kinds of parameter; for Walk, nonzero means true. Calling the
    // setter of the wrong type would log a warning and change nothing, and the count at the end
    // would catch it.
    for (const auto& m : moves) {
        if (std::string(m.parameter) == "Walk")
            animator->SetBool(m.parameter, m.value != 0);
        else
            animator->SetFloat(m.parameter, m.value);
        // One step is enough for each row because no row needs more than one transition, not even
        // the one that goes from Run straight to Idle.
        Step();
        EXPECT_EQ(animator->CurrentStateName(), m.state) << m.parameter << " = " << m.value;
        EXPECT_EQ(renderer->sprite.Name(), animator->CurrentSpriteName());
    }
    EXPECT_EQ(WarningsAbout("Animator on"), 0u);
}

TEST_F(AnimatorTest, OneShotHoldsItsLastFrameAndLeavesThroughItsExitTime) {
    animator->SetController(AnimatorController::Load("TestCharacter"));
    Step();
    animator->SetTrigger("Hit");
    Step();  // Any -> Hit, starting at its first frame
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
    // GetBool reads triggers as well as bools, which is how the test sees that the trigger was
    // reset.
    EXPECT_FALSE(animator->GetBool("Hit")) << "taking the transition uses the trigger up";
    // Three frames at 12 fps: 0.25 s, i.e. 15 frames of 1/60 s.
    Step(14);
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
    // 14 steps are 14/60 s, and at 12 fps that is 2.8 frames, so the third and last frame shows.
    EXPECT_EQ(animator->CurrentSpriteName(), "test_hit_2");
    EXPECT_NEAR(animator->NormalizedTime(), 14.0 / 15.0, 1e-4);
    // The 15th step brings the clip to its full length, and the same step leaves the state and
    // shows the first Idle frame.
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(renderer->sprite.Name(), "test_idle_0");
}

TEST_F(AnimatorTest, HiddenAndShownAgainItStartsOverInTheDefaultStateWithItsStartingValues) {
    animator->SetController(AnimatorController::Load("TestCharacter"));
    // Read before anything is changed, so that the later comparison does not depend on the number
    // written in the asset.
    const float startSpeed = animator->GetFloat("MoveSpeed");
    animator->SetBool("Walk", true);
    animator->SetFloat("MoveSpeed", 2);
    Step(2);  // one transition a frame: Idle, Walk, Run
    ASSERT_EQ(animator->CurrentStateName(), "Run");
    object->SetActive(false);
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Run") << "hidden, it keeps its state until shown";
    object->SetActive(true);
    // There is no step between showing the object and these checks: activation itself has to reset
    // the state, the parameters and the sprite.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_EQ(animator->GetFloat("MoveSpeed"), startSpeed);
    EXPECT_EQ(renderer->sprite.Name(), "test_idle_0");
    animator->SetBool("Walk", true);
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Walk") << "and plays on from there";
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
    // A transition without "from" applies in every state, Ouch included. Hurt stays true
    // throughout, so if the transition could lead back into its own state, each frame would
    // restart the clip and o1 would never show.
    Use({{"parameters", {{{"name", "Hurt"}, {"type", "bool"}}}},
         {"states", {{{"name", "Idle"}, {"frames", {"i"}}}, {{"name", "Ouch"}, {"frames", {"o0", "o1"}}, {"fps", 2}}}},
         {"transitions", {{{"to", "Ouch"}, {"conditions", {{{"parameter", "Hurt"}, {"equals", true}}}}}}}});
    animator->SetBool("Hurt", true);
    Step();
    ASSERT_EQ(animator->CurrentStateName(), "Ouch");
    // 36 frames: past 0.5 s, where o1 begins at 2 fps, and short of 1 s, where the clip would wrap
    // back to o0.
    StepSeconds(0.6);
    EXPECT_EQ(animator->CurrentSpriteName(), "o1") << "the clip went on while the condition still held";
}

TEST_F(AnimatorTest, ExitTimeOnALoopIsReachedAtThatPointOfEachPass) {
    struct Case {
        float exitTime;
        double goAt;      // seconds into the loop when Go is set (one pass is 1 s)
        double leavesBy;  // seconds into the loop by which it has left
    } cases[] = {
        {0.5f, 0.2, 0.5},  // set before the exit point: leaves at it
        {0.5f, 0.7, 1.5},  // set after it: waits for the same point of the next pass
        {1.0f, 0.3, 1.0},
        {2.0f, 0.3, 2.0},  // waits out two passes
    };
    for (const auto& c : cases) {
        Use(LoopWithExit(c.exitTime));
        // Left at true, it would let the second case leave at 0.5 s, before Go is meant to be set
        // at 0.7 s.
        animator->SetBool("Go", false);  // kept from the previous case's controller
        StepSeconds(c.goAt);
        animator->SetBool("Go", true);
        // Stops two frames short of the expected exit; the next call steps four frames and so ends
        // two frames past it. For exit 0.5 with Go at 0.2 s that is 12 + 16 = 28 frames, still in
        // Spin, then 32, with the exit due at 30. The margin absorbs a frame of rounding.
        StepSeconds(c.leavesBy - c.goAt - 1.0 / 30);
        EXPECT_EQ(animator->CurrentStateName(), "Spin") << "exit " << c.exitTime << ", go at " << c.goAt;
        StepSeconds(2.0 / 30);
        EXPECT_EQ(animator->CurrentStateName(), "Next") << "exit " << c.exitTime << ", go at " << c.goAt;
    }
}

TEST_F(AnimatorTest, LoopingClipWrapsAndNormalizedTimeCountsPasses) {
    animator->SetController(AnimatorController::Load("TestCharacter"));  // Idle: two frames at 4 fps
    struct Sample {
        double at;
        const char* sprite;
    } samples[] = {
        {0.1, "test_idle_0"}, {0.3, "test_idle_1"}, {0.55, "test_idle_0"}, {0.8, "test_idle_1"}, {1.05, "test_idle_0"}};
    double now = 0;
    for (const auto& s : samples) {
        // Steps only the time since the previous sample. The steps are 6, 12, 15, 15 and 15
        // frames, 63 in all, which is exactly 1.05 s, so rounding to whole frames adds no drift.
        StepSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(renderer->sprite.Name(), s.sprite) << "at " << s.at << " s";
    }
    // The value is not wrapped with the clip: 1.05 s over a 0.5 s pass gives 2.1, two full passes
    // and a tenth of the third.
    EXPECT_NEAR(animator->NormalizedTime(), 1.05 / 0.5, 1e-3);
}

TEST_F(AnimatorTest, PlaybackSpeedAndStateSpeedMultiply) {
    struct Case {
        float speed;
        const char* state;
        double normalizedAfterQuarterSecond;
    } cases[] = {
        {1, "Walk", 0.5},                      // 0.5 s clip
        {2, "Walk", 1.0}, {0.5f, "Run", 1.0},  // Run: a 0.25 s clip at speed 2
        {1, "Run", 2.0},  {0, "Walk", 0.0},
    };
    // The expected value is 0.25 s times both speeds, divided by the clip length. Run at playback
    // speed 0.5 gives 0.25 * 0.5 * 2 / 0.25 = 1, and at playback speed 1 it gives 2.
    for (const auto& c : cases) {
        animator->SetController(AnimatorController::Load("TestCharacter"));
        animator->speed = c.speed;
        animator->SetBool("Walk", true);  // so that neither state leaves
        // 2 lies above the 1.5 limit between Walk and Run and 1 below it, so the state entered by
        // Play is also the one the conditions hold it in.
        animator->SetFloat("MoveSpeed", std::string(c.state) == "Run" ? 2.0f : 1.0f);
        animator->Play(c.state);
        StepSeconds(0.25);
        EXPECT_EQ(animator->CurrentStateName(), c.state);
        EXPECT_NEAR(animator->NormalizedTime(), c.normalizedAfterQuarterSecond, 1e-3) << c.state << " at " << c.speed;
    }
}

TEST_F(AnimatorTest, SwappingTheControllerKeepsSharedParametersAndRestarts) {
    // Old exists only in this first controller, and Walk has to be true to reach A2. The swap
    // therefore starts from a state that is not the default and from parameters that have been
    // changed.
    Use({{"parameters",
          {{{"name", "Walk"}, {"type", "bool"}},
           {{"name", "MoveSpeed"}, {"type", "float"}},
           {{"name", "Old"}, {"type", "bool"}}}},
         {"states", {{{"name", "A1"}, {"frames", {"a"}}}, {{"name", "A2"}, {"frames", {"a2"}}}}},
         {"transitions", {{{"from", "A1"}, {"to", "A2"}, {"conditions", {{{"parameter", "Walk"}}}}}}}});
    animator->SetBool("Walk", true);
    animator->SetFloat("MoveSpeed", 3);
    animator->SetBool("Old", true);
    Step();
    ASSERT_EQ(animator->CurrentStateName(), "A2");

    auto other = AnimatorController::FromJson(
        {{"parameters",
          {{{"name", "Walk"}, {"type", "bool"}},
           {{"name", "MoveSpeed"}, {"type", "bool"}, {"default", true}},  // same name, other type: not kept
           {{"name", "New"}, {"type", "float"}, {"default", 4}}}},
         {"defaultState", "B2"},
         {"states", {{{"name", "B1"}, {"frames", {"b1"}}}, {{"name", "B2"}, {"frames", {"b2"}}}}}},
        "Other");
    animator->SetController(other);
    // The named default state wins over B1, although B1 is listed first.
    EXPECT_EQ(animator->CurrentStateName(), "B2");
    EXPECT_EQ(animator->NormalizedTime(), 0);
    EXPECT_EQ(renderer->sprite.Name(), "b2");
    // The new controller lists no default for Walk, so true is the value set before the swap.
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_TRUE(animator->GetBool("MoveSpeed"));
    EXPECT_EQ(animator->GetFloat("New"), 4);
    EXPECT_EQ(WarningsAbout("'Old'"), 0u);
    // Called for its warning alone. The zero count just before shows that dropping the parameter
    // in the swap logs nothing by itself.
    animator->GetBool("Old");
    EXPECT_EQ(WarningsAbout("'Old'"), 1u) << "a parameter the new controller lacks is unknown now";
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterWarnsOncePerName) {
    animator->SetController(AnimatorController::Load("TestCharacter"));
    // Jump is misused six times, through a setter and a getter, and still gives one warning: the
    // name is what is remembered, not the call or the frame.
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("Jump", true);
        animator->GetFloat("Jump");
        animator->SetTrigger("Dance");
        animator->SetFloat("Walk", 1);  // a bool
        Step();
    }
    EXPECT_EQ(WarningsAbout("'Jump'"), 1u);
    EXPECT_EQ(WarningsAbout("'Dance'"), 1u);
    EXPECT_EQ(WarningsAbout("'Walk'"), 1u);
    EXPECT_FALSE(animator->GetBool("Walk")) << "the mistyped call changed nothing";
    EXPECT_TRUE(Logged("Animator on 'Hero'")) << "the warning names the object";
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, SceneDataNamesTheControllerAndTheDumpShowsStateAndParameters) {
    std::string path = UniqueTempPath("animator_scene.json").string();
    // The stream is a temporary, closed at the end of this statement, so the scene is completely
    // written before it is loaded.
    std::ofstream(path) << R"({"index": 40, "objects": [
        {"name": "Good", "components": [
            {"type": "SpriteRenderer"},
            {"type": "Animator", "fields": {"controller": "TestCharacter", "speed": 2, "parameters": {"Walk": true, "Typo": 1}}}]},
        {"name": "Bad", "components": [{"type": "Animator", "fields": {"controller": "NoSuchController"}}]}]})";
    ASSERT_TRUE(engine->LoadSceneFileNow(path));
    std::remove(path.c_str());
    EXPECT_TRUE(Logged("Bad: Animator.controller: no animation controller named 'NoSuchController'"));
    EXPECT_EQ(WarningsAbout("'Typo'"), 1u) << "a starting value for a parameter the controller lacks";

    auto* good = engine->Find("Good")->GetComponent<Animator>();
    ASSERT_NE(good->controller, nullptr);
    Step();
    EXPECT_EQ(good->CurrentStateName(), "Walk") << "the starting value from data took the transition";
    // Index 1 because the components are dumped in the order the scene lists them, with the
    // SpriteRenderer first.
    nlohmann::json fields = engine->DumpObject(*engine->Find("Good"))["behaviours"][1]["fields"];
    EXPECT_EQ(fields["controller"], "TestCharacter");
    EXPECT_EQ(fields["state"], "Walk");
    EXPECT_EQ(fields["speed"], 2);
    // The dump holds the controller's own parameters, trigger included, so Typo is absent. The
    // comparison is by numeric value, so an integer 1 here matches a float 1.
    EXPECT_EQ(fields["parameters"], (nlohmann::json{{"Walk", true}, {"MoveSpeed", 1}, {"Hit", false}}));

    auto* bad = engine->Find("Bad")->GetComponent<Animator>();
    EXPECT_EQ(bad->controller, nullptr);
    // Stepping with no controller must be harmless and leave the state name empty.
    Step();
    EXPECT_EQ(bad->CurrentStateName(), "");
    EXPECT_EQ(engine->DumpObject(*engine->Find("Bad"))["behaviours"][0]["fields"]["controller"], nullptr);
}

TEST_F(AnimatorTest, FaultsInControllerDataAreLoggedAndSkipped) {
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Go", "type": "bool"}, {"name": "Bad", "type": "int"}, {"type": "float"}],
        "defaultState": "Nowhere",
        "states": [{"name": "A", "frames": ["a"], "fps": -3}, {"name": "A"}, {"name": "B", "frames": ["b", 7]}],
        "transitions": [
            {"from": "A", "to": "Missing", "conditions": [{"parameter": "Go"}]},
            {"from": "A", "to": "B", "conditions": [{"parameter": "Unknown"}]},
            {"from": "A", "to": "B"},
            {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "greater": 1}]},
            {"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}
        ]})"),
                                                   "Broken");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Parameters().size(), 1u);
    ASSERT_EQ(controller->States().size(), 2u);
    // The negative rate is replaced by the default of 12; the state itself is kept, as is B below
    // after losing its frame that is not a string.
    EXPECT_EQ(controller->States()[0].fps, 12);
    EXPECT_EQ(controller->States()[1].frames, (std::vector<std::string>{"b"}));
    // An unknown default state falls back to the first one.
    EXPECT_EQ(controller->DefaultState(), 0);
    ASSERT_EQ(controller->Transitions().size(), 1u) << "only the last transition is sound";
    // The data holds ten faults: two parameters, the default state, the rate, the repeated A, the
    // numeric frame and four transitions. The check is a lower bound, so a fault may log more than
    // one line.
    EXPECT_GE(WarningsAbout("animation controller 'Broken'"), 10u);

    // Having no states is the fault that cannot be skipped, so no controller is returned at all.
    EXPECT_EQ(AnimatorController::FromJson(nlohmann::json::parse(R"({"states": []})"), "Empty"), nullptr);
    EXPECT_EQ(AnimatorController::Load("NoSuchController"), nullptr);
    EXPECT_TRUE(Logged("no animation controller named 'NoSuchController'"));

    // These numbers are valid as doubles but exceed the largest float, about 3.4e38; 1e39 is just
    // over it and -1e308 tests the negative side.
    auto huge = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Speed", "type": "float", "default": 1e300}],
        "states": [{"name": "A", "frames": ["a"], "speed": -1e308, "fps": 1e39}],
        "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Speed", "greater": 1e300}]}]})"),
                                             "Huge");
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->States()[0].speed, 1) << "a number too large for a float is refused";
    EXPECT_EQ(huge->States()[0].fps, 12);
    // A condition whose limit is refused takes its whole transition with it, instead of leaving
    // one that no longer tests anything.
    EXPECT_TRUE(huge->Transitions().empty());
    // One warning each for the parameter default, the speed, the rate and the limit; the exact
    // count shows that dropping the transition adds no further one.
    EXPECT_EQ(WarningsAbout("animation controller 'Huge'"), 4u);
}
