/*
 * Draws a frame in three stages that share one painter. DrawWorld resets the counters, prepares
 * the drawables and, when there is a target, opens the frame with the background and the world;
 * DrawScreenLayer adds layers on top; EndFrame sends what is pending and closes it. The painter
 * exists only while a frame is open, so the other methods test it to tell whether one is. Without
 * a target the preparation and the counting of layers still happen, but nothing is drawn.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlPainter.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextCache.h"
#include "platform/render/WorldDrawable.h"

namespace {
// Fractions are cut off toward zero, not rounded.
SDL_Rect ToSdl(const ScreenRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}
}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() { ReleaseTarget(); }

void Renderer::SetTarget(SDL_Renderer* newTarget) {
    if (newTarget == target) return;
    // The painter was made from the text cache and the atlas, so it goes before both. All three
    // belong to the old target and cannot be carried over to a new one.
    painter.reset();
    text.reset();
    if (atlas) SDL_DestroyTexture(atlas);
    atlas = nullptr;
    atlasGeneration = 0;
    target = newTarget;
    if (target) text = std::make_unique<TextCache>(target);
}

// During a frame this is the painter's running count; between frames it is the total that EndFrame
// saved.
int Renderer::DrawnSprites() const { return painter ? painter->Sprites() : drawnSprites; }

uint64_t Renderer::FilledPixels() const { return painter ? painter->FilledPixels() : filledPixels; }

uint64_t Renderer::TextRenderCount() const { return text ? text->RenderCount() : 0; }

void Renderer::HoldTextOneFrame() {
    if (text) text->HoldOneFrame();
}

void Renderer::EnsureAtlas() {
    auto& library = SpriteLibrary::Main();
    // A changed generation means the sprites were packed anew, so the texture is rebuilt. If
    // making it failed, atlas is null and the next frame tries again even though the generation
    // matches.
    if (atlas && atlasGeneration == library.Generation()) {
        // The packed picture goes a frame after its upload: freeing it is off the first frame's way.
        if (atlasPixelsHeld) library.ReleaseAtlasPixels();
        atlasPixelsHeld = false;
        return;
    }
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
    // Nearest sampling keeps pixel edges sharp when sprites are enlarged.
    SDL_SetTextureScaleMode(atlas, SDL_ScaleModeNearest);
    atlasPixelsHeld = true;
}

void Renderer::DrawWorld() {
    if (Engine::HasCurrent()) SpriteLibrary::Main().EnsureLoaded(Engine::Current().AssetDir());
    auto drawables = WorldDrawable::Shown();
    // Every drawable is prepared before the first one draws, and in headless runs as well.
    for (auto* d : drawables) d->Prepare();
    shownDrawables = drawables.size();
    screenLayers = 0;
    drawnSprites = 0;
    filledPixels = 0;
    if (target) BeginFrame(drawables);
}

void Renderer::BeginFrame(const std::vector<WorldDrawable*>& drawables) {
    EnsureAtlas();
    // A font file that was set wins over the one in the asset folder.
    if (!fontFile.empty())
        text->SetFontFile(fontFile);
    else if (Engine::HasCurrent())
        text->SetFontFile(Engine::Current().AssetDir() + "/fonts/DejaVuSans-Bold.ttf");
    int w = 0, h = 0;
    // The output size is in real pixels, which can differ from the window's size on high-density
    // displays.
    SDL_GetRendererOutputSize(target, &w, &h);
    viewport = WorldView::Letterbox(w, h);
    SDL_Rect clip = ToSdl(viewport);
    WorldView view = Camera::MainView(viewport);
    SpriteLibrary::Texel white = SpriteLibrary::Main().WhiteTexel();
    painter = std::make_unique<SdlPainter>(target, atlas, *text, view, clip, SDL_Point{white.x, white.y});
    if (keepsBreakdown) painter->KeepBreakdown();
    // ClearBars needs the painter for its count and removes the clip rectangle, so it comes after
    // the painter is made and before the clip is set.
    ClearBars(w, h, clip);
    SDL_RenderSetClipRect(target, &clip);
    // Kept like every drawing: under a picture that hides the whole view it is never sent.
    Camera* camera = Camera::Main();
    Color background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    // Forced opaque, or the previous contents of the frame could show through a translucent
    // background.
    background.a = 1;
    if (keepsBreakdown) painter->SetSource("camera background");
    painter->FillRect(viewport, background);
    for (auto* d : drawables) {
        if (keepsBreakdown) painter->SetSource(d->Object().Path());
        d->Draw(*painter);
    }
}

// Black outside the letterboxed view; the view itself is always painted over.
void Renderer::ClearBars(int w, int h, const SDL_Rect& view) {
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    // Top and bottom bars span the full width, and the side bars only the view's height, so no
    // pixel is counted twice. In a 1000 by 1000 window with a view 600 high at y 200, the first
    // two are 200 high and the side bars have no width and are skipped.
    const SDL_Rect bars[] = {{0, 0, w, view.y},
                             {0, view.y + view.h, w, h - view.y - view.h},
                             {0, view.y, view.x, view.h},
                             {view.x + view.w, view.y, w - view.x - view.w, view.h}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w <= 0 || bar.h <= 0) continue;
        SDL_RenderFillRect(target, &bar);
        painter->CountFilled(static_cast<uint64_t>(bar.w) * static_cast<uint64_t>(bar.h), "letterbox bars");
    }
}

void Renderer::DrawScreenLayer(const std::function<void(Painter&, const ScreenRect&)>& draw) {
    // Counted even when nothing is drawn, so Dump reports the layers of headless runs too.
    ++screenLayers;
    if (painter) draw(*painter, viewport);
}

void Renderer::EndFrame() {
    if (!painter) return;
    // Flushed while the clip still applies, and before the totals are read from a painter that is
    // about to go.
    painter->Flush();
    SDL_RenderSetClipRect(target, nullptr);
    drawnSprites = painter->Sprites();
    filledPixels = painter->FilledPixels();
    // Only the breakdown of the frame with the most filled pixels is kept; an equal one does not
    // replace it.
    if (keepsBreakdown && filledPixels > worstFilled) {
        worstFilled = filledPixels;
        worstBreakdown = painter->Breakdown();
    }
    painter.reset();
    text->EndFrame();
}

Image Renderer::ReadPixels() const {
    Image image;
    if (!target) return image;
    // Drawings still held by the painter would otherwise be absent from the pixels read.
    if (painter) painter->Flush();
    SDL_GetRendererOutputSize(target, &image.width, &image.height);
    // Also catches a failed size query, which leaves width and height at 0.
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
