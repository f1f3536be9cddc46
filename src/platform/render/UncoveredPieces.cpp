/*
 * Splits the part of an area left free by its covers into disjoint rectangles, within a limit on
 * their number. Covers are clipped to the area, then tried from largest to smallest, each together
 * with those already accepted. Every trial slices the area afresh into bands, once by rows and
 * once by columns, and keeps the smaller result. A cover that pushes the count over the limit is
 * dropped, which leaves its pixels in the result.
 */
#include "platform/render/UncoveredPieces.h"

#include <algorithm>
#include <utility>

namespace {
bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

SDL_Rect Transposed(const SDL_Rect& r) { return {r.y, r.x, r.h, r.w}; }

// The pieces row band by row band: between every two neighbouring top or bottom edges, the runs
// of the band no cover spans; a run that goes on from the band above grows that piece downwards.
std::vector<SDL_Rect> ByRows(const SDL_Rect& area, const std::vector<SDL_Rect>& covers) {
    std::vector<int> edges{area.y, area.y + area.h};
    for (const SDL_Rect& c : covers) edges.insert(edges.end(), {c.y, c.y + c.h});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<SDL_Rect> pieces;
    std::vector<size_t> open, nextOpen;  // pieces that reach the bottom of the band above
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        const int top = edges[e], bottom = edges[e + 1];
        std::vector<std::pair<int, int>> spans;  // the covers' runs across this band
        // Each cover's own top and bottom are edges, so it spans a band fully or not at all.
        for (const SDL_Rect& c : covers)
            if (c.y <= top && c.y + c.h >= bottom) spans.emplace_back(c.x, c.x + c.w);
        std::sort(spans.begin(), spans.end());
        nextOpen.clear();
        auto addRun = [&](int left, int right) {
            if (right <= left) return;
            for (size_t i : open) {
                SDL_Rect& p = pieces[i];
                // Only an exact match in x and width may grow, or the piece would stop being a
                // rectangle.
                if (p.x == left && p.w == right - left) {
                    p.h = bottom - p.y;
                    nextOpen.push_back(i);
                    return;
                }
            }
            nextOpen.push_back(pieces.size());
            pieces.push_back({left, top, right - left, bottom - top});
        };
        int x = area.x;
        for (const auto& [left, right] : spans) {
            addRun(x, std::min(left, area.x + area.w));
            // Covers may nest: after spans 0-8 and 2-4, x must stay 8, or 4-8 would count as
            // uncovered.
            x = std::max(x, right);
        }
        addRun(x, area.x + area.w);
        std::swap(open, nextOpen);
    }
    return pieces;
}

// By rows or by columns, whichever makes fewer pieces.
std::vector<SDL_Rect> Pieces(const SDL_Rect& area, const std::vector<SDL_Rect>& covers) {
    std::vector<SDL_Rect> rows = ByRows(area, covers);
    std::vector<SDL_Rect> turned;
    turned.reserve(covers.size());
    for (const SDL_Rect& c : covers) turned.push_back(Transposed(c));
    std::vector<SDL_Rect> columns = ByRows(Transposed(area), turned);
    if (columns.size() >= rows.size()) return rows;
    for (SDL_Rect& p : columns) p = Transposed(p);
    return columns;
}
}  // namespace

std::vector<SDL_Rect> UncoveredPieces(const SDL_Rect& area, std::vector<SDL_Rect> covers, size_t maxPieces) {
    if (Empty(area)) return {};
    // ByRows takes band edges straight from the covers, so one reaching outside would create bands
    // beyond area.
    for (SDL_Rect& c : covers)
        if (!SDL_IntersectRect(&c, &area, &c)) c = {0, 0, 0, 0};
    std::erase_if(covers, Empty);
    std::stable_sort(covers.begin(), covers.end(),
                     [](const SDL_Rect& a, const SDL_Rect& b) { return Area(a) > Area(b); });
    std::vector<SDL_Rect> taken;
    std::vector<SDL_Rect> pieces{area};
    for (const SDL_Rect& c : covers) {
        taken.push_back(c);
        std::vector<SDL_Rect> tried = Pieces(area, taken);
        // Later covers are still tried: with a 10x10 area and a limit of 3, a centred 4x4 cover
        // makes 4 pieces and is skipped, yet a 10x1 strip along the top leaves just 1.
        if (tried.size() > maxPieces) {
            taken.pop_back();
            continue;
        }
        pieces = std::move(tried);
        if (pieces.empty()) break;
    }
    return pieces;
}
