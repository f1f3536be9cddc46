#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"
#include "support/TestBehaviours.h"

namespace {
// Marks the frame phases it sees, to check their order.
class PhaseProbe : public Behaviour {
public:
    void Start() override {
        Calls().push_back("Start");
        StartSequence(Steps());
        Invoke("Ping", 0);
    }
    void Update() override { Calls().push_back("Update"); }
    void FixedUpdate() override { Calls().push_back("FixedUpdate"); }
    void Ping() { Calls().push_back("Invoke"); }
    void OnDestroy() override { Calls().push_back("OnDestroy"); }
    Sequence Steps() {
        co_await NextFrame();
        Calls().push_back("Sequence");
        co_await EndOfFrame();
        Calls().push_back("EndOfFrame");
        Destroy(&Object());
    }
    static void Describe(Registry<PhaseProbe>& r) { r.Method("Ping", &PhaseProbe::Ping); }
};
HARVOK_REGISTER(PhaseProbe);

// A singleton of the kind the managers are.
struct Keeper : Behaviour {
    static inline Handle<Keeper> instance;
    DuplicatePolicy policy = DuplicatePolicy::RemoveObject;
    void Awake() override { RegisterSingleton(instance, this, policy); }
};

class FrameTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
    }
};
}  // namespace

TEST_F(FrameTest, PhasesRunInFrameOrder) {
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
    child->AddComponent<Recorder>()->label = "child";
    Step();
    Handle<GameObject> parentHandle(parent), childHandle(child);
    Calls().clear();

    engine->Destroy(parent);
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
    Handle<Behaviour> baseHandle = behaviourHandle;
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
            if (spawned) return;
            spawned = true;
            auto* r = GetEngine().CreateObject("late")->AddComponent<Recorder>();
            r->label = "late";  // awake already ran with the default label
        }
        bool spawned = false;
    };
    engine->CreateObject("spawner")->AddComponent<Spawner>();
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake"}));
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "late:Start", "late:Update"}));
}

TEST_F(FrameTest, InactiveObjectsWakeWhenFirstActivatedAndSkipUpdates) {
    GameObject* parent = engine->CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = engine->CreateObject("child", parent);
    child->AddComponent<Recorder>()->label = "c";
    Step(2);
    EXPECT_TRUE(Calls().empty());
    parent->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c:Awake"}));
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c:Awake", "c:Start", "c:Update"}));
    EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST_F(FrameTest, SingletonDuplicatesRemoveTheirObjectOrThemselves) {
    Keeper::instance = nullptr;
    GameObject* first = engine->CreateObject("first");
    first->AddComponent<Keeper>();
    GameObject* second = engine->CreateObject("second");
    second->AddComponent<Keeper>();
    GameObject* third = engine->CreateObject("third");
    third->AddComponent<Recorder>();
    Handle<GameObject> secondHandle(second), thirdHandle(third);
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
    menu->SetRunsWhilePaused(true);
    Step();
    Calls().clear();
    int64_t before = Time::Ticks();
    engine->SetPaused(true);
    Step(30);
    EXPECT_TRUE(Calls().empty()) << "no calls for the game's behaviours";
    EXPECT_EQ(Time::Ticks(), before);
    EXPECT_EQ(menu->updates, 31);
    engine->SetPaused(false);
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"game:Update"}));
    EXPECT_GT(Time::Ticks(), before);
}
