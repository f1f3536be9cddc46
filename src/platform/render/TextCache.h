#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/TextBlock.h"

class FontLibrary;

// The game's font at each pixel size in use, and one rendered texture per text owner, remade
// only when its text, size, wrap width or alignment change. Textures left unused for a while are
// dropped.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        SDL_Rect inked{0, 0, 0, 0};  // the part of the picture with any ink; the rest is see-through
        int margin = 0;              // an outline's width around the text's own box
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    void SetFontFile(const std::string& path);
    // White text on transparent, for colour modulation; null when it cannot be made.
    const Entry* Get(const TextBlock& block, int wrapWidth);
    // Called once a frame.
    void EndFrame();
    // Draws no text in the frame being drawn: the game's first frame is shown without waiting for
    // the font library and the rasterising of its labels, which appear in the next frame.
    void HoldOneFrame() { holding = true; }
    size_t Count() const { return entries.size(); }
    // How many times text has been rasterised.
    uint64_t RenderCount() const { return renders; }

private:
    struct Cached {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextAlignment alignment = TextAlignment::Center;
        Color color, outline;
        int outlineWidth = 0;
        Entry entry;
        uint64_t lastUsed = 0;
    };
    // The font library, started with the first font asked for; null without it.
    const FontLibrary* Library();
    TTF_Font* Font(int pixelSize);
    bool Make(Cached& cached, const TextBlock& block, int wrapWidth);
    void DropFonts();
    static SDL_Surface* Outlined(SDL_Surface* glyphs, const TextBlock& block);

    std::vector<SDL_Texture*> retired;  // replaced this frame, freed at its end

    SDL_Renderer* renderer;
    std::string fontFile;
    bool fontWarned = false;
    bool libraryStarted = false;
    bool holding = false;
    std::map<int, TTF_Font*> fonts;
    std::unordered_map<uint64_t, Cached> entries;
    uint64_t frame = 0;
    uint64_t renders = 0;
};
