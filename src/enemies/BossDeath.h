#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

// The pursuer of the bad ending: heads for Harvok (his ragdoll's torso while he lies passed out)
// and, once he is dead, flies away upwards.
class BossDeath : public Behaviour {
public:
    Handle<GameObject> Target;

    void Start() override;
    void Update() override;

    static void Describe(Registry<BossDeath>& r);

private:
    void ChaseTarget();

    float speed = 1.5f;
    Vec2 moveDir;
};
