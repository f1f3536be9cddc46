#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextCache.h"
#include "platform/render/WorldDrawable.h"

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Rect ToSdl(const ScreenRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

// The pixels of r that fall inside clip, rounded as the drawing rounds them.
uint64_t PixelsInside(const SDL_FRect& r, const SDL_Rect& clip) {
    SDL_Rect whole{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&whole, &clip, &inside)) return 0;
    return static_cast<uint64_t>(inside.w) * static_cast<uint64_t>(inside.h);
}

uint64_t TriangleArea(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
    float doubled = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    (c.position.x - a.position.x) * (b.position.y - a.position.y);
    return static_cast<uint64_t>(std::lround(std::fabs(doubled) / 2));
}
}  // namespace

// The painter of one frame on an SDL renderer.
class SdlPainter : public Painter {
public:
    SdlPainter(SDL_Renderer* r, SDL_Texture* atlasTexture, TextCache& cache, const WorldView& worldView,
               const SDL_Rect& clipRect)
        : renderer(r), atlas(atlasTexture), text(cache), view(worldView), clip(clipRect) {}

    const WorldView& View() const override { return view; }
    void SetView(const WorldView& v) { view = v; }
    int Sprites() const { return sprites; }
    uint64_t FilledPixels() const { return filled; }
    // Pixels drawn outside the painter's own calls (the clearing of the letterbox bars).
    void CountFilled(uint64_t pixels) { filled += pixels; }

    void FillRect(const ScreenRect& rect, Color c) override {
        SDL_SetRenderDrawBlendMode(renderer, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRectF(renderer, &r);
        filled += PixelsInside(r, clip);
    }

    void DrawSprite(const SpriteDef& def, const ScreenRect& src, const ScreenRect& dst, Color c, float angle,
                    Vec2 centre, bool flipX, bool flipY) override {
        if (!atlas) return;
        SDL_Rect s{def.atlasX + static_cast<int>(src.x), def.atlasY + static_cast<int>(src.y),
                   static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
        if (s.w <= 0 || s.h <= 0) return;
        SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
        // Fully see-through leaves the frame as it is.
        if (Channel(c.a) == 0) return;
        Tint(c);
        // A picture without a see-through pixel, untinted in alpha, needs no blending.
        Blend(def.opaque && tint[3] == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (angle == 0 && flip == 0) {
            SDL_RenderCopyF(renderer, atlas, &s, &d);
            filled += PixelsInside(d, clip);
        } else {
            filled += std::min(static_cast<uint64_t>(std::lround(d.w * d.h)),
                               static_cast<uint64_t>(clip.w) * static_cast<uint64_t>(clip.h));
            SDL_FPoint p{centre.x, centre.y};
            SDL_RenderCopyExF(renderer, atlas, &s, &d, angle, &p, static_cast<SDL_RendererFlip>(flip));
        }
        ++sprites;
    }

    void DrawTriangles(const std::vector<ScreenVertex>& vertices) override {
        if (vertices.size() < 3) return;
        std::vector<SDL_Vertex> out;
        out.reserve(vertices.size());
        for (const auto& v : vertices)
            out.push_back({{v.position.x, v.position.y},
                           {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                           {0, 0}});
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, out.data(), static_cast<int>(out.size() / 3 * 3), nullptr, 0);
        for (size_t i = 0; i + 2 < vertices.size(); i += 3)
            filled += TriangleArea(vertices[i], vertices[i + 1], vertices[i + 2]);
    }

    void DrawText(const TextBlock& block, const ScreenRect& area) override {
        const TextCache::Entry* entry = text.Get(block, static_cast<int>(std::lround(area.w)));
        if (!entry) return;
        float x = block.alignment == TextAlignment::Left    ? area.x
                  : block.alignment == TextAlignment::Right ? area.x + area.w - static_cast<float>(entry->width)
                                                            : area.x + (area.w - static_cast<float>(entry->width)) / 2;
        float y = area.y + (area.h - static_cast<float>(entry->height)) / 2;
        // Whole pixels keep the glyphs sharp; only the inked part is copied, at its place in the picture.
        const SDL_Rect& ink = entry->inked;
        if (ink.w <= 0 || ink.h <= 0 || Channel(block.color.a) == 0) return;
        SDL_Rect d{static_cast<int>(std::lround(x)) + ink.x, static_cast<int>(std::lround(y)) + ink.y, ink.w, ink.h};
        SDL_SetTextureColorMod(entry->texture, Channel(block.color.r), Channel(block.color.g), Channel(block.color.b));
        SDL_SetTextureAlphaMod(entry->texture, Channel(block.color.a));
        SDL_RenderCopy(renderer, entry->texture, &ink, &d);
        filled += PixelsInside(
            {static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.w), static_cast<float>(d.h)}, clip);
    }

private:
    void Blend(SDL_BlendMode mode) {
        if (mode == blend) return;
        SDL_SetTextureBlendMode(atlas, mode);
        blend = mode;
    }

    void Tint(Color c) {
        Uint8 r = Channel(c.r), g = Channel(c.g), b = Channel(c.b), a = Channel(c.a);
        if (r != tint[0] || g != tint[1] || b != tint[2]) {
            SDL_SetTextureColorMod(atlas, r, g, b);
            tint[0] = r, tint[1] = g, tint[2] = b;
        }
        if (a != tint[3]) {
            SDL_SetTextureAlphaMod(atlas, a);
            tint[3] = a;
        }
    }

    SDL_Renderer* renderer;
    SDL_Texture* atlas;
    TextCache& text;
    WorldView view;
    SDL_Rect clip;
    Uint8 tint[4] = {0, 0, 0, 0};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int sprites = 0;
    uint64_t filled = 0;
};

Renderer::Renderer() = default;

Renderer::~Renderer() { ReleaseTarget(); }

void Renderer::SetTarget(SDL_Renderer* newTarget) {
    if (newTarget == target) return;
    painter.reset();
    text.reset();
    if (atlas) SDL_DestroyTexture(atlas);
    atlas = nullptr;
    atlasGeneration = 0;
    target = newTarget;
    if (target) text = std::make_unique<TextCache>(target);
}

int Renderer::DrawnSprites() const { return painter ? painter->Sprites() : drawnSprites; }

uint64_t Renderer::FilledPixels() const { return painter ? painter->FilledPixels() : filledPixels; }

uint64_t Renderer::TextRenderCount() const { return text ? text->RenderCount() : 0; }

void Renderer::EnsureAtlas() {
    auto& library = SpriteLibrary::Main();
    if (atlas && atlasGeneration == library.Generation()) return;
    if (atlas) SDL_DestroyTexture(atlas);
    atlas = nullptr;
    atlasGeneration = library.Generation();
    const Image& image = library.Atlas();
    if (library.Count() == 0) return;
    atlas = SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!atlas) {
        Log::Warning("cannot make the sprite atlas (" + std::to_string(image.width) + "x" +
                     std::to_string(image.height) + "): " + SDL_GetError());
        return;
    }
    SDL_UpdateTexture(atlas, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas, SDL_ScaleModeNearest);
}

void Renderer::DrawWorld() {
    if (Engine::HasCurrent()) SpriteLibrary::Main().EnsureLoaded(Engine::Current().AssetDir());
    auto drawables = WorldDrawable::Shown();
    for (auto* d : drawables) d->Prepare();
    shownDrawables = drawables.size();
    screenLayers = 0;
    drawnSprites = 0;
    filledPixels = 0;
    if (target) BeginFrame(drawables);
}

void Renderer::BeginFrame(const std::vector<WorldDrawable*>& drawables) {
    EnsureAtlas();
    if (!fontFile.empty())
        text->SetFontFile(fontFile);
    else if (Engine::HasCurrent())
        text->SetFontFile(Engine::Current().AssetDir() + "/fonts/DejaVuSans-Bold.ttf");
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target, &w, &h);
    viewport = WorldView::Letterbox(w, h);
    SDL_Rect clip = ToSdl(viewport);
    WorldView view = Camera::MainView(viewport);
    painter = std::make_unique<SdlPainter>(target, atlas, *text, view, clip);
    ClearBars(w, h, clip);
    SDL_RenderSetClipRect(target, &clip);
    // A picture that hides the whole view makes the background fill wasted work.
    bool covered = std::any_of(drawables.begin(), drawables.end(),
                               [&](const WorldDrawable* d) { return d->Covers(view, viewport); });
    if (!covered) {
        Camera* camera = Camera::Main();
        Color background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
        background.a = 1;
        painter->FillRect(viewport, background);
    }
    for (auto* d : drawables) d->Draw(*painter);
}

