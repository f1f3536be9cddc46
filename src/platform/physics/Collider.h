#pragma once
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsComponent.h"

class b2Body;
class b2Fixture;
class PhysicsWorld;
class Rigidbody;

// Base of the shapes that touch others. A collider moves with the nearest Rigidbody on its object
// or a parent (at its offset from that body); without one it has a static body of its own that
// follows its object. Uses the object's lossy scale; a trigger reports overlaps and pushes nothing.
class Collider : public PhysicsComponent {
public:
    Vec2 offset;
    bool isTrigger = false;
    // How much it grips what it slides on; a touching pair grips by the geometric mean of theirs.
    float friction = 0.4f;
    // Pushes only what lies on top of it, like a hand held under something: a solid contact passes
    // through while its other side is not above it (within liftCone of straight up), so that it
    // slides in sideways under a thing and then lifts it, and never pushes down or along.
    bool liftsOnly = false;
    static constexpr float liftCone = 60;  // degrees

    ~Collider() override;

    // Switching ends the current contacts and begins them anew of the other kind.
    void SetTrigger(bool trigger);
    bool IsTrigger() const { return isTrigger; }
    // The body this collider moves with, or null when it stands on its own.
    Rigidbody* AttachedRigidbody() const;
    // Part of the simulation now (enabled, with a running world, and attached).
    bool IsAttached() const { return fixture != nullptr; }

    // The outline in local space.
    virtual ColliderShape Shape() const = 0;

    // Where the shape sits in its body's frame; a change means it is rebuilt.
    struct Placement {
        ColliderShape::Kind kind = ColliderShape::Kind::Box;
        Vec2 center;
        Vec2 halfSize;
        float radius = 0;
        float angle = 0;  // radians
        bool operator==(const Placement&) const = default;
    };

protected:
    Collider() = default;
    // The fields and methods of every kind of collider, registered after the kind's own.
    template <class T>
    static void DescribeCollider(Registry<T>& r) {
        r.Field("offset", &Collider::offset, {-100, 100})
            .Field("isTrigger", &Collider::isTrigger)
            .Field("friction", &Collider::friction, {0, 10})
            .Field("liftsOnly", &Collider::liftsOnly)
            .Method("SetTrigger", &Collider::SetTrigger);
    }

private:
    friend class PhysicsWorld;
    void JoinWorld(PhysicsWorld& w) override;
    void LeaveWorld(PhysicsWorld& w) override;
    void WaitForWorld() override;
    void StopWaitingForWorld() override;

    b2Fixture* fixture = nullptr;
    b2Body* ownBody = nullptr;  // the static body of a collider without a Rigidbody
    Handle<Rigidbody> attachedTo;
    Placement placement;
    int builtLayer = 0;
    uint64_t serial = 0;  // orders contact pairs the same way on every run
    Vec2 lastPosition;
    float lastRotation = 0;
    bool warnedLayer = false;
};
