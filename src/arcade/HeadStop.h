#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

// Freezes a part of the remains 3 s after it appears.
class HeadStop : public Behaviour {
public:
    void Start() override;
    static void Describe(Registry<HeadStop>&) {}

private:
    Sequence StopRoll();
};
