#include "platform/ui/UIFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/WorldView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIHitList.h"
#include "platform/ui/UISystem.h"

namespace {
constexpr const char* pressKeys[] = {"return", "space"};

struct Direction {
    const char* key;
    Vec2 step;
};
constexpr Direction directions[] = {{"up", {0, -1}}, {"down", {0, 1}}, {"left", {-1, 0}}, {"right", {1, 0}}};

Vec2 CentreOf(const UIButton& button) { return button.WindowRect().Centre(); }

bool Contains(const std::vector<UIButton*>& list, const UIButton* button) {
    return std::find(list.begin(), list.end(), button) != list.end();
}
}  // namespace

void UIFocus::Update() {
    ReleaseKeys();
    Canvas* canvas = TopNavigableCanvas();
    const std::vector<UIButton*>& candidates = CandidatesNow(canvas);
    if (!Contains(candidates, focused.Get())) SetFocus(nullptr);
    bool sameTop = canvas && canvas == topCanvas.Get();
    FollowTopCanvas(canvas, candidates);
    FollowPointer(candidates);
    if (sameTop && Input::GetKeyDown("escape")) return Back(canvas);
    if (candidates.empty()) return;
    Navigate(candidates);
    PressKeys();
}

void UIFocus::SetFocus(UIButton* button) {
    if (UIButton* old = focused.Get(); old && old != button) old->SetFocused(false);
    focused = button;
    if (button) button->SetFocused(true);
}

Canvas* UIFocus::TopNavigableCanvas() {
    auto shown = Canvas::Shown();
    for (auto c = shown.rbegin(); c != shown.rend(); ++c)
        if ((*c)->keyboardNavigation) return *c;
    return nullptr;
}

// Worked out again only when the hit list was, or the top canvas changed: the UI rarely changes.
const std::vector<UIButton*>& UIFocus::CandidatesNow(Canvas* canvas) {
    const UIHitList& hits = UIHitList::Now();
    if (canvas != candidatesCanvas || hits.Version() != candidatesVersion) {
        candidates = canvas ? Candidates(*canvas) : std::vector<UIButton*>{};
        candidatesCanvas = canvas;
        candidatesVersion = hits.Version();
    }
    return candidates;
}

std::vector<UIButton*> UIFocus::Candidates(const Canvas& canvas) {
    std::vector<UIButton*> out;
    const UIHitList& hits = UIHitList::Now();
    for (UIElement* element : canvas.Elements()) {
        auto* button = dynamic_cast<UIButton*>(element);
        if (!button || !button->interactable || !button->IsShown()) continue;
        if (hits.ButtonAt(CentreOf(*button)) == button) out.push_back(button);
    }
    return out;
}

UIButton* UIFocus::Neighbour(const UIButton& from, Vec2 direction, const std::vector<UIButton*>& candidates) {
    Vec2 origin = CentreOf(from);
    UIButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (UIButton* candidate : candidates) {
        Vec2 v = CentreOf(*candidate) - origin;
        float along = Vec2::Dot(v, direction);
        float across = std::fabs(v.x * direction.y - v.y * direction.x);
        if (along < 0.5f || across > along) continue;  // not within 45 degrees of that way
        // Straying sideways costs twice as much as going further.
        if (float score = along + 2 * across; score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

UIButton* UIFocus::NearestTopLeft(const std::vector<UIButton*>& candidates) {
    ScreenRect view = WorldView::Letterbox(Screen::Width(), Screen::Height());
    Vec2 corner{view.x, view.y};
    UIButton* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (UIButton* candidate : candidates)
        if (float d = Vec2::Distance(CentreOf(*candidate), corner); d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    return best;
}

// A main button hidden when its canvas comes to the top takes the focus once it shows.
void UIFocus::FollowTopCanvas(Canvas* canvas, const std::vector<UIButton*>& candidates) {
    if (canvas != topCanvas.Get()) {
        topCanvas = canvas;
        firstPending = canvas != nullptr;
    }
    if (!firstPending) return;
    if (UIButton* first = canvas->firstSelected.Get(); !first) {
        firstPending = false;
    } else if (Contains(candidates, first)) {
        SetFocus(first);
        firstPending = false;
    }
}

// Only for a canvas that was already on top before this frame: a screen that went away during the
// frame's updates (closed by its own back key) has used the key, and the one below keeps it.
void UIFocus::Back(Canvas* canvas) {
    auto calls = canvas->onBack;
    std::string who = "Canvas on " + canvas->Object().Path();
    for (const auto& binding : calls) binding.Fire(who);
}

void UIFocus::FollowPointer(const std::vector<UIButton*>& candidates) {
    Vec2 pointer = Input::PointerPosition();
    bool moved = pointerKnown && pointer != lastPointer;
    lastPointer = pointer;
    pointerKnown = true;
    if (!moved || !focused) return;
    if (UIButton* over = UISystem::ButtonAt(pointer); over && Contains(candidates, over)) SetFocus(over);
}

void UIFocus::Navigate(const std::vector<UIButton*>& candidates) {
    for (const auto& d : directions) {
        if (!Input::GetKeyDown(d.key)) continue;
        UIButton* current = focused.Get();
        UIButton* next = current ? Neighbour(*current, d.step, candidates) : NearestTopLeft(candidates);
        if (next) SetFocus(next);
    }
}

// One key press is one press: a second press key while the first is held does nothing.
void UIFocus::PressKeys() {
    UIButton* button = focused.Get();
    if (!button || keyPressed) return;
    for (const char* key : pressKeys)
        if (Input::GetKeyDown(key)) {
            keyPressed = button;
            pressKey = key;
            button->Press();
            return;
        }
}

// Like the pointer: a button that went away while held lets go without its release calls.
void UIFocus::ReleaseKeys() {
    UIButton* held = keyPressed.Get();
    if (!held) {
        keyPressed = nullptr;
        return;
    }
    if (Input::GetKey(pressKey)) return;
    keyPressed = nullptr;
    if (held->IsShown() && held->interactable)
        held->Release();
    else
        held->CancelPress();
}
