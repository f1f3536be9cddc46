#include "platform/render/TextCache.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace {
constexpr uint64_t keepUnusedFrames = 120;
constexpr size_t maxFontSizes = 24;
}  // namespace

TextCache::TextCache(SDL_Renderer* target) : renderer(target) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::Warning(std::string("cannot start the font library: ") + TTF_GetError());
}

TextCache::~TextCache() {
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
    fonts[pixelSize] = font;
    return font;
}

bool TextCache::Make(Cached& cached, const TextBlock& block, int wrapWidth) {
    if (cached.entry.texture) SDL_DestroyTexture(cached.entry.texture);
    cached.entry = {};
    cached.text = block.text;
    cached.pixelSize = block.pixelSize;
    cached.wrapWidth = wrapWidth;
    cached.alignment = block.alignment;
    TTF_Font* font = Font(block.pixelSize);
    if (!font || block.text.empty()) return false;
    TTF_SetFontWrappedAlign(font, block.alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : block.alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                            : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, Utf8::Valid(block.text).c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(wrapWidth, 0)));
    ++renders;
    if (!surface) return false;
    cached.entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    cached.entry.width = surface->w;
    cached.entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (!cached.entry.texture) return false;
    SDL_SetTextureBlendMode(cached.entry.texture, SDL_BLENDMODE_BLEND);
    return true;
}

const TextCache::Entry* TextCache::Get(const TextBlock& block, int wrapWidth) {
    auto [it, added] = entries.try_emplace(block.owner);
    Cached& cached = it->second;
    cached.lastUsed = frame;
    bool same = !added && cached.text == block.text && cached.pixelSize == block.pixelSize &&
                cached.wrapWidth == wrapWidth && cached.alignment == block.alignment;
    if (!same) Make(cached, block, wrapWidth);
    return cached.entry.texture ? &cached.entry : nullptr;
}

void TextCache::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > keepUnusedFrames) {
            if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}
