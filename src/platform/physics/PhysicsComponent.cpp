/*
 * Joins the active world or waits for one on enabling, and undoes whichever holds on disabling.
 */
#include "platform/physics/PhysicsComponent.h"

#include "platform/physics/PhysicsWorld.h"

void PhysicsComponent::OnEnable() {
    if (auto* w = PhysicsWorld::Active())
        JoinWorld(*w);
    else
        WaitForWorld();
}

void PhysicsComponent::OnDisable() { Detach(); }

void PhysicsComponent::Detach() {
    // Tests the component's own world, not the active one.
    if (world)
        LeaveWorld(*world);
    else
        StopWaitingForWorld();
}
