#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/Image.h"
#include "platform/render/ScreenRect.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
class Painter;
class SdlPainter;
class TextCache;
class WorldDrawable;

// Draws each frame: black letterbox bars, the camera's background unless a picture hides it, then the world through the
// main camera (sprites, trails, effects by sortingOrder, then creation), then the screen layers the UI hands it (its
// canvases). Without a drawing target it runs headless: components are prepared the same way, nothing is drawn.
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

    // Starts the frame and draws the world.
    void DrawWorld() override;
    // Draws over the world, in window pixels of the letterboxed view, with this frame's painter;
    // for the UI drawing phase. Headless runs count the layer and draw nothing.
    void DrawScreenLayer(const std::function<void(Painter& painter, const ScreenRect& viewport)>& draw);
    // The next frame drawn shows no text (TextCache::HoldOneFrame).
    void HoldTextOneFrame();
    // Finishes the frame's drawing and lets go of the text no longer shown.
    void EndFrame() override;
    void Dump(nlohmann::json& out) const override;

    // The finished frame's pixels (before it is shown); empty when headless.
    Image ReadPixels() const;

    // What the last frame drew.
    int DrawnSprites() const;
    // Window pixels written: fills, sprites, triangles and text, each counted where it lands.
    uint64_t FilledPixels() const;
    uint64_t TextRenderCount() const;
    // From now on, which object filled how many pixels in the frame that filled the most.
    void KeepBreakdown() { keepsBreakdown = true; }
    const std::map<std::string, uint64_t>& WorstFrameBreakdown() const { return worstBreakdown; }

private:
    void EnsureAtlas();
    void BeginFrame(const std::vector<WorldDrawable*>& drawables);
    void ClearBars(int w, int h, const SDL_Rect& view);

    SDL_Renderer* target = nullptr;
    SDL_Texture* atlas = nullptr;
    uint64_t atlasGeneration = 0;
    bool atlasPixelsHeld = false;  // the packed picture, uploaded, still kept until the next frame
    std::unique_ptr<TextCache> text;
    std::unique_ptr<SdlPainter> painter;  // while a frame is drawn
    ScreenRect viewport;
    std::string fontFile;
    int drawnSprites = 0;
    uint64_t filledPixels = 0;
    size_t shownDrawables = 0;
    size_t screenLayers = 0;
    bool keepsBreakdown = false;
    uint64_t worstFilled = 0;
    std::map<std::string, uint64_t> worstBreakdown;
};
