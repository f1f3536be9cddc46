#include "services/Shaker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void Shaker::Shake(float time, float force) {
    originalPos = Object().localPosition;
    StartSequence(ShakeStart(time, force));
}

Sequence Shaker::ShakeStart(float t, float f) {
    while (t > 0) {
        // Each offset is 0 or minus a tenth of the force, replacing the position, not added to it.
        float dx = static_cast<float>(Random::Range(-1, 1));
        float dy = static_cast<float>(Random::Range(-1, 1));
        Object().localPosition = {f / 10 * dx, f / 10 * dy};
        t -= Time::DeltaTime();
        co_await NextFrame();
    }
    Object().localPosition = originalPos;
}

void Shaker::Describe(Registry<Shaker>& r) { r.Field("originalPos", &Shaker::originalPos, {-100, 100}); }
HARVOK_REGISTER(Shaker);
