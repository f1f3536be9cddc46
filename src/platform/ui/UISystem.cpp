#include "platform/ui/UISystem.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Capture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIElement.h"

void UISystem::HandlePointer() {
    if (Input::PointerDown()) {
        if (UIButton* previous = pressed.Get()) previous->CancelPress();
        pressed = nullptr;
        if (UIButton* button = ButtonAt(Input::PointerPosition())) {
            pressed = button;
            button->Press();
        }
    }
    UIButton* held = pressed.Get();
    if (held && (Input::PointerUp() || !Input::PointerHeld())) {
        pressed = nullptr;
        if (held->IsShown() && held->interactable)
            held->Release();
        else
            held->CancelPress();
    }
    focus.Update();
}

void UISystem::DrawUI() {
    Renderer* renderer = Engine::HasCurrent() ? Engine::Current().GetSystem<Renderer>() : nullptr;
    if (!renderer) return;
    for (Canvas* canvas : Canvas::Shown()) {
        if (!canvas->inPictures && Capture::PictureFrame()) continue;
        renderer->DrawScreenLayer([canvas](Painter& painter, const ScreenRect& viewport) {
            float scale = Canvas::Scale(viewport);
            for (UIElement* element : canvas->Elements()) element->Draw(painter, element->RectIn(viewport), scale);
        });
    }
}

namespace {
nlohmann::json PathOrNull(const UIButton* button) {
    return button ? nlohmann::json(button->Object().Path()) : nlohmann::json(nullptr);
}
}  // namespace

void UISystem::Dump(nlohmann::json& out) const {
    out["ui"] = {{"pressed", PathOrNull(pressed.Get())},
                 {"focus", PathOrNull(focus.Focused())},
                 {"pointerOverUI", IsPointerOverUI()}};
}

bool UISystem::IsPointerOverUI() { return ElementAt(Input::PointerPosition()) != nullptr; }

UIElement* UISystem::ElementAt(Vec2 pixels) {
    auto canvases = Canvas::Shown();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        auto elements = (*c)->Elements();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e)
            if ((*e)->raycastTarget && (*e)->WindowRect().Contains(pixels)) return *e;
    }
    return nullptr;
}

UIButton* UISystem::ButtonAt(Vec2 pixels) {
    UIElement* hit = ElementAt(pixels);
    if (!hit) return nullptr;
    const GameObject* canvasObject = &hit->OwningCanvas()->Object();
    for (GameObject* o = &hit->Object(); o; o = o->Parent()) {
        if (auto* button = o->GetComponent<UIButton>(); button && button->IsEnabled())
            return button->interactable ? button : nullptr;
        if (o == canvasObject) break;
    }
    return nullptr;
}

std::optional<Vec2> UISystem::ElementCentre(const std::string& objectPath) {
    if (!Engine::HasCurrent()) return std::nullopt;
    GameObject* object = Engine::Current().Find(objectPath);
    if (!object) return std::nullopt;
    UIElement* element = object->GetComponent<UIButton>();
    if (!element) element = object->GetComponent<UIElement>();
    if (!element || !element->IsShown()) return std::nullopt;
    return element->WindowRect().Centre();
}
