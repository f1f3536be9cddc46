#pragma once
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

// A circle around the object (plus offset); the larger of the scale's axes scales the radius.
class CircleCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape Shape() const override;
    static void Describe(Registry<CircleCollider>& r);
};
