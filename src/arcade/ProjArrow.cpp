/*
 * Moves a projectile each frame, then checks the ground and the GameManager's flags to decide
 * whether it goes.
 */
#include "arcade/ProjArrow.h"

#include "arcade/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void ProjArrow::Awake() {
    if (!hitFX) Log::Message("No FX obj on Arrow");
}

void ProjArrow::Update() {
    Move();
    DestroyObj();
}

// The direction is not of unit length: with the default one, speed 2 means 2 to the left and 3
// down per second.
void ProjArrow::Move() { Object().localPosition += moveDir * moveSpeed * Time::DeltaTime(); }

void ProjArrow::DestroyObj() {
    if (Object().Position().y <= groundY) Destroy(&Object());
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    if (gm->playerDied) {
        // This runs on every frame while the player is dead, so several sequences may be waiting
        // at once.
        if (bingo)
            StartSequence(ArrowPenetrate());
        else
            Destroy(&Object());
    }
    if (gm->playerLevelUp) Destroy(&Object());
}

Sequence ProjArrow::ArrowPenetrate() {
    co_await Wait(0.01f);
    // The first of these to finish removes the behaviour, and with it the others.
    if (IsDestroyPending()) co_return;
    if (GameObject* anchor = Object().FindChild("FXspawn")) GetEngine().Instantiate(hitFX, anchor);
    // Removes only this behaviour, which ends the movement and leaves the projectile where it
    // struck.
    DestroySelf();
}

void ProjArrow::Describe(Registry<ProjArrow>& r) {
    r.Field("hitFX", &ProjArrow::hitFX)
        .Field("moveSpeed", &ProjArrow::moveSpeed, {0, 100})
        .Field("moveDir", &ProjArrow::moveDir, {-10, 10})
        .Field("bingo", &ProjArrow::bingo);
}
HARVOK_REGISTER(ProjArrow);
