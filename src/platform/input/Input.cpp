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
    std::set<std::string> pressed, released;    // since the last frame
    std::set<std::string> downNow, upNow;       // this frame
    std::map<std::string, float> axisOverride;
    float gamepadAxis = 0;

    bool mouseHeld = false;
    bool mousePressed = false, mouseReleased = false;
    bool pointerDown = false, pointerUp = false;
    Vec2 mousePosition;
    bool mouseActsAsTouch = true;

    std::vector<RawTouch> rawTouches;
    std::vector<Touch> touches;
    std::map<int, Vec2> fingerPositions;  // fingers down at the end of the last frame
};

State& S() {
    static State state;
    return state;
}

// Mouse-made touches use an id no real finger has, so both can be down at once.
constexpr int mouseFingerId = 0;

void UpdateTouches(State& s) {
    std::vector<Touch> next;
    std::set<int> seen;
    // Fingers that ended or were canceled last frame are gone now.
    for (const auto& t : s.touches)
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) s.fingerPositions.erase(t.fingerId);

    std::map<int, Touch> byFinger;
    std::vector<int> order;
    for (const auto& [id, pos] : s.fingerPositions) {
        byFinger[id] = {id, pos, {}, TouchPhase::Stationary};
        order.push_back(id);
    }
    std::map<int, bool> pendingEnd;
    for (const auto& raw : s.rawTouches) {
        auto it = byFinger.find(raw.fingerId);
        if (raw.phase == TouchPhase::Began) {
            if (it == byFinger.end()) order.push_back(raw.fingerId);
            byFinger[raw.fingerId] = {raw.fingerId, raw.position, {}, TouchPhase::Began};
            continue;
        }
        if (it == byFinger.end()) continue;  // a move or end for a finger we never saw begin
        Touch& t = it->second;
        if (raw.phase == TouchPhase::Moved) {
            t.deltaPosition += raw.position - t.position;
            t.position = raw.position;
            if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vec2{}) t.phase = TouchPhase::Moved;
        } else {
            t.position = raw.position;
            // A finger that began and lifted within one frame shows Began now and ends next frame.
            if (t.phase == TouchPhase::Began)
                pendingEnd[t.fingerId] = raw.phase == TouchPhase::Canceled;
            else
                t.phase = raw.phase;
        }
    }
    s.rawTouches.clear();
    for (int id : order) {
        if (!seen.insert(id).second) continue;
        auto it = byFinger.find(id);
        if (it == byFinger.end()) continue;
        next.push_back(it->second);
        s.fingerPositions[id] = it->second.position;
    }
    s.touches = std::move(next);
    for (const auto& [id, canceled] : pendingEnd) s.rawTouches.push_back({id, canceled ? TouchPhase::Canceled : TouchPhase::Ended, s.fingerPositions[id]});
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
    return s.mouseHeld || s.pointerDown || (!s.touches.empty() && s.touches.front().phase != TouchPhase::Ended &&
                                            s.touches.front().phase != TouchPhase::Canceled);
}
bool Input::PointerDown() { return S().pointerDown; }
bool Input::PointerUp() { return S().pointerUp; }
Vec2 Input::PointerPosition() {
    State& s = S();
    if (!s.mouseHeld && !s.mouseReleased && !s.touches.empty()) return s.touches.front().position;
    return s.mousePosition;
}

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
const Touch& Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return S().touches; }

void Input::BeginFrame() {
    State& s = S();
    s.downNow = std::move(s.pressed);
    s.upNow = std::move(s.released);
    s.pressed.clear();
    s.released.clear();
    bool hadTouch = !s.touches.empty() && s.touches.front().phase != TouchPhase::Ended &&
                    s.touches.front().phase != TouchPhase::Canceled;
    UpdateTouches(s);
    bool touchBegan = !s.touches.empty() && s.touches.front().phase == TouchPhase::Began;
    bool touchEnded = hadTouch && (s.touches.empty() || s.touches.front().phase == TouchPhase::Ended ||
                                   s.touches.front().phase == TouchPhase::Canceled);
    // The mouse may be touch 0 as well; one press still counts once.
    s.pointerDown = s.mousePressed || (touchBegan && !s.mousePressed && !s.mouseHeld);
    s.pointerUp = s.mouseReleased || (touchEnded && !s.mouseReleased);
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
    s.mousePosition = position;
    if (down == s.mouseHeld) return;
    s.mouseHeld = down;
    (down ? s.mousePressed : s.mouseReleased) = true;
    if (s.mouseActsAsTouch) s.rawTouches.push_back({mouseFingerId, down ? TouchPhase::Began : TouchPhase::Ended, position});
}

void Input::MouseMoveEvent(Vec2 position) {
    State& s = S();
    s.mousePosition = position;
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
