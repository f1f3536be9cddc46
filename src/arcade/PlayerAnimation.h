#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class PlayerController;
class Animator;

// Turns the arcade player to face the way it moves and drives its walk and attack animations.
class PlayerAnimation : public Behaviour {
public:
    bool faceRight = true;
    bool controlActive = false;
    bool atTarget = false;

    void Start() override;
    void Update() override;

    void Attack01Anim();
    void MoveAnim();

    static void Describe(Registry<PlayerAnimation>& r);

private:
    Handle<PlayerController> pCtrl;
    Handle<Animator> anim;
};
