#pragma once
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

// The height below which a falling enemy goes: the top edge of the floor, the pavement Harvok stands
// on, so that no enemy is seen dropping through it into the road; never lower than `lowest`, the
// bottom of the view, where it goes in a scene without a floor.
inline float PavementTop(Engine& engine, float lowest) {
    GameObject* floor = engine.FindWithTag("Floor");
    auto* box = floor ? floor->GetComponent<BoxCollider>() : nullptr;
    if (!box) return lowest;
    return std::max(lowest, floor->Position().y + box->offset.y + box->size.y / 2);
}
