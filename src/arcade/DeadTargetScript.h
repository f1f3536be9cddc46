#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class Rigidbody;

// Throws the parts of the target's remains apart; parts still moving after 3 s vanish.
class DeadTargetScript : public Behaviour {
public:
    void Start() override;
    static void Describe(Registry<DeadTargetScript>& r);

private:
    Sequence DestroyIfMove(Handle<Rigidbody> body);

    Vec2 _force;
    float _torque = 0;
    std::vector<Handle<Rigidbody>> rigidbodies;
};
