#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/Vec2.h"

class SpriteRenderer;

// A short-lived picture (a puff, a spark): over its lifetime it scales and fades the
// SpriteRenderer on its object, then removes the object.
class EffectSprite : public Behaviour {
public:
    float lifetime = 0.5f;
    float startScale = 1;
    float endScale = 1;
    float startAlpha = 1;
    float endAlpha = 0;
    bool destroyOnEnd = true;

    void Start() override;
    void Update() override;
    // Plays it again from the start.
    void Restart();
    float Age() const { return age; }
    static void Describe(Registry<EffectSprite>& r);

private:
    void Apply(float t);
    Handle<SpriteRenderer> target;
    Vec2 baseScale{1, 1};
    float age = 0;
    bool finished = false;
};
