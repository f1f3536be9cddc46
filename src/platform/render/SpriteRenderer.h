#pragma once
#include "platform/core/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldDrawable.h"

// Draws a sprite at its object's world position, rotation and scale (a negative x scale mirrors),
// tinted by color.
class SpriteRenderer : public WorldDrawable {
public:
    Sprite sprite;
    Color color;
    bool flipX = false;

    void SetSprite(const std::string& name) { sprite = Sprite::Named(name); }
    void Draw(Painter& painter) const override;
    static void Describe(Registry<SpriteRenderer>& r);
};
