#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

// A projectile that falls straight down and bursts when the line strikes it.
class Blobproj : public Behaviour {
public:
    TemplateRef spark;

    static constexpr float removeHeight = -0.4f;

    void Update() override;
    void OnTriggerEnter(const Contact& contact) override;

    static void Describe(Registry<Blobproj>& r);

private:
    float moveSpeed = 1.5f;
};
