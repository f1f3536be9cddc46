/*
 * Tests the layer that turns SDL events into Input calls. Helpers build single events by hand and
 * pass them to SdlInput::HandleEvent, so most tests need no window or device; BeginFrame then
 * makes the result readable through Input. The cases cover key names, finger numbering, gamepads,
 * loss of focus and the scaling of mouse positions. SdlInput and Input both keep static state,
 * which the fixture clears between tests.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

namespace {
// Synthetic SDL events fed straight into SdlInput, then a frame of Input.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // Finger positions arrive as fractions of the screen, so this size fixes the pixel values
        // expected below.
        Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        // Fingers, keys and pads left down by a test would otherwise reach the next one. Stop
        // comes before Reset, so whatever it may still pass to Input is cleared as well.
        SdlInput::Stop();
        Input::Reset();
    }

    static void Key(SDL_Keycode key, bool down, bool repeat = false) {
        // Zeroed, so the fields a helper does not set, such as the window id, have a known value.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        SdlInput::HandleEvent(e);
    }
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the type may be filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SdlInput::HandleEvent(e);
    }
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SdlInput::HandleEvent(e);
    }
    static void PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(button);
        SdlInput::HandleEvent(e);
    }
    static void PadStick(SDL_JoystickID pad, int value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        // SDL stick values are 16 bits wide, so value has to lie between -32768 and 32767.
        e.caxis.value = static_cast<Sint16>(value);
        SdlInput::HandleEvent(e);
    }
    static void PadRemoved(SDL_JoystickID pad) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEREMOVED;
        e.cdevice.which = pad;
        SdlInput::HandleEvent(e);
    }
};
}  // namespace

TEST_F(SdlInputTest, KeysAreNamedAndHaveOneDownEdge) {
    struct Name {
        SDL_Keycode key;
        const char* name;
    } names[] = {{SDLK_SPACE, "space"},   {SDLK_LEFT, "left"},
                 {SDLK_RETURN, "return"}, {SDLK_ESCAPE, "escape"},
                 {SDLK_a, "a"},           {SDLK_z, "z"},
                 {SDLK_F11, "f11"},       {SDLK_LALT, "left alt"},
                 {SDLK_7, "7"},           {SDLK_BACKSPACE, "backspace"}};
    // These names are the strings that Input::GetKey and its relatives take, in lower case unlike
    // SDL's own key names.
    for (const auto& n : names) EXPECT_EQ(SdlInput::KeyName(n.key), n.name);

    Key(SDLK_SPACE, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    Key(SDLK_SPACE, true, true);  // the key repeating
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    Key(SDLK_SPACE, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
}

TEST_F(SdlInputTest, FingersBecomeTouchesFromOneAndTheirMouseCopiesAreIgnored) {
    // 0.5 * 1280 = 640 and 0.25 * 720 = 180, the same point as the mouse copy that follows.
    Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f);
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 180, SDL_TOUCH_MOUSEID);  // SDL's copy of the same press
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(640, 180));
    EXPECT_TRUE(Input::PointerDown());

    Finger(SDL_FINGERDOWN, 777, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 501, 0.75f, 0.5f);
    Mouse(SDL_MOUSEMOTION, 960, 360, SDL_TOUCH_MOUSEID);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The finger went from (640, 180) to (960, 360). Counting the mouse copy as well would have
    // added a third touch or a second press.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(320, 180));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_FALSE(Input::PointerDown()) << "neither the second finger nor the mouse copy presses again";

    Finger(SDL_FINGERUP, 501, 0.75f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 960, 360, SDL_TOUCH_MOUSEID);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::PointerUp());
    // Lets the ended touch disappear, which frees number 1. Finger 777 keeps number 2 and moves to
    // the front of the list, so the new finger is found at index 1.
    Input::BeginFrame();
    Finger(SDL_FINGERDOWN, 900, 0.2f, 0.2f);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1) << "a lifted finger's number is free again";

    // The real mouse is touch 0 and presses the pointer.
    SdlInput::Stop();
    // Two fingers are still down here. They have to go, or the mouse would be neither the only
    // touch nor the one that presses the pointer.
    Input::Reset();
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(SdlInputTest, GamepadsMoveTheAxisAndPressKeys) {
    const SDL_JoystickID pad = 3, other = 4;
    struct Stick {
        int value;
        // Up to a quarter of the full way counts as 0, and the rest is stretched to reach 1. A
        // stick at 6000 is about 0.18 and gives 0; at 16384 it is 0.5, which gives 0.25 / 0.75 =
        // 0.3333.
        float axis;
    } sticks[] = {{0, 0}, {6000, 0}, {-8000, 0}, {32767, 1}, {-32768, -1}, {16384, (0.5f - 0.25f) / 0.75f}};
    for (const auto& s : sticks) {
        PadStick(pad, s.value);
        Input::BeginFrame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.axis, 1e-3) << "stick at " << s.value;
    }
    // The d-pad acts as the arrow keys, and keys come before the analog value, so the axis is -1
    // although the stick still stands at 0.3333.
    PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1) << "the d-pad wins over the stick";
    PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    PadStick(other, -20000);
    Input::BeginFrame();
    // 20000 / 32768 = 0.6104, and (0.6104 - 0.25) / 0.75 = 0.4805. That is further out than the
    // first pad's 0.3333, so its sign and size are used.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.4805f, 1e-3) << "the pad pushed furthest wins";

    struct Button {
        SDL_GameControllerButton button;
        const char* key;
    } buttons[] = {{SDL_CONTROLLER_BUTTON_A, "space"},        {SDL_CONTROLLER_BUTTON_START, "escape"},
                   {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
                   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
                   {SDL_CONTROLLER_BUTTON_B, "escape"}};
    for (const auto& b : buttons) {
        PadButton(pad, b.button, true);
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(b.key)) << b.key;
        // Released before the next entry, because START and B share "escape" and a key still held
        // would give no new down edge.
        PadButton(pad, b.button, false);
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyUp(b.key)) << b.key;
    }

    // The keyboard and a pad holding the same key: letting go of one keeps it held.
    Key(SDLK_SPACE, true);
    PadButton(pad, SDL_CONTROLLER_BUTTON_A, true);
    PadButton(pad, SDL_CONTROLLER_BUTTON_A, false);
    Input::BeginFrame();
    // Holds are kept per source: the pad's release ends only its own, and the keyboard still has
    // the key down.
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_FALSE(Input::GetKeyUp("space"));

    // Unplugging a pad lets go of what it held.
    PadButton(other, SDL_CONTROLLER_BUTTON_START, true);
    Input::BeginFrame();
    PadRemoved(other);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    // The first pad was never moved back from 16384, so its 0.3333 shows again once the stronger
    // one is gone.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3333f, 1e-3) << "only the first pad's stick is left";
    EXPECT_EQ(SdlInput::FirstController(), nullptr) << "no real pad was opened";
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfKeysAndCancelsTouches) {
    Key(SDLK_RIGHT, true);
    Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f);
    // Pushes the axis the same way as the held key, so the 0 expected below proves that the stick
    // is dropped along with the key.
    PadStick(1, 32767);
    Input::BeginFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SdlInput::HandleEvent(focus);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp("right"));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    // SDL may deliver the real releases after focus has gone. The key and the finger are already
    // let go, so these must not make a second up edge or bring the touch back.
    Key(SDLK_RIGHT, false);  // the late release changes nothing
    Finger(SDL_FINGERUP, 8, 0.5f, 0.5f);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp("right"));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInputTest, StartOpensGameControllerSupport) {
    EXPECT_TRUE(SdlInput::Start());
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    SdlInput::Stop();
    // SDL counts the users of a subsystem, so this holds only if Stop gives back what Start took.
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
}

TEST_F(SdlInputTest, MousePositionsScaleFromWindowPointsToDrawablePixels) {
    // A machine without a display cannot make a window, so the test is skipped there rather than
    // failed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Screen::SetSize(1280, 720);  // a high-density screen: two pixels a point
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // Scaling needs the size of the window the event names: 640 points against 1280 pixels doubles
    // (100, 50) to (200, 100). The other tests name no window, and their mouse positions pass
    // through unchanged.
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    SdlInput::HandleEvent(e);
    Input::BeginFrame();
    EXPECT_EQ(Input::PointerPosition(), Vec2(200, 100));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
