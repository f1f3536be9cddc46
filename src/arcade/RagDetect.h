#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

// Makes its parent stick to the part of the player's remains it touches, with a push.
class RagDetect : public Behaviour {
public:
    void OnTriggerEnter(const Contact& contact) override;
    void OnCollisionEnter(const Contact& contact) override { OnTriggerEnter(contact); }
    static void Describe(Registry<RagDetect>&) {}

private:
    void PushWithDraw(class Rigidbody* body);
};
