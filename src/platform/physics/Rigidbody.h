#pragma once
#include <optional>

#include "platform/core/Registry.h"
#include "platform/physics/BodyType.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsComponent.h"

class b2Body;
class PhysicsWorld;

// A body the physics world moves: its object's colliders (and those of children without a body of
// their own) move with it. Fields may be changed at run time; the world applies them before each step.
// Angles are in degrees, angular velocities in degrees per second.
class Rigidbody : public PhysicsComponent {
public:
    BodyType bodyType = BodyType::Dynamic;
    bool simulated = true;
    float gravityScale = 1;
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    float bounciness = 0;  // restitution of this body's colliders, 0..1
    float maxSpeed = 0;    // a dynamic body's speed is held to this after every step; 0 for no limit
    // N·m: a dynamic body is turned back toward upright (rotation 0) by a torque of up to this
    // much, full from a quarter turn on; too little to lift its own weight, enough to find its
    // feet when something holds it up. 0 for none.
    float uprightTorque = 0;

    ~Rigidbody() override;

    Vec2 Position() const;
    // Moves the object; the body follows at the next step, keeping its velocity.
    void SetPosition(Vec2 position);
    // Moves a kinematic body to the target over the next fixed step: for that step it gets the
    // velocity that carries it there, so that what it meets is pushed at that speed, and it stops
    // after it unless another target comes. A later target before the step replaces this one.
    // Other bodies, and a move too long for one step, are placed there as by SetPosition.
    void MovePosition(Vec2 target);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Force: applied during the next fixed step only. Impulse: changes the velocity at once.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    // Torque in N·m (an angular impulse in N·m·s).
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    void SetKinematic(bool kinematic);
    bool IsKinematic() const { return bodyType == BodyType::Kinematic; }
    void SetSimulated(bool on);
    // Sets the bounciness of this body's colliders to 0.
    void RemoveBounceMaterial();
    bool IsSleeping() const;

    static void Describe(Registry<Rigidbody>& r);

private:
    friend class PhysicsWorld;
    void JoinWorld(PhysicsWorld& w) override;
    void LeaveWorld(PhysicsWorld& w) override;
    void WaitForWorld() override;
    void StopWaitingForWorld() override;
    // The Box2D body, created on demand while a world runs; null otherwise.
    b2Body* Body();

    b2Body* body = nullptr;
    bool massDirty = true;
    float appliedMass = 0;
    float appliedBounciness = 0;
    // The object's transform as the world last wrote or read it; a difference means the game moved it.
    Vec2 lastPosition;
    float lastRotation = 0;
    // Kept while there is no body, given to it when it is made.
    Vec2 velocity;
    float angularVelocity = 0;
    // MovePosition's target for the next step, and whether the last step moved towards one.
    std::optional<Vec2> moveTarget;
    bool movedToTarget = false;
};
