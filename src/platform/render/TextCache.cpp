/*
 * Keeps one rendered text texture for each owner and renders again only when the text, size, wrap
 * width or alignment changes. Get finds the entry and calls Make on a change; Make gets its font
 * from Font and moves the old texture to the retired list. EndFrame destroys the retired textures
 * and drops entries long unused. It must run after the frame's drawing has been sent, because a
 * painter may hold texture pointers until then.
 */
#include "platform/render/TextCache.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace {
constexpr uint64_t keepUnusedFrames = 120;
constexpr size_t maxFontSizes = 24;

// The smallest rectangle holding every pixel that is not fully see-through.
SDL_Rect Inked(SDL_Surface* surface) {
    // This format puts alpha in the top 8 bits of each pixel. If the conversion fails, the whole
    // surface counts as inked, which is larger than needed but loses nothing.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {0, 0, surface->w, surface->h};
    // The edges start inside out, so the first inked pixel sets all four; right stays -1 when
    // there is none.
    int left = argb->w, right = -1, top = argb->h, bottom = -1;
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may be more than 4 * w, so rows are found through it.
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

TextCache::TextCache(SDL_Renderer* target) : renderer(target) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::Warning(std::string("cannot start the font library: ") + TTF_GetError());
}

// Must run while the renderer still exists, since destroying a renderer frees its textures too.
TextCache::~TextCache() {
    for (SDL_Texture* texture : retired) SDL_DestroyTexture(texture);
    for (auto& [key, cached] : entries)
        if (cached.entry.texture) SDL_DestroyTexture(cached.entry.texture);
    DropFonts();
}

void TextCache::DropFonts() {
    for (auto& [size, font] : fonts)
        if (font) TTF_CloseFont(font);
    fonts.clear();
}

void TextCache::SetFontFile(const std::string& path) {
    if (path == fontFile) return;
    DropFonts();
    fontFile = path;
    fontWarned = false;
}

TTF_Font* TextCache::Font(int pixelSize) {
    if (auto it = fonts.find(pixelSize); it != fonts.end()) return it->second;
    if (fonts.size() >= maxFontSizes) {
        // Sizes pile up while a window is dragged larger; textures keep their own pixels.
        DropFonts();
    }
    TTF_Font* font = TTF_WasInit() ? TTF_OpenFont(fontFile.c_str(), pixelSize) : nullptr;
    if (!font && !fontWarned) {
        Log::Warning("cannot open the font " + fontFile + ": " + TTF_GetError() + "; text is not drawn");
        fontWarned = true;
    }
    // A failed open is stored as null, so that size is not tried again until the fonts are
    // dropped.
    fonts[pixelSize] = font;
    return font;
}

bool TextCache::Make(Cached& cached, const TextBlock& block, int wrapWidth) {
    // The frame being drawn may still hold the old picture.
    if (cached.entry.texture) retired.push_back(cached.entry.texture);
    cached.entry = {};
    // Recorded before anything can fail, so Get does not retry a failed block until it changes.
    cached.text = block.text;
    cached.pixelSize = block.pixelSize;
    cached.wrapWidth = wrapWidth;
    cached.alignment = block.alignment;
    TTF_Font* font = Font(block.pixelSize);
    if (!font || block.text.empty()) return false;
    TTF_SetFontWrappedAlign(font, block.alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : block.alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                            : TTF_WRAPPED_ALIGN_CENTER);
    // Rendered in white, and Get does not compare colours, so a new colour alone needs no new
    // texture. A wrap width of 0 breaks lines only at newlines.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, Utf8::Valid(block.text).c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(wrapWidth, 0)));
    ++renders;
    if (!surface) return false;
    cached.entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    cached.entry.width = surface->w;
    cached.entry.height = surface->h;
    cached.entry.inked = Inked(surface);
    SDL_FreeSurface(surface);
    if (!cached.entry.texture) return false;
    SDL_SetTextureBlendMode(cached.entry.texture, SDL_BLENDMODE_BLEND);
    return true;
}

const TextCache::Entry* TextCache::Get(const TextBlock& block, int wrapWidth) {
    // There is one entry per owner, so two different texts under one owner would replace each
    // other at every call.
    auto [it, added] = entries.try_emplace(block.owner);
    Cached& cached = it->second;
    cached.lastUsed = frame;
    bool same = !added && cached.text == block.text && cached.pixelSize == block.pixelSize &&
                cached.wrapWidth == wrapWidth && cached.alignment == block.alignment;
    if (!same) Make(cached, block, wrapWidth);
    return cached.entry.texture ? &cached.entry : nullptr;
}

void TextCache::EndFrame() {
    for (SDL_Texture* texture : retired) SDL_DestroyTexture(texture);
    retired.clear();
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        // An entry last used in frame 10 stays through frame 130 and goes when the counter reaches
        // 131.
        if (frame - it->second.lastUsed > keepUnusedFrames) {
            if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}
