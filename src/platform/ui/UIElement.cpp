/*
 * Works out where an element lies by walking up the object tree. ReferenceRect places it within
 * its nearest ancestor element, or else the canvas area, and RectIn and WindowRect convert the
 * result to window pixels. Nothing is cached here, so a moved parent shows at the next call.
 */
#include "platform/ui/UIElement.h"

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/WorldView.h"
#include "platform/ui/Canvas.h"

ScreenRect UIElement::ReferenceRect() const {
    const Canvas* canvas = OwningCanvas();
    ScreenRect parent = canvas ? canvas->Area() : ScreenRect{0, 0, Canvas::referenceWidth, Canvas::referenceHeight};
    // An element on the canvas's own object is placed in the canvas area, whatever lies above it.
    if (!Object().GetComponent<Canvas>())
        for (GameObject* p = Object().Parent(); p; p = p->Parent()) {
            if (auto* e = p->GetComponent<UIElement>()) {
                parent = e->ReferenceRect();
                break;
            }
            if (p->GetComponent<Canvas>()) break;
        }
    // With the default anchor, pivot and size in a 1280x720 parent at the origin, x is 640 - 80 =
    // 560 and y is 360 - 24 = 336.
    float x = parent.x + anchor.x * parent.w + offset.x - pivot.x * size.x;
    float y = parent.y + anchor.y * parent.h + offset.y - pivot.y * size.y;
    return {x, y, size.x, size.y};
}

ScreenRect UIElement::RectIn(const ScreenRect& viewport) const { return Canvas::ToWindow(ReferenceRect(), viewport); }

ScreenRect UIElement::WindowRect() const { return RectIn(WorldView::Letterbox(Screen::Width(), Screen::Height())); }

Canvas* UIElement::OwningCanvas() const {
    for (GameObject* o = &Object(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool UIElement::IsShown() const {
    Canvas* canvas = OwningCanvas();
    return canvas && canvas->IsActiveAndEnabled() && IsActiveAndEnabled();
}
