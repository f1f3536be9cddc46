/*
 * Turns the direction Harvok moves in into his walk animation and the facing of his sprite. Update
 * copies moveDir from the controller each frame and Walk applies it, while Flip and DrinkAnim are
 * also called from outside.
 */
#include "bonus/HarvokAnim.h"

#include "bonus/HarvokCtrl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

void HarvokAnim::Awake() {
    RegisterSingleton(instance, this, DuplicatePolicy::RemoveBehaviour);
    anim = Object().GetComponent<Animator>();
    sRenderer = Object().GetComponent<SpriteRenderer>();
}

void HarvokAnim::Update() {
    // Without a controller the last direction stays in force.
    if (auto* h = HarvokCtrl::instance.Get()) _moveDir = h->moveDir;
    Walk();
}

void HarvokAnim::Walk() {
    if (auto* a = anim.Get()) a->SetBool("Walk", _moveDir != 0);
    // Standing still keeps the facing, so a turn made from outside lasts.
    if (_moveDir == 1) Flip(false);
    if (_moveDir == -1) Flip(true);
}

void HarvokAnim::Flip(bool active) {
    if (auto* s = sRenderer.Get()) s->flipX = active;
    // The facing is recorded even without a renderer, because HarvokCtrl reads it to mirror the
    // ragdoll.
    faceLeft = active;
}

void HarvokAnim::DrinkAnim() {
    if (auto* a = anim.Get()) a->SetBool("Drink", true);
}

void HarvokAnim::Describe(Registry<HarvokAnim>& r) {
    r.Field("anim", &HarvokAnim::anim)
        .Field("sRenderer", &HarvokAnim::sRenderer)
        .Field("prevPos", &HarvokAnim::prevPos, {-1000, 1000})
        .Field("_moveDir", &HarvokAnim::_moveDir, {-1, 1})
        .Field("isMoving", &HarvokAnim::isMoving)
        .Field("faceLeft", &HarvokAnim::faceLeft)
        .Method("DrinkAnim", &HarvokAnim::DrinkAnim)
        .Method("Flip", &HarvokAnim::Flip);
}
HARVOK_REGISTER(HarvokAnim);
