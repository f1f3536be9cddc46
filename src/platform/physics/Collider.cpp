/*
 * Passes a collider's joining, leaving and waiting on to PhysicsWorld.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

// Called here because in the base's destructor LeaveWorld and StopWaitingForWorld would be pure
// virtual.
Collider::~Collider() { Detach(); }

void Collider::JoinWorld(PhysicsWorld& w) { w.Add(this); }
void Collider::LeaveWorld(PhysicsWorld& w) { w.Remove(this); }
void Collider::WaitForWorld() { PhysicsWorld::Wait(this); }
void Collider::StopWaitingForWorld() { PhysicsWorld::StopWaiting(this); }

void Collider::SetTrigger(bool trigger) { isTrigger = trigger; }

Rigidbody* Collider::AttachedRigidbody() const { return attachedTo.Get(); }
