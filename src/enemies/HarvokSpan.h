#pragma once
#include <optional>

// The stretch of street that Harvok's body covers, from left to right in world x.
struct HarvokSpan {
    float left = 0;
    float right = 0;

    // Every collider of his ragdoll while he lies passed out, or his own hit box while he stands;
    // nothing without a Harvok.
    static std::optional<HarvokSpan> Now();
    // Only while he lies passed out: the body that a boss must not come down on.
    static std::optional<HarvokSpan> Lying();

    // The x nearest to x at which something reaching reach to either side misses the span,
    // keeping within [-limit, limit] where it can.
    float ClearX(float x, float reach, float limit) const;
};
