#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

// The player's hit box: the first projectile that touches it ends a life.
class PlayerHitCtrl : public Behaviour {
public:
    void OnTriggerEnter(const Contact& contact) override;
    void OnCollisionEnter(const Contact& contact) override { OnTriggerEnter(contact); }
    static void Describe(Registry<PlayerHitCtrl>&) {}
};
