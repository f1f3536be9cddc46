/*
 * Moves one enemy each frame, kills it when the line touches it and removes it once it has sunk
 * too low. Start turns unitType into a colour and speeds, and Update lets the moveX and moveY
 * switches decide which moves run. For a diver those switches also carry the attack: ScanTarget
 * counts passes and may start a dive, and Recover ends it and hands the enemy back to ZigZag. A
 * strike runs beside all this, from the contact callbacks to a delayed Destroy.
 */
#include "enemies/Enemy02.h"

#include <cmath>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "enemies/Pavement.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AudioManager.h"

namespace {
constexpr const char* torsoPiece = "torso_ragdoll_Player";

bool HarvokPassedOut() {
    HarvokCtrl* h = HarvokCtrl::instance.Get();
    return h && h->_passOut;
}
}  // namespace

// unitType has to be set before this runs, since colour and speeds are picked from it once. The
// spawn height goes into limitY as the height a diver climbs back to.
void Enemy02::Start() {
    limitY = Object().Position().y;
    goneY = PavementTop(GetEngine(), outOfBoundsY);
    anim = Object().GetComponent<Animator>();
    // Holds the opposite of his state at spawn, so that only one branch of DetermineTarget can
    // ever match.
    targetPassOut = !HarvokPassedOut();
    target = GetEngine().FindWithTag("Player");
    if (Object().Position().x > 0) _goLeft = true;
    auto* sprite = Object().GetComponent<SpriteRenderer>();
    if (!sprite) sprite = Object().GetComponentInChildren<SpriteRenderer>(true);
    if (unitType == 1) {
        newColor = diverColor;
        if (sprite) sprite->color = newColor.ToColor();
        // A diver starts on patrol whatever the template's switches say; a sweeper keeps the
        // template's.
        moveY = false;
        moveX = true;
    } else if (unitType == 0) {
        newColor = sweeperColor;
        if (sprite) sprite->color = newColor.ToColor();
        bool fast = Random::Range(0, 2) == 1;
        speedY = fast ? 1.2f : 0.5f;
        speedX = fast ? 5.0f : 4.0f;
    }
}

void Enemy02::Update() {
    DetermineTarget();
    if (unitType == 1) {
        ScanTarget();
        if (isAttacking) Recover();
    }
    // Each move reads the position afresh, so a sweeper with both switches on gets both steps in
    // one frame.
    if (moveY && !isRecovering) Fall();
    if (moveX) ZigZag();
    OutOfBounds();
}

// One spawned while Harvok stands aims at him for good; one spawned while he lies aims at his
// ragdoll's torso for good.
void Enemy02::DetermineTarget() {
    bool passOut = HarvokPassedOut();
    if (passOut && !targetPassOut) {
        GameObject* rag = GetEngine().FindWithTag("Ragdoll");
        // Without a ragdoll or its torso the target found in Start stays.
        if (GameObject* torso = rag ? rag->FindChild(torsoPiece) : nullptr) target = torso;
        targetPassOut = false;
    } else if (!passOut && targetPassOut) {
        target = GetEngine().FindWithTag("Player");
        targetPassOut = true;
    }
}

void Enemy02::ScanTarget() {
    if (GameObject* t = target.Get()) tSpot = t->Position().x - Object().Position().x;
    // Halves round to the even neighbour: an offset of 0.5 is over the target, 1.5 is not.
    if (std::nearbyint(tSpot) != 0) {
        spotted = false;
        return;
    }
    // One pass counts once: spotted stays set until the offset rounds to something other than 0.
    if (spotted) return;
    // The first pass of a round draws how many passes the dive takes, 1 to 5. With 3 drawn, the
    // third pass starts it, at speed 2.5.
    if (spotCount == 0) attackCounter = Random::Range(1, 6);
    spotCount += 1;
    // Passes made during a dive still count towards the next one, so AttackLoop can find the count
    // already beyond the drawn number.
    if (!isAttacking) AttackLoop();
    spotted = true;
}

void Enemy02::AttackLoop() {
    if (spotCount < attackCounter) return;
    Attack();
    spotCount = 0;
}

void Enemy02::Attack() {
    isAttacking = true;
    SetAnimBool("Attack", true);
    moveY = true;
    // With the sideways move off, the dive goes straight down at the x where the last pass was
    // counted.
    moveX = false;
    if (attackCounter == 1) speedY = 1.5f;
    if (attackCounter == 2) speedY = 2;
    if (attackCounter == 3 || attackCounter == 4) speedY = 2.5f;
    if (attackCounter == 5) speedY = 3;
}

