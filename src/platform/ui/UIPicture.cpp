#include "platform/ui/UIPicture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/Capture.h"
#include "platform/render/Painter.h"

void UIPicture::Describe(Registry<UIPicture>& r) { DescribeElement(r); }
HARVOK_REGISTER(UIPicture);

bool UIPicture::Load(const std::string& path) {
    Clear();
    image = Capture::LoadPng(path);
    if (image.Empty()) return false;
    Sample();
    return true;
}

void UIPicture::Clear() {
    image = {};
    columns = rows = 0;
    blocks.clear();
    placed.clear();
    placedArea = {};
}

ScreenRect UIPicture::Fitted(const ScreenRect& rect) const {
    if (image.Empty() || rect.w <= 0 || rect.h <= 0) return {rect.x, rect.y, 0, 0};
    float scale = std::min(rect.w / static_cast<float>(image.width), rect.h / static_cast<float>(image.height));
    float w = static_cast<float>(image.width) * scale;
    float h = static_cast<float>(image.height) * scale;
    return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

// Each cell takes the colour of the pixel at its centre (the game's pictures are flat-coloured
// pixel art, so neighbours mostly agree); runs of one colour along a row become one block, and a
// block grows downwards while the rows below repeat it.
void UIPicture::Sample() {
    columns = std::min(maxColumns, image.width);
    rows = std::clamp(static_cast<int>(std::lround(static_cast<double>(columns) * image.height / image.width)), 1,
                      image.height);
    auto cell = [&](int i, int j) {
        int x = std::min(image.width - 1, static_cast<int>((i + 0.5) * image.width / columns));
        int y = std::min(image.height - 1, static_cast<int>((j + 0.5) * image.height / rows));
        return image.Pixel(x, y);
    };
    using Key = std::tuple<int, int, uint8_t, uint8_t, uint8_t, uint8_t>;  // x0, x1 and the colour
    std::map<Key, size_t> open, next;                                      // blocks that reach the previous row
    for (int j = 0; j < rows; ++j) {
        next.clear();
        for (int i = 0; i < columns;) {
            Color32 c = cell(i, j);
            int end = i + 1;
            while (end < columns && cell(end, j) == c) ++end;
            Key key{i, end, c.r, c.g, c.b, c.a};
            if (auto it = open.find(key); it != open.end()) {
                blocks[it->second].y1 = j + 1;
                next[key] = it->second;
            } else {
                blocks.push_back({i, end, j, j + 1, c.ToColor()});
                next[key] = blocks.size() - 1;
            }
            i = end;
        }
        std::swap(open, next);
    }
}

// Block edges on whole window pixels, so that neighbours neither overlap nor leave gaps.
void UIPicture::Place(const ScreenRect& area) const {
    placedArea = area;
    placed.clear();
    placed.reserve(blocks.size());
    auto x = [&](int i) { return std::round(area.x + area.w * static_cast<float>(i) / static_cast<float>(columns)); };
    auto y = [&](int j) { return std::round(area.y + area.h * static_cast<float>(j) / static_cast<float>(rows)); };
    for (const Block& b : blocks) {
        ScreenRect r{x(b.x0), y(b.y0), x(b.x1) - x(b.x0), y(b.y1) - y(b.y0)};
        if (r.w > 0 && r.h > 0) placed.push_back({r, b.color});
    }
}

void UIPicture::Draw(Painter& painter, const ScreenRect& rect, float) const {
    if (blocks.empty()) return;
    ScreenRect area = Fitted(rect);
    if (area.w <= 0 || area.h <= 0) return;
    if (placed.empty() || !(area == placedArea)) Place(area);
    for (const Placed& p : placed) painter.FillRect(p.rect, p.color);
}
