/*
 * Runs the background's reaction to a hit as two sequences that share flashSwitch. BGDamage raises
 * the flag and starts FlashTimer, which starts FlashBG and plays the animated background faster
 * for 2.1 s. FlashBG swaps bg02 and bg01 while the flag is up, so the timer lowering it is what
 * ends the loop.
 */
#include "arcade/EnviromentManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SetActive.h"
#include "platform/core/Singleton.h"
#include "platform/render/Animator.h"

Animator* EnviromentManager::AnimBG() {
    GameObject* bg = Engine::Current().FindWithTag("AnimBG");
    return bg ? bg->GetComponentInChildren<Animator>() : nullptr;
}

void EnviromentManager::Awake() { RegisterSingleton(instance, this, DuplicatePolicy::RemoveBehaviour); }

void EnviromentManager::BGDamage() {
    flashSwitch = true;
    StartSequence(FlashTimer());
}

Sequence EnviromentManager::FlashTimer() {
    StartSequence(FlashBG());
    Animator* anim = AnimBG();
    float speed = anim ? anim->speed : 1;
    if (anim) anim->speed = speed + 4;
    co_await Wait(2.1f);
    // Looked up again because the animator found before the wait may be gone by now.
    if (Animator* again = AnimBG()) again->speed = speed;
    flashSwitch = false;
}

Sequence EnviromentManager::FlashBG() {
    co_await NextFrame();
    // Always ends on the normal picture.
    do {
        SetActive(bg02, true);
        SetActive(bg01, false);
        co_await Wait(0.15f);
        SetActive(bg02, false);
        SetActive(bg01, true);
        co_await Wait(0.15f);
    } while (flashSwitch);
}

void EnviromentManager::Describe(Registry<EnviromentManager>& r) {
    r.Field("flashSwitch", &EnviromentManager::flashSwitch)
        .Field("bg02", &EnviromentManager::bg02)
        .Field("bg01", &EnviromentManager::bg01)
        .Method("BGDamage", &EnviromentManager::BGDamage);
}
HARVOK_REGISTER(EnviromentManager);
