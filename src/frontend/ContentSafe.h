#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

// At start-up: back to the classic look, and the screen stays awake for the rest of the run.
class ContentSafe : public Behaviour {
public:
    void Start() override;
    static void Describe(Registry<ContentSafe>&) {}
};
