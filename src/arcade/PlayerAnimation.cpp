/*
 * Turns the direction that the parent's PlayerController leaves in moveDir into the Walk flag and
 * a mirrored scale, frame by frame. Update does nothing until GameManager raises controlActive.
 * Each turn is also reported to GameManager as playerDirLeft, by which the remains are mirrored at
 * the game over.
 */
#include "arcade/PlayerAnimation.h"

#include "arcade/GameManager.h"
#include "arcade/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"

void PlayerAnimation::Start() {
    if (GameObject* parent = Object().Parent()) pCtrl = parent->GetComponent<PlayerController>();
    anim = Object().GetComponent<Animator>();
}

void PlayerAnimation::Update() {
    if (controlActive) MoveAnim();
}

void PlayerAnimation::Attack01Anim() {
    if (auto* a = anim.Get()) a->SetBool("Attack", true);
}

void PlayerAnimation::MoveAnim() {
    PlayerController* pc = pCtrl.Get();
    if (!pc) return;
    float dir = pc->moveDir.x;
    // atTarget holds back the walk only for a player facing right. The facing is read before the
    // turn below, so in the frame of a turn the old side still counts.
    if (auto* a = anim.Get()) a->SetBool("Walk", dir != 0 && !(atTarget && faceRight));
    GameManager* gm = GameManager::instance.Get();
    if (dir < 0 && faceRight) {
        Object().localScale = {-1, 1};
        faceRight = false;
        if (gm) gm->playerDirLeft = true;
    } else if (dir > 0 && !faceRight) {
        Object().localScale = {1, 1};
        faceRight = true;
        if (gm) gm->playerDirLeft = false;
    }
}

void PlayerAnimation::Describe(Registry<PlayerAnimation>& r) {
    r.Field("pCtrl", &PlayerAnimation::pCtrl)
        .Field("anim", &PlayerAnimation::anim)
        .Field("faceRight", &PlayerAnimation::faceRight)
        .Field("controlActive", &PlayerAnimation::controlActive)
        .Field("atTarget", &PlayerAnimation::atTarget)
        .Method("Attack01Anim", &PlayerAnimation::Attack01Anim);
}
HARVOK_REGISTER(PlayerAnimation);
