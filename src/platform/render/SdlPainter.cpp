#include "platform/render/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/render/SpriteDef.h"
#include "platform/render/TextCache.h"
#include "platform/render/UncoveredPieces.h"

namespace {
// Out-of-range values are clamped before scaling; 0.5 becomes 127.5 and rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color ToColor(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

uint64_t Area(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h); }

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Every pixel a float rectangle may touch, whichever way its edges are rounded.
SDL_Rect Outer(float x0, float y0, float x1, float y1) {
    // From 10.2 to 20.5 this gives 9 to 22, a width of 13. Too large only costs some drawing; too
    // small would let Flush() drop visible pixels.
    int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
    int r = static_cast<int>(std::ceil(x1)) + 1, b = static_cast<int>(std::ceil(y1)) + 1;
    return {l, t, r - l, b - t};
}

// Only the pixels every way of rounding the edges paints: a pixel short on each side.
SDL_Rect Inner(const SDL_FRect& d) {
    // An edge pair of 10.2 and 20.5 gives 11 to 19, a width of 8. Here the error must go the other
    // way: claiming too much would leave pixels unpainted beneath. Thin rectangles end up with
    // size 0 and hide nothing.
    int l = static_cast<int>(std::ceil(d.x)), t = static_cast<int>(std::ceil(d.y));
    int r = static_cast<int>(std::floor(d.x + d.w)) - 1, b = static_cast<int>(std::floor(d.y + d.h)) - 1;
    return {l, t, std::max(r - l, 0), std::max(b - t, 0)};
}

