#pragma once
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

// A rectangle of the given size around the object (plus offset), turned with it.
class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};

    ColliderShape Shape() const override;
    static void Describe(Registry<BoxCollider>& r);
};
