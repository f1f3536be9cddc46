#include <gtest/gtest.h>
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/app/App.h"
#include "platform/core/Registry.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

// What button bindings called on it.
class UiProbe : public Behaviour {
public:
    float total = 0;
    int pings = 0;
    void Add(float amount) { total += amount; }
    void Ping() { ++pings; }
    static void Describe(Registry<UiProbe>& r) {
        r.Field("total", &UiProbe::total, {-1000000, 1000000}).Field("pings", &UiProbe::pings, {0, 1000000});
        r.Method("Add", &UiProbe::Add).Method("Ping", &UiProbe::Ping);
    }
};
HARVOK_REGISTER(UiProbe);

namespace {
class UITest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        engine->SetAssetDir(HARVOK_TEST_DIR "/platform/ui/assets");
        engine->LoadSceneTable();
        engine->AddSystem(&ui);
        ASSERT_TRUE(engine->LoadSceneNow(1));
        probe = engine->Find("Target")->GetComponent<UiProbe>();
    }
    void TearDown() override {
        engine->RemoveSystem(&ui);
        EngineFixture::TearDown();
        Input::Reset();
        Screen::SetSize(1280, 720);
    }
    // One frame with the mouse going down or up at a point.
    void Pointer(bool down, Vec2 at) {
        Input::MouseButtonEvent(down, at);
        Frame();
    }
    void Frame() {
        Input::BeginFrame();
        Step();
    }
    UIButton* Button(const std::string& path) { return engine->Find(path)->GetComponent<UIButton>(); }

    UISystem ui;
    UiProbe* probe = nullptr;
};

std::string PathOf(const Behaviour* b) { return b ? b->Object().Path() : ""; }
}  // namespace

TEST_F(UITest, TheTopMostRaycastTargetOfAShownCanvasTakesThePointer) {
    struct Case {
        Vec2 point;
        const char* element;
        const char* button;
    } cases[] = {
        {{110, 110}, "UI/Play", "UI/Play"},
        {{200, 150}, "UI/Play/Label", "UI/Play"},  // a child's hit counts for its button
        {{280, 180}, "Top/Over", "Top/Over"},      // the higher canvas wins though made first
        {{500, 120}, "UI/Broken", "UI/Broken"},
        {{500, 180}, "UI/Cover", ""},                       // an image over a button blocks it
        {{800, 150}, "", ""},                               // not a raycast target
        {{1100, 150}, "UI/Off", ""},                        // not interactable
        {{1000, 530}, "UI/Group/Inner", "UI/Group/Inner"},  // laid out inside its parent
        {{1200, 650}, "UI/Group", ""},
        {{100, 350}, "", ""},  // on a hidden canvas
        {{99, 99}, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathOf(UISystem::ElementAt(c.point)), c.element) << c.point.x << "," << c.point.y;
        EXPECT_EQ(PathOf(UISystem::ButtonAt(c.point)), c.button) << c.point.x << "," << c.point.y;
        Input::MouseMoveEvent(c.point);
        Input::BeginFrame();
        EXPECT_EQ(UISystem::IsPointerOverUI(), *c.element != '\0') << c.point.x << "," << c.point.y;
    }
}

// What the pointer hits follows every change of the UI at once, within a frame as after it.
TEST_F(UITest, HitsFollowTheUIAsItChanges) {
    const Vec2 point{200, 150};
    UIElement* label = engine->Find("UI/Play/Label")->GetComponent<UIElement>();
    GameObject* play = engine->Find("UI/Play");
    GameObject* cover = nullptr;
    struct Case {
        const char* change;
        std::function<void()> apply;
        const char* element;
    } cases[] = {
        {"as loaded", [] {}, "UI/Play/Label"},
        {"label disabled", [&] { label->SetEnabled(false); }, "UI/Play"},
        {"label enabled", [&] { label->SetEnabled(true); }, "UI/Play/Label"},
        {"button's object off", [&] { play->SetActive(false); }, ""},
        {"button's object on", [&] { play->SetActive(true); }, "UI/Play/Label"},
        {"an image added on the higher canvas",
         [&] {
             cover = engine->CreateObject("Cover", engine->Find("Top"));
             auto* image = cover->AddComponent<UIImage>();
             image->anchor = image->pivot = {0, 0};
             image->offset = {150, 120};
             image->size = {100, 100};
         },
         "Top/Cover"},
        {"that image removed", [&] { engine->Destroy(cover); }, "UI/Play/Label"},
    };
    for (const auto& c : cases) {
        c.apply();
        EXPECT_EQ(PathOf(UISystem::ElementAt(point)), c.element) << c.change;
        Frame();
        EXPECT_EQ(PathOf(UISystem::ElementAt(point)), c.element) << c.change << ", a frame later";
    }
}

