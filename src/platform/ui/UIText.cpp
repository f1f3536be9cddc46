/*
 * Turns the text into TextBlock draws, with its size converted to window pixels. Opaque text
 * carries its outline inside a single block, while translucent text first draws eight shifted
 * copies in the outline colour and then the letters over them.
 */
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter.h"

void UIText::Describe(Registry<UIText>& r) {
    r.Field("text", &UIText::text)
        .Field("fontSize", &UIText::fontSize, {1, 400})
        .Field("color", &UIText::color)
        .Field("alignment", &UIText::alignment)
        .Field("outline", &UIText::outline);
    DescribeElement(r);
}
HARVOK_REGISTER(UIText);

void UIText::Draw(Painter& painter, const ScreenRect& rect, float scale) const {
    if (text.empty() || color.a <= 0) return;
    TextBlock block;
    // The slot index fills the upper 32 bits and the generation the lower, so a reused slot gets a
    // new owner number. The cast must come before the shift.
    block.owner = (static_cast<uint64_t>(SlotIndex()) << 32) | SlotGeneration();
    block.text = text;
    block.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    block.color = color;
    block.alignment = alignment;
    if (outline.a > 0) {
        // A twelfth of the letters' height, at least one pixel, in the eight directions.
        float w = std::max(1.0f, std::round(static_cast<float>(block.pixelSize) / 12));
        if (color.a >= 1) {
            // Opaque text: one picture with the ring drawn in.
            block.outline = outline;
            block.outlineWidth = static_cast<int>(w);
        } else {
            TextBlock ring = block;
            ring.color = outline;
            // An outline alpha of 1 on text at 0.5 gives a ring at 0.5.
            ring.color.a *= color.a;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx != 0 || dy != 0)
                        painter.DrawText(ring, {rect.x + static_cast<float>(dx) * w,
                                                rect.y + static_cast<float>(dy) * w, rect.w, rect.h});
        }
    }
    painter.DrawText(block, rect);
}
