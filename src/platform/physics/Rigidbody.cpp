/*
 * Gives game code its handle on a Box2D body that the physics world makes and steps. Setters store
 * the wanted value in a field and then call Body(), which finds or creates the body and has the
 * world apply the fields to it. Velocity getters read the live body when there is one and the
 * stored field otherwise, without creating one. Position and rotation go through the game object
 * instead, and forces have no field to wait in, so they are dropped while there is no body.
 */
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"

HARVOK_REGISTER(Rigidbody);

void Rigidbody::Describe(Registry<Rigidbody>& r) {
    r.Field("bodyType", &Rigidbody::bodyType)
        .Field("simulated", &Rigidbody::simulated)
        .Field("gravityScale", &Rigidbody::gravityScale, {-10, 10})
        .Field("mass", &Rigidbody::mass, {0.01, 1000})
        .Field("linearDrag", &Rigidbody::linearDrag, {0, 100})
        .Field("angularDrag", &Rigidbody::angularDrag, {0, 100})
        .Field("fixedRotation", &Rigidbody::fixedRotation)
        .Field("bounciness", &Rigidbody::bounciness, {0, 1})
        .Field("maxSpeed", &Rigidbody::maxSpeed, {0, 100})
        .Field("uprightTorque", &Rigidbody::uprightTorque, {0, 1000})
        .Method("RemoveBounceMaterial", &Rigidbody::RemoveBounceMaterial)
        .Method("SetKinematic", &Rigidbody::SetKinematic)
        .Method("SetSimulated", &Rigidbody::SetSimulated);
}

// Called here because once the base destructor runs, virtual calls no longer reach this class's
// LeaveWorld and StopWaitingForWorld.
Rigidbody::~Rigidbody() { Detach(); }

void Rigidbody::JoinWorld(PhysicsWorld& w) { w.Add(this); }
void Rigidbody::LeaveWorld(PhysicsWorld& w) { w.Remove(this); }
void Rigidbody::WaitForWorld() { PhysicsWorld::Wait(this); }
void Rigidbody::StopWaitingForWorld() { PhysicsWorld::StopWaiting(this); }

b2Body* Rigidbody::Body() {
    // An enabled component without a world may still be waiting for one, so the active world takes
    // in those waiting and World() is read again below.
    if (!World() && IsActiveAndEnabled())
        if (auto* w = PhysicsWorld::Active()) w->AdoptWaiting();
    PhysicsWorld* w = World();
    if (!w) return nullptr;
    // Colliders added with the body attach now, so that its mass is right for an impulse.
    if (!body || w->attachPending) w->SyncAttachments();
    // Applied now as well as before each step, so that a mass set just before AddForce already
    // counts for the impulse.
    w->ApplyProperties(this);
    return body;
}

Vec2 Rigidbody::Position() const { return Object().Position(); }
void Rigidbody::SetPosition(Vec2 position) {
    // A target still pending would carry the body away from the new position at the next step.
    moveTarget.reset();
    Object().SetPosition(position);
}

void Rigidbody::MovePosition(Vec2 target) {
    if (!PhysicsMath::Finite(target)) return;
    // A body that is not kinematic is placed at once, without Body() being called for it.
    if (!IsKinematic() || !Body()) {
        SetPosition(target);
        return;
    }
    moveTarget = target;
}
float Rigidbody::Rotation() const { return Object().Rotation(); }
void Rigidbody::SetRotation(float degrees) { Object().SetRotation(degrees); }

Vec2 Rigidbody::Velocity() const { return body ? PhysicsMath::ToVec2(body->GetLinearVelocity()) : velocity; }

void Rigidbody::SetVelocity(Vec2 v) {
    velocity = v;
    if (b2Body* b = Body()) b->SetLinearVelocity(PhysicsMath::ToB2(v));
}

float Rigidbody::AngularVelocity() const {
    return body ? PhysicsMath::Degrees(body->GetAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity = degreesPerSecond;
    if (b2Body* b = Body()) b->SetAngularVelocity(PhysicsMath::Radians(degreesPerSecond));
}

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
    b2Body* b = Body();
    if (!b || !PhysicsMath::Finite(force)) return;
    // With mass 2, an impulse of 6 adds 3 to the velocity at once. The true in both calls wakes a
    // sleeping body, which would otherwise ignore them.
    if (mode == ForceMode::Impulse)
        b->ApplyLinearImpulseToCenter(PhysicsMath::ToB2(force), true);
    else
        b->ApplyForceToCenter(PhysicsMath::ToB2(force), true);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    b2Body* b = Body();
    if (!b || !std::isfinite(torque)) return;
    if (mode == ForceMode::Impulse)
        b->ApplyAngularImpulse(torque, true);
    else
        b->ApplyTorque(torque, true);
}

void Rigidbody::SetKinematic(bool kinematic) {
    bodyType = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    // Called for its effect: the new type reaches the body now, not at the next step.
    Body();
}

void Rigidbody::SetSimulated(bool on) {
    simulated = on;
    Body();
}

void Rigidbody::RemoveBounceMaterial() {
    bounciness = 0;
    Body();
}

bool Rigidbody::IsSleeping() const { return body && !body->IsAwake(); }
