/*
 * Walks the robot sideways until it reaches a border or is struck. moveOn ties the parts together:
 * while it is set, Update moves the robot and a strike can count, and Dead clears it for good.
 * From there StartDeath finishes the kill after a short wait.
 */
#include "enemies/Robo01.h"

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AudioManager.h"

namespace {
void KillSound() {
    if (auto* audio = AudioManager::instance.Get()) audio->KillSoundB();
}
}  // namespace

void Robo01::Start() {
    // Sprite and animator sit on a child; without it the robot still walks and can be struck, as
    // each use checks its handle.
    if (GameObject* render = Object().FindChild("RoboRender")) {
        anim = render->GetComponent<Animator>();
        sRender = render->GetComponent<SpriteRenderer>();
    }
    col2d = Object().GetComponent<BoxCollider>();
}

void Robo01::Update() {
    if (moveOn) Move();
    OutOfBounds();
}

void Robo01::Move() {
    SpriteRenderer* sprite = sRender.Get();
    Vec2 p = Object().Position();
    float step = speed * Time::DeltaTime();
    if (left) {
        if (sprite && !sprite->flipX) sprite->flipX = true;
        Object().SetPosition({p.x - step, p.y});
    } else {
        if (sprite && sprite->flipX) sprite->flipX = false;
        Object().SetPosition({p.x + step, p.y});
    }
}

// Reaching a border exactly already removes it, so it has to be spawned strictly between -5 and 5.
bool Robo01::OutOfBounds() {
    float x = Object().Position().x;
    if (x > -border && x < border) return false;
    Destroy(&Object());
    return true;
}

void Robo01::OnTriggerEnter(const Contact& contact) { LineContact(contact); }
void Robo01::OnCollisionEnter(const Contact& contact) { LineContact(contact); }

void Robo01::LineContact(const Contact& contact) {
    GameObject* other = contact.Other();
    // Once struck it neither moves nor counts another strike.
    if (!other || other->tag != "Ecol" || !moveOn) return;
    if (HarvokCtrl* harvok = HarvokCtrl::instance.Get(); harvok && harvok->dead) return;
    GetEngine().Instantiate(hitFx, Vec2{Object().Position().x, hitFxY});
    Dead();
}

// Clearing moveOn shuts out further strikes in LineContact, so StartDeath is started once and the
// kill scores once.
void Robo01::Dead() {
    moveOn = false;
    if (auto* box = col2d.Get()) box->SetEnabled(false);
    if (auto* a = anim.Get()) a->SetBool("Hit", true);
    KillSound();
    StartSequence(StartDeath());
}

// Score and remains wait for the hit animation, and the kill sound plays a second time here. The
// remains take the robot's position, so they are placed before it is destroyed.
Sequence Robo01::StartDeath() {
    co_await Wait(0.5f);
    if (auto* gm = BonusGameManager::instance.Get()) gm->killScore += 1;
    KillSound();
    GetEngine().Instantiate(deadspawn, Object().Position());
    Destroy(&Object());
}

void Robo01::Describe(Registry<Robo01>& r) {
    r.Field("deadspawn", &Robo01::deadspawn)
        .Field("hitFx", &Robo01::hitFx)
        .Field("anim", &Robo01::anim)
        .Field("sRender", &Robo01::sRender)
        .Field("col2d", &Robo01::col2d)
        .Field("speed", &Robo01::speed, {0, 100})
        .Field("moveOn", &Robo01::moveOn)
        .Field("left", &Robo01::left);
}
HARVOK_REGISTER(Robo01);
