#include "platform/ui/UIHitList.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"

UIHitList UIHitList::Now() {
    UIHitList list;
    auto canvases = Canvas::Shown();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        auto elements = (*c)->Elements();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e)
            if ((*e)->raycastTarget) list.targets.push_back({*e, (*e)->WindowRect()});
    }
    return list;
}

UIElement* UIHitList::ElementAt(Vec2 pixels) const {
    for (const Target& t : targets)
        if (t.rect.Contains(pixels)) return t.element;
    return nullptr;
}

UIButton* UIHitList::ButtonAt(Vec2 pixels) const { return UISystem::ButtonOf(ElementAt(pixels)); }
