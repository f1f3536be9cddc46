#include "platform/ui/UIText.h"

#include <cmath>

#include "platform/render/Painter.h"

void UIText::Describe(Registry<UIText>& r) {
    r.Field("text", &UIText::text)
        .Field("fontSize", &UIText::fontSize)
        .Field("color", &UIText::color)
        .Field("alignment", &UIText::alignment);
    DescribeElement(r);
}
HARVOK_REGISTER(UIText);

void UIText::Draw(Painter& painter, const ScreenRect& rect, float scale) const {
    if (text.empty() || color.a <= 0) return;
    TextBlock block;
    block.owner = (static_cast<uint64_t>(SlotIndex()) << 32) | SlotGeneration();
    block.text = text;
    block.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    block.color = color;
    block.alignment = alignment;
    painter.DrawText(block, rect);
}
