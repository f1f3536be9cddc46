#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

// Removes a short-lived effect 0.7 s after it starts.
class DestroyOverTime : public Behaviour {
public:
    void Start() override;
    static void Describe(Registry<DestroyOverTime>&) {}

private:
    Sequence WaitDestroy();
};
