/*
 * Registers the hinge's data, hands its joining, leaving and waiting on to PhysicsWorld, and reads
 * the angle back from the Box2D joint.
 */
#include "platform/physics/HingeJoint.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"

HARVOK_REGISTER(HingeJoint);

void HingeJoint::Describe(Registry<HingeJoint>& r) {
    r.Field("connectedBody", &HingeJoint::connectedBody)
        .Field("anchor", &HingeJoint::anchor, {-100, 100})
        .Field("connectedAnchor", &HingeJoint::connectedAnchor, {-100, 100})
        .Field("useLimits", &HingeJoint::useLimits)
        .Field("lowerAngle", &HingeJoint::lowerAngle, {-360, 360})
        .Field("upperAngle", &HingeJoint::upperAngle, {-360, 360})
        .Method("SetJointEnabled", &HingeJoint::SetJointEnabled);
}

// Must happen here: once the base destructor runs, virtual calls no longer reach the overrides
// below.
HingeJoint::~HingeJoint() { Detach(); }

void HingeJoint::JoinWorld(PhysicsWorld& w) { w.Add(this); }
void HingeJoint::LeaveWorld(PhysicsWorld& w) { w.Remove(this); }
void HingeJoint::WaitForWorld() { PhysicsWorld::Wait(this); }
void HingeJoint::StopWaitingForWorld() { PhysicsWorld::StopWaiting(this); }

float HingeJoint::JointAngle() const {
    // Box2D measures in radians. A loose hinge also gives 0, so only IsConnected tells it from an
    // unturned one.
    return joint ? PhysicsMath::Degrees(static_cast<const b2RevoluteJoint*>(joint)->GetJointAngle()) : 0.0f;
}
