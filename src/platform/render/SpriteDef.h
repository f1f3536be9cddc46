#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vec2.h"

// One picture of the sprite library: its pixels, pivot and place in the atlas.
struct SpriteDef {
    std::string name;
    int width = 0;  // pixels
    int height = 0;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the picture, from its bottom left
    float pixelsPerUnit = 16;
    int atlasX = 0;  // top left of the picture in the atlas
    int atlasY = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows from the top
    bool opaque = false;        // every pixel fully opaque: drawn without blending, hides what is under it
    bool plain = false;         // opaque, every pixel one colour: drawn as a fill of that colour
    // The largest rectangle of fully opaque pixels, in picture pixels from the top left: what the
    // picture surely hides of what is under it. Empty when no pixel is opaque.
    struct Solid {
        int x = 0, y = 0, w = 0, h = 0;
    } solid;
    // The smallest rectangle holding every pixel that is not fully see-through, in picture pixels
    // from the top left: only that part of the picture needs drawing. Empty when not worked out
    // (or when no pixel is inked): the picture is then drawn whole.
    Solid inked;

    // The picture's size in world units at scale 1.
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};
