/*
 * Runs a boss that patrols, attacks on random timers, shields itself and speeds up with each hit
 * it survives. Start sets it up by difficultyLvl, and the first AttackLoader call opens a cycle
 * that Update renews whenever _load is clear. Attacks, shields and hits are sequences that
 * overlap, held apart by the flags _load, isAttacking, gotHit, shieldOn and _dead. Hits count only
 * while the hit box is a trigger, which is how shield and reeling protect the boss. Death raises
 * the spawner's level and the kill score, and later ends boss mode.
 */
#include "enemies/Boss01.h"

#include <array>

#include "bonus/BonusGameManager.h"
#include "enemies/BossPatrol.h"
#include "enemies/SpawnEnemy.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AudioManager.h"

namespace {
// Indexed by difficultyLvl, 0 to 2.
constexpr std::array<Color32, 3> levelColors{Color32{190, 145, 0, 255}, Color32{255, 255, 255, 255},
                                             Color32{255, 255, 0, 255}};

void Play(const char* sound) {
    if (auto* audio = AudioManager::instance.Get()) audio->PlaySound(sound);
}
}  // namespace

// ---- Start-up ----

void Boss01::Start() {
    anim = Object().GetComponent<Animator>();
    // Must be found before Shield(false), which turns this box into a trigger that can take hits.
    hitBox = Object().GetComponent<BoxCollider>();
    Shield(false);
    ColorChange(difficultyLvl);
    // Level 0 keeps the speed and lives the object already has.
    if (difficultyLvl == 1) {
        speed = 1.5f;
        lives = 5;
    } else if (difficultyLvl == 2) {
        speed = 2;
        lives = 8;
    }
    StartSequence(BossStartUp());
    // BossStartUp takes 0.3 + 0.5 + 0.25 = 1.05 s, so the boss is already moving when the first
    // timer is armed.
    Invoke("AttackLoader", 1.5f);
}

Sequence Boss01::BossStartUp() {
    co_await Wait(0.3f);
    SetAnimBool("Load", true);
    co_await Wait(0.5f);
    SetAnimBool("Load", false);
    co_await Wait(0.25f);
    _move = true;
    if (difficultyLvl == 1) callShield();
    if (difficultyLvl == 2) Shield(true);
}

// Prefers the boss's own sprite, then the first child that has one. The shield is passed over so
// that colour changes and hiding do not land on it.
SpriteRenderer* Boss01::Sprite() const {
    if (auto* own = Object().GetComponent<SpriteRenderer>()) return own;
    for (GameObject* child : Object().Children())
        if (child != shield.Get())
            if (auto* sprite = child->GetComponent<SpriteRenderer>()) return sprite;
    return nullptr;
}

void Boss01::ColorChange(int _level) {
    // A level outside the table leaves newColor as it was, and the sprite is painted with that.
    if (_level >= 0 && _level < static_cast<int>(levelColors.size()))
        newColor = levelColors[static_cast<size_t>(_level)];
    if (SpriteRenderer* sprite = Sprite()) sprite->color = newColor.ToColor();
}

// The sprite's own colour without its green and blue: the boss flushes red.
void Boss01::Redden() {
    SpriteRenderer* sprite = Sprite();
    if (!sprite) return;
    Color c = sprite->color;
    // Adding 0.5 before the cast rounds instead of cutting off: 0.5 becomes 128, not 127.
    newColor = {static_cast<uint8_t>(c.r * 255 + 0.5f), 0, 0, static_cast<uint8_t>(c.a * 255 + 0.5f)};
    sprite->color = newColor.ToColor();
}

// ---- Running ----

void Boss01::Update() {
    if (_move) Move();
    // A dying boss arms no further attack.
    if (!_load && agressiveBegin && !_dead) AttackLoader();
}

// The frame that turns at a border has no move.
void Boss01::Move() { goLeft = BossPatrol(Object(), goLeft, border, speed * Time::DeltaTime()); }

// ---- Attacks ----

bool Boss01::DrawAttack02() const {
    // Level 2 draws from a narrower range than level 1, so the second attack comes up more often
    // there. Level 0 does not use it.
    if (difficultyLvl == 1) return Random::Range(0, 4) == 2;
    if (difficultyLvl == 2) return Random::Range(0, 3) == 2;
    return false;
}

float Boss01::Attack01Wait() const {
    if (difficultyLvl == 1) return 0.37f;
    if (difficultyLvl == 2) return 0.25f;
    return 0.5f;
}

float Boss01::Attack02Wait() const {
    if (difficultyLvl == 1) return 0.6f;
    if (difficultyLvl == 2) return 0.4f;
    return 1.0f;
}

