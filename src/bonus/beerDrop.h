#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

// The bottle in the ragdoll's hand: flies out with a random push when he falls and is gone 3 s
// later; a ragdoll made before he had a drink has no bottle at all.
class beerDrop : public Behaviour {
public:
    void Awake() override;
    void Start() override;

    static void Describe(Registry<beerDrop>& r);

private:
    Sequence DestroyObj();
};
