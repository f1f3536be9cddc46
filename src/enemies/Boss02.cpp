#include "enemies/Boss02.h"

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "enemies/SpawnEnemy.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

void Boss02::Start() {
    anim = Object().GetComponent<Animator>();
    rb = Object().GetComponent<Rigidbody>();
    if (!bornIntro) return;
    ShowHitBox(false);
    if (Rigidbody* body = rb.Get()) body->SetKinematic(true);
    StartSequence(Born());
}

// Hangs where it was placed for a second, then drops.
Sequence Boss02::Born() {
    co_await Wait(1);
    if (Rigidbody* body = rb.Get()) body->SetKinematic(false);
    ShowHitBox(true);
}

void Boss02::OnCollisionEnter(const Contact& contact) {
    GameObject* other = contact.Other();
    // A dead boss takes no further strikes: its death counts once.
    if (!other || other->tag != "Ecol" || gotHit || lives <= 0) return;
    // Nor does a boss still held in its entrance: it cannot be struck down before it moves.
    if (Rigidbody* body = rb.Get(); body && body->IsKinematic()) return;
    gotHit = true;
    StartSequence(Invinsible());
    lives -= 1;
    GetEngine().Instantiate(blood, &Object());
    if (lives <= 0)
        Death();
    else
        KnockBack(*other);
}

Sequence Boss02::Invinsible() {
    co_await Wait(0.3f);
    gotHit = false;
}

void Boss02::Death() {
    if (Rigidbody* body = rb.Get()) {
        body->SetVelocity({0, 0});
        body->SetKinematic(true);
        body->RemoveBounceMaterial();
    }
    if (auto* a = anim.Get()) a->SetBool("Dead", true);
    ShowHitBox(false);
    StartSequence(waitDeath());
    // The waves come back at once, while the body still shows.
    if (auto* spawner = SpawnEnemy::instance.Get()) {
        spawner->bossLevel += 1;
        spawner->bossMode = false;
    }
    if (auto* gm = BonusGameManager::instance.Get()) gm->killScore += 1;
}

Sequence Boss02::waitDeath() {
    co_await Wait(0.6f);
    Destroy(&Object());
}

// A push away from what struck it, as a force over one physics step.
void Boss02::KnockBack(const GameObject& from) {
    Rigidbody* body = rb.Get();
    if (!body) return;
    Vec2 d = (Object().Position() - from.Position()).Normalized();
    body->SetVelocity({0, 0});
    body->AddForce(d * (receiveForse * 100));
}

void Boss02::Update() {
    Vec2 p = Object().Position();
    if (p.y < minY || p.y > maxY) outOfBounds = true;
    if (p.x < -border || p.x > border) {
        outOfBounds = true;
        RecoverOffScreen();
    } else if (outOfBounds) {
        RecoverOffScreen();
    }
    // Once Harvok is dead it stops bouncing on things.
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    if (harvok && harvok->dead)
        if (auto* box = Object().GetComponent<BoxCollider>(); box && !box->IsTrigger()) box->SetTrigger(true);
}

// Back at the top at a random x; the velocity is kept.
void Boss02::RecoverOffScreen() {
    Object().SetPosition({Random::Range(-recoverRange, recoverRange), recoverY});
    outOfBounds = false;
}

void Boss02::ShowHitBox(bool shown) {
    if (GameObject* h = hitBox.Get()) h->SetActive(shown);
}

void Boss02::Describe(Registry<Boss02>& r) {
    r.Field("hitBox", &Boss02::hitBox)
        .Field("blood", &Boss02::blood)
        .Field("anim", &Boss02::anim)
        .Field("rb", &Boss02::rb)
        .Field("lives", &Boss02::lives)
        .Field("gotHit", &Boss02::gotHit)
        .Field("outOfBounds", &Boss02::outOfBounds)
        .Field("receiveForse", &Boss02::receiveForse)
        .Field("bornIntro", &Boss02::bornIntro);
}
HARVOK_REGISTER(Boss02);
