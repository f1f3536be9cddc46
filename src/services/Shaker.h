#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

// Shakes the camera it sits on for a while, then puts it back.
class Shaker : public Behaviour {
public:
    void Shake(float time, float force);
    static void Describe(Registry<Shaker>& r);

private:
    Sequence ShakeStart(float t, float f);
    Vec2 originalPos;
};
