/*
 * Turns presses of the space key into hits on the target while the player touches it. Contact
 * events keep inContact up to date and mirror it to the player's animation, and GetHit reads it
 * before it takes health, counter and score together. The hit that empties the health puts the
 * corpse in the target's place and reports the win, while earlier hits just sound.
 */
#include "arcade/TargetScript.h"

#include "arcade/GameManager.h"
#include "arcade/PlayerAnimation.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "services/AudioManager.h"

void TargetScript::Start() {
    gm = GameManager::instance;
    anim = Object().GetComponentInChildren<Animator>(true);
    // Hits lower _hp and the manager's counter by one each, so a counter of 3 at the start means
    // three hits to win.
    if (gm) _hp = static_cast<float>(gm->levelUpCounter);
}

void TargetScript::SetContact(const Contact& contact, bool touching) {
    GameObject* other = contact.Other();
    if (!other || other->tag != "Player") return;
    inContact = touching;
    if (auto* pa = other->GetComponentInChildren<PlayerAnimation>(true)) pa->atTarget = inContact;
}

void TargetScript::Update() {
    if (gm && !gm->mobileMode && Input::GetKeyDown("space")) GetHit();
}

void TargetScript::GetHit() {
    GameManager* g = gm.Get();
    if (!g || g->playerDied || !inContact || g->playerDirLeft) return;
    if (auto* a = anim.Get()) a->SetBool("GetHit", true);
    _hp -= 1;
    g->levelUpCounter -= 1;
    g->score += 1;
    g->ManageScore();
    AudioManager* audio = AudioManager::instance.Get();
    if (_hp <= 0) {
        Dead();
        g->PlayerWin();
        // The hit sound may still run from the hit before; it is cut so that it does not overlap
        // the level-up sound.
        if (audio && audio->SoundActive("PlayerScore")) audio->StopSound("PlayerScore");
        if (audio) audio->LevelUpSound();
        return;
    }
    // A hit sound is never restarted while it plays.
    if (audio && !audio->SoundActive("PlayerScore")) audio->PlaySound("PlayerScore");
}

void TargetScript::Dead() {
    GetEngine().Instantiate(corpse, Object().Position());
    Destroy(&Object());
}

void TargetScript::Describe(Registry<TargetScript>& r) {
    r.Field("gm", &TargetScript::gm)
        .Field("anim", &TargetScript::anim)
        .Field("corpse", &TargetScript::corpse)
        .Field("_hp", &TargetScript::_hp, {0, 1000})
        .Field("inContact", &TargetScript::inContact)
        .Method("GetHit", &TargetScript::GetHit)
        .Method("Dead", &TargetScript::Dead);
}
HARVOK_REGISTER(TargetScript);
