#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

// On each piece of Harvok's ragdoll: a touch of the line arms his get-up count, the touch of an
// enemy kills him.
class CollisionDetect : public Behaviour {
public:
    void OnCollisionEnter(const Contact& contact) override;
    void OnTriggerEnter(const Contact& contact) override;

    static void Describe(Registry<CollisionDetect>& r);
};
