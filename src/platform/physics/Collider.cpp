#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Collider::~Collider() {
    if (world)
        world->Remove(this);
    else
        PhysicsWorld::StopWaiting(this);
}

void Collider::OnEnable() {
    if (auto* w = PhysicsWorld::Active())
        w->Add(this);
    else
        PhysicsWorld::Wait(this);
}

void Collider::OnDisable() {
    if (world)
        world->Remove(this);
    else
        PhysicsWorld::StopWaiting(this);
}

void Collider::SetTrigger(bool trigger) { isTrigger = trigger; }

Rigidbody* Collider::AttachedRigidbody() const { return attachedTo.Get(); }
