/*
 * Turns SDL events into calls on Input. HandleEvent passes the event to a handler, which names
 * keys, scales positions to drawable pixels and tracks pads and fingers in the shared State. Keys
 * from the keyboard and the pads meet in Hold, which counts their holders, and stick and d-pad
 * changes meet in UpdateAxis, which reduces all pads to one value. Start opens the pads already
 * connected; Stop releases held keys, cancels fingers and closes the pads.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"

namespace {
// One connected pad: what it holds and where its stick is.
struct Pad {
    SDL_GameController* controller = nullptr;
    // Stored after the dead zone is taken out, from -1 to 1.
    float stick = 0;
    bool dpadLeft = false, dpadRight = false;
    // The keys this pad holds, kept apart from the keyboard's so that closing the pad gives up its
    // own share and no more.
    std::set<std::string> keys;
};

struct Finger {
    // The number Input sees in place of SDL's finger id. It starts at 1 because Input uses 0 for
    // the touch made by the mouse.
    int id;
    Vec2 position;
};

struct State {
    bool started = false;
    std::map<SDL_JoystickID, Pad> pads;
    std::set<std::string> keyboardKeys;
    std::map<std::string, int> holders;  // how many devices hold each key
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers;
    // Kept in pixels for LoseFocus, which has to release the button without an event to take a
    // position from.
    Vec2 mousePosition;
};

State& S() {
    static State state;
    return state;
}

// A key reaches Input when its first holder presses it and when its last holder lets go, so a
// pad's button and the keyboard's key never cut each other short.
void Hold(const std::string& key, bool down, std::set<std::string>& held) {
    auto& holders = S().holders;
    if (down) {
        // The set stops one device from counting twice. With space down on the keyboard and then A
        // on a pad, the count goes 1, 2 and Input hears one press; letting go of either leaves 1,
        // and the second release reaches 0 and is passed on.
        if (held.insert(key).second && ++holders[key] == 1) Input::KeyEvent(key, true);
    } else if (held.erase(key) > 0 && --holders[key] == 0) {
        holders.erase(key);
        Input::KeyEvent(key, false);
    }
}

void ReleaseAll(std::set<std::string>& held) {
    // Loops over a copy because Hold erases from the set it is given.
    for (const auto& key : std::set<std::string>(held)) Hold(key, false, held);
}

// Window coordinates to drawable pixels, which differ on high-density screens.
Vec2 ToPixels(Uint32 windowId, int x, int y) {
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    // If the window is gone or has no size, the position stays unscaled, which also avoids
    // dividing by zero. With a window 1280 wide and a screen 2560 wide, x = 100 becomes 200.
    if (w > 0 && h > 0) {
        p.x *= static_cast<float>(Screen::Width()) / static_cast<float>(w);
        p.y *= static_cast<float>(Screen::Height()) / static_cast<float>(h);
    }
    return p;
}

void HandleMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        // SDL also reports touches as mouse events under this id. HandleFinger already handles the
        // real touch, so passing these on would count it twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        S().mousePosition = ToPixels(e.motion.windowID, e.motion.x, e.motion.y);
        Input::MouseMoveEvent(S().mousePosition);
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    S().mousePosition = ToPixels(e.button.windowID, e.button.x, e.button.y);
    Input::MouseButtonEvent(e.type == SDL_MOUSEBUTTONDOWN, S().mousePosition);
}

int FreeFingerId() {
    std::set<int> used;
    for (const auto& [key, finger] : S().fingers) used.insert(finger.id);
    // Takes the lowest free number: with 1 and 3 in use, the next finger gets 2.
    int id = 1;
    while (used.contains(id)) ++id;
    return id;
}

void HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type) {
    // SDL gives finger positions as fractions of the window from 0 to 1, so the window size is not
    // needed here.
    Vec2 position{e.x * static_cast<float>(Screen::Width()), e.y * static_cast<float>(Screen::Height())};
    auto key = std::make_pair(e.touchId, e.fingerId);
    auto& fingers = S().fingers;
    auto it = fingers.find(key);
    if (type == SDL_FINGERDOWN) {
        // A second down without an up means the release was missed. The old touch is ended first
        // and its id is used again, so Input sees two separate touches.
        if (it != fingers.end()) Input::TouchEvent(it->second.id, TouchPhase::Ended, it->second.position);
        int id = it != fingers.end() ? it->second.id : FreeFingerId();
        fingers[key] = {id, position};
        Input::TouchEvent(id, TouchPhase::Began, position);
        return;
    }
    if (it == fingers.end()) return;  // a finger that went down before we listened
    it->second.position = position;
    Input::TouchEvent(it->second.id, type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, position);
    if (type == SDL_FINGERUP) fingers.erase(it);
}

float DeadZone(float v) {
    float a = std::fabs(v);
    if (a < SdlInput::stickDeadZone) return 0;
    // Rescales the rest of the travel so that the value grows from 0 at the edge of the dead zone
    // instead of jumping. With a dead zone of 0.2, a reading of -0.6 gives (0.6 - 0.2) / 0.8 =
    // 0.5, and copysign makes it -0.5.
    return std::copysign(std::min(1.0f, (a - SdlInput::stickDeadZone) / (1 - SdlInput::stickDeadZone)), v);
}

// The pad pushed furthest wins; on a pad the d-pad wins over the stick.
void UpdateAxis() {
    float value = 0;
    for (const auto& [id, pad] : S().pads) {
        // Left and right held together cancel to 0, and the stick then decides.
        float dpad = (pad.dpadRight ? 1.0f : 0.0f) - (pad.dpadLeft ? 1.0f : 0.0f);
        float v = dpad != 0 ? dpad : pad.stick;
        // Compares by size without sign, so -0.9 beats 0.4. On a tie the pad with the lower
        // instance id keeps its place.
        if (std::fabs(v) > std::fabs(value)) value = v;
    }
    Input::SetGamepadAxis(value);
}

void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("a game controller did not open: ") + SDL_GetError());
        return;
    }
    // Pads are stored by instance id, which stays the same while the pad is connected; a device
    // index can shift when another one is unplugged.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = S().pads[id];
    if (pad.controller) {
        // SDL counts opens of the same pad, so this close gives back the extra one and the stored
        // pointer stays usable.
        SDL_GameControllerClose(controller);  // already open: the added event of a pad found at start
        return;
    }
    pad.controller = controller;
    Log::Message(std::string("game controller connected: ") + SDL_GameControllerName(controller));
}

void ClosePad(SDL_JoystickID id) {
    auto it = S().pads.find(id);
    if (it == S().pads.end()) return;
    // Keys are released while the entry still exists; once it is erased, nothing would remember
    // that this pad held them, and their counts would never reach 0.
    ReleaseAll(it->second.keys);
    if (it->second.controller) SDL_GameControllerClose(it->second.controller);
    S().pads.erase(it);
    UpdateAxis();
}

void HandleButton(const SDL_ControllerButtonEvent& e, bool down) {
    // Makes an entry if the pad has none, leaving its controller null, so ClosePad and
    // FirstController test the pointer.
    Pad& pad = S().pads[e.which];
    switch (e.button) {
        case SDL_CONTROLLER_BUTTON_A: Hold("space", down, pad.keys); break;
        case SDL_CONTROLLER_BUTTON_START: Hold("escape", down, pad.keys); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Hold("up", down, pad.keys); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Hold("down", down, pad.keys); break;
        case SDL_CONTROLLER_BUTTON_B: Hold("escape", down, pad.keys); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            pad.dpadLeft = down;
            Hold("left", down, pad.keys);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            pad.dpadRight = down;
            Hold("right", down, pad.keys);
            break;
        default: return;
    }
    UpdateAxis();
}

void HandleAxis(const SDL_ControllerAxisEvent& e) {
    if (e.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
    // SDL's axis runs from -32768 to 32767, so full left would come out just below -1 without the
    // limit.
    S().pads[e.which].stick = DeadZone(std::max(-1.0f, static_cast<float>(e.value) / 32767.0f));
    UpdateAxis();
}

// A window that loses focus hears no more releases: let go of everything.
void LoseFocus() {
    State& s = S();
    for (const auto& [key, finger] : s.fingers) Input::TouchEvent(finger.id, TouchPhase::Canceled, finger.position);
    s.fingers.clear();
    // Sent without checking the button, since Input records no release when it is already up.
    Input::MouseButtonEvent(false, s.mousePosition);
    ReleaseAll(s.keyboardKeys);
    for (auto& [id, pad] : s.pads) {
        ReleaseAll(pad.keys);
        pad.stick = 0;
        pad.dpadLeft = pad.dpadRight = false;
    }
    UpdateAxis();
}

void HandleKey(const SDL_KeyboardEvent& e) {
    // Besides being redundant, a repeat arriving after LoseFocus would press a released key again.
    if (e.repeat) return;
    std::string name = SdlInput::KeyName(e.keysym.sym);
    if (!name.empty()) Hold(name, e.type == SDL_KEYDOWN, S().keyboardKeys);
}
}  // namespace

bool SdlInput::Start() {
    State& s = S();
    if (s.started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) < 0) {
        Log::Warning(std::string("game controllers are not available: ") + SDL_GetError());
        return false;
    }
    s.started = true;
    // Device indexes run from 0 to the count less one. OpenPad skips joysticks that SDL does not
    // know as game controllers.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
    return true;
}

void SdlInput::Stop() {
    State& s = S();
    while (!s.pads.empty()) ClosePad(s.pads.begin()->first);
    ReleaseAll(s.keyboardKeys);
    for (const auto& [key, finger] : s.fingers) Input::TouchEvent(finger.id, TouchPhase::Canceled, finger.position);
    // Read before the state is replaced, so that the subsystem is shut down only if Start brought
    // it up, and after the pads are closed.
    bool started = s.started;
    s = State{};
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key); break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleMouse(event); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event.tfinger, event.type); break;
        // For an added pad SDL sends a device index, but for a removed one an instance id, which
        // is why OpenPad and ClosePad take different numbers.
        case SDL_CONTROLLERDEVICEADDED: OpenPad(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: HandleButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN); break;
        case SDL_CONTROLLERAXISMOTION: HandleAxis(event.caxis); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LoseFocus();
            break;
        default: break;
    }
}

// Gives the open pad with the lowest instance id, or null if there is none. The pointer stays
// owned here and ends with ClosePad, so callers should not close or keep it.
SDL_GameController* SdlInput::FirstController() {
    for (const auto& [id, pad] : S().pads)
        if (pad.controller) return pad.controller;
    return nullptr;
}

std::string SdlInput::KeyName(int32_t keycode) {
    // SDL's codes for letters and digits equal their ASCII characters, so the code itself is the
    // name.
    if ((keycode >= SDLK_a && keycode <= SDLK_z) || (keycode >= SDLK_0 && keycode <= SDLK_9))
        return std::string(1, static_cast<char>(keycode));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        // Built in place: g++ 12 at -O3 misreads `"f" + std::to_string(n)` as an overlapping copy.
        std::string name = std::to_string(keycode - SDLK_F1 + 1);
        // F5 lies 4 after F1, so the number is 5 and the name "f5".
        name.insert(name.begin(), 'f');
        return name;
    }
    switch (keycode) {
        case SDLK_SPACE: return "space";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_ESCAPE: return "escape";
        case SDLK_RETURN: return "return";
        case SDLK_KP_ENTER: return "enter";
        case SDLK_AC_BACK: return "escape";  // the phone's back key
        case SDLK_LALT: return "left alt";
        case SDLK_RALT: return "right alt";
        case SDLK_LSHIFT: return "left shift";
        case SDLK_RSHIFT: return "right shift";
        case SDLK_LCTRL: return "left ctrl";
        case SDLK_RCTRL: return "right ctrl";
        default: break;
    }
    std::string name = SDL_GetKeyName(keycode);
    // Input compares names exactly, so they are all made lower case. The unsigned char parameter
    // matters because tolower is undefined for negative values, which bytes above 127 could
    // otherwise become.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}
