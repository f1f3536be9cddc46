#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/Image.h"

struct SDL_Renderer;
struct SDL_Texture;
class TextCache;
class WorldDrawable;

// Draws each frame: black, then the world through the main camera (sprites, trails, effects by
// sortingOrder, then creation), then every shown canvas. Without a drawing target it runs
// headless: components are prepared the same way, nothing is drawn.
class Renderer : public EngineSystem {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into that SDL renderer from now on (a window's, or an offscreen one); null goes headless.
    void SetTarget(SDL_Renderer* target);
    // Frees everything made on the target; call before the target goes away.
    void ReleaseTarget() { SetTarget(nullptr); }
    bool IsHeadless() const { return target == nullptr; }
    // The font for UI text; by default fonts/DejaVuSans-Bold.ttf in the engine's assets.
    void SetFontFile(const std::string& path) { fontFile = path; }

    void Render() override;
    void Dump(nlohmann::json& out) const override;

    // The finished frame's pixels (before it is shown); empty when headless.
    Image ReadPixels() const;

    // What the last frame drew.
    int DrawnSprites() const { return drawnSprites; }
    uint64_t TextRenderCount() const;

private:
    void EnsureAtlas();
    void DrawFrame(const std::vector<WorldDrawable*>& drawables);

    SDL_Renderer* target = nullptr;
    SDL_Texture* atlas = nullptr;
    uint64_t atlasGeneration = 0;
    std::unique_ptr<TextCache> text;
    std::string fontFile;
    int drawnSprites = 0;
    size_t shownDrawables = 0;
    size_t shownCanvases = 0;
};
