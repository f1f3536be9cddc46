#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class Animator;

// Floats the round's animated background object across the sky, bobbing and flapping through the
// frames that share its sprite's stem ("ufo_0", "ufo_1", ...), at a pace scaled by the playback
// speed of its animation state machine (which the level and the damage flash set). Going by the
// sprite keeps whichever look the dresser gave it.
class BackgroundDrift : public Behaviour {
public:
    float unitsPerSecond = 0.35f;
    float leftEdge = -5.0f;
    float rightEdge = 5.0f;
    float bobHeight = 0.08f;
    float framesPerSecond = 8;

    void Start() override;
    void Update() override;
    static void Describe(Registry<BackgroundDrift>& r);

private:
    void Flap();
    int CountFrames(const std::string& stem) const;

    Handle<Animator> anim;
    float baseY = 0;
    float phase = 0;
    // The stem last flapped through and how many frames it has, counted once it has two or more.
    std::string flapStem;
    int flapFrames = 0;
};
