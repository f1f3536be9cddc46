#pragma once
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The broad-phase boxes of the dynamic bodies' fixtures, as Box2D holds them, sorted along x: where
// a body the game moved finds the bodies to wake without searching the whole world. The copy is
// taken again after anything that may have changed one of them (a step, a dynamic body moved,
// made, removed, switched on or off or changed in type), which the world says by Stale().
class DynamicBounds {
public:
    void Stale() { stale = true; }
    // Calls wake(body) for each dynamic body other than `self` with a fixture whose box overlaps
    // `box`, once for each such fixture, as Box2D's own search of its tree would.
    template <class F>
    void Overlapping(const b2World& world, const b2AABB& box, const b2Body* self, F&& wake);

private:
    struct Entry {
        b2AABB box;
        b2Body* body;
    };
    void Take(const b2World& world);

    std::vector<Entry> entries;  // by lower x
    float widest = 0;
    bool stale = true;
};

template <class F>
void DynamicBounds::Overlapping(const b2World& world, const b2AABB& box, const b2Body* self, F&& wake) {
    if (stale) Take(world);
    // Only boxes that start within the widest width to the left of this one can reach it (with a
    // little room for rounding).
    float from = box.lowerBound.x - widest;
    from -= 0.001f * (1 + std::fabs(from));
    auto end = entries.end();
    auto it =
        std::lower_bound(entries.begin(), end, from, [](const Entry& e, float x) { return e.box.lowerBound.x < x; });
    for (; it != end && it->box.lowerBound.x <= box.upperBound.x; ++it)
        if (it->body != self && b2TestOverlap(it->box, box)) wake(it->body);
}
