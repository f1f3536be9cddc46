/*
 * Rasterises blocks of text with SDL_ttf and keeps one SDL texture per owner until what it was
 * made from changes. Get compares the block with the owner's entry and calls Make when they
 * differ; Make takes a font from Font, draws the letters, adds an outline if asked and uploads the
 * result. A replaced texture waits in the retired list, since draw calls of the current frame may
 * still refer to it. EndFrame destroys those, advances the frame counter and drops entries long
 * unused, so it must run once per frame, after drawing.
 */
#include "platform/render/TextCache.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/render/FontLibrary.h"

namespace {
// Counted in calls of EndFrame: an entry goes at the 121st call after its last use.
constexpr uint64_t keepUnusedFrames = 120;
constexpr size_t maxFontSizes = 24;

// The smallest rectangle holding every pixel that is not fully see-through.
SDL_Rect Inked(SDL_Surface* surface) {
    // In this format each pixel is one 32-bit value with its alpha in the top byte.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // When the conversion fails, the whole surface counts as inked, so nothing visible is cut
    // away.
    if (!argb) return {0, 0, surface->w, surface->h};
    int left = argb->w, right = -1, top = argb->h, bottom = -1;
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found by the pitch, in bytes, because a surface may pad its rows.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    SDL_FreeSurface(argb);
    if (right < 0) return {0, 0, 0, 0};
    return {left, top, right - left + 1, bottom - top + 1};
}
}  // namespace

// The renderer is not owned. It must outlive the cache, because destroying an SDL renderer also
// frees the textures made with it.
TextCache::TextCache(SDL_Renderer* target) : renderer(target) {}

TextCache::~TextCache() {
    for (SDL_Texture* texture : retired) SDL_DestroyTexture(texture);
    for (auto& [key, cached] : entries)
        if (cached.entry.texture) SDL_DestroyTexture(cached.entry.texture);
    DropFonts();
}

// A null font marks a size that failed to open, so there is nothing to close. Any other font came
// from the library, which is therefore present.
void TextCache::DropFonts() {
    for (auto& [size, font] : fonts)
        if (font) FontLibrary::Get()->CloseFont(font);
    fonts.clear();
}

// Fonts are kept by size alone, so those of the old file must go. Resetting the warning lets a bad
// new file be reported too.
void TextCache::SetFontFile(const std::string& path) {
    if (path == fontFile) return;
    DropFonts();
    fontFile = path;
    fontWarned = false;
}

// Init is tried once at most, and not when the library is already running; if it fails, later
// calls return null without another warning.
const FontLibrary* TextCache::Library() {
    const FontLibrary* ttf = FontLibrary::Get();
    if (!ttf) return nullptr;
    if (!libraryStarted && !ttf->WasInit() && ttf->Init() != 0)
        Log::Warning(std::string("cannot start the font library: ") + SDL_GetError());
    libraryStarted = true;
    return ttf->WasInit() ? ttf : nullptr;
}

// Failed sizes are remembered as null, so a missing font file is not opened again for each text.
// The pointer is good until DropFonts, which a later call for a new size may trigger.
TTF_Font* TextCache::Font(int pixelSize) {
    if (auto it = fonts.find(pixelSize); it != fonts.end()) return it->second;
    if (fonts.size() >= maxFontSizes) {
        // Sizes pile up while a window is dragged larger; textures keep their own pixels.
        DropFonts();
    }
    const FontLibrary* ttf = Library();
    TTF_Font* font = ttf ? ttf->OpenFont(fontFile.c_str(), pixelSize) : nullptr;
    // Without the library, that has been told once already.
    if (!font && !fontWarned && FontLibrary::Get()) {
        Log::Warning("cannot open the font " + fontFile + ": " + SDL_GetError() + "; text is not drawn");
        fontWarned = true;
    }
    fonts[pixelSize] = font;
    return font;
}

