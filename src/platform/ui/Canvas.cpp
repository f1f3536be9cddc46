/*
 * Keeps the list of enabled canvases and gives drawing and hit tests what they need from each: an
 * order, a flat element list and a placement in pixels. OnEnable and OnDisable maintain the list,
 * Shown returns a sorted copy, and Elements walks the canvas's own object tree, caching the result
 * by structure version.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIElement.h"

namespace {
std::vector<Canvas*>& Registered() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t nextCreationOrder = 1;

// Goes depth first; an inactive object or a nested canvas cuts off its whole subtree. The root is
// exempt from the canvas test, since it carries one itself.
void Collect(const GameObject& object, const GameObject& root, std::vector<UIElement*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (&object != &root && object.GetComponent<Canvas>()) return;
    for (const auto& b : object.Behaviours())
        if (auto* e = dynamic_cast<UIElement*>(b.get()); e && e->IsEnabled() && !object.IsDestroyPending())
            out.push_back(e);
    for (auto* child : object.Children()) Collect(*child, root, out);
}
}  // namespace

void Canvas::Describe(Registry<Canvas>& r) {
    r.Field("sortingOrder", &Canvas::sortingOrder, {-10000, 10000})
        .Field("keyboardNavigation", &Canvas::keyboardNavigation)
        .Field("worldSpace", &Canvas::worldSpace)
        .Field("firstSelected", &Canvas::firstSelected)
        .Field("onBack", &Canvas::onBack)
        .Field("inPictures", &Canvas::inPictures)
        .Method("SetEnabled", &Canvas::SetEnabled);
}
HARVOK_REGISTER(Canvas);

Canvas::Canvas() : creationOrder(nextCreationOrder++) {}

Canvas::~Canvas() { std::erase(Registered(), this); }

void Canvas::OnEnable() {
    auto& list = Registered();
    // A repeated enable must not list the canvas twice, or Shown would return it twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registered(), this); }

std::vector<Canvas*> Canvas::Shown() {
    auto shown = Registered();
    std::sort(shown.begin(), shown.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder < b->creationOrder;
    });
    return shown;
}

std::vector<UIElement*> Canvas::Elements() const {
    // The cached list stands until the structure version moves, whatever else changes on the
    // elements.
    if (elementsVersion != GameObject::StructureVersion()) {
        elements.clear();
        Collect(Object(), Object(), elements);
        elementsVersion = GameObject::StructureVersion();
    }
    return elements;
}

ScreenRect Canvas::Area() const {
    ScreenRect screen{0, 0, referenceWidth, referenceHeight};
    if (!worldSpace) return screen;
    Vec2 at = Camera::MainView(screen).WorldToScreen(Object().Position());
    return {at.x, at.y, 0, 0};
}

ScreenRect Canvas::ToWindow(const ScreenRect& r, const ScreenRect& viewport) {
    // With a 1920x1080 viewport at x 240 the scale is 1.5, so a reference x of 100 lands at 240 +
    // 150 = 390.
    float s = Scale(viewport);
    return {viewport.x + r.x * s, viewport.y + r.y * s, r.w * s, r.h * s};
}
