#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

class GameManager;
class Animator;

// The target of the arcade round: takes the player's hits, scores them, and is replaced by its
// remains when its health runs out, which wins the level.
class TargetScript : public Behaviour {
public:
    TemplateRef corpse;
    float _hp = 50;
    bool inContact = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(const Contact& contact) override { SetContact(contact, true); }
    void OnTriggerExit(const Contact& contact) override { SetContact(contact, false); }

    void GetHit();
    void Dead();

    static void Describe(Registry<TargetScript>& r);

private:
    void SetContact(const Contact& contact, bool touching);

    Handle<GameManager> gm;
    Handle<Animator> anim;
};
