/*
 * Drives the engine one frame at a time and checks which calls happen, in what order and how
 * often. Small behaviours and systems append names to the shared log behind Calls(); a test steps
 * the engine, then compares the log with the list it expects, so anything logged during setup has
 * to be expected or cleared first. The order that emerges is input, fixed updates, start and
 * update, invocations, sequences, pointer handling, service callbacks, drawing, end-of-frame
 * sequences and removals. The first tests use stand-alone probes on the plain engine. The last one
 * puts the UI, services and renderer together and follows one press through a whole frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/phone/LocalGameServices.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"
#include "support/OffscreenTarget.h"
#include "support/TestBehaviours.h"

namespace {
// Marks the frame phases it sees, to check their order.
class PhaseProbe : public Behaviour {
public:
    // Queues both kinds of delayed work during the first frame. Neither runs in that frame: the
    // zero-delay invocation and the sequence both come after the Update of the second one.
    void Start() override {
        Calls().push_back("Start");
        StartSequence(Steps());
        Invoke("Ping", 0);
    }
    void Update() override { Calls().push_back("Update"); }
    void FixedUpdate() override { Calls().push_back("FixedUpdate"); }
    void Ping() { Calls().push_back("Invoke"); }
    void OnDestroy() override { Calls().push_back("OnDestroy"); }
    // Resumes twice within the second frame: once after Update and the invocation, and once after
    // drawing. The removal it asks for last still happens in that same frame, so OnDestroy follows
    // "EndOfFrame" directly in the log.
    Sequence Steps() {
        co_await NextFrame();
        Calls().push_back("Sequence");
        co_await EndOfFrame();
        Calls().push_back("EndOfFrame");
        Destroy(&Object());
    }
    // Invoke looks "Ping" up by its text, so the name registered here has to match the one Start
    // passes.
    static void Describe(Registry<PhaseProbe>& r) { r.Method("Ping", &PhaseProbe::Ping); }
};
HARVOK_REGISTER(PhaseProbe);

// A singleton of the kind the managers are.
struct Keeper : Behaviour {
    // Static, so it outlives each test's engine; a test using it sets it to null first.
    static inline Handle<Keeper> instance;
    // Read in Awake, which runs inside AddComponent on an active object. A policy other than this
    // default must therefore be set before the behaviour is added.
    DuplicatePolicy policy = DuplicatePolicy::RemoveObject;
    void Awake() override { RegisterSingleton(instance, this, policy); }
};

// Records the frame phases a system is called in; with `phases` limited, only those.
class PhaseSystem : public EngineSystem {
public:
    // An empty `only` means no filter: each phase is recorded. The label goes in front of the
    // phase name, so several systems can share the log.
    explicit PhaseSystem(std::string name, std::vector<std::string> only = {})
        : label(std::move(name)), phases(std::move(only)) {}
    bool PollInput() override {
        Record("PollInput");
        // False tells the engine to stop: Frame then returns false without running the rest of the
        // frame.
        return keepRunning;
    }
    void FixedStep(float) override { Record("FixedStep"); }
    void HandlePointer() override { Record("HandlePointer"); }
    void DeliverCallbacks() override { Record("DeliverCallbacks"); }
    void DrawWorld() override { Record("DrawWorld"); }
    void DrawUI() override { Record("DrawUI"); }
    void EndFrame() override { Record("EndFrame"); }
    bool keepRunning = true;

private:
    void Record(const std::string& phase) {
        if (phases.empty() || std::find(phases.begin(), phases.end(), phase) != phases.end())
            Calls().push_back(label + ":" + phase);
    }
    std::string label;
    std::vector<std::string> phases;
};

// Counts its calls; the class registered below has it only from this base.
struct CountingBase : Behaviour {
    int updates = 0;
    int fixedUpdates = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
};
// Has no per-frame calls in its own body, so the registry can only mark it as updating if it looks
// at the inherited ones too.
struct InheritsItsCalls : CountingBase {
    static void Describe(Registry<InheritsItsCalls>&) {}
};
HARVOK_REGISTER(InheritsItsCalls);
// The opposite case: neither this class nor its direct base here overrides a per-frame call, so
// both registry flags must stay false.
struct HasNoCalls : Behaviour {
    static void Describe(Registry<HasNoCalls>&) {}
};
HARVOK_REGISTER(HasNoCalls);

class FrameTest : public EngineFixture {
protected:
    // The log is shared by the tests in the process, so what an earlier one left has to go before
    // the first comparison.
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
    }
};
}  // namespace

TEST_F(FrameTest, PhasesRunInFrameOrder) {
    // A frame of 0.02 s is exactly one fixed step long, so each of the three frames below has one
    // fixed step and the expected list needs no counting.
    engine->CreateObject("probe")->AddComponent<PhaseProbe>();
    Step(1, 0.02);  // one fixed step, then start, update
    Step(1, 0.02);  // fixed, update, invocation, sequence, end of frame, then the removal
    Step(1, 0.02);  // nothing left
    // The first fixed step ran before the behaviour had started, so it was skipped.
    std::vector<std::string> expected = {"Start",  "Update",   "FixedUpdate", "Update",
                                         "Invoke", "Sequence", "EndOfFrame",  "OnDestroy"};
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(engine->ObjectCount(), 0u);
}

// The fixed step is 0.02 s. The first frame leaves 1/60 s over, too little for a step; six more
// bring the total to 7/60 s, about 0.117 s, which holds five whole steps. The stall of 3 s would
// hold 150, but the engine caps what one frame may catch up on, and five run.
TEST_F(FrameTest, FixedStepsFollowTheAccumulatedTimeAndAreClamped) {
    auto* r = engine->CreateObject("r")->AddComponent<Recorder>();
    r->recordFixed = true;
    Step(1);  // start
    Calls().clear();
    Step(6);  // 6/60 s = 0.1 s = 5 fixed steps
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r:FixedUpdate"), 5);
    Calls().clear();
    Step(1, 3.0);  // a long stall runs a few steps, not 150
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r:FixedUpdate"), 5);
}

TEST_F(FrameTest, RemovalTakesEffectAtTheEndOfTheFrame) {
    GameObject* parent = engine->CreateObject("parent");
    GameObject* child = engine->CreateObject("child", parent);
    // Awake has already logged under the default label by the time this one is set; the clear
    // below drops that entry along with the start and update of the first frame.
    child->AddComponent<Recorder>()->label = "child";
    Step();
    Handle<GameObject> parentHandle(parent), childHandle(child);
    Calls().clear();

    engine->Destroy(parent);
    // Destroy only marks the object. Handles stay valid until the frame ends, so code running
    // later in the frame can still reach it.
    EXPECT_TRUE(parentHandle);
    EXPECT_TRUE(childHandle);
    Step();
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle) << "children go with their parent";
    // The child still ran its update in the frame it was removed, then its removal call.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"child:Update", "child:OnDestroy"}));
}

TEST_F(FrameTest, DelayedRemovalWaitsItsTime) {
    Handle<GameObject> object = engine->CreateObject("o");
    // The wait is measured in game time from this call, made before any frame has run. At 1/60 s a
    // frame, 0.5 s is reached in the 31st frame, because the first one runs at time 0.
    engine->Destroy(object.Get(), 0.5f);
    Step(30);  // frames 0..29: time 29/60 s
    EXPECT_TRUE(object);
    Step(1);  // frame 30: time 0.5 s
    EXPECT_FALSE(object);
}

TEST_F(FrameTest, HandlesTurnNullAndStayNullWhenTheSlotIsReused) {
    GameObject* a = engine->CreateObject("a");
    auto* behaviour = a->AddComponent<Recorder>();
    Handle<GameObject> objectHandle(a);
    Handle<Recorder> behaviourHandle(behaviour);
    // A handle converted to the base type follows the same behaviour, so it has to turn null
    // together with the one it came from.
    Handle<Behaviour> baseHandle = behaviourHandle;
    // Removing a behaviour leaves its object in place, which is why the object's handle holds
    // until the object itself is destroyed below.
    engine->Destroy(behaviour);
    Step();
    EXPECT_TRUE(objectHandle);
    EXPECT_FALSE(behaviourHandle);
    EXPECT_FALSE(baseHandle);
    engine->Destroy(a);
    Step();
    EXPECT_FALSE(objectHandle);
    // New entities take the freed slots; old handles must not see them.
    for (int i = 0; i < 4; ++i) engine->CreateObject("new")->AddComponent<Recorder>();
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(behaviourHandle);
}

TEST_F(FrameTest, BehavioursCreatedDuringAFrameStartBeforeTheirFirstUpdate) {
    struct Spawner : Behaviour {
        void Update() override {
            // Spawns once only; without this guard the second frame would add another object and
            // its "r:Awake" would spoil the expected list.
            if (spawned) return;
            spawned = true;
            auto* r = GetEngine().CreateObject("late")->AddComponent<Recorder>();
            r->label = "late";  // awake already ran with the default label
        }
        bool spawned = false;
    };
    engine->CreateObject("spawner")->AddComponent<Spawner>();
    Step();
    // The new behaviour wakes at once, inside AddComponent, but waits for the next frame to start,
    // even though it was created during the update pass.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake"}));
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "late:Start", "late:Update"}));
}

TEST_F(FrameTest, InactiveObjectsWakeWhenFirstActivatedAndSkipUpdates) {
    GameObject* parent = engine->CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = engine->CreateObject("child", parent);
    // Awake is held back under the inactive parent, so the label is set in time and the later
    // entry reads "c:Awake", not "r:Awake".
    child->AddComponent<Recorder>()->label = "c";
    Step(2);
    EXPECT_TRUE(Calls().empty());
    parent->SetActive(true);
    // Awake runs inside SetActive, before any frame; Start and Update wait for the next step.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c:Awake"}));
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c:Awake", "c:Start", "c:Update"}));
    EXPECT_TRUE(child->ActiveInHierarchy());
}

// Every change above an object shows in its active-in-hierarchy at once, however often it was
// asked before.
TEST_F(FrameTest, ActiveInHierarchyFollowsEveryChangeAboveTheObject) {
    GameObject* root = engine->CreateObject("root");
    GameObject* other = engine->CreateObject("other");
    GameObject* middle = engine->CreateObject("middle", root);
    GameObject* leaf = engine->CreateObject("leaf", middle);
    // The cases build on each other: each change applies to the hierarchy the previous one left,
    // so their order matters. For example, "leaf back under the inactive branch" is false only
    // because `other` was switched off two cases earlier.
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool active;
    } cases[] = {
        {"start", [] {}, true},
        {"root off", [&] { root->SetActive(false); }, false},
        {"middle moved under an active root", [&] { middle->SetParent(other); }, true},
        {"new parent off", [&] { other->SetActive(false); }, false},
        {"leaf made a root", [&] { leaf->SetParent(nullptr); }, true},
        {"leaf back under the inactive branch", [&] { leaf->SetParent(middle); }, false},
        {"new parent on", [&] { other->SetActive(true); }, true},
        {"leaf itself off", [&] { leaf->SetActive(false); }, false},
    };
    for (const auto& c : cases) {
        c.apply();
        EXPECT_EQ(leaf->ActiveInHierarchy(), c.active) << c.change;
        // Asked again after a frame, the answer must be the same: neither the frame nor the
        // earlier question may leave an outdated one behind.
        Step();
        EXPECT_EQ(leaf->ActiveInHierarchy(), c.active) << c.change << ", a frame later";
    }
    // The leaf's own flag was switched off by the last case and is copied with it. The root has
    // been off since the second case, so the copy has two reasons to be inactive, and the lines
    // below lift them one at a time.
    GameObject* copy = engine->Instantiate(leaf, root);
    EXPECT_FALSE(copy->ActiveInHierarchy()) << "a copy of an inactive object";
    copy->SetActive(true);
    EXPECT_FALSE(copy->ActiveInHierarchy()) << "under the inactive root";
    root->SetActive(true);
    EXPECT_TRUE(copy->ActiveInHierarchy());
}

// A behaviour waiting for its first frame starts in the frame after what held it back changes,
// however many frames it waited. The game is paused throughout, so the waiters run while paused.
TEST_F(FrameTest, AWaitingBehaviourStartsOnceWhatHeldItBackChanges) {
    GameObject* off = engine->CreateObject("off");
    off->SetActive(false);
    GameObject* on = engine->CreateObject("on");
    // Puts a Recorder on a new object under the given parent. The last argument decides whether it
    // may run during the pause; the two created with false are held back by the pause alone.
    auto waiter = [&](const char* label, GameObject* parent, bool whilePaused = true) {
        auto* r = engine->CreateObject(label, parent)->AddComponent<Recorder>();
        r->label = label;
        r->SetRunsWhilePaused(whilePaused);
        return r;
    };
    Recorder* disabled = waiter("disabled", on);
    disabled->SetEnabled(false);
    Recorder* underInactive = waiter("inactive", off);
    Recorder* moved = waiter("moved", off);
    Recorder* held = waiter("held", on, false);
    Recorder* unpaused = waiter("unpaused", on, false);
    // Each case names the one waiter its change releases. The order counts: `moved` must leave
    // `off` before `off` is activated, and `held` must be let through before the game is unpaused,
    // or the waiter would start early and fail the check before its own change.
    struct Case {
        const char* change;
        std::function<void()> apply;
        Recorder* starter;
    } cases[] = {
        {"enabled", [&] { disabled->SetEnabled(true); }, disabled},
        {"moved under an active object", [&] { moved->Object().SetParent(on); }, moved},
        {"its parent activated", [&] { off->SetActive(true); }, underInactive},
        {"let run while paused", [&] { held->SetRunsWhilePaused(true); }, held},
        {"the game unpaused", [&] { engine->SetPaused(false); }, unpaused},
    };
    engine->SetPaused(true);
    for (const auto& c : cases) {
        // Three frames of waiting show that the behaviour is not started late on its own, and that
        // the engine has not given up on it by the time the change comes.
        Step(3);
        EXPECT_FALSE(c.starter->HasStarted()) << c.change;
        c.apply();
        Step();
        EXPECT_TRUE(c.starter->HasStarted()) << c.change;
    }
}

// The frame skips classes without per-frame calls of their own, and only those: calls inherited
// from a base class are the class's too.
TEST_F(FrameTest, InheritedPerFrameCallsRunAndClassesWithoutAnyAreSkipped) {
    auto* inherits = engine->CreateObject("inherits")->AddComponent<InheritsItsCalls>();
    engine->CreateObject("none")->AddComponent<HasNoCalls>();
    // Three frames of 1/60 s make 0.05 s, which holds two whole fixed steps of 0.02 s. The updates
    // are exact, one a frame, beginning with the frame in which the behaviour starts.
    Step(3);
    EXPECT_EQ(inherits->updates, 3);
    EXPECT_GE(inherits->fixedUpdates, 2);
    EXPECT_TRUE(TypeRegistry::Find("InheritsItsCalls")->updates);
    EXPECT_TRUE(TypeRegistry::Find("InheritsItsCalls")->fixedUpdates);
    EXPECT_FALSE(TypeRegistry::Find("HasNoCalls")->updates);
    EXPECT_FALSE(TypeRegistry::Find("HasNoCalls")->fixedUpdates);
}

TEST_F(FrameTest, SingletonDuplicatesRemoveTheirObjectOrThemselves) {
    // Clears what an earlier test may have registered, so that `first` surely takes the slot.
    Keeper::instance = nullptr;
    GameObject* first = engine->CreateObject("first");
    first->AddComponent<Keeper>();
    GameObject* second = engine->CreateObject("second");
    second->AddComponent<Keeper>();
    GameObject* third = engine->CreateObject("third");
    third->AddComponent<Recorder>();
    Handle<GameObject> secondHandle(second), thirdHandle(third);
    // The duplicate is found when it wakes, but its object is removed at the end of a frame, so a
    // step is needed before the handle turns null.
    Step();
    EXPECT_EQ(Keeper::instance->Object().name, "first");
    EXPECT_FALSE(secondHandle);

    // RemoveBehaviour keeps the object.
    auto* k = new Keeper;
    k->policy = DuplicatePolicy::RemoveBehaviour;
    third->AddComponent(std::unique_ptr<Behaviour>(k), nullptr);
    Step();
    EXPECT_TRUE(thirdHandle);
    EXPECT_EQ(third->GetComponent<Keeper>(), nullptr);

    // Once the registered object is gone, the next one takes the slot.
    engine->Destroy(first);
    Step();
    EXPECT_FALSE(Keeper::instance);
    engine->CreateObject("fourth")->AddComponent<Keeper>();
    // No step is needed: registration happens in Awake, inside AddComponent.
    EXPECT_EQ(Keeper::instance->Object().name, "fourth");
}

TEST_F(FrameTest, WhilePausedTimeStandsStillAndOnlyThePauseMenuRuns) {
    struct Menu : Behaviour {
        int updates = 0;
        void Update() override { ++updates; }
    };
    auto* game = engine->CreateObject("game")->AddComponent<Recorder>();
    game->label = "game";
    auto* menu = engine->CreateObject("menu")->AddComponent<Menu>();
    // Opts the menu out of the pause; `game` keeps the default and stands still.
    menu->SetRunsWhilePaused(true);
    Step();
    Calls().clear();
    int64_t before = Time::Ticks();
    engine->SetPaused(true);
    Step(30);
    EXPECT_TRUE(Calls().empty()) << "no calls for the game's behaviours";
    EXPECT_EQ(Time::Ticks(), before);
    // One update before the pause and thirty during it: 1 + 30 = 31.
    EXPECT_EQ(menu->updates, 31);
    engine->SetPaused(false);
    Step();
    // Only an update: the behaviour carries on where it was and does not start a second time.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"game:Update"}));
    EXPECT_GT(Time::Ticks(), before);
}

TEST_F(FrameTest, SystemPhasesAndBehaviourCallsRunInOneOrder) {
    PhaseSystem system("sys");
    engine->AddSystem(&system);
    engine->CreateObject("probe")->AddComponent<PhaseProbe>();
    Step(1, 0.02);
    Step(1, 0.02);
    // The engine was given a plain pointer to a local, so the system has to be taken out before
    // the test returns.
    engine->RemoveSystem(&system);
    std::vector<std::string> expected = {
        // The probe starts after the first fixed step, so that step has no fixed update.
        "sys:PollInput", "sys:FixedStep", "Start", "Update", "sys:HandlePointer", "sys:DeliverCallbacks",
        "sys:DrawWorld", "sys:DrawUI", "sys:EndFrame",
        // The second frame: every phase, the probe's removal at the end of it.
        "sys:PollInput", "FixedUpdate", "sys:FixedStep", "Update", "Invoke", "Sequence", "sys:HandlePointer",
        "sys:DeliverCallbacks", "sys:DrawWorld", "sys:DrawUI", "EndOfFrame", "OnDestroy", "sys:EndFrame"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(FrameTest, ThePhaseOrderDoesNotDependOnTheOrderSystemsWereAdded) {
    // Each system records only the phases it stands for, which keeps the expected list to four
    // entries.
    PhaseSystem drawing("draw", {"DrawWorld", "DrawUI"});
    PhaseSystem pointer("ui", {"HandlePointer"});
    PhaseSystem services("services", {"DeliverCallbacks"});
    const std::vector<std::string> expected = {"ui:HandlePointer", "services:DeliverCallbacks", "draw:DrawWorld",
                                               "draw:DrawUI"};
    // Runs the same systems added in one order and then in the reverse; both must give the same
    // log, since the engine goes phase by phase, not system by system.
    for (const auto& order :
         std::vector<std::vector<EngineSystem*>>{{&pointer, &services, &drawing}, {&drawing, &services, &pointer}}) {
        Calls().clear();
        for (auto* s : order) engine->AddSystem(s);
        Step();
        for (auto* s : order) engine->RemoveSystem(s);
        EXPECT_EQ(Calls(), expected);
    }
}

TEST_F(FrameTest, TheInputPhaseComesBeforeTheFrameTimeAndCanEndTheRun) {
    PhaseSystem input("input", {"PollInput"});
    engine->AddSystem(&input);
    engine->CreateObject("r")->AddComponent<Recorder>();
    Calls().clear();
    // Logs the moment the engine asks for the frame's length. It must ask after the input phase,
    // so that a run that ends there never calls it.
    auto frameTime = [] {
        Calls().push_back("time");
        return 1.0 / 60;
    };
    EXPECT_TRUE(engine->Frame(frameTime));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"input:PollInput", "time", "r:Start", "r:Update"}));

    // The window closed: nothing more of that frame runs, and its time never passes.
    Calls().clear();
    input.keepRunning = false;
    uint64_t frames = Time::FrameCount();
    EXPECT_FALSE(engine->Frame(frameTime));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"input:PollInput"}));
    EXPECT_EQ(Time::FrameCount(), frames);
    engine->RemoveSystem(&input);
}

namespace {
// Turns the pointer events fed before a frame into that frame's input, as the game's input phase does.
struct PointerInput : EngineSystem {
    bool PollInput() override {
        Input::BeginFrame();
        return true;
    }
};

// Records when it is drawn.
struct DrawProbe : UIElement {
    void Draw(Painter&, const ScreenRect&, float) const override { Calls().push_back("draw"); }
};

// Records when it is removed.
struct Doomed : Behaviour {
    void OnDestroy() override { Calls().push_back("removed"); }
};

// A score button: the press reports a score, whose callback removes another object.
struct ScoreButton : Behaviour {
    Handle<GameObject> doomed;
    // Start runs in the first frame, after the button has been added to the object, so
    // GetComponent finds it whichever component was added first.
    void Start() override {
        Object().GetComponent<UIButton>()->AddPressListener([this] {
            Calls().push_back("press");
            // The callback is not run inside this call. It waits for the frame's callback phase,
            // which follows pointer handling, so "press" and "callback" land in the same frame.
            GameServices::Current().ReportScore(1, "board", [this](bool) {
                Calls().push_back("callback");
                Destroy(doomed.Get());
            });
        });
    }
};

// The real UI, services and renderer on an offscreen target the size of the virtual screen.
class FrameSystemsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Input::Reset();
        SpriteLibrary::Main().Clear();
        ASSERT_NE(offscreen.Target(), nullptr) << SDL_GetError();
        offscreen.Attach(renderer);
        services.Activate();
        // Added in the opposite order to the frame's phases.
        for (EngineSystem* s : std::initializer_list<EngineSystem*>{&renderer, &services, &ui, &input})
            engine->AddSystem(s);
    }
    // Takes the systems out before releasing the target and tearing down the engine, so no frame
    // can reach a system or a target that is gone. The sprite library and the input are global and
    // are emptied for the next test.
    void TearDown() override {
        for (EngineSystem* s : std::initializer_list<EngineSystem*>{&renderer, &services, &ui, &input})
            engine->RemoveSystem(s);
        offscreen.Release();
        FrameTest::TearDown();
        SpriteLibrary::Main().Clear();
        Input::Reset();
    }

    Renderer renderer;
    OffscreenTarget offscreen{1280, 720};
    LocalGameServices services{""};
    UISystem ui;
    PointerInput input;
};
}  // namespace

TEST_F(FrameSystemsTest, APressItsServiceCallbackTheDrawingAndTheRemovalComeInOneFrameInThatOrder) {
    GameObject* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = engine->CreateObject("Button", canvas);
    button->AddComponent<UIButton>();
    // With raycasts off the label is drawn but cannot take the press meant for the button.
    engine->CreateObject("Label", canvas)->AddComponent<DrawProbe>()->raycastTarget = false;
    GameObject* doomed = engine->CreateObject("Doomed");
    doomed->AddComponent<Doomed>();
    button->AddComponent<ScoreButton>()->doomed = doomed;
    Handle<GameObject> doomedHandle(doomed);
    // This frame runs Start, which attaches the press listener; a press fed any earlier would find
    // nobody listening.
    Step();
    EXPECT_EQ(Calls(), std::vector<std::string>{"draw"});

    Calls().clear();
    auto centre = UISystem::ElementCentre("Canvas/Button");
    ASSERT_TRUE(centre.has_value());
    // Fed between frames; the input phase of the next step turns it into that frame's press.
    Input::MouseButtonEvent(true, *centre);
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"press", "callback", "draw", "removed"}));
    EXPECT_FALSE(doomedHandle) << "removed in the frame of the callback";
    EXPECT_EQ(services.Scores("board"), std::vector<int64_t>{1});
}
