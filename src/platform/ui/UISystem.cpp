/*
 * Turns each frame's mouse and touch input into presses, releases, hover and focus, and draws the
 * shown canvases. Presses live in one map keyed by finger id or mouseSlot; PressWith fills it and
 * LetGo empties it, so a button held by several fingers is released once, by the last. Presses and
 * hover both find their button through ButtonAt, which takes the element hit and walks up to its
 * button. Buttons are kept as handles and tested for null, as one may go while it is held.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Capture.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIHitList.h"

void UISystem::HandlePointer() {
    HandleMouse();
    HandleFingers();
    FollowHover();
    focus.Update();
}

// The pointer as the mouse drives it; a finger that drives it is handled with the other fingers.
void UISystem::HandleMouse() {
    if (Input::PointerFinger() >= 0) return;
    if (Input::PointerDown()) PressWith(mouseSlot, Input::PointerPosition());
    // Testing the held state as well frees a press whose up event never came. Down is handled
    // first, so a press and release within one frame still count as both.
    if (Input::PointerUp() || !Input::PointerHeld()) LetGo(mouseSlot);
}

void UISystem::HandleFingers() {
    const auto& touches = Input::Touches();
    for (const Touch& t : touches) {
        if (Input::IsMouseTouch(t.fingerId)) continue;
        if (t.phase == TouchPhase::Began)
            PressWith(t.fingerId, t.position);
        else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            LetGo(t.fingerId);
    }
    // A finger forgotten without its end (the input was reset) lets go too.
    std::vector<int> gone;
    // Slots are gathered first and let go afterwards, because LetGo erases from presses and would
    // invalidate the iterator of this loop.
    for (const auto& press : presses) {
        int slot = press.first;
        if (slot != mouseSlot &&
            std::none_of(touches.begin(), touches.end(), [slot](const Touch& t) { return t.fingerId == slot; }))
            gone.push_back(slot);
    }
    for (int slot : gone) LetGo(slot);
}

void UISystem::PressWith(int slot, Vec2 at) {
    // A slot can still hold a button if its finger id begins again without an end. That older
    // press is cancelled, not released, unless another slot keeps the button down.
    if (auto it = presses.find(slot); it != presses.end()) {
        if (UIButton* previous = it->second.Get(); previous && !HeldByAnother(slot, previous)) previous->CancelPress();
        presses.erase(it);
    }
    if (UIButton* button = ButtonAt(at)) {
        presses[slot] = button;
        button->Press();
    }
}

// The button is released once the last finger on it lets go.
void UISystem::LetGo(int slot) {
    auto it = presses.find(slot);
    if (it == presses.end()) return;
    UIButton* held = it->second.Get();
    // The entry is erased before Release runs, so whatever the release sets off finds this slot
    // free already.
    presses.erase(it);
    // With fingers 0 and 1 on one button, lifting 0 stops here and lifting 1 goes on to the
    // release.
    if (!held || HeldByAnother(slot, held)) return;
    // A button that was hidden or made non-interactable while held has its press cancelled
    // instead.
    if (held->IsShown() && held->interactable)
        held->Release();
    else
        held->CancelPress();
}

bool UISystem::HeldByAnother(int slot, const UIButton* button) const {
    for (const auto& [other, handle] : presses)
        if (other != slot && handle.Get() == button) return true;
    return false;
}

UIButton* UISystem::PressedButton() const {
    if (auto it = presses.find(mouseSlot); it != presses.end() && it->second.Get()) return it->second.Get();
    for (const auto& [slot, handle] : presses)
        if (UIButton* button = handle.Get()) return button;
    return nullptr;
}

void UISystem::FollowHover() {
    UIButton* over = ButtonAt(Input::PointerPosition());
    if (UIButton* old = hovered.Get(); old && old != over) old->SetHovered(false);
    hovered = over;
    if (over) over->SetHovered(true);
}

void UISystem::DrawUI() {
    Renderer* renderer = Engine::HasCurrent() ? Engine::Current().GetSystem<Renderer>() : nullptr;
    if (!renderer) return;
    for (Canvas* canvas : Canvas::Shown()) {
        if (!canvas->inPictures && Capture::PictureFrame()) continue;
        renderer->DrawScreenLayer([canvas](Painter& painter, const ScreenRect& viewport) {
            float scale = Canvas::Scale(viewport);
            for (UIElement* element : canvas->Elements()) {
                // The path is built only when the painter keeps a breakdown, which spares a string
                // per element in other frames.
                if (painter.KeepsBreakdown()) painter.SetSource(element->Object().Path());
                element->Draw(painter, element->RectIn(viewport), scale);
            }
        });
    }
}

namespace {
nlohmann::json PathOrNull(const UIButton* button) {
    return button ? nlohmann::json(button->Object().Path()) : nlohmann::json(nullptr);
}
}  // namespace

void UISystem::Dump(nlohmann::json& out) const {
    out["ui"] = {{"pressed", PathOrNull(PressedButton())},
                 {"focus", PathOrNull(focus.Focused())},
                 {"hover", PathOrNull(hovered.Get())},
                 {"pointerOverUI", IsPointerOverUI()}};
}

bool UISystem::IsPointerOverUI() { return ElementAt(Input::PointerPosition()) != nullptr; }

UIElement* UISystem::ElementAt(Vec2 pixels) { return UIHitList::Now().ElementAt(pixels); }

UIButton* UISystem::ButtonAt(Vec2 pixels) { return ButtonOf(ElementAt(pixels)); }

UIButton* UISystem::ButtonOf(UIElement* hit) {
    if (!hit) return nullptr;
    const GameObject* canvasObject = &hit->OwningCanvas()->Object();
    for (GameObject* o = &hit->Object(); o; o = o->Parent()) {
        // A disabled button is passed over and the search goes on upwards, but an enabled one that
        // is not interactable ends it with null, so the press does not fall through to a button
        // further up.
        if (auto* button = o->GetComponent<UIButton>(); button && button->IsEnabled())
            return button->interactable ? button : nullptr;
        // Tested after the lookup, so a button on the canvas object itself still counts.
        if (o == canvasObject) break;
    }
    return nullptr;
}

std::optional<Vec2> UISystem::ElementCentre(const std::string& objectPath) {
    if (!Engine::HasCurrent()) return std::nullopt;
    GameObject* object = Engine::Current().Find(objectPath);
    if (!object) return std::nullopt;
    // The button is asked for first, so an object with several UI elements answers with its
    // button's centre.
    UIElement* element = object->GetComponent<UIButton>();
    if (!element) element = object->GetComponent<UIElement>();
    if (!element || !element->IsShown()) return std::nullopt;
    return element->WindowRect().Centre();
}
