/*
 * Tests how scenes and templates become live objects, and what happens to those objects when
 * another scene loads. The scene tests load fixture scenes by index or path, then look objects up
 * by path or tag and check fields, log messages and the order of behaviour callbacks in Calls().
 * The later tests cover copies of a template, whose inner references must point into the copy, and
 * positions worked out through parents. Handles are used where an object may be destroyed, since
 * they test false afterwards while a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TestBehaviours.h"

namespace {
class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Calls() is one list shared by the recording behaviours, so entries left by an earlier
        // test would break the exact comparisons below.
        Calls().clear();
    }
};
}  // namespace

TEST_F(SceneTest, LoaderSetsEveryKindOfField) {
    ASSERT_TRUE(engine->LoadSceneNow(0));
    GameObject* bag = engine->Find("Bag");
    ASSERT_NE(bag, nullptr);
    auto* f = bag->GetComponent<FieldBag>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->flag);
    EXPECT_EQ(f->count, 7);
    EXPECT_FLOAT_EQ(f->speed, 1.5f);
    EXPECT_EQ(f->word, "hello");
    EXPECT_EQ(f->point, Vec2(3, 4));
    EXPECT_EQ(f->tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(f->tint32, (Color32{10, 20, 30, 255}));
    // References are compared by address: the loader has to resolve a path to the very object in
    // the scene, not to an equal one.
    EXPECT_EQ(f->target.Get(), engine->Find("Manager"));
    EXPECT_EQ(f->recorder.Get(), engine->Find("Manager")->GetComponent<Recorder>());
    EXPECT_EQ(f->prefab.Get(), engine->GetTemplate("Shot"));
    EXPECT_EQ(f->numbers, (std::vector<int>{1, 2, 3}));
    // Stops the test on a wrong size, because targets[1] below would read past the end.
    ASSERT_EQ(f->targets.size(), 2u);
    EXPECT_EQ(f->targets[1]->Path(), "Bag/Child");
    EXPECT_EQ(engine->FindWithTag("GameController")->name, "Manager");
    EXPECT_EQ(engine->Find("Bag/Child"), nullptr) << "inactive objects are not found";
    EXPECT_NE(engine->FindIncludingInactive("Bag/Child"), nullptr);
    EXPECT_EQ(bag->FindChild("Child")->Position(), Vec2(1.5f, 2));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"manager:Awake"})) << "awake after fields are set";
}

TEST_F(SceneTest, LoaderFaultsAreLoggedWithFileAndPathAndLoadingGoesOn) {
    ASSERT_TRUE(engine->LoadSceneFileNow(HARVOK_TEST_DIR "/fixtures/scenes/faults.json"));
    // Loading by file path still sets the active scene index.
    EXPECT_EQ(engine->ActiveSceneIndex(), 7);
    const char* expected[] = {
        "faults.json: Faulty: unknown key 'colour'",
        "faults.json: Faulty: unknown behaviour type 'NoSuchBehaviour'",
        "faults.json: Faulty: FieldBag.count: expected a number",
        "faults.json: Faulty: FieldBag: unknown field 'nosuch'",
        "faults.json: Faulty: FieldBag.target: no object at path 'Nowhere'",
        "faults.json: Faulty: FieldBag.prefab: no template named 'NoTemplate'",
    };
    for (const char* message : expected) EXPECT_TRUE(Logged(message)) << message;
    auto* f = engine->Find("Faulty")->GetComponent<FieldBag>();
    EXPECT_FLOAT_EQ(f->speed, 2.5f) << "good fields of a faulty component still load";
    // The rejected value leaves count at 0, although speed in the same component was set.
    EXPECT_EQ(f->count, 0);
    EXPECT_NE(engine->Find("Fine"), nullptr);
}

TEST_F(SceneTest, TheGeneratorKeyOfAWrittenSceneIsNoFault) {
    ASSERT_TRUE(engine->LoadSceneFileNow(HARVOK_TEST_DIR "/fixtures/scenes/generated.json"));
    EXPECT_EQ(engine->ActiveSceneIndex(), 8);
    EXPECT_NE(engine->Find("Made"), nullptr);
    // Compares the whole log, so a warning about anything in the file fails the test, not just one
    // about the key.
    EXPECT_EQ(Log::Entries(), std::vector<std::string>{}) << "nothing to warn about";
}

TEST_F(SceneTest, ABrokenOrMissingSceneKeepsTheCurrentOne) {
    ASSERT_TRUE(engine->LoadSceneNow(0));
    // Three different failures follow: 5 is a file that does not parse, 6 a file that cannot be
    // opened, and 42 an index not in the scene list.
    EXPECT_FALSE(engine->LoadSceneNow(5));
    EXPECT_TRUE(Logged("broken.json: not valid JSON"));
    EXPECT_FALSE(engine->LoadSceneNow(6));
    EXPECT_TRUE(Logged("cannot open"));
    EXPECT_FALSE(engine->LoadSceneNow(42));
    EXPECT_TRUE(Logged("no scene has index 42"));
    EXPECT_EQ(engine->ActiveSceneIndex(), 0);
    EXPECT_NE(engine->Find("Manager"), nullptr);
    Step(3);  // and the game keeps running
}

TEST_F(SceneTest, ALoadDiscardsAllButSurvivors) {
    ASSERT_TRUE(engine->LoadSceneNow(0));
    GameObject* keeper = engine->CreateObject("Keeper");
    GameObject* kept = engine->CreateObject("KeptChild", keeper);
    engine->DontDestroyOnLoad(kept);  // marks its root
    Handle<GameObject> manager = engine->Find("Manager");
    Step();
    // Drops the first Awake and Update, so the list compared below starts at the request to load.
    Calls().clear();
    // The call only asks for the load. The work is done inside the next Step, which is why isDone
    // is still false on the line after.
    auto op = engine->LoadSceneAsync(1);
    EXPECT_FALSE(op->isDone);
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
    EXPECT_FALSE(manager);
    EXPECT_NE(engine->Find("Keeper/KeptChild"), nullptr);
    EXPECT_NE(engine->Find("Other"), nullptr);
    // The old scene gets its last Update in the same Step, then is destroyed, and only then does
    // the new scene wake. The new behaviour's first Update waits for the following Step.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"manager:Update", "manager:OnDestroy", "other:Awake"}));
    Step();
    EXPECT_EQ(Calls().back(), "other:Update");
}

TEST_F(SceneTest, AFailedAsyncLoadReportsDoneAndFailed) {
    ASSERT_TRUE(engine->LoadSceneNow(0));
    auto op = engine->LoadSceneAsync(5);
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(engine->ActiveSceneIndex(), 0);
}

TEST_F(SceneTest, SurvivorReparentedUnderASceneObjectGoesWithTheScene) {
    ASSERT_TRUE(engine->LoadSceneNow(0));
    GameObject* manager = engine->CreateObject("GameManager");
    engine->DontDestroyOnLoad(manager);
    Handle<GameObject> handle(manager);
    // This load shows that the mark works while the object is a root, so the loss after
    // re-parenting can only come from the new parent.
    engine->LoadSceneNow(0);
    ASSERT_TRUE(handle);
    // The holder is not marked. The survivor is now part of its tree and is destroyed with it,
    // whatever was marked before.
    manager->SetParent(engine->CreateObject("holder"));
    engine->LoadSceneNow(0);
    EXPECT_FALSE(handle);
}

TEST_F(SceneTest, TemplatesCopyAtAPositionOrUnderAParentWithInnerReferencesRemapped) {
    GameObject* templ = engine->GetTemplate("Shot");
    ASSERT_NE(templ, nullptr);
    EXPECT_TRUE(templ->IsTemplate());
    EXPECT_EQ(engine->FindWithTag("Projectile"), nullptr) << "a template is not in the scene";

    GameObject* copy = engine->Instantiate(templ, Vec2{3, 1});
    EXPECT_EQ(copy->name, "Shot(Clone)");
    EXPECT_EQ(copy->tag, "Projectile");
    EXPECT_EQ(copy->Position(), Vec2(3, 1));
    auto* f = copy->GetComponent<FieldBag>();
    EXPECT_EQ(f->target.Get(), copy->FindChild("FX")) << "points into the copy, not the template";
    EXPECT_EQ(f->recorder.Get(), copy->FindChild("FX")->GetComponent<Recorder>());
    // One entry only: the recorder in the copy woke, while the one inside the template stayed
    // silent.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"fx:Awake"}));

    GameObject* anchor = engine->CreateObject("anchor");
    anchor->localPosition = {10, 0};
    // The x scale of -1 flips the child's offset: 10 + 0.25 * -1 = 9.75, while y stays at -0.5.
    anchor->localScale = {-1, 1};
    GameObject* child = engine->Instantiate(templ, anchor);
    EXPECT_EQ(child->Parent(), anchor);
    EXPECT_EQ(child->localPosition, Vec2(0.25f, -0.5f)) << "the template's own local offset";
    EXPECT_EQ(child->Position(), Vec2(9.75f, -0.5f)) << "mirrored by the parent";
}

TEST_F(SceneTest, ChangingATemplateChangesLaterCopiesOnly) {
    GameObject* templ = engine->GetTemplate("Shot");
    GameObject* before = engine->Instantiate(templ, Vec2{});
    // Writes to the shared template itself. The earlier copy owns its fields and keeps 2; the next
    // copy starts from 9.
    templ->GetComponent<FieldBag>()->speed = 9;
    GameObject* after = engine->Instantiate(templ, Vec2{});
    EXPECT_FLOAT_EQ(before->GetComponent<FieldBag>()->speed, 2);
    EXPECT_FLOAT_EQ(after->GetComponent<FieldBag>()->speed, 9);
    EXPECT_EQ(engine->GetTemplate("Shot"), templ) << "loaded once";
    EXPECT_EQ(engine->GetTemplate("NoSuchTemplate"), nullptr);
    // A null template gives null back instead of a copy.
    EXPECT_EQ(engine->Instantiate(static_cast<GameObject*>(nullptr), Vec2{}), nullptr);
}

TEST_F(SceneTest, TransformsComposeThroughTheHierarchy) {
    GameObject* parent = engine->CreateObject("p");
    parent->localPosition = {1, 1};
    parent->localRotation = 90;
    parent->localScale = {2, 2};
    GameObject* child = engine->CreateObject("c", parent);
    child->localPosition = {1, 0};
    // Scale comes first, then rotation, then the parent's position: (1, 0) becomes (2, 0), turned
    // by 90 degrees (0, 2), and moved by (1, 1) it ends at (1, 3).
    Vec2 world = child->Position();
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 3, 1e-5);
    // Needs the inverse of that chain, since the given position is in world space and the child
    // stores a local one.
    child->SetPosition({0, 0});
    EXPECT_NEAR(child->Position().x, 0, 1e-5);
    EXPECT_NEAR(child->Position().y, 0, 1e-5);
    // Re-parenting keeps the world position.
    child->SetParent(nullptr);
    EXPECT_NEAR(child->localPosition.x, 0, 1e-5);
    EXPECT_EQ(child->Path(), "c");
}