// The request is recorded before anything can fail. A block that cannot be drawn thus matches its
// entry next time, and Get returns null without trying again until the block changes.
bool TextCache::Make(Cached& cached, const TextBlock& block, int wrapWidth) {
    // The frame being drawn may still hold the old picture.
    if (cached.entry.texture) retired.push_back(cached.entry.texture);
    cached.entry = {};
    cached.text = block.text;
    cached.pixelSize = block.pixelSize;
    cached.wrapWidth = wrapWidth;
    cached.alignment = block.alignment;
    cached.color = block.color;
    cached.outline = block.outline;
    cached.outlineWidth = block.outlineWidth;
    TTF_Font* font = Font(block.pixelSize);
    if (!font || block.text.empty()) return false;
    const FontLibrary& ttf = *FontLibrary::Get();
    // Set before each rendering, because blocks of the same size share one font whatever their
    // alignment.
    ttf.SetFontWrappedAlign(font, block.alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : block.alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                            : TTF_WRAPPED_ALIGN_CENTER);
    // White letters can be tinted to any colour when drawn. A wrap width of 0 breaks lines only at
    // newlines; negative widths are raised to it.
    SDL_Surface* surface =
        ttf.RenderUTF8_Blended_Wrapped(font, Utf8::Valid(block.text).c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(wrapWidth, 0)));
    ++renders;
    if (!surface) return false;
    if (block.outlineWidth > 0) {
        SDL_Surface* outlined = Outlined(surface, block);
        SDL_FreeSurface(surface);
        if (!outlined) return false;
        surface = outlined;
        // The outlined picture is larger on each side by this much, so the caller can place the
        // letters where they would be without an outline.
        cached.entry.margin = block.outlineWidth;
    }
    cached.entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    cached.entry.width = surface->w;
    cached.entry.height = surface->h;
    // Needs the surface, so it comes before the surface is freed.
    cached.entry.inked = Inked(surface);
    SDL_FreeSurface(surface);
    if (!cached.entry.texture) return false;
    SDL_SetTextureBlendMode(cached.entry.texture, SDL_BLENDMODE_BLEND);
    return true;
}

const TextCache::Entry* TextCache::Get(const TextBlock& block, int wrapWidth) {
    // Returns before the entries are touched, so held text is neither made nor marked as used.
    if (holding) return nullptr;
    auto [it, added] = entries.try_emplace(block.owner);
    Cached& cached = it->second;
    cached.lastUsed = frame;
    // Colours matter only with an outline, where they are baked into the picture; plain text is
    // white and a new tint needs no new texture.
    bool same = !added && cached.text == block.text && cached.pixelSize == block.pixelSize &&
                cached.wrapWidth == wrapWidth && cached.alignment == block.alignment &&
                cached.outlineWidth == block.outlineWidth &&
                (block.outlineWidth == 0 || (cached.color == block.color && cached.outline == block.outline));
    if (!same) Make(cached, block, wrapWidth);
    // The entry keeps its address when the map grows; it lasts until EndFrame drops it, while its
    // texture changes when the owner's block does.
    return cached.entry.texture ? &cached.entry : nullptr;
}

// The letters in their colour over the outline ring, as the ring drawn eight times (shifted by the
// width in each direction) and the letters once over it would paint them, with the colours baked in.
SDL_Surface* TextCache::Outlined(SDL_Surface* glyphs, const TextBlock& block) {
    SDL_Surface* mask = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!mask) return nullptr;
    const int m = block.outlineWidth, w = mask->w, h = mask->h;
    // Room for the ring on all sides: a 100 x 20 text with an outline of 2 becomes 104 x 24.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w + 2 * m, h + 2 * m, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        SDL_FreeSurface(mask);
        return nullptr;
    }
    // Outside the glyph picture there is no ink, so the shifted lookups need no bounds checks of
    // their own.
    auto alphaAt = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) + y * mask->pitch);
        return static_cast<float>(row[x] >> 24) / 255.0f;
    };
    auto channel = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const float ringAlpha = static_cast<float>(channel(block.outline.a)) / 255.0f;
    const Color& ink = block.color;
    const Color& ring = block.outline;
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            // The share of background still seen through the eight copies. With an opaque ring
            // colour, two copies of alpha 0.5 leave 0.5 x 0.5 = 0.25, so r is 0.75.
            float clear = 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx != 0 || dy != 0) clear *= 1 - ringAlpha * alphaAt(x - m - dx * m, y - m - dy * m);
            float r = 1 - clear, t = alphaAt(x - m, y - m);
            // Letters over ring: t 0.5 and r 0.75 give 0.5 + 0.75 x 0.5 = 0.875.
            float a = t + r * (1 - t);
            // Also keeps the division by a in mix away from zero.
            if (a <= 0) {
                row[x] = 0;
                continue;
            }
            // Divided by the total alpha because blending multiplies by it again. White letters
            // over a black ring in that example give 0.5 / 0.875, stored as 146.
            auto mix = [&](float text, float edge) { return channel((text * t + edge * r * (1 - t)) / a); };
            row[x] = channel(a) << 24 | mix(ink.r, ring.r) << 16 | mix(ink.g, ring.g) << 8 | mix(ink.b, ring.b);
        }
    }
    SDL_FreeSurface(mask);
    return out;
}

void TextCache::EndFrame() {
    for (SDL_Texture* texture : retired) SDL_DestroyTexture(texture);
    retired.clear();
    holding = false;
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        // Such an entry has not been handed out for many frames, so its texture is destroyed at
        // once rather than retired.
        if (frame - it->second.lastUsed > keepUnusedFrames) {
            if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}