void Boss01::AttackLoader() {
    agressiveBegin = true;
    // Set before the timer starts, so Update does not arm another on the next frame. The kind of
    // attack is also fixed now, ahead of the wait.
    _load = true;
    attType = DrawAttack02() ? 1 : 0;
    StartSequence(ALoad(Random::Range(1.0f, 5.0f)));
}

// A timer that runs out while the boss reels, attacks or dies ends without an attack.
Sequence Boss01::ALoad(float t) {
    co_await Wait(t);
    // GotHit clears _load, so a new timer can be armed while an older one still waits. The
    // isAttacking test stops the later one from starting an attack on top of one under way.
    if (gotHit || isAttacking || _dead) co_return;
    if (attType == 1) {
        Attack02();
        // WhileAttack02 clears _load itself when its volley is over, since its length varies.
        co_return;
    }
    Attack01();
    // Outlasts the longest first attack, 0.5 + 0.3 + 0.3 = 1.1 s at level 0, so the next timer is
    // armed only after that attack is done.
    co_await Wait(1.2f);
    _load = false;
}

void Boss01::DropProjectile() {
    Vec2 p = Object().Position();
    GetEngine().Instantiate(projectile1, Vec2{p.x, p.y - dropBelow});
}

void Boss01::Attack01() {
    isAttacking = true;
    // Attacking costs the boss its cover: lowering the shield makes the hit box a trigger again.
    if (shieldOn) Shield(false);
    _move = false;
    SetAnimBool("Load", true);
    // Kept so that Death can stop the attack halfway.
    attackRun = StartSequence(WhileAttack01());
}

Sequence Boss01::WhileAttack01() {
    co_await Wait(Attack01Wait());
    SetAnimBool("Attack", true);
    SetAnimBool("Load", false);
    co_await Wait(0.3f);
    // A boss that is reeling drops nothing, but the sequence runs on, because isAttacking has to
    // be cleared at its end.
    if (!gotHit) DropProjectile();
    ShieldAfterAttack01();
    co_await Wait(0.3f);
    _move = true;
    isAttacking = false;
}

void Boss01::ShieldAfterAttack01() {
    if (difficultyLvl == 1 && Random::Range(0, 3) == 2) callShield();
    if (difficultyLvl == 2) Shield(true);
}

void Boss01::Attack02() {
    isAttacking = true;
    if (shieldOn) Shield(false);
    // Lent for this attack only; WhileAttack02 takes it back. At level 1 a speed of 1.5 becomes
    // 2.5 and then 1.5 again.
    speed += 1;
    SetAnimBool("Load", true);
    attackRun = StartSequence(WhileAttack02());
}

Sequence Boss01::WhileAttack02() {
    // Stands still for the wind-up, then moves while it drops projectiles.
    _move = false;
    co_await Wait(Attack02Wait());
    _move = true;
    if (difficultyLvl == 1 && Random::Range(0, 4) == 3) callShield();
    int attCount = Random::Range(3, 8);
    float interval = Random::Range(0.2f, 1.0f);
    // A reel seen at this check cuts the volley short, yet the lines after the loop still run to
    // restore speed and the flags.
    for (int i = 0; i < attCount && !gotHit; ++i) {
        DropProjectile();
        co_await Wait(interval);
    }
    co_await Wait(0.25f);
    if (difficultyLvl == 2) Shield(true);
    isAttacking = false;
    speed -= 1;
    SetAnimBool("Load", false);
    _load = false;
}

// ---- Shield ----

// A dying boss raises no shield.
void Boss01::Shield(bool active) {
    // Only raising is refused. Lowering must still work for a dying boss, as Death itself calls
    // Shield(false).
    if (active && _dead) return;
    shieldOn = active;
    SetHitBoxTrigger(!active);
    if (GameObject* s = shield.Get()) s->SetActive(active);
}

void Boss01::callShield() { StartSequence(tempShield(static_cast<float>(Random::Range(1, 3)))); }

Sequence Boss01::tempShield(float t) {
    Shield(true);
    co_await Wait(t);
    // An attack may have lowered the shield during the wait, in which case there is nothing left
    // to do.
    if (shieldOn) Shield(false);
}

// ---- Hits and death ----

// Only a trigger hit box takes hits: while it is solid (shield up, or reeling) nothing counts.
void Boss01::OnTriggerEnter(const Contact&) {
    BoxCollider* box = hitBox.Get();
    // With no hit box at all, contacts still count as hits.
    if (box && !box->IsTrigger()) return;
    // The hit that takes the last life does not kill; the next one does. A level 1 boss with 5
    // lives therefore falls to the sixth hit.
    if (lives >= 1) {
        GotHit();
    } else if (!_dead) {
        // Set before Death, so that further contacts cannot score the kill twice and waiting
        // sequences can raise no shield.
        _dead = true;
        Death();
    }
}

