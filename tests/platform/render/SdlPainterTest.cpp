#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/SdlPainter.h"
#include "platform/render/SpriteDef.h"
#include "platform/render/TextCache.h"

namespace {
constexpr int width = 320, height = 180;

// A picture in the test atlas, its pixels made by fill(x, y) as 0xRRGGBBAA.
template <typename Fill>
SpriteDef Picture(SDL_Surface* atlas, int x0, int y0, int w, int h, Fill fill) {
    SpriteDef def;
    def.width = w, def.height = h, def.atlasX = x0, def.atlasY = y0;
    def.rgba.resize(static_cast<size_t>(w * h * 4));
    def.opaque = true;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = fill(x, y);
            uint8_t* p = &def.rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = c >> 24, p[1] = (c >> 16) & 0xff, p[2] = (c >> 8) & 0xff, p[3] = c & 0xff;
            auto* row = reinterpret_cast<uint8_t*>(atlas->pixels) + (y0 + y) * atlas->pitch;
            std::copy(p, p + 4, row + (x0 + x) * 4);
            def.opaque = def.opaque && p[3] == 255;
        }
    return def;
}

// One drawing of the frame, as the game's drawables ask for it.
struct Draw {
    const SpriteDef* def;  // none: an opaque fill of colour
    SDL_FRect dst;
    bool flipX = false;
    SDL_Color colour{255, 255, 255, 255};
};

