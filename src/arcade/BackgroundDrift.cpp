/*
 * Each update adds the frame time, scaled by the animator's speed, to one phase that drives both
 * bob and flap, so a faster animator speeds up drift, bob and wingbeat together. Start has to come
 * first, because the bob swings around the height it records.
 */
#include "arcade/BackgroundDrift.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

void BackgroundDrift::Start() {
    anim = Object().GetComponent<Animator>();
    baseY = Object().localPosition.y;
}

void BackgroundDrift::Update() {
    float pace = anim ? anim->speed : 1.0f;
    float dt = Time::DeltaTime() * pace;
    phase += dt;
    Vec2& p = Object().localPosition;
    p.x += unitsPerSecond * dt;
    if (p.x > rightEdge) p.x = leftEdge;
    p.y = baseY + bobHeight * std::sin(phase * 2.0f);
    Flap();
}

void BackgroundDrift::Flap() {
    auto* renderer = Object().GetComponent<SpriteRenderer>();
    if (!renderer) return;
    const std::string& name = renderer->sprite.Name();
    size_t underscore = name.rfind('_');
    if (underscore == std::string::npos) return;
    // The stem keeps its underscore. A sprite from another set triggers a recount, and a stem with
    // fewer than two frames is counted again on each update.
    if (flapFrames < 2 || name.compare(0, underscore + 1, flapStem) != 0) {
        flapStem = name.substr(0, underscore + 1);
        flapFrames = CountFrames(flapStem);
        if (flapFrames < 2) return;
    }
    // At phase 1.3 and 8 frames per second, 10.4 is cut to 10, which in a set of 4 gives frame 2.
    int frame = static_cast<int>(phase * framesPerSecond) % flapFrames;
    std::string next = flapStem + std::to_string(frame);
    if (next != name) renderer->SetSprite(next);
}

// Counts up from 0 and stops at the first missing number, so frames 0, 1 and 3 count as 2.
int BackgroundDrift::CountFrames(const std::string& stem) const {
    int frames = 0;
    while (SpriteLibrary::Main().Find(stem + std::to_string(frames))) ++frames;
    return frames;
}

void BackgroundDrift::Describe(Registry<BackgroundDrift>& r) {
    r.Field("unitsPerSecond", &BackgroundDrift::unitsPerSecond, {-100, 100})
        .Field("leftEdge", &BackgroundDrift::leftEdge, {-100, 100})
        .Field("rightEdge", &BackgroundDrift::rightEdge, {-100, 100})
        .Field("bobHeight", &BackgroundDrift::bobHeight, {-10, 10})
        .Field("framesPerSecond", &BackgroundDrift::framesPerSecond, {0, 60});
}
HARVOK_REGISTER(BackgroundDrift);