// Turns the dive below recoverY and climbs at the dive's own speed. isRecovering keeps the climb
// going above recoverY and holds back Fall in Update, which would cancel it out.
void Enemy02::Recover() {
    if (Object().Position().y < recoverY) {
        isRecovering = true;
        SetAnimBool("Attack", false);
    }
    if (!isRecovering) return;
    if (Object().Position().y < limitY) {
        FlyUp();
        return;
    }
    isAttacking = false;
    isRecovering = false;
    moveY = false;
    moveX = true;
}

void Enemy02::Fall() {
    Vec2 p = Object().Position();
    Object().SetPosition({p.x, p.y - speedY * Time::DeltaTime()});
}

void Enemy02::FlyUp() {
    Vec2 p = Object().Position();
    Object().SetPosition({p.x, p.y + speedY * Time::DeltaTime()});
}

// The frame that turns at a border has no sideways move.
void Enemy02::ZigZag() {
    Vec2 p = Object().Position();
    float step = speedX * Time::DeltaTime();
    if (_goLeft) {
        if (p.x <= -border)
            _goLeft = false;
        else
            Object().SetPosition({p.x - step, p.y});
    } else {
        if (p.x >= border)
            _goLeft = true;
        else
            Object().SetPosition({p.x + step, p.y});
    }
}

bool Enemy02::OutOfBounds() {
    if (Object().Position().y >= goneY) return false;
    Destroy(&Object());
    return true;
}

void Enemy02::SetAnimBool(const char* name, bool value) {
    if (auto* a = anim.Get()) a->SetBool(name, value);
}

void Enemy02::OnTriggerEnter(const Contact& contact) { LineContact(contact); }
void Enemy02::OnCollisionEnter(const Contact& contact) { LineContact(contact); }

void Enemy02::LineContact(const Contact& contact) {
    GameObject* other = contact.Other();
    if (!other || other->tag != "Ecol") return;
    if (HarvokCtrl* harvok = HarvokCtrl::instance.Get(); harvok && harvok->dead) return;
    // Its collider goes off with the first strike, so a second one in its last 0.3 s cannot count.
    auto* box = Object().GetComponent<BoxCollider>();
    if (box && !box->IsEnabled()) return;
    SetAnimBool("Dead", true);
    if (box) box->SetEnabled(false);
    Vec2 p = Object().Position();
    GetEngine().Instantiate(hitFx, p);
    // The kill counts at once, though the object stays for another 0.3 s.
    if (auto* gm = BonusGameManager::instance.Get()) gm->killScore += 1;
    if (auto* audio = AudioManager::instance.Get()) audio->KillSoundB();
    StartSequence(waitDead());
}

Sequence Enemy02::waitDead() {
    co_await Wait(0.3f);
    Destroy(&Object());
}

// limitY cannot be worked out again once the enemy has moved, whereas goneY depends on the scene's
// floor alone.
void Enemy02::Describe(Registry<Enemy02>& r) {
    r.Field("unitType", &Enemy02::unitType, {0, 1})
        .Field("anim", &Enemy02::anim)
        .Field("newColor", &Enemy02::newColor)
        .Field("hitFx", &Enemy02::hitFx)
        .Field("target", &Enemy02::target)
        .Field("tSpot", &Enemy02::tSpot, {-1000, 1000})
        .Field("targetPassOut", &Enemy02::targetPassOut)
        .Field("spotted", &Enemy02::spotted)
        .Field("spotCount", &Enemy02::spotCount, {0, 10})
        .Field("isAttacking", &Enemy02::isAttacking)
        .Field("attackCounter", &Enemy02::attackCounter, {0, 10})
        .Field("isRecovering", &Enemy02::isRecovering)
        .Field("limitY", &Enemy02::limitY, {-100, 100})
        .Field("speedY", &Enemy02::speedY, {0, 100})
        .Field("speedX", &Enemy02::speedX, {0, 100})
        .Field("moveY", &Enemy02::moveY)
        .Field("moveX", &Enemy02::moveX)
        .Field("_goLeft", &Enemy02::_goLeft);
}
HARVOK_REGISTER(Enemy02);
