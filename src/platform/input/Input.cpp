#include "platform/input/Input.h"

#include <algorithm>
#include <map>
#include <set>

namespace {
struct RawTouch {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
};

struct State {
    std::set<std::string> held;
    std::set<std::string> pressed, released;  // since the last frame
    std::set<std::string> downNow, upNow;     // this frame
    std::map<std::string, float> axisOverride;
    float gamepadAxis = 0;

    bool mouseHeld = false;
    bool mousePressed = false, mouseReleased = false;
    bool pointerDown = false, pointerUp = false;
    Vec2 pointerPosition;  // where the pointer acted last
    bool mouseActsAsTouch = true;

    std::vector<RawTouch> rawTouches;
    std::vector<Touch> touches;
    // The finger that drives the pointer: the first real finger down while the pointer was free.
    int primaryFinger = -1;
    bool primaryLifted = false;  // it showed Ended or Canceled this frame
};

State& S() {
    static State state;
    return state;
}

// Mouse-made touches use an id no real finger has, so both can be down at once.
constexpr int mouseFingerId = 0;

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

Touch* FindTouch(std::vector<Touch>& touches, int fingerId) {
    for (auto& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Applies one raw event; false when it has to wait for the next frame: the end of a finger that
// began this frame (so that it shows Began first), or a finger that begins again after ending.
bool ApplyRaw(std::vector<Touch>& touches, const RawTouch& raw) {
    Touch* t = FindTouch(touches, raw.fingerId);
    if (raw.phase == TouchPhase::Began) {
        if (t && IsOver(t->phase)) return false;
        if (t)
            *t = {raw.fingerId, raw.position, {}, TouchPhase::Began};
        else
            touches.push_back({raw.fingerId, raw.position, {}, TouchPhase::Began});
        return true;
    }
    if (t == nullptr || IsOver(t->phase)) return true;  // never began, or already over: dropped
    if (raw.phase == TouchPhase::Moved) {
        if (t->phase != TouchPhase::Began) t->deltaPosition += raw.position - t->position;
        t->position = raw.position;
        if (t->phase == TouchPhase::Stationary && t->deltaPosition != Vec2{}) t->phase = TouchPhase::Moved;
        return true;
    }
    if (t->phase == TouchPhase::Began) return false;
    t->position = raw.position;
    t->phase = raw.phase;
    return true;
}

// Touches keep the order they began in; those shown as over last frame are gone. Events that must
// wait keep their order, and so do the later events of the same finger.
void UpdateTouches(State& s) {
    std::vector<Touch> next;
    for (const auto& t : s.touches)
        if (!IsOver(t.phase)) next.push_back({t.fingerId, t.position, {}, TouchPhase::Stationary});
    std::vector<RawTouch> waiting;
    for (const auto& raw : s.rawTouches) {
        bool behind =
            std::any_of(waiting.begin(), waiting.end(), [&](const RawTouch& w) { return w.fingerId == raw.fingerId; });
        if (behind || !ApplyRaw(next, raw)) waiting.push_back(raw);
    }
    s.rawTouches = std::move(waiting);
    s.touches = std::move(next);
}

// The primary finger presses and releases the pointer; the mouse does so by its own button.
void UpdatePrimary(State& s, bool& touchDown, bool& touchUp) {
    if (s.primaryLifted) s.primaryFinger = -1;
    s.primaryLifted = false;
    if (s.primaryFinger < 0 && !s.mouseHeld && !s.mousePressed)
        for (const auto& t : s.touches)
            if (t.phase == TouchPhase::Began && !(s.mouseActsAsTouch && t.fingerId == mouseFingerId)) {
                s.primaryFinger = t.fingerId;
                touchDown = true;
                break;
            }
    if (s.primaryFinger < 0) return;
    Touch* t = FindTouch(s.touches, s.primaryFinger);
    if (t == nullptr) {
        s.primaryFinger = -1;
        return;
    }
    s.pointerPosition = t->position;
    if (IsOver(t->phase)) touchUp = s.primaryLifted = true;
}
}  // namespace

bool Input::GetKey(const std::string& key) { return S().held.contains(key) || S().downNow.contains(key); }
bool Input::GetKeyDown(const std::string& key) { return S().downNow.contains(key); }
bool Input::GetKeyUp(const std::string& key) { return S().upNow.contains(key); }
bool Input::AnyKey() { return !S().held.empty() || !S().downNow.empty() || S().mouseHeld; }
bool Input::AnyKeyDown() { return !S().downNow.empty() || S().pointerDown; }

float Input::GetAxis(const std::string& axis) {
    State& s = S();
    if (auto it = s.axisOverride.find(axis); it != s.axisOverride.end()) return std::clamp(it->second, -1.0f, 1.0f);
    if (axis != "Horizontal") return 0;
    float value = 0;
    if (GetKey("left") || GetKey("a")) value -= 1;
    if (GetKey("right") || GetKey("d")) value += 1;
    if (value == 0) value = s.gamepadAxis;
    return std::clamp(value, -1.0f, 1.0f);
}

bool Input::PointerHeld() {
    State& s = S();
    return s.mouseHeld || s.pointerDown || (s.primaryFinger >= 0 && !s.primaryLifted);
}
bool Input::PointerDown() { return S().pointerDown; }
bool Input::PointerUp() { return S().pointerUp; }
Vec2 Input::PointerPosition() { return S().pointerPosition; }
int Input::PointerFinger() { return S().primaryFinger; }
bool Input::IsMouseTouch(int fingerId) { return S().mouseActsAsTouch && fingerId == mouseFingerId; }

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
const Touch& Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return S().touches; }

void Input::BeginFrame() {
    State& s = S();
    s.downNow = std::move(s.pressed);
    s.upNow = std::move(s.released);
    s.pressed.clear();
    s.released.clear();
    UpdateTouches(s);
    bool touchDown = false, touchUp = false;
    UpdatePrimary(s, touchDown, touchUp);
    s.pointerDown = s.mousePressed || touchDown;
    s.pointerUp = s.mouseReleased || touchUp;
    s.mousePressed = s.mouseReleased = false;
}

void Input::KeyEvent(const std::string& key, bool down) {
    State& s = S();
    if (down) {
        if (s.held.insert(key).second) s.pressed.insert(key);
    } else if (s.held.erase(key) > 0) {
        s.released.insert(key);
    }
}

void Input::SetAxisOverride(const std::string& axis, std::optional<float> value) {
    if (value)
        S().axisOverride[axis] = *value;
    else
        S().axisOverride.erase(axis);
}

void Input::SetGamepadAxis(float value) { S().gamepadAxis = value; }

void Input::MouseButtonEvent(bool down, Vec2 position) {
    State& s = S();
    s.pointerPosition = position;
    if (down == s.mouseHeld) return;
    s.mouseHeld = down;
    (down ? s.mousePressed : s.mouseReleased) = true;
    if (s.mouseActsAsTouch)
        s.rawTouches.push_back({mouseFingerId, down ? TouchPhase::Began : TouchPhase::Ended, position});
}

void Input::MouseMoveEvent(Vec2 position) {
    State& s = S();
    if (s.primaryFinger < 0) s.pointerPosition = position;
    if (s.mouseActsAsTouch && s.mouseHeld) s.rawTouches.push_back({mouseFingerId, TouchPhase::Moved, position});
}

void Input::TouchEvent(int fingerId, TouchPhase phase, Vec2 position) {
    S().rawTouches.push_back({fingerId, phase, position});
}

void Input::SetMouseActsAsTouch(bool on) { S().mouseActsAsTouch = on; }

void Input::Reset() {
    bool mouseTouch = S().mouseActsAsTouch;
    S() = State{};
    S().mouseActsAsTouch = mouseTouch;
}
