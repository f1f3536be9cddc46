/*
 * Sends synthetic key and mouse events through a real engine and checks which UI button ends up
 * focused, pressed or hovered. Events are sent first, then a frame is run, and only then are the
 * UI system's state and the probe's counts read. The fixture's buttons share one probe, reached by
 * name through their press and release bindings, so its counts are totals over the whole scene,
 * not per button. Several tests stack further canvases over the fixture's menu to see which one
 * gets the keys.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

// Counts the presses and releases that button bindings make on it.
class FocusProbe : public Behaviour {
public:
    int presses = 0;
    int releases = 0;
    void Pressed() { ++presses; }
    void Released() { ++releases; }
    static void Describe(Registry<FocusProbe>& r) {
        // These strings are what the bindings in MakeButton look up, so a rename must be made in
        // both places.
        r.Method("Pressed", &FocusProbe::Pressed).Method("Released", &FocusProbe::Released);
    }
};
HARVOK_REGISTER(FocusProbe);

namespace {
// A navigable "Menu" canvas with a 2x2 grid (A B / C D) on the left and a column (E F G) on the
// right, with H just below F off to its side; centres in reference pixels.
class UIFocusTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Input is static and outlives a test, so keys or a pointer position left by another test
        // are cleared here and again in TearDown.
        Input::Reset();
        engine->AddSystem(&ui);
        probe = engine->CreateObject("Probe")->AddComponent<FocusProbe>();
        menu = MakeCanvas("Menu", 1, true);
        struct Place {
            const char* name;
            Vec2 centre;
        } places[] = {{"A", {200, 200}}, {"B", {400, 200}}, {"C", {200, 400}}, {"D", {400, 400}},
                      {"E", {900, 120}}, {"F", {900, 300}}, {"G", {900, 600}}, {"H", {1010, 340}}};
        for (const auto& p : places) MakeButton(menu, p.name, p.centre);
        Frame();
    }
    void TearDown() override {
        // The engine was given the address of a fixture member, so the system is taken out while
        // the engine still exists.
        engine->RemoveSystem(&ui);
        EngineFixture::TearDown();
        Input::Reset();
    }

    GameObject* MakeCanvas(const std::string& name, int order, bool navigable) {
        GameObject* object = engine->CreateObject(name);
        auto* canvas = object->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        canvas->keyboardNavigation = navigable;
        return object;
    }
    UIButton* MakeButton(GameObject* canvas, const std::string& name, Vec2 centre) {
        auto* button = engine->CreateObject(name, canvas)->AddComponent<UIButton>();
        // Anchored to the canvas's top left corner, the offset is simply the button's place in
        // reference pixels.
        button->anchor = {0, 0};
        button->offset = centre;
        button->size = {100, 40};
        // Target object, type, method and argument, in that order; the target is found by name, so
        // SetUp's object must stay called "Probe".
        button->onPress = {{"Probe", "FocusProbe", "Pressed", {}}};
        button->onRelease = {{"Probe", "FocusProbe", "Released", {}}};
        return button;
    }
    UIButton* Button(const std::string& path) {
        // Includes inactive objects because tests still ask about a button after hiding it or its
        // canvas. The callers use the result unchecked, so the path must exist.
        GameObject* object = engine->FindIncludingInactive(path);
        return object ? object->GetComponent<UIButton>() : nullptr;
    }

    void Frame() {
        // Must come before the engine's frame: it begins a new input frame, in which the events
        // sent beforehand take effect.
        Input::BeginFrame();
        engine->Frame(1.0 / 60.0);
    }
    void Key(const std::string& key, bool down) {
        Input::KeyEvent(key, down);
        Frame();
    }
    // Takes two frames, so a focused button sees the key go down in one and up in the next.
    void Tap(const std::string& key) {
        Key(key, true);
        Key(key, false);
    }
    // The pointer moves onto a button (which takes the focus once there is one).
    void Hover(const std::string& path) {
        // Focus follows the pointer's arrival, not its resting place. In the arrow table A is
        // hovered several times running: "right" leaves the focus on B with the pointer still on
        // A, and only leaving for this empty corner makes the next move an arrival.
        Input::MouseMoveEvent({1, 1});
        Frame();
        Input::MouseMoveEvent(Button(path)->WindowRect().Centre());
        Frame();
    }
    // Gives the bare name without the canvas, so button names have to differ between canvases for
    // a check to mean anything.
    std::string Focused() const {
        UIButton* b = ui.FocusedButton();
        return b ? b->Object().name : "";
    }

    UISystem ui;
    FocusProbe* probe = nullptr;
    GameObject* menu = nullptr;
};
}  // namespace

TEST_F(UIFocusTest, TheFirstArrowFocusesTheButtonNearestTheTopLeft) {
    // With the pointer on D, an arrow that started from the pointer would not pick A. E is higher
    // up, but about 908 from the corner against A's 283.
    Hover("Menu/D");
    EXPECT_EQ(ui.FocusedButton(), nullptr) << "the pointer alone starts no focus";
    nlohmann::json dump;
    ui.Dump(dump);
    EXPECT_TRUE(dump["ui"]["focus"].is_null());

    Tap("right");
    EXPECT_EQ(Focused(), "A") << "the first press only focuses";
    EXPECT_TRUE(Button("Menu/A")->IsFocused());
    ui.Dump(dump);
    EXPECT_EQ(dump["ui"]["focus"], "Menu/A");
    EXPECT_EQ(probe->presses, 0);
}

TEST_F(UIFocusTest, ArrowsMoveToTheNearestButtonThatWayPreferringThoseInLine) {
    // From F, G is straight below (0 across, 300 down) and beats H (110 across, 40 down); going
    // right, nothing is in line, so H is taken. From C, G is 700 across for 200 down, which is too
    // far aside, and the focus stays.
    struct Case {
        const char* from;
        const char* key;
        const char* to;
    } cases[] = {
        {"A", "right", "B"},
        {"A", "down", "C"},
        {"A", "up", "A"},
        {"A", "left", "A"},  // nothing (in line) that
                             // way
        {"D", "up", "B"},
        {"D", "left", "C"},
        {"D", "right", "F"},
        {"B", "right", "E"},
        {"E", "down", "F"},
        {"G", "up", "F"},
        {"F", "right", "H"},
        {"H", "left", "F"},
        {"F", "down", "G"},  // in line beats the nearer
                             // H off to the side
        {"C", "down", "C"},  // G lies that way but too far to the side
    };
    // The pointer only moves an existing focus, so an arrow has to start one before the first
    // Hover.
    Tap("down");
    for (const auto& c : cases) {
        Hover(std::string("Menu/") + c.from);
        ASSERT_EQ(Focused(), c.from) << "the pointer moves the focus";
        Tap(c.key);
        EXPECT_EQ(Focused(), c.to) << c.from << " " << c.key;
        EXPECT_TRUE(Button(std::string("Menu/") + c.to)->IsFocused());
        // Where the focus stays put, both names are the same button, which must still be focused.
        // The std::string makes this compare text, not pointers.
        if (std::string(c.from) != c.to) {
            EXPECT_FALSE(Button(std::string("Menu/") + c.from)->IsFocused());
        }
    }
    EXPECT_EQ(probe->presses, 0);
}

TEST_F(UIFocusTest, ReturnOrSpacePressesOnTheWayDownAndReleasesOnTheWayUpOnce) {
    Tap("down");
    UIButton* a = Button("Menu/A");
    for (const char* key : {"return", "space"}) {
        probe->presses = probe->releases = 0;
        Key(key, true);
        EXPECT_TRUE(a->IsPressed()) << key;
        EXPECT_EQ(probe->presses, 1) << key;
        EXPECT_EQ(probe->releases, 0) << key;
        Frame();                                                       // held: nothing more
        // The other key goes down while the first holds the button, and must not press again.
        Key(key == std::string("return") ? "space" : "return", true);  // a second press key while held
        EXPECT_EQ(probe->presses, 1) << key;
        Key(key, false);
        // The key that pressed the button lets it go, even though the other one is still down.
        EXPECT_FALSE(a->IsPressed()) << key;
        EXPECT_EQ(probe->releases, 1) << key;
        Key(key == std::string("return") ? "space" : "return", false);
        EXPECT_EQ(probe->presses, 1) << key;
        EXPECT_EQ(probe->releases, 1) << key;
    }

    // Both keys in one frame, each down and up before it: one press, then one release.
    probe->presses = probe->releases = 0;
    for (const char* key : {"return", "space"}) Input::KeyEvent(key, true);
    for (const char* key : {"return", "space"}) Input::KeyEvent(key, false);
    Frame();
    EXPECT_EQ(probe->presses, 1);
    EXPECT_EQ(probe->releases, 0);
    // Both keys went up before the previous frame, but the release call comes one frame after the
    // press, so no new event is needed.
    Frame();
    EXPECT_EQ(probe->releases, 1);

    // A button hidden while held lets go without its release calls.
    Key("return", true);
    // No frame runs between the hide and the key going up, so the next frame meets both at once.
    a->Object().SetActive(false);
    Key("return", false);
    EXPECT_FALSE(a->IsPressed());
    // One press from the two keys together and one from this hold; the release count stays at the
    // earlier one.
    EXPECT_EQ(probe->presses, 2);
    EXPECT_EQ(probe->releases, 1);
}

TEST_F(UIFocusTest, KeysDoNothingWithoutANavigableCanvas) {
    // Sits above the menu in sorting order, yet must neither take the keys nor keep them from the
    // menu.
    GameObject* hud = MakeCanvas("Hud", 5, false);
    MakeButton(hud, "Attack", {640, 600});
    Frame();
    Tap("down");  // the menu below is still navigable
    ASSERT_EQ(Focused(), "A");

    menu->SetActive(false);
    Frame();
    EXPECT_EQ(ui.FocusedButton(), nullptr);
    EXPECT_FALSE(Button("Menu/A")->IsFocused());
    for (const char* key : {"down", "right", "space", "return"}) Tap(key);
    Hover("Hud/Attack");
    Tap("space");
    EXPECT_EQ(ui.FocusedButton(), nullptr);
    // Attack is bound to the same probe, so this also shows that space did not press the button
    // under the pointer.
    EXPECT_EQ(probe->presses, 0);
    EXPECT_EQ(probe->releases, 0);
}

TEST_F(UIFocusTest, TheFocusDropsWhenItsButtonHides) {
    struct Case {
        // Called with true to hide and false to undo, so the next case starts from a focusable A.
        // The lambdas capture nothing, as a plain function pointer requires, and reach the images
        // through the button's parent.
        const char* how;
        void (*hide)(UIButton&, bool hidden);
    } cases[] = {
        {"object inactive", [](UIButton& b, bool hidden) { b.Object().SetActive(!hidden); }},
        {"not interactable", [](UIButton& b, bool hidden) { b.interactable = !hidden; }},
        // Only fields change from here: the next case finds the button focusable again.
        {"a sheet slid over it",
         [](UIButton& b, bool hidden) {
             b.Object().Parent()->FindChild("Sheet")->GetComponent<UIImage>()->offset =
                 hidden ? Vec2{0, 0} : Vec2{5000, 5000};
         }},
        {"a veil over it catching the pointer",
         [](UIButton& b, bool hidden) {
             // The veil lies over A throughout; only whether it catches the pointer changes. Focus
             // thus depends on the button being reachable by pointer, even when just keys are
             // used.
             b.Object().Parent()->FindChild("Veil")->GetComponent<UIImage>()->raycastTarget = hidden;
         }},
        {"button disabled", [](UIButton& b, bool hidden) { b.SetEnabled(!hidden); }},
        {"covered",
         [](UIButton& b, bool hidden) {
             GameObject* existing = b.Object().Parent()->FindChild("Cover");
             auto* cover = existing ? existing->GetComponent<UIImage>() : nullptr;
             if (!cover) {
                 // Made on the first call, which hides; the undoing call finds it again and
                 // switches it off.
                 cover = Engine::Current().CreateObject("Cover", b.Object().Parent())->AddComponent<UIImage>();
                 cover->anchor = {0, 0};
                 cover->size = {2000, 2000};
             }
             cover->Object().SetActive(hidden);
         }},
    };
    // Images the size of the menu: a sheet off to the side, and a veil over it that lets the pointer through.
    for (const char* name : {"Sheet", "Veil"}) {
        auto* image = engine->CreateObject(name, menu)->AddComponent<UIImage>();
        image->anchor = {0, 0};
        image->size = {2000, 2000};
        // Each image is one field short of blocking A: the sheet catches the pointer but lies far
        // outside the view, the veil lies over A but lets the pointer through.
        image->offset = name == std::string("Sheet") ? Vec2{5000, 5000} : Vec2{0, 0};
        image->raycastTarget = name == std::string("Sheet");
    }
    UIButton* a = Button("Menu/A");
    for (const auto& c : cases) {
        // The previous case left nothing focused, so this arrow focuses A afresh instead of moving
        // on to C.
        Tap("down");
        ASSERT_EQ(Focused(), "A") << c.how;
        c.hide(*a, true);
        Frame();
        EXPECT_EQ(ui.FocusedButton(), nullptr) << c.how;
        EXPECT_FALSE(a->IsFocused()) << c.how;
        Tap("return");
        EXPECT_EQ(probe->presses, 0) << c.how;
        c.hide(*a, false);
        Frame();
        EXPECT_EQ(ui.FocusedButton(), nullptr) << c.how << ": shown again, it stays unfocused";
    }
}

TEST_F(UIFocusTest, TheHighestShownNavigableCanvasTakesTheKeys) {
    GameObject* popup = MakeCanvas("Popup", 5, true);
    MakeButton(popup, "Ok", {640, 600});
    MakeButton(popup, "Cancel", {840, 600});
    GameObject* hud = MakeCanvas("Hud", 9, false);  // higher, but not navigable
    MakeButton(hud, "Pause", {1200, 40});
    Frame();

    // Ok is about 877 from the corner and Cancel about 1032, so Ok comes first within the popup.
    Tap("down");
    EXPECT_EQ(Focused(), "Ok") << "though A lies nearer the top left";
    // Tries a lower navigable canvas, then a higher one that is not navigable.
    Hover("Menu/A");
    Hover("Hud/Pause");
    EXPECT_EQ(Focused(), "Ok") << "buttons of other canvases never take the focus";
    Tap("right");
    EXPECT_EQ(Focused(), "Cancel");
    Tap("return");
    EXPECT_EQ(probe->presses, 1);

    // Disables just the Canvas component, its object staying active; that alone must hand the keys
    // back.
    popup->GetComponent<Canvas>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(ui.FocusedButton(), nullptr);
    Tap("down");
    EXPECT_EQ(Focused(), "A") << "the menu below has the keys again";
}

TEST_F(UIFocusTest, ACanvasComingToTheTopFocusesItsFirstSelectedAndReturnPressesIt) {
    GameObject* dialog = MakeCanvas("Dialog", 5, true);
    UIButton* yes = MakeButton(dialog, "Yes", {500, 500});
    UIButton* no = MakeButton(dialog, "No", {700, 500});
    dialog->GetComponent<Canvas>()->firstSelected = no;
    // Hidden before any frame has run, so the dialog first comes to the top when it is activated
    // below.
    dialog->SetActive(false);
    Frame();
    EXPECT_EQ(ui.FocusedButton(), nullptr) << "the menu names no first button";

    dialog->SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "No");
    Tap("return");
    EXPECT_EQ(probe->presses, 1) << "no arrow needed first";
    EXPECT_FALSE(yes->IsFocused());

    Tap("left");
    EXPECT_EQ(Focused(), "Yes");
    Frame();
    EXPECT_EQ(Focused(), "Yes") << "the first button is taken only as the canvas comes up";
}

// Counts the back calls a canvas makes and closes its object on the first, as a screen's own back
// key handler would during the frame's updates.
class BackProbe : public Behaviour {
public:
    int backs = 0;
    // Off by default: the probe on "Backs" only counts, while the one on "Over" closes its screen.
    bool closeInUpdate = false;
    void Back() { ++backs; }
    void Update() override {
        if (closeInUpdate && Input::GetKeyDown("escape")) Object().SetActive(false);
    }
    static void Describe(Registry<BackProbe>& r) { r.Method("Back", &BackProbe::Back); }
};
HARVOK_REGISTER(BackProbe);

TEST_F(UIFocusTest, EscapeMakesTheTopCanvasBackCallsOnceAndNotThroughAScreenThatClosedItself) {
    auto* backs = engine->CreateObject("Backs")->AddComponent<BackProbe>();
    menu->GetComponent<Canvas>()->onBack = {{"Backs", "BackProbe", "Back", {}}};
    GameObject* over = MakeCanvas("Over", 9, true);
    over->AddComponent<BackProbe>()->closeInUpdate = true;
    Frame();

    // Over closes during the updates, which leaves the menu on top within the same frame; the same
    // key press must not reach the menu's back call too.
    Tap("escape");
    EXPECT_FALSE(over->ActiveSelf());
    EXPECT_EQ(backs->backs, 0) << "the screen on top used the key";
    Key("escape", true);
    Frame();
    EXPECT_EQ(backs->backs, 1) << "a held key goes back once";
    Key("escape", false);
}

TEST_F(UIFocusTest, TheButtonUnderThePointerIsHoveredUntilItLeaves) {
    Hover("Menu/B");
    EXPECT_TRUE(Button("Menu/B")->IsHovered());
    EXPECT_EQ(ui.HoveredButton(), Button("Menu/B"));
    // Goes straight from B to C, so one frame has to end one hover and start the other.
    Input::MouseMoveEvent(Button("Menu/C")->WindowRect().Centre());
    Frame();
    EXPECT_FALSE(Button("Menu/B")->IsHovered());
    EXPECT_TRUE(Button("Menu/C")->IsHovered());
    Button("Menu/C")->Object().SetActive(false);
    Frame();
    // Shown again and left by the pointer before the next frame, so a hover flag that survived the
    // hide would still be seen below.
    Button("Menu/C")->Object().SetActive(true);
    Input::MouseMoveEvent({1, 1});
    Frame();
    EXPECT_FALSE(Button("Menu/C")->IsHovered()) << "no hover kept across a hide";
    EXPECT_EQ(ui.HoveredButton(), nullptr);
}
