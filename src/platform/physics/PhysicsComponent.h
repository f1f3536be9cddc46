#pragma once
#include "platform/core/Behaviour.h"

class PhysicsWorld;

// Base of the components that take part in the physics world: bodies, colliders and joints. Enabled,
// one joins the running world, or waits for one to step when none runs; disabled or destroyed, it
// leaves the world, or stops waiting.
class PhysicsComponent : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    PhysicsComponent() = default;
    // Leaves the world, or stops waiting for one. Each kind's destructor calls it, while the parts
    // the world lets go of still exist.
    void Detach();
    // The world this is part of, or null.
    PhysicsWorld* World() const { return world; }

private:
    friend class PhysicsWorld;
    // The world takes each kind's registration from that kind alone, so each hands these on to it.
    virtual void JoinWorld(PhysicsWorld& w) = 0;
    virtual void LeaveWorld(PhysicsWorld& w) = 0;
    virtual void WaitForWorld() = 0;
    virtual void StopWaitingForWorld() = 0;

    PhysicsWorld* world = nullptr;
};
