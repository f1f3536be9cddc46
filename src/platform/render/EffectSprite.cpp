/*
 * Runs a timed change of scale and opacity on its object. Start finds the sprite and remembers the
 * object's scale, Update turns the age into a fraction from 0 to 1, and Apply sets both values
 * from that fraction.
 */
#include "platform/render/EffectSprite.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

void EffectSprite::Describe(Registry<EffectSprite>& r) {
    r.Field("lifetime", &EffectSprite::lifetime, {0, 60})
        .Field("startScale", &EffectSprite::startScale, {0, 100})
        .Field("endScale", &EffectSprite::endScale, {0, 100})
        .Field("startAlpha", &EffectSprite::startAlpha, {0, 1})
        .Field("endAlpha", &EffectSprite::endAlpha, {0, 1})
        .Field("destroyOnEnd", &EffectSprite::destroyOnEnd);
    r.Method("Restart", &EffectSprite::Restart);
}
HARVOK_REGISTER(EffectSprite);

void EffectSprite::Start() {
    target = Object().GetComponent<SpriteRenderer>();
    if (!target) Log::Warning("EffectSprite on " + Object().Path() + " has no SpriteRenderer to animate");
    baseScale = Object().localScale;
    Apply(0);
}

void EffectSprite::Restart() {
    age = 0;
    finished = false;
    Apply(0);
}

void EffectSprite::Update() {
    if (finished) return;
    age += Time::DeltaTime();
    // With a lifetime of 0.5, an age of 0.125 gives 0.25, and the default alphas then give 0.75. A
    // lifetime of 0 ends the effect at the first Update.
    float t = lifetime > 0 ? std::min(age / lifetime, 1.0f) : 1.0f;
    Apply(t);
    if (t < 1) return;
    finished = true;
    if (destroyOnEnd) Destroy(&Object());
}

void EffectSprite::Apply(float t) {
    float s = startScale + (endScale - startScale) * t;
    // Scaled from the remembered base, not the current scale, so frames do not compound.
    Object().localScale = baseScale * s;
    if (auto* r = target.Get()) r->color.a = std::clamp(startAlpha + (endAlpha - startAlpha) * t, 0.0f, 1.0f);
}
