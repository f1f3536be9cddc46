/*
 * Registers the box's data and hands out its outline unscaled, leaving the radius, which boxes
 * don't use, at its default.
 */
#include "platform/physics/BoxCollider.h"

HARVOK_REGISTER(BoxCollider);

void BoxCollider::Describe(Registry<BoxCollider>& r) {
    r.Field("size", &BoxCollider::size, {0, 100});
    DescribeCollider(r);
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.offset = offset;
    shape.size = size;
    return shape;
}
