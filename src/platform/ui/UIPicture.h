#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Image.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/UIElement.h"

// A picture read from a PNG file (such as a captured screen), fitted into its rectangle with
// its proportions kept. It is sampled onto a grid of cells and drawn as filled rectangles, one for
// each block of same-coloured cells, so it needs no texture of its own.
class UIPicture : public UIElement {
public:
    static constexpr int maxColumns = 320;  // grid cells across, at most

    UIPicture() { raycastTarget = false; }

    // Reads a PNG; false (with a warning) when it cannot be read, and the picture is then empty.
    bool Load(const std::string& path);
    void Clear();
    const Image& Picture() const { return image; }
    // Where the picture lies inside rect, proportions kept.
    ScreenRect Fitted(const ScreenRect& rect) const;
    // Rectangles one frame fills.
    size_t BlockCount() const { return blocks.size(); }

    void Draw(Painter& painter, const ScreenRect& rect, float scale) const override;
    static void Describe(Registry<UIPicture>& r);

private:
    // Same-coloured cells from column x0 up to x1 and row y0 up to y1.
    struct Block {
        int x0, x1, y0, y1;
        Color color;
    };
    struct Placed {
        ScreenRect rect;
        Color color;
    };
    void Sample();
    void Place(const ScreenRect& area) const;

    Image image;
    int columns = 0;
    int rows = 0;
    std::vector<Block> blocks;
    mutable std::vector<Placed> placed;  // the blocks in window pixels, for placedArea
    mutable ScreenRect placedArea;
};
