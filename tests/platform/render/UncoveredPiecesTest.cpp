/*
 * Checks how a rectangle is split into the pieces that a list of covers leaves visible. Each test
 * hands an area, its covers and a piece limit to UncoveredPieces, then has every pixel of the area
 * counted by brute force, so the pieces are judged by what they hold and not by their order. A
 * fixed table also pins the exact number of pieces, while seeded random covers try limits from 1
 * to 1000.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/UncoveredPieces.h"

namespace {
// The right and bottom edges are exclusive, so rectangles that merely touch share no pixel: with x
// 10 and w 20, pixel 29 is inside and pixel 30 is not.
bool Contains(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// Every pixel of area: how many pieces hold it, and whether a taken cover hides it. Pieces must
// stay inside area and hold each pixel at most once; a pixel no cover hides must be in one.
void ExpectExactCover(const SDL_Rect& area, const std::vector<SDL_Rect>& covers, const std::vector<SDL_Rect>& pieces,
                      bool allCoversTaken, const std::string& what) {
    for (const SDL_Rect& p : pieces) {
        EXPECT_TRUE(p.w > 0 && p.h > 0) << what;
        EXPECT_TRUE(p.x >= area.x && p.y >= area.y && p.x + p.w <= area.x + area.w && p.y + p.h <= area.y + area.h)
            << what << ": a piece outside the area";
    }
    for (int y = area.y - 1; y <= area.y + area.h; ++y)
        for (int x = area.x - 1; x <= area.x + area.w; ++x) {
            int holders = 0;
            for (const SDL_Rect& p : pieces) holders += Contains(p, x, y);
            bool covered = false;
            for (const SDL_Rect& c : covers) covered = covered || Contains(c, x, y);
            bool inside = Contains(area, x, y);
            // A failed ASSERT returns from this function, so the first bad pixel ends the scan
            // instead of reporting thousands.
            ASSERT_LE(holders, 1) << what << ": pieces overlap at " << x << "," << y;
            if (inside && !covered) {
                ASSERT_EQ(holders, 1) << what << ": a gap at " << x << "," << y;
            }
            // A low limit may force covers to be ignored, and their pixels are then drawn. That is
            // an error only when the caller knows that no cover was left out.
            if (allCoversTaken && covered) {
                ASSERT_EQ(holders, 0) << what << ": a hidden pixel drawn at " << x << "," << y;
            }
        }
}
}  // namespace

TEST(UncoveredPiecesTest, PiecesCoverExactlyWhatNoCoverHides) {
    struct Case {
        std::vector<SDL_Rect> covers;
        size_t pieces;
        const char* what;
    };
    const SDL_Rect area{10, 20, 40, 30};
    // In the column of cards the free rows are y 20-22, 26-28, 32-34, 38-40 and 44-50. These five
    // gaps plus the strips x 10-15 and 45-50 make seven.
    const std::vector<Case> cases = {
        {{}, 1, "nothing over it: the area itself"},
        {{{0, 0, 100, 100}}, 0, "one cover past every edge: nothing left"},
        {{{10, 20, 20, 30}, {30, 20, 20, 30}}, 0, "two halves side by side: nothing left"},
        {{{20, 30, 10, 10}}, 4, "a hole in the middle: a frame of four"},
        {{{0, 30, 100, 10}}, 2, "a band across: above and below"},
        {{{40, 0, 100, 100}}, 1, "over the right part: the left part"},
        {{{15, 25, 10, 20}, {30, 25, 10, 20}, {15, 25, 25, 5}}, 5, "overlapping covers"},
        {{{15, 22, 30, 4}, {15, 28, 30, 4}, {15, 34, 30, 4}, {15, 40, 30, 4}},
         7,
         "a column of cards: the two sides whole and the five gaps (by rows it would be thirteen)"},
        {{{60, 60, 5, 5}}, 1, "a cover beside the area changes nothing"},
    };
    for (const Case& c : cases) {
        std::vector<SDL_Rect> pieces = UncoveredPieces(area, c.covers, 24);
        EXPECT_EQ(pieces.size(), c.pieces) << c.what;
        ExpectExactCover(area, c.covers, pieces, true, c.what);
    }
}

// Many covers in odd places: within the limit the pieces never overlap and leave out no visible
// pixel, whatever covers had to be left out to keep it.
TEST(UncoveredPiecesTest, ManyCoversStayWithinTheLimitAndLeaveNoGap) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> at(-5, 60), size(1, 25);
    const SDL_Rect area{0, 0, 56, 48};
    // Twelve covers cut the area into at most 25 by 25 cells, 625 in all, so the limit of 1000
    // leaves room for every cover.
    for (size_t limit : {1u, 4u, 12u, 1000u}) {
        for (int round = 0; round < 30; ++round) {
            std::vector<SDL_Rect> covers;
            for (int i = 0; i < 12; ++i) covers.push_back({at(random), at(random), size(random), size(random)});
            std::vector<SDL_Rect> pieces = UncoveredPieces(area, covers, limit);
            EXPECT_LE(pieces.size(), limit);
            std::string what = "limit " + std::to_string(limit) + ", round " + std::to_string(round);
            ExpectExactCover(area, covers, pieces, limit == 1000, what);
        }
    }
}
