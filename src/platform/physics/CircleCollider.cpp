/*
 * Registers the circle's data and hands out its outline unscaled, leaving the size, which circles
 * don't use, at its default.
 */
#include "platform/physics/CircleCollider.h"

HARVOK_REGISTER(CircleCollider);

void CircleCollider::Describe(Registry<CircleCollider>& r) {
    r.Field("radius", &CircleCollider::radius, {0, 100});
    DescribeCollider(r);
}

ColliderShape CircleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.offset = offset;
    shape.radius = radius;
    return shape;
}
