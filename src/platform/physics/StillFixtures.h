#pragma once
#include <box2d/box2d.h>

#include <array>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsLayers.h"

// The fixtures of the bodies that are not dynamic, in one broad-phase tree per layer: where the
// world looks for the touching pairs Box2D does not simulate. A moved fixture asks only the trees
// of the layers it collides with, so that a crowd of shapes on layers that ignore each other costs
// nothing. The trees are brought up to date for the moved bodies before each search.
class StillFixtures {
public:
    // Puts the fixture in the tree of that layer (moving it there from another), around its
    // current bounds.
    void Place(b2Fixture* fixture, int layer);
    void Remove(b2Fixture* fixture);
    // The fixtures on layers colliding with `layer` whose tree boxes overlap the box, in no
    // particular order; a superset of those whose shapes do.
    void Overlapping(const b2AABB& box, int layer, const PhysicsLayers& layers, std::vector<b2Fixture*>& out) const;

private:
    struct Entry {
        int layer = 0;
        int proxy = 0;
    };
    std::array<b2DynamicTree, PhysicsLayers::count> trees;
    std::array<int, PhysicsLayers::count> sizes{};
    std::unordered_map<b2Fixture*, Entry> entries;
};
