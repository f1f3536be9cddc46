/*
 * Turns a projectile's touch into a call of GameManager::PlayerDead and marks the arrow with
 * bingo, then removes itself so that a second projectile costs no further life.
 */
#include "arcade/PlayerHitCtrl.h"

#include "arcade/GameManager.h"
#include "arcade/ProjArrow.h"
#include "platform/core/GameObject.h"
#include "services/AudioManager.h"

void PlayerHitCtrl::OnTriggerEnter(const Contact& contact) {
    // Reacts once per load of the scene: it removes itself below.
    if (IsDestroyPending()) return;
    GameObject* other = contact.Other();
    // The tag and the ProjArrow are looked for on the touching object's parent.
    GameObject* projectile = other ? other->Parent() : nullptr;
    if (!projectile || projectile->tag != "Projectile" || Object().tag != "HitBox") return;
    if (auto* gm = GameManager::instance.Get()) gm->PlayerDead();
    if (auto* arrow = projectile->GetComponent<ProjArrow>()) arrow->bingo = true;
    if (auto* audio = AudioManager::instance.Get()) audio->PlaySound("PlayerHit");
    DestroySelf();
}
HARVOK_REGISTER(PlayerHitCtrl);
