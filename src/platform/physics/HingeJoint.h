#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsComponent.h"
#include "platform/physics/Rigidbody.h"

class b2Joint;
class PhysicsWorld;

// Pins this object's Rigidbody to another body (or to a point in the world when connectedBody is
// empty) so that it can only turn about the anchor. Disabling it lets the piece come loose; if the
// connected body is destroyed, the piece stays loose.
class HingeJoint : public PhysicsComponent {
public:
    Handle<Rigidbody> connectedBody;
    Vec2 anchor;           // in this object's local space
    Vec2 connectedAnchor;  // in the connected object's local space, or a world point without one
    bool useLimits = false;
    float lowerAngle = 0;  // degrees, this body's turn relative to the connected one
    float upperAngle = 0;

    ~HingeJoint() override;

    void SetJointEnabled(bool on) { SetEnabled(on); }
    // Whether the pin currently holds.
    bool IsConnected() const { return joint != nullptr; }
    // Degrees this body has turned relative to the connected one since the joint was made.
    float JointAngle() const;

    static void Describe(Registry<HingeJoint>& r);

private:
    friend class PhysicsWorld;
    void JoinWorld(PhysicsWorld& w) override;
    void LeaveWorld(PhysicsWorld& w) override;
    void WaitForWorld() override;
    void StopWaitingForWorld() override;

    b2Joint* joint = nullptr;
    bool builtWithBody = false;  // made with a connected body, so a missing one means it was destroyed
    bool everBuilt = false;
    bool warned = false;
    Vec2 builtAnchor;
    Vec2 builtConnectedAnchor;
};