// The frame drawn by SDL call by call, every drawing whole, with the blending the painter uses.
void DrawWhole(SDL_Renderer* target, SDL_Texture* atlas, const std::vector<Draw>& draws) {
    for (const Draw& d : draws) {
        if (!d.def) {
            SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(target, d.colour.r, d.colour.g, d.colour.b, 255);
            SDL_RenderFillRectF(target, &d.dst);
            continue;
        }
        SDL_Rect src{d.def->atlasX, d.def->atlasY, d.def->width, d.def->height};
        SDL_SetTextureBlendMode(atlas, d.def->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(atlas, 255, 255, 255);
        SDL_SetTextureAlphaMod(atlas, 255);
        SDL_FPoint centre{0, 0};
        SDL_RenderCopyExF(target, atlas, &src, &d.dst, 0, &centre, d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

std::vector<uint32_t> Pixels(SDL_Renderer* target) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    return pixels;
}
}  // namespace

// A frame whose backdrop, fills and pictures lie partly under opaque panels and a card with
// a see-through rim, and sparks with see-through margins: the painter leaves out what they hide
// and the margins, and the software renderer's picture is the very one of every drawing drawn whole.
TEST(SdlPainterTest, WhatLaterPicturesHideIsLeftOutAndTheFrameIsTheSame) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Surface* atlasPixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 random(3);
    auto noise = [&](int, int) { return (random() & 0xffffff00u) | 0xff; };
    SpriteDef backdrop = Picture(atlasPixels, 0, 0, 40, 24, noise);
    // A card with a see-through rim and a see-through ghost of stripes.
    SpriteDef card = Picture(atlasPixels, 0, 30, 16, 10, [&](int x, int y) -> uint32_t {
        bool rim = x < 1 || x > 14 || y < 1 || y > 8;
        return rim ? 0x00000040u : (random() & 0xffffff00u) | 0xff;
    });
    card.solid = {1, 1, 14, 8};
    SpriteDef ghost = Picture(atlasPixels, 20, 30, 12, 8, [&](int x, int) -> uint32_t {
        return (random() & 0xffffff00u) | (x % 3 == 0 ? 0x80 : 0xff);
    });
    ghost.solid = {1, 0, 2, 8};  // as loading finds it: the widest run of opaque columns
    // A spark inked only in its middle: the painter draws just that part, to the same pixels.
    SpriteDef spark = Picture(atlasPixels, 40, 30, 14, 12, [&](int x, int y) -> uint32_t {
        bool inked = x >= 3 && x <= 9 && y >= 2 && y <= 8;
        return inked ? (random() & 0xffffff00u) | (y % 2 ? 0xc0 : 0xff) : 0;
    });
    spark.inked = {3, 2, 7, 7};
    ASSERT_FALSE(card.opaque || ghost.opaque || spark.opaque);

    const std::vector<Draw> draws = {
        {&backdrop, {-3.3f, -2.6f, 327.5f, 186.2f}},   // past every edge of the frame
        {&ghost, {60.4f, 40.2f, 70.3f, 52.9f}, true},  // mirrored, partly under the card
        {&ghost, {190, 12, 12, 8}},                    // unscaled, partly under the panel
        {&backdrop, {150.3f, 5.2f, 80.4f, 48.1f}},     // scaled inside the frame, partly under the panel
        {&card, {50.6f, 30.3f, 96.2f, 60.1f}},
        {nullptr, {200, 20, 90, 130}, false, {200, 40, 40, 255}},
        {nullptr, {170.5f, 100.5f, 60.25f, 50.5f}, false, {40, 200, 40, 255}},
        {&ghost, {120.2f, 70.7f, 50.1f, 33.3f}},  // see-through, over the card and the backdrop
        {&spark, {20.3f, 100.6f, 61.7f, 50.9f}},        // scaled
        {&spark, {240.4f, 130.2f, 29.3f, 23.1f}, true},  // scaled and mirrored
        {&spark, {100, 140, 14, 12}},                   // unscaled
    };

    SDL_Surface* surfaces[2];
    SDL_Renderer* targets[2];
    std::vector<uint32_t> frames[2];
    uint64_t filled = 0;
    for (int i = 0; i < 2; ++i) {
        surfaces[i] = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        targets[i] = SDL_CreateSoftwareRenderer(surfaces[i]);
        ASSERT_NE(targets[i], nullptr) << SDL_GetError();
        SDL_Texture* atlas = SDL_CreateTextureFromSurface(targets[i], atlasPixels);
        SDL_SetRenderDrawColor(targets[i], 0, 0, 0, 255);
        SDL_RenderClear(targets[i]);
        if (i == 0) {
            DrawWhole(targets[i], atlas, draws);
        } else {
            TextCache text(targets[i]);
            SdlPainter painter(targets[i], atlas, text, WorldView(), {0, 0, width, height});
            for (const Draw& d : draws) {
                ScreenRect dst{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
                Color c{d.colour.r / 255.0f, d.colour.g / 255.0f, d.colour.b / 255.0f, 1};
                if (d.def) {
                    ScreenRect src{0, 0, static_cast<float>(d.def->width), static_cast<float>(d.def->height)};
                    painter.DrawSprite(*d.def, src, dst, Color{}, 0, {0, 0}, d.flipX, false);
                } else {
                    painter.FillRect(dst, c);
                }
            }
            painter.Flush();
            filled = painter.FilledPixels();
        }
        frames[i] = Pixels(targets[i]);
        SDL_DestroyTexture(atlas);
    }
    size_t differing = 0;
    for (size_t p = 0; p < frames[0].size(); ++p) differing += frames[0][p] != frames[1][p];
    EXPECT_EQ(differing, 0u) << "pixels that differ from the frame drawn whole";

    // Whole, the drawings fill about 1.5 frames; the backdrops under the panels and the card, and
    // the ghosts' hidden parts are left out. The scaled sparks stay whole on a software target.
    const uint64_t frame = static_cast<uint64_t>(width) * height;
    const uint64_t scaledSparks = 62 * 51 + 30 * 24;
    EXPECT_LT(filled, frame * 115 / 100 + scaledSparks);
    EXPECT_GE(filled, frame);
    for (int i = 0; i < 2; ++i) {
        SDL_DestroyRenderer(targets[i]);
        SDL_FreeSurface(surfaces[i]);
    }
    SDL_FreeSurface(atlasPixels);
}

// Only the inked middle of a picture is drawn: at its own size on any target, and scaled or turned
// where the renderer keeps every pixel so (not on a software target, which draws those whole).
TEST(SdlPainterTest, APictureIsDrawnOnlyWhereItIsInked) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Surface* atlasPixels = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SpriteDef spark = Picture(atlasPixels, 0, 0, 14, 12, [](int x, int y) -> uint32_t {
        return x >= 3 && x <= 9 && y >= 2 && y <= 8 ? 0xff8040ffu : 0;
    });
    spark.inked = {3, 2, 7, 7};
    SpriteDef blank = Picture(atlasPixels, 0, 12, 4, 4, [](int, int) -> uint32_t { return 0; });
    blank.inked = {0, 0, 0, 0};
    struct Case {
        const SpriteDef* def;
        ScreenRect dst;
        uint64_t filled;
    } cases[] = {
        {&spark, {10, 10, 14, 12}, 7 * 7},     // at its own size: the inked part only
        {&spark, {10, 10, 28, 24}, 28 * 24},   // scaled, on a software target: whole
        {&blank, {10, 10, 4, 4}, 4 * 4},       // no ink worked out: whole
    };
    for (const Case& c : cases) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
        SDL_Texture* atlas = SDL_CreateTextureFromSurface(target, atlasPixels);
        {
            TextCache text(target);
            SdlPainter painter(target, atlas, text, WorldView(), {0, 0, width, height});
            ScreenRect src{0, 0, static_cast<float>(c.def->width), static_cast<float>(c.def->height)};
            painter.DrawSprite(*c.def, src, c.dst, Color{}, 0, {0, 0}, false, false);
            painter.Flush();
            EXPECT_EQ(painter.FilledPixels(), c.filled) << c.dst.w;
        }
        SDL_DestroyTexture(atlas);
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    SDL_FreeSurface(atlasPixels);
}