// Black outside the letterboxed view; the view itself is always painted over.
void Renderer::ClearBars(int w, int h, const SDL_Rect& view) {
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    const SDL_Rect bars[] = {{0, 0, w, view.y},
                             {0, view.y + view.h, w, h - view.y - view.h},
                             {0, view.y, view.x, view.h},
                             {view.x + view.w, view.y, w - view.x - view.w, view.h}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w <= 0 || bar.h <= 0) continue;
        SDL_RenderFillRect(target, &bar);
        painter->CountFilled(static_cast<uint64_t>(bar.w) * static_cast<uint64_t>(bar.h));
    }
}

void Renderer::DrawScreenLayer(const std::function<void(Painter&, const ScreenRect&)>& draw) {
    ++screenLayers;
    if (painter) draw(*painter, viewport);
}

void Renderer::EndFrame() {
    if (!painter) return;
    SDL_RenderSetClipRect(target, nullptr);
    drawnSprites = painter->Sprites();
    filledPixels = painter->FilledPixels();
    painter.reset();
    text->EndFrame();
}

Image Renderer::ReadPixels() const {
    Image image;
    if (!target) return image;
    SDL_GetRendererOutputSize(target, &image.width, &image.height);
    if (image.Empty()) return {};
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    if (SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
        Log::Warning(std::string("cannot read the frame's pixels: ") + SDL_GetError());
        return {};
    }
    return image;
}

void Renderer::Dump(nlohmann::json& out) const {
    // The UI draws one screen layer for each shown canvas.
    out["renderer"] = {
        {"sprites", SpriteLibrary::Main().Count()}, {"worldDrawables", shownDrawables}, {"canvases", screenLayers}};
}
