#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "support/EngineFixture.h"

namespace {
// A base class that is never registered, two registered classes on it, and one below one of them.
struct LookupShape : Behaviour {};
struct LookupSquare : LookupShape {
    static void Describe(Registry<LookupSquare>&) {}
};
struct LookupRound : LookupShape {
    static void Describe(Registry<LookupRound>&) {}
};
struct LookupDot : LookupRound {
    static void Describe(Registry<LookupDot>&) {}
};
// Attached without type info, as tests and the engine's own helpers may.
struct LookupLoose : LookupRound {};
// Some other interface a behaviour may carry beside its base.
struct LookupTagged {
    virtual ~LookupTagged() = default;
    int tag = 7;
};
struct LookupTaggedSquare : LookupSquare, LookupTagged {};

class RadarSystem : public EngineSystem {};
class SonarSystem : public EngineSystem {};
}  // namespace
HARVOK_REGISTER(LookupSquare);
HARVOK_REGISTER(LookupRound);
HARVOK_REGISTER(LookupDot);

namespace {
class ComponentLookupTest : public EngineFixture {
protected:
    // The object's behaviour at that place, as a Behaviour.
    static Behaviour* At(GameObject* o, size_t i) { return o->Behaviours()[i].get(); }
};

// Each class answers by what it is, whichever class was asked about first, so that the answers
// kept for one class never leak into another's.
TEST_F(ComponentLookupTest, ABehaviourIsFoundByItsOwnClassAndByEveryBaseAndByNoOther) {
    GameObject* o = engine->CreateObject("o");
    auto* dot = o->AddComponent<LookupDot>();
    GameObject* p = engine->CreateObject("p");
    p->AddComponent(std::make_unique<LookupLoose>(), nullptr);
    auto* tagged = new LookupTaggedSquare;
    p->AddComponent(std::unique_ptr<Behaviour>(tagged), TypeRegistry::Find(typeid(LookupSquare)));

    EXPECT_EQ(o->GetComponent<LookupSquare>(), nullptr);
    EXPECT_EQ(o->GetComponent<LookupShape>(), dot);
    EXPECT_EQ(o->GetComponent<LookupRound>(), dot);
    EXPECT_EQ(o->GetComponent<LookupDot>(), dot);
    EXPECT_EQ(o->GetComponent<Behaviour>(), dot);
    EXPECT_EQ(o->GetComponent<LookupLoose>(), nullptr);
    EXPECT_EQ(o->GetComponent<LookupTagged>(), nullptr);

    // The first match in order wins; a class under a registered one, or carrying another
    // interface, is found as what it really is.
    EXPECT_EQ(p->GetComponent<LookupRound>(), At(p, 0));
    EXPECT_EQ(p->GetComponent<LookupLoose>(), At(p, 0));
    EXPECT_EQ(p->GetComponent<LookupDot>(), nullptr);
    EXPECT_EQ(p->GetComponent<LookupSquare>(), tagged);
    EXPECT_EQ(p->GetComponent<LookupTaggedSquare>(), tagged);
    ASSERT_EQ(p->GetComponent<LookupTagged>(), static_cast<LookupTagged*>(tagged));
    EXPECT_EQ(p->GetComponent<LookupTagged>()->tag, 7);
    EXPECT_EQ(p->GetComponent<LookupShape>(), At(p, 0));
}

TEST_F(ComponentLookupTest, BehavioursPendingRemovalAreSkippedByEveryLookup) {
    GameObject* root = engine->CreateObject("root");
    auto* first = root->AddComponent<LookupRound>();
    auto* second = root->AddComponent<LookupDot>();
    GameObject* child = engine->CreateObject("child", root);
    auto* inChild = child->AddComponent<LookupRound>();

    engine->Destroy(first);
    EXPECT_EQ(root->GetComponent<LookupRound>(), second);
    EXPECT_EQ(root->GetComponentInChildren<LookupShape>(), second);
    std::vector<LookupRound*> found;
    root->GetComponentsInChildren(found);
    EXPECT_EQ(found, (std::vector<LookupRound*>{second, inChild}));

    engine->Destroy(second);
    EXPECT_EQ(root->GetComponent<LookupRound>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<LookupRound>(), inChild);
    Step();
    EXPECT_EQ(root->GetComponent<LookupShape>(), nullptr);
}

// The system kept for a type follows systems added and removed, and never outlives its engine.
TEST_F(ComponentLookupTest, SystemsAreFoundAsTheyAreAddedAndRemoved) {
    RadarSystem radar;
    SonarSystem sonar;
    EXPECT_EQ(engine->GetSystem<RadarSystem>(), nullptr);
    engine->AddSystem(&radar);
    EXPECT_EQ(engine->GetSystem<RadarSystem>(), &radar);
    EXPECT_EQ(engine->GetSystem<SonarSystem>(), nullptr);
    engine->AddSystem(&sonar);
    EXPECT_EQ(engine->GetSystem<SonarSystem>(), &sonar);
    EXPECT_EQ(engine->GetSystem<EngineSystem>(), &radar);
    engine->RemoveSystem(&radar);
    EXPECT_EQ(engine->GetSystem<RadarSystem>(), nullptr);
    EXPECT_EQ(engine->GetSystem<EngineSystem>(), &sonar);

    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_EQ(engine->GetSystem<SonarSystem>(), nullptr) << "a new engine starts with no systems";
}
}  // namespace
