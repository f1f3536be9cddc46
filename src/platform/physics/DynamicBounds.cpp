#include "platform/physics/DynamicBounds.h"

#include <algorithm>

void DynamicBounds::Take(const b2World& world) {
    stale = false;
    entries.clear();
    widest = 0;
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                // A fixture's bounds are the first member of its broad-phase proxy, which holds
                // the id of the enlarged box the tree keeps.
                const auto* proxy = reinterpret_cast<const b2FixtureProxy*>(&f->GetAABB(i));
                const b2AABB& box = broadPhase.GetFatAABB(proxy->proxyId);
                entries.push_back({box, const_cast<b2Body*>(b)});
                widest = std::max(widest, box.upperBound.x - box.lowerBound.x);
            }
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.box.lowerBound.x < b.box.lowerBound.x; });
}