void Boss01::GotHit() {
    gotHit = true;
    SetAnimBool("Hit", true);
    lives -= 1;
    Play("Ehit03");
    // Lets Update arm a new attack at once. Its wait of at least 1 s is longer than the 0.6 s
    // reel, so it does not run out during it.
    _load = false;
    _move = false;
    SetHitBoxTrigger(false);
    StartSequence(WhileHit());
}

Sequence Boss01::WhileHit() {
    Handle<GameObject> spark = GetEngine().Instantiate(fxSparks, Object().Position());
    Redden();
    co_await Wait(0.6f);
    ColorChange(difficultyLvl);
    Vec2 p = Object().Position();
    // Comes out of the reel at a random x within jumpRange of the centre, at the same height.
    Object().SetPosition({Random::Range(-jumpRange, jumpRange), p.y});
    ShieldAfterHit();
    _move = true;
    gotHit = false;
    // Undoes the solid box set by GotHit, but only without a shield, which needs the box to stay
    // solid.
    if (!shieldOn) SetHitBoxTrigger(true);
    // Unlike the attack's bonus this one stays: five hits take a level 1 boss from 1.5 to 6.5.
    speed += 1;
    if (GameObject* s = spark.Get()) Destroy(s);
}

void Boss01::ShieldAfterHit() {
    if (difficultyLvl == 1) callShield();
    if (difficultyLvl == 2) Shield(true);
}

void Boss01::Death() {
    if (shieldOn) Shield(false);
    // An attack under way ends with the killing hit: a dying boss neither runs nor fires.
    if (isAttacking) StopSequence(attackRun);
    // Covers a boss killed before the first delayed call from Start has come.
    CancelInvoke("AttackLoader");
    GetEngine().Instantiate(fxSparks, Object().Position());
    Redden();
    _move = false;
    // Raised now, well before WhileDead clears bossMode, so the spawner already has the new level
    // when boss mode ends.
    if (auto* spawner = SpawnEnemy::instance.Get()) spawner->bossLevel += 1;
    if (auto* gm = BonusGameManager::instance.Get()) gm->killScore += 1;
    StartSequence(WhileDead());
}

Sequence Boss01::WhileDead() {
    Play("PlayerHit");
    SetAnimBool("Hit", true);
    co_await Wait(0.5f);
    // Cleared again after the wait, because sequences begun before the death, such as WhileHit,
    // set _move without looking at _dead.
    _move = false;
    GetEngine().Instantiate(fx, Object().Position());
    GetEngine().Instantiate(fxSparks, Object().Position());
    // The object outlives its explosion by a second, so its box and sprite are switched off to
    // leave nothing to hit or see.
    if (BoxCollider* box = hitBox.Get()) box->SetEnabled(false);
    if (SpriteRenderer* sprite = Sprite()) sprite->SetEnabled(false);
    co_await Wait(1.0f);
    if (auto* spawner = SpawnEnemy::instance.Get()) spawner->bossMode = false;
    Destroy(&Object());
}

// ---- Helpers ----

void Boss01::SetAnimBool(const char* name, bool value) {
    if (auto* a = anim.Get()) a->SetBool(name, value);
}

void Boss01::SetHitBoxTrigger(bool trigger) {
    if (BoxCollider* box = hitBox.Get()) box->SetTrigger(trigger);
}

void Boss01::Describe(Registry<Boss01>& r) {
    // The range of difficultyLvl matches the three entries of levelColors.
    r.Field("anim", &Boss01::anim)
        .Field("hitBox", &Boss01::hitBox)
        .Field("newColor", &Boss01::newColor)
        .Field("shield", &Boss01::shield)
        .Field("fx", &Boss01::fx)
        .Field("fxSparks", &Boss01::fxSparks)
        .Field("projectile1", &Boss01::projectile1)
        .Field("difficultyLvl", &Boss01::difficultyLvl, {0, 2})
        .Field("lives", &Boss01::lives, {0, 100})
        .Field("speed", &Boss01::speed, {0, 100})
        .Field("shieldOn", &Boss01::shieldOn)
        .Field("_move", &Boss01::_move)
        .Field("goLeft", &Boss01::goLeft)
        .Field("_dead", &Boss01::_dead)
        .Field("gotHit", &Boss01::gotHit)
        .Field("agressiveBegin", &Boss01::agressiveBegin)
        .Field("_load", &Boss01::_load)
        .Field("isAttacking", &Boss01::isAttacking)
        .Field("attType", &Boss01::attType, {0, 1})
        .Method("AttackLoader", &Boss01::AttackLoader);
}
HARVOK_REGISTER(Boss01);