// Fields that move, size or pick an element change what the pointer hits at once too, with
// nothing else about the objects changing; undone, the hit goes back.
TEST_F(UITest, HitsFollowChangedFieldsAndGoBackWhenTheyAreUndone) {
    UIElement* label = engine->Find("UI/Play/Label")->GetComponent<UIElement>();
    UIElement* group = engine->Find("UI/Group")->GetComponent<UIElement>();
    auto* top = engine->Find("Top")->GetComponent<Canvas>();
    UIButton* play = Button("UI/Play");
    struct Case {
        const char* change;
        Vec2 point;
        const char* before;  // the element hit there before the change, and after it is undone
        const char* element;
        const char* button;
        std::function<void(bool)> apply;
    } cases[] = {
        {"label moved away",
         {200, 150},
         "UI/Play/Label",
         "UI/Play",
         "UI/Play",
         [&](bool on) {
             label->offset = on ? Vec2{300, 0} : Vec2{};
         }},
        {"label resized to nothing",
         {200, 150},
         "UI/Play/Label",
         "UI/Play",
         "UI/Play",
         [&](bool on) {
             label->size = on ? Vec2{} : Vec2{100, 40};
         }},
        {"label lets the pointer through",
         {200, 150},
         "UI/Play/Label",
         "UI/Play",
         "UI/Play",
         [&](bool on) { label->raycastTarget = !on; }},
        {"button not interactable",
         {200, 150},
         "UI/Play/Label",
         "UI/Play/Label",
         "",
         [&](bool on) { play->interactable = !on; }},
        {"parent moved up, its child with it",
         {1000, 350},
         "",
         "UI/Group/Inner",
         "UI/Group/Inner",
         [&](bool on) {
             group->offset = on ? Vec2{-20, -200} : Vec2{-20, -20};
         }},
        {"higher canvas lowered",
         {280, 180},
         "Top/Over",
         "UI/Play",
         "UI/Play",
         [&](bool on) { top->sortingOrder = on ? -1 : 5; }},
        {"window twice as big",
         {400, 300},
         "",
         "UI/Play/Label",
         "UI/Play",
         [&](bool on) { on ? Screen::SetSize(2560, 1440) : Screen::SetSize(1280, 720); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathOf(UISystem::ElementAt(c.point)), c.before) << c.change << ", before";
        c.apply(true);
        EXPECT_EQ(PathOf(UISystem::ElementAt(c.point)), c.element) << c.change;
        EXPECT_EQ(PathOf(UISystem::ButtonAt(c.point)), c.button) << c.change;
        Frame();
        EXPECT_EQ(PathOf(UISystem::ElementAt(c.point)), c.element) << c.change << ", a frame later";
        c.apply(false);
        EXPECT_EQ(PathOf(UISystem::ElementAt(c.point)), c.before) << c.change << ", undone";
    }
}

TEST_F(UITest, ElementCentresAreInWindowPixelsOfTheLetterboxedView) {
    EXPECT_EQ(UISystem::ElementCentre("UI/Play"), (Vec2{200, 150}));
    EXPECT_EQ(UISystem::ElementCentre("UI/Group/Inner"), (Vec2{1020, 535}));
    EXPECT_EQ(UISystem::ElementCentre("Hidden/Ghost"), std::nullopt);
    EXPECT_EQ(UISystem::ElementCentre("UI/Nothing"), std::nullopt);
    EXPECT_EQ(UISystem::ElementCentre("Target"), std::nullopt);
    // A square window: the 16:9 view is 800x450 from y 175, at 0.625 window pixels a reference pixel.
    Screen::SetSize(800, 800);
    EXPECT_EQ(UISystem::ElementCentre("UI/Play"), (Vec2{125, 268.75f}));
    Pointer(true, *UISystem::ElementCentre("UI/Play"));
    EXPECT_TRUE(Button("UI/Play")->IsPressed());
}

TEST_F(UITest, AWorldSpaceCanvasLaysItsElementsOutAroundItsObjectInTheView) {
    // No camera in the fixture: the default view, centred on the origin at 150 reference pixels a unit.
    EXPECT_EQ(UISystem::ElementCentre("Float/Badge"), (Vec2{940, 190}));
    EXPECT_EQ(UISystem::ElementCentre("Float/Badge/Dot"), (Vec2{990, 190}));  // inside its parent as usual
    engine->Find("Float")->SetPosition({-1, 0});
    EXPECT_EQ(UISystem::ElementCentre("Float/Badge"), (Vec2{490, 340}));
    Screen::SetSize(800, 800);
    EXPECT_EQ(UISystem::ElementCentre("Float/Badge"), (Vec2{306.25f, 387.5f}));
}

TEST_F(UITest, ButtonsCallTheirBindingsOnPressAndRelease) {
    UIButton* play = Button("UI/Play");
    Pointer(true, {200, 150});
    EXPECT_TRUE(play->IsPressed());
    EXPECT_EQ(ui.PressedButton(), play);
    EXPECT_FLOAT_EQ(probe->total, 2);
    EXPECT_EQ(probe->pings, 0);
    Frame();  // held: nothing more
    EXPECT_FLOAT_EQ(probe->total, 2);
    Pointer(false, {900, 600});  // let go elsewhere: the release still belongs to the button
    EXPECT_FALSE(play->IsPressed());
    EXPECT_EQ(probe->pings, 1);

    Pointer(true, {500, 180});  // the cover
    Pointer(false, {500, 180});
    Pointer(true, {1100, 150});  // not interactable
    Pointer(false, {1100, 150});
    EXPECT_FLOAT_EQ(probe->total, 2);
    EXPECT_EQ(probe->pings, 1);

    // A button hidden while held lets go without its release calls.
    Pointer(true, {200, 150});
    engine->Find("UI")->SetActive(false);
    Pointer(false, {200, 150});
    EXPECT_FALSE(play->IsPressed());
    EXPECT_EQ(probe->pings, 1);
    EXPECT_FLOAT_EQ(probe->total, 4);
    // Shown again, it works again.
    engine->FindIncludingInactive("UI")->SetActive(true);
    Pointer(true, {200, 150});
    EXPECT_FLOAT_EQ(probe->total, 6);
}

// Every finger presses and releases its own button; the first finger, which also drives the
// pointer, presses only once.
TEST_F(UITest, EachFingerPressesAndReleasesItsOwnButton) {
    UIButton* play = Button("UI/Play");
    UIButton* broken = Button("UI/Broken");
    auto touch = [&](int finger, TouchPhase phase, Vec2 at) {
        Input::TouchEvent(finger, phase, at);
        Frame();
    };
    touch(1, TouchPhase::Began, {200, 150});
    touch(2, TouchPhase::Began, {500, 120});
    EXPECT_TRUE(play->IsPressed());
    EXPECT_TRUE(broken->IsPressed());
    EXPECT_FLOAT_EQ(probe->total, 7) << "each pressed once";
    touch(2, TouchPhase::Moved, {200, 150});
    touch(2, TouchPhase::Ended, {200, 150});
    EXPECT_FALSE(broken->IsPressed()) << "the finger's own button goes up, wherever it is lifted";
    EXPECT_TRUE(play->IsPressed());
    EXPECT_EQ(probe->pings, 0);
    touch(3, TouchPhase::Began, {200, 150});
    touch(1, TouchPhase::Ended, {200, 150});
    EXPECT_TRUE(play->IsPressed()) << "still held by the third finger";
    EXPECT_EQ(probe->pings, 0);
    touch(3, TouchPhase::Canceled, {200, 150});
    EXPECT_FALSE(play->IsPressed());
    EXPECT_EQ(probe->pings, 1);

    // The mouse and a finger at once; a finger forgotten by a reset lets go too.
    Pointer(true, {500, 120});
    touch(4, TouchPhase::Began, {200, 150});
    EXPECT_TRUE(broken->IsPressed());
    EXPECT_TRUE(play->IsPressed());
    Input::Reset();
    Frame();
    EXPECT_FALSE(broken->IsPressed());
    EXPECT_FALSE(play->IsPressed());
    EXPECT_EQ(probe->pings, 2);
}

TEST_F(UITest, MissingTargetsWarnAndTheOtherBindingsStillRun) {
    EXPECT_TRUE(Logged("UI/Bad: UIButton.onPress: item 0: a binding needs 'target', 'type' and 'method'"));
    Pointer(true, {500, 120});
    EXPECT_TRUE(Logged("UIButton on UI/Broken: cannot call UiProbe.Add on 'Nowhere': no object at that path"));
    EXPECT_TRUE(Logged(
        "UIButton on UI/Broken: cannot call NoSuchBehaviour.Add on 'Target': the object has no NoSuchBehaviour"));
    EXPECT_FLOAT_EQ(probe->total, 5);
    // The bindings dump back as the data they came from.
    nlohmann::json dump = engine->DumpObject(*engine->Find("UI/Play"));
    EXPECT_EQ(dump["behaviours"][0]["fields"]["onPress"],
              nlohmann::json::parse(R"([{"target": "Target", "type": "UiProbe", "method": "Add", "arg": 2.0}])"));
}

// The headless driver's "press PATH" goes through the UI system like a real click.
TEST(UIScriptTest, AScriptedPressRestartsTheRenderTestSpark) {
    Log::SetEcho(false);
    fs::path dir = UniqueTempPath("harvok-ui-script");
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto run = [&](const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> args = {"harvok",     "--headless",
                                         "--assets",   HARVOK_ASSET_DIR,
                                         "--data-dir", (dir / "data").string(),
                                         "--scene",    "9",
                                         "--frames",   "40",
                                         "--script",   (dir / "script.txt").string(),
                                         "--dump",     (dir / "dump.json").string()};
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        EXPECT_EQ(App().Run(CommandLine::Parse(static_cast<int>(argv.size()), argv.data())), 0);
        nlohmann::json dump = nlohmann::json::parse(std::ifstream(dir / "dump.json"));
        for (const auto& entry : dump["log"])
            EXPECT_EQ(entry.get<std::string>().rfind("warning", 0), std::string::npos) << entry;
        for (const auto& o : dump["objects"])
            if (o["name"] == "Spark") return o["localScale"][0].get<float>();
        return -1.0f;
    };
    // The spark grows from scale 2 to 6 over a second: 40 frames in, about 4.7; pressed at frame 30, about 2.6.
    EXPECT_GT(run("# nothing\n"), 4.0f);
    EXPECT_LT(run("30 press Canvas/Button\n"), 3.0f);
    fs::remove_all(dir);
}
