/*
 * Finds fixtures near a box by asking one Box2D tree per layer and skipping layers that do not
 * collide. The entries map remembers the tree and proxy of each fixture, and sizes counts the
 * proxies in each tree, so Place and Remove must change all three together. The trees hold plain
 * fixture pointers, so a fixture has to be removed before it is destroyed.
 */
#include "platform/physics/StillFixtures.h"

namespace {
b2AABB BoundsOf(const b2Fixture* fixture) {
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
    return box;
}

struct Collect {
    const b2DynamicTree* tree;
    std::vector<b2Fixture*>* out;
    bool QueryCallback(int proxy) {
        out->push_back(static_cast<b2Fixture*>(tree->GetUserData(proxy)));
        // True tells Box2D to go on to the next overlapping proxy.
        return true;
    }
};
}  // namespace

void StillFixtures::Place(b2Fixture* fixture, int layer) {
    b2AABB box = BoundsOf(fixture);
    auto [it, added] = entries.try_emplace(fixture);
    Entry& e = it->second;
    if (!added && e.layer == layer) {
        // Zero displacement keeps the tree from stretching the box ahead of the motion.
        trees[layer].MoveProxy(e.proxy, box, b2Vec2_zero);
        return;
    }
    if (!added) {
        trees[e.layer].DestroyProxy(e.proxy);
        --sizes[e.layer];
    }
    e.layer = layer;
    e.proxy = trees[layer].CreateProxy(box, fixture);
    ++sizes[layer];
}

void StillFixtures::Remove(b2Fixture* fixture) {
    auto it = entries.find(fixture);
    if (it == entries.end()) return;
    trees[it->second.layer].DestroyProxy(it->second.proxy);
    --sizes[it->second.layer];
    entries.erase(it);
}

void StillFixtures::Overlapping(const b2AABB& box, int layer, const PhysicsLayers& layers,
                                std::vector<b2Fixture*>& out) const {
    for (int other = 0; other < PhysicsLayers::count; ++other) {
        if (sizes[other] == 0 || !layers.Collides(layer, other)) continue;
        Collect collect{&trees[other], &out};
        trees[other].Query(&collect, box);
    }
}