// The pixels a fill surely paints: all of it on whole pixels, else a pixel short on each side.
SDL_Rect Painted(const SDL_FRect& d) {
    bool whole = d.x == std::floor(d.x) && d.y == std::floor(d.y) && d.w == std::floor(d.w) && d.h == std::floor(d.h);
    if (!whole) return Inner(d);
    return {static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
}

Uint8 Scaled(Uint8 value, int keep) { return static_cast<Uint8>((value * keep + 127) / 255); }

// src at alpha over dst, rounded as the blending of an 8-bit target rounds it.
Uint8 Over(Uint8 src, Uint8 dst, Uint8 alpha) {
    return static_cast<Uint8>((src * alpha + dst * (255 - alpha) + 127) / 255);
}

// Only pictures covering at least this share of the view hide what is under them. A draw is cut
// into at most this many pieces.
constexpr uint64_t sizeableShare = 512;
constexpr size_t maxPieces = 24;
// A cut inside a scaled picture falls on a pixel boundary that renderers round differently.
constexpr int roundingMargin = 3;

// Along one axis: the window pixels surely inside the solid run [a, b) of a part n pixels long,
// drawn from p over len pixels, mirrored when flip.
std::pair<int, int> SolidSpan(int a, int b, int n, float p, float len, bool flip) {
    if (flip) std::tie(a, b) = std::pair{n - b, n - a};
    const float k = len / static_cast<float>(n);
    int from = static_cast<int>(std::ceil(p + static_cast<float>(a) * k)) + (a > 0 ? roundingMargin : 0);
    int to = static_cast<int>(std::floor(p + static_cast<float>(b) * k)) - 1 - (b < n ? roundingMargin : 0);
    return {from, to};
}

// The window pixels an upright picture surely paints opaque: its solid rectangle inside the part
// drawn (s, in the atlas), placed as drawn.
SDL_Rect SolidPart(const SpriteDef& def, const SDL_Rect& s, const SDL_FRect& d, bool flipX, bool flipY) {
    const int x0 = s.x - def.atlasX, y0 = s.y - def.atlasY;
    const int a = std::max(def.solid.x, x0) - x0, b = std::min(def.solid.x + def.solid.w, x0 + s.w) - x0;
    const int c = std::max(def.solid.y, y0) - y0, e = std::min(def.solid.y + def.solid.h, y0 + s.h) - y0;
    if (b <= a || e <= c) return {0, 0, 0, 0};
    auto [l, r] = SolidSpan(a, b, s.w, d.x, d.w, flipX);
    auto [t, u] = SolidSpan(c, e, s.h, d.y, d.h, flipY);
    return {l, t, std::max(r - l, 0), std::max(u - t, 0)};
}

// The part of src (picture pixels) that holds inked pixels, and where it lands in dst, mirrored as
// drawn, with the turning centre kept where it was; false when src holds none. A picture's
// see-through margins are then never drawn. A picture without a worked-out ink rectangle is kept whole.
bool TrimToInk(const SpriteDef& def, ScreenRect& src, ScreenRect& dst, Vec2& centre, bool flipX, bool flipY) {
    const SpriteDef::Solid& ink = def.inked;
    if (ink.w <= 0 || ink.h <= 0) return true;
    const float x0 = std::max(src.x, static_cast<float>(ink.x));
    const float x1 = std::min(src.x + src.w, static_cast<float>(ink.x + ink.w));
    const float y0 = std::max(src.y, static_cast<float>(ink.y));
    const float y1 = std::min(src.y + src.h, static_cast<float>(ink.y + ink.h));
    if (x1 <= x0 || y1 <= y0) return false;
    const float kx = dst.w / src.w, ky = dst.h / src.h;
    const float left = (flipX ? src.x + src.w - x1 : x0 - src.x) * kx;
    const float top = (flipY ? src.y + src.h - y1 : y0 - src.y) * ky;
    dst = {dst.x + left, dst.y + top, (x1 - x0) * kx, (y1 - y0) * ky};
    centre = {centre.x - left, centre.y - top};
    src = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

uint64_t TriangleArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    // The cross product of two edges is twice the area, its sign depending on the winding. Corners
    // (0,0), (4,0), (0,3) give 12, so 6 pixels.
    float doubled = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    (c.position.x - a.position.x) * (b.position.y - a.position.y);
    return static_cast<uint64_t>(std::lround(std::fabs(doubled) / 2));
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* r, SDL_Texture* atlasTexture, TextCache& cache, const WorldView& worldView,
                       const SDL_Rect& clipRect, SDL_Point whiteTexel)
    : renderer(r), atlas(atlasTexture), text(cache), view(worldView), clip(clipRect) {
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    int atlasWidth = 0, atlasHeight = 0;
    if (!software && atlas && whiteTexel.x >= 0 &&
        SDL_QueryTexture(atlas, nullptr, nullptr, &atlasWidth, &atlasHeight) == 0 && atlasWidth > 0 && atlasHeight > 0) {
        fillsFromAtlas = true;
        whiteSrc = {whiteTexel.x, whiteTexel.y, 1, 1};
        whiteUv = {(static_cast<float>(whiteTexel.x) + 0.5f) / static_cast<float>(atlasWidth),
                   (static_cast<float>(whiteTexel.y) + 0.5f) / static_cast<float>(atlasHeight)};
    }
}

void SdlPainter::FillRect(const ScreenRect& rect, Color c) {
    Command command;
    command.kind = Command::Kind::Fill;
    command.color = ToColor(c);
    command.blend = c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    command.dst = {rect.x, rect.y, rect.w, rect.h};
    command.bounds = Outer(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
    command.paints = Painted(command.dst);
    if (c.a >= 1) command.hides = command.paints;
    Keep(std::move(command));
}

void SdlPainter::DrawSprite(const SpriteDef& def, const ScreenRect& whole, const ScreenRect& placed, Color c,
                            float angle, Vec2 centre, bool flipX, bool flipY) {
    if (!atlas) return;
    ScreenRect src = whole, dst = placed;
    // A software target scales and turns each copy from its own corner, so there only an upright
    // copy at its own size keeps every pixel when trimmed.
    const bool exactWhenTrimmed = !software || (angle == 0 && dst.w == src.w && dst.h == src.h);
    if (!def.opaque && exactWhenTrimmed && !TrimToInk(def, src, dst, centre, flipX, flipY)) {
        ++sprites;
        return;
    }
    if (def.plain && angle == 0 && !def.rgba.empty()) {
        // One colour, upright: the same pixels as a fill of the picture's colour under the tint.
        ++sprites;
        Color plain{def.rgba[0] / 255.0f * c.r, def.rgba[1] / 255.0f * c.g, def.rgba[2] / 255.0f * c.b, c.a};
        if (Channel(c.a) > 0) FillRect(dst, plain);
        return;
    }
    SDL_Rect s{def.atlasX + static_cast<int>(src.x), def.atlasY + static_cast<int>(src.y),
               static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    if (s.w <= 0 || s.h <= 0) return;
    Command command;
    command.kind = Command::Kind::Copy;
    command.texture = atlas;
    command.src = s;
    command.dst = {dst.x, dst.y, dst.w, dst.h};
    command.color = ToColor(c);
    command.angle = angle;
    command.centre = {centre.x, centre.y};
    command.flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
    ++sprites;
    // Fully see-through leaves the frame as it is.
    if (command.color.a == 0) return;
    // A picture without a see-through pixel, untinted in alpha, needs no blending.
    bool solid = def.opaque && command.color.a == 255;
    command.blend = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (angle == 0) {
        command.bounds = Outer(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
        if (solid)
            command.hides = Inner(command.dst);
        else if (command.color.a == 255)
            command.hides = SolidPart(def, s, command.dst, flipX, flipY);
    } else {
        // Turned about centre: every corner stays within the reach of the farthest one.
        float reach = std::hypot(std::max(centre.x, dst.w - centre.x), std::max(centre.y, dst.h - centre.y));
        float cx = dst.x + centre.x, cy = dst.y + centre.y;
        command.bounds = Outer(cx - reach, cy - reach, cx + reach, cy + reach);
    }
    Keep(std::move(command));
}

void SdlPainter::DrawTriangles(const std::vector<ScreenVertex>& vertices) {
    if (vertices.size() < 3) return;
    Command command;
    command.kind = Command::Kind::Geometry;
    // Dividing and multiplying by 3 drops an incomplete last triangle: 7 vertices become 6.
    command.vertices.reserve(vertices.size() / 3 * 3);
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (size_t i = 0; i < vertices.size() / 3 * 3; ++i) {
        const auto& v = vertices[i];
        command.vertices.push_back({{v.position.x, v.position.y}, ToColor(v.color), {0, 0}});
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    command.bounds = Outer(x0, y0, x1, y1);
    Keep(std::move(command));
}

void SdlPainter::DrawText(const TextBlock& block, const ScreenRect& area) {
    const TextCache::Entry* entry = text.Get(block, static_cast<int>(std::lround(area.w)));
    if (!entry) return;
    // An outlined picture is larger by the outline on every side; the letters' box is placed.
    const int m = entry->margin;
    const float width = static_cast<float>(entry->width - 2 * m), height = static_cast<float>(entry->height - 2 * m);
    float x = block.alignment == TextAlignment::Left    ? area.x
              : block.alignment == TextAlignment::Right ? area.x + area.w - width
                                                        : area.x + (area.w - width) / 2;
    float y = area.y + (area.h - height) / 2;
    // Whole pixels keep the glyphs sharp; only the inked part is copied, at its place in the picture.
    const SDL_Rect& ink = entry->inked;
    if (Empty(ink) || Channel(block.color.a) == 0) return;
    Command command;
    command.kind = Command::Kind::Copy;
    command.texture = entry->texture;
    command.src = ink;
    SDL_Rect d{static_cast<int>(std::lround(x)) - m + ink.x, static_cast<int>(std::lround(y)) - m + ink.y, ink.w,
               ink.h};
    command.dst = {static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.w), static_cast<float>(d.h)};
    // An outlined picture carries its colours itself.
    command.color = m > 0 ? SDL_Color{255, 255, 255, 255} : ToColor(block.color);
    command.bounds = d;
    Keep(std::move(command));
}

void SdlPainter::CountFilled(uint64_t pixels, const std::string& name) {
    filled += pixels;
    if (keepsBreakdown) breakdown[name] += pixels;
}

void SdlPainter::Count(const Command& command, uint64_t pixels) {
    filled += pixels;
    if (keepsBreakdown) breakdown[command.source] += pixels;
}

void SdlPainter::Keep(Command command) {
    if (keepsBreakdown) command.source = source;
    command.bounds = Intersection(command.bounds, clip);
    command.hides = Intersection(command.hides, clip);
    command.paints = Intersection(command.paints, clip);
    if (!Empty(command.bounds)) kept.push_back(std::move(command));
}

// A see-through fill over a part of the frame is drawn into the colours of what lies under it, where
// that gives the same picture: a black one (a dim or a fade) darkens everything drawn before it
// inside it, and one over a single plain fill makes that fill's colour. Either way the fill itself
// is not drawn.
void SdlPainter::FoldSeeThroughFills() {
    for (size_t i = 0; i < kept.size(); ++i) {
        const Command& c = kept[i];
        if (c.kind != Command::Kind::Fill || c.blend != SDL_BLENDMODE_BLEND || Empty(c.paints)) continue;
        if (!MakeOpaqueOverFill(i) && FoldDim(i)) kept[i].folded = true;
    }
    std::erase_if(kept, [](const Command& c) { return c.folded; });
}

bool SdlPainter::FoldDim(size_t dim) {
    const Command& d = kept[dim];
    if (d.color.r != 0 || d.color.g != 0 || d.color.b != 0) return false;
    const SDL_Rect& inside = d.paints;
    for (size_t j = 0; j < dim; ++j)
        if (!kept[j].folded && !Empty(Intersection(kept[j].bounds, d.bounds)) && !Inside(kept[j].bounds, inside))
            return false;
    const int keep = 255 - d.color.a;
    for (size_t j = 0; j < dim; ++j) {
        Command& under = kept[j];
        if (under.folded || Empty(Intersection(under.bounds, d.bounds))) continue;
        under.color.r = Scaled(under.color.r, keep), under.color.g = Scaled(under.color.g, keep);
        under.color.b = Scaled(under.color.b, keep);
        for (SDL_Vertex& v : under.vertices)
            v.color.r = Scaled(v.color.r, keep), v.color.g = Scaled(v.color.g, keep),
            v.color.b = Scaled(v.color.b, keep);
    }
    return true;
}

// Over a plain opaque fill and nothing else, a see-through fill that paints every pixel it touches
// becomes an opaque fill of the colour the two make.
bool SdlPainter::MakeOpaqueOverFill(size_t over) {
    Command& o = kept[over];
    if (!Same(o.paints, o.bounds)) return false;
    for (size_t j = over; j-- > 0;) {
        const Command& under = kept[j];
        if (under.folded || Empty(Intersection(under.bounds, o.bounds))) continue;
        if (under.kind != Command::Kind::Fill || under.blend != SDL_BLENDMODE_NONE || !Inside(o.bounds, under.paints))
            return false;
        o.color = {Over(o.color.r, under.color.r, o.color.a), Over(o.color.g, under.color.g, o.color.a),
                   Over(o.color.b, under.color.b, o.color.a), 255};
        o.blend = SDL_BLENDMODE_NONE;
        o.hides = o.paints;
        return true;
    }
    return false;
}

void SdlPainter::Flush() {
    FoldSeeThroughFills();
    // The sizeable opaque pictures, each with its place in the list: they hide what comes before.
    std::vector<std::pair<size_t, SDL_Rect>> occluders;
    for (size_t i = 0; i < kept.size(); ++i)
        if (Area(kept[i].hides) >= Area(clip) / sizeableShare) occluders.emplace_back(i, kept[i].hides);
    std::vector<SDL_Rect> covers;
    for (size_t i = 0; i < kept.size(); ++i) {
        const Command& command = kept[i];
        covers.clear();
        bool hidden = false;
        for (const auto& [index, rect] : occluders) {
            if (index <= i || Empty(Intersection(rect, command.bounds))) continue;
            hidden = hidden || Inside(command.bounds, rect);
            covers.push_back(rect);
        }
        if (hidden) continue;
        if (covers.empty() || !Splittable(command)) {
            Send(command);
            Count(command, Pixels(command, clip));
            continue;
        }
        SendPieces(command, UncoveredPieces(command.bounds, covers, maxPieces));
    }
    kept.clear();
}

// Each piece through a clip rectangle: the renderer draws the command's own pixels inside it.
void SdlPainter::SendPieces(const Command& command, const std::vector<SDL_Rect>& pieces) {
    for (const SDL_Rect& piece : pieces) {
        SDL_RenderSetClipRect(renderer, &piece);
        Send(command);
        Count(command, Pixels(command, piece));
    }
    SDL_RenderSetClipRect(renderer, &clip);
}

// Drawing through clip rectangles keeps every pixel as it is, except on a software target for an
// upright scaled copy that lies inside the target: that one is scaled anew into each clipped part.
bool SdlPainter::Splittable(const Command& c) const {
    if (!software || c.kind != Command::Kind::Copy || c.angle != 0 || c.flip != SDL_FLIP_NONE) return true;
    const bool scaled = c.dst.w != static_cast<float>(c.src.w) || c.dst.h != static_cast<float>(c.src.h);
    const float margin = 2;
    const bool overhangs = c.dst.x < -margin || c.dst.y < -margin ||
                           c.dst.x + c.dst.w > static_cast<float>(outputWidth) + margin ||
                           c.dst.y + c.dst.h > static_cast<float>(outputHeight) + margin;
    return !scaled || overhangs;
}

void SdlPainter::Send(const Command& c) {
    switch (c.kind) {
        case Command::Kind::Fill:
            if (fillsFromAtlas) {
                SendFillFromAtlas(c);
                break;
            }
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.dst);
            break;
        case Command::Kind::Copy:
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
            else
                SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, c.angle, &c.centre, c.flip);
            break;
        case Command::Kind::Geometry:
            if (fillsFromAtlas) {
                SendTrianglesFromAtlas(c);
                break;
            }
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, nullptr, c.vertices.data(), static_cast<int>(c.vertices.size()), nullptr, 0);
            break;
    }
}

// White under the fill's colour is the fill's colour: the same pixels through the textured path.
void SdlPainter::SendFillFromAtlas(const Command& c) {
    SDL_SetTextureBlendMode(atlas, c.blend);
    SDL_SetTextureColorMod(atlas, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(atlas, c.color.a);
    SDL_RenderCopyF(renderer, atlas, &whiteSrc, &c.dst);
}

// Each corner samples the white texel, so the triangles keep their own colours.
void SdlPainter::SendTrianglesFromAtlas(const Command& c) {
    std::vector<SDL_Vertex> vertices = c.vertices;
    for (auto& v : vertices) v.tex_coord = whiteUv;
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(atlas, 255, 255, 255);
    SDL_SetTextureAlphaMod(atlas, 255);
    SDL_RenderGeometry(renderer, atlas, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

// Pixels written inside area: the rectangle as drawn for fills and upright copies; for turned
// copies and triangles their own area, at most the part of the bounds inside.
uint64_t SdlPainter::Pixels(const Command& c, const SDL_Rect& area) const {
    uint64_t bounded = Area(Intersection(c.bounds, area));
    if (c.kind == Command::Kind::Geometry) {
        uint64_t total = 0;
        for (size_t i = 0; i + 2 < c.vertices.size(); i += 3)
            total += TriangleArea(c.vertices[i], c.vertices[i + 1], c.vertices[i + 2]);
        // Triangles may overlap or reach outside the area, so their sum can exceed the pixels
        // there; the bounds cap it.
        return std::min(total, bounded);
    }
    // The turned copy's full size is used even when area is just one strip, so the result is an
    // estimate.
    if (c.angle != 0) return std::min(static_cast<uint64_t>(std::lround(c.dst.w * c.dst.h)), bounded);
    SDL_Rect drawn{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                   static_cast<int>(c.dst.h)};
    return Area(Intersection(drawn, area));
}
