#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/render/ScreenRect.h"

class UIButton;
class UIElement;

// The raycast targets of the shown canvases, top-most first, with their rectangles in window
// pixels: hit tests read this list instead of working out every element's rectangle again. It is
// kept while the UI's layout reading stands still, and built again as soon as it changes.
class UIHitList {
public:
    // The list for the UI as it is now.
    static const UIHitList& Now();
    // Changes each time the list is built again; what was worked out from it holds while it stands.
    uint64_t Version() const { return version; }
    // The top-most raycast target at a point in window pixels, or null.
    UIElement* ElementAt(Vec2 pixels) const;
    // The button a press at that point would press, or null.
    UIButton* ButtonAt(Vec2 pixels) const;

private:
    struct Target {
        UIElement* element;
        ScreenRect rect;
    };
    void Build();

    std::vector<Target> targets;
    uint64_t version = 0;
};
