#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Painter.h"

class TextCache;

// The painter of one frame on an SDL renderer. It keeps the frame's drawing and sends it at Flush,
// leaving out what later opaque pictures hide: a command wholly under one is dropped, a large one
// partly under them is drawn only in the pieces around them (clip rectangles cut whole pixels, so
// what shows is unchanged).
class SdlPainter : public Painter {
public:
    // whiteTexel: a texel of the atlas with white all round it, or x < 0 for none.
    SdlPainter(SDL_Renderer* renderer, SDL_Texture* atlas, TextCache& text, const WorldView& view,
               const SDL_Rect& clip, SDL_Point whiteTexel = {-1, -1});

    const WorldView& View() const override { return view; }
    int Sprites() const { return sprites; }
    uint64_t FilledPixels() const { return filled; }
    // Pixels drawn outside the painter's own calls (the clearing of the letterbox bars).
    void CountFilled(uint64_t pixels, const std::string& source);

    // Pixels filled by each source named with SetSource, once asked for.
    void KeepBreakdown() { keepsBreakdown = true; }
    bool KeepsBreakdown() const override { return keepsBreakdown; }
    void SetSource(const std::string& name) override { source = name; }
    const std::map<std::string, uint64_t>& Breakdown() const { return breakdown; }

    void FillRect(const ScreenRect& rect, Color c) override;
    void DrawSprite(const SpriteDef& def, const ScreenRect& src, const ScreenRect& dst, Color c, float angle,
                    Vec2 centre, bool flipX, bool flipY) override;
    void DrawTriangles(const std::vector<ScreenVertex>& vertices) override;
    void DrawText(const TextBlock& block, const ScreenRect& area) override;

    // Draws what was kept, in order.
    void Flush();

private:
    struct Command {
        enum class Kind { Fill, Copy, Geometry } kind = Kind::Fill;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        SDL_FPoint centre{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color color{};
        std::vector<SDL_Vertex> vertices;
        SDL_Rect bounds{};    // every pixel it may touch
        SDL_Rect hides{};     // pixels it surely paints opaque, whatever lies under them; empty for most
        SDL_Rect paints{};    // pixels it surely paints, for fills
        bool folded = false;  // a see-through fill already drawn into what lies under it
        std::string source;   // only while a breakdown is kept
    };

    void Keep(Command command);
    void FoldSeeThroughFills();
    bool FoldDim(size_t dim);
    bool MakeOpaqueOverFill(size_t over);
    void Send(const Command& command);
    void SendFillFromAtlas(const Command& command);
    void SendTrianglesFromAtlas(const Command& command);
    void SendPieces(const Command& command, const std::vector<SDL_Rect>& pieces);
    bool Splittable(const Command& command) const;
    uint64_t Pixels(const Command& command, const SDL_Rect& area) const;
    void Count(const Command& command, uint64_t pixels);

    SDL_Renderer* renderer;
    SDL_Texture* atlas;
    TextCache& text;
    WorldView view;
    SDL_Rect clip;
    bool software = false;  // the target is drawn by SDL's software renderer
    // Fills and triangles drawn as copies of the atlas's white texel: an accelerated renderer then
    // keeps to its one textured way of drawing, instead of switching (and, on a first frame,
    // preparing) another for plain colour.
    bool fillsFromAtlas = false;
    SDL_Rect whiteSrc{};
    SDL_FPoint whiteUv{};
    int outputWidth = 0, outputHeight = 0;
    std::vector<Command> kept;
    int sprites = 0;
    uint64_t filled = 0;
    bool keepsBreakdown = false;
    std::string source;
    std::map<std::string, uint64_t> breakdown;
};
