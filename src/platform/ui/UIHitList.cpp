/*
 * Answers which element or button lies under a window point from one shared list. Now brings that
 * list up to date before returning it, so callers fetch it through Now at each use.
 */
#include "platform/ui/UIHitList.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UILayoutReading.h"
#include "platform/ui/UISystem.h"

const UIHitList& UIHitList::Now() {
    // Never destroyed: the last objects may still ask on their way out.
    static auto& reading = *new UILayoutReading;
    static auto& list = *new UIHitList;
    if (reading.Update()) list.Build();
    return list;
}

void UIHitList::Build() {
    targets.clear();
    // Makes holders of derived results, such as UIFocus's candidates, work them out again.
    ++version;
    auto canvases = Canvas::Shown();
    // Both walks run backwards through the drawing order, so the first hit is the top-most.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        auto elements = (*c)->Elements();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e)
            if ((*e)->raycastTarget) targets.push_back({*e, (*e)->WindowRect()});
    }
}

UIElement* UIHitList::ElementAt(Vec2 pixels) const {
    for (const Target& t : targets)
        if (t.rect.Contains(pixels)) return t.element;
    return nullptr;
}

UIButton* UIHitList::ButtonAt(Vec2 pixels) const { return UISystem::ButtonOf(ElementAt(pixels)); }
