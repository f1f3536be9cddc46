/*
 * Moves one enemy by falling, zigzagging and chasing, each behind its own flag; they run in turn
 * on the same position, so their steps add up within a frame. Start picks the target, first
 * heading and tint, and Update then moves the enemy while the game is playing. It ends either
 * below goneY, with no score, or on contact with an "Ecol" object, which leaves remains and counts
 * a kill. The zigzag flag has to be set before Start runs for its fall speed and tint to apply.
 */
#include "enemies/Enemy01.h"

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "enemies/HarvokChase.h"
#include "enemies/Pavement.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AudioManager.h"

namespace {

// Color channels run from 0 to 1, so 181 becomes about 0.71; alpha is passed in that range
// already.
Color ToColor(uint8_t r, uint8_t g, uint8_t b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
}  // namespace

void Enemy01::Start() {
    Target = GetEngine().FindWithTag("Player");
    goneY = PavementTop(GetEngine(), offScreenY);
    _goLeft = goLeft();
    ColorSwitch(0, 0, 0);
    if (_zigZag) {
        // Replaces whatever speed was configured, as Fall reads this field; the sideways pace
        // comes from zigZagSpeed instead.
        speed = zigZagFallSpeed;
        if (changeColor) ColorSwitch(181, 28, 150);
    }
}

bool Enemy01::goLeft() { return Random::Range(0, 2) == 1; }

SpriteRenderer* Enemy01::Sprite() const {
    if (auto* own = Object().GetComponent<SpriteRenderer>()) return own;
    return Object().GetComponentInChildren<SpriteRenderer>(true);
}

void Enemy01::ColorSwitch(uint8_t r, uint8_t g, uint8_t b) {
    // The sprite's current alpha is kept, so a new tint does not undo a fade.
    if (SpriteRenderer* sprite = Sprite()) sprite->color = ToColor(r, g, b, sprite->color.a);
}

void Enemy01::Update() {
    // Tested before the playing check, so an enemy already below the limit is removed even while
    // the game is stopped.
    if (OffScreen()) return;
    BonusGameManager* gm = BonusGameManager::instance.Get();
    if (!gm || !gm->gameIsPlaying) return;
    if (_fall) Fall();
    if (_zigZag) ZigZag();
    if (_target) ChaseTarget();
}

bool Enemy01::OffScreen() {
    if (Object().Position().y >= goneY) return false;
    Destroy(&Object());
    return true;
}

void Enemy01::Fall() {
    Vec2 p = Object().Position();
    Object().SetPosition({p.x, p.y - speed * Time::DeltaTime()});
}

// The frame that turns at a border has no sideways move.
void Enemy01::ZigZag() {
    Vec2 p = Object().Position();
    float step = zigZagSpeed * Time::DeltaTime();
    if (_goLeft) {
        // The border is tested before stepping, so a step may overshoot it by less than its own
        // length; the next frame turns back.
        if (p.x <= borderL)
            _goLeft = false;
        else
            Object().SetPosition({p.x - step, p.y});
    } else {
        if (p.x >= borderR)
            _goLeft = true;
        else
            Object().SetPosition({p.x + step, p.y});
    }
}

void Enemy01::ChaseTarget() {
    Vec2 direction = HarvokChaseDirection(GetEngine(), Object(), Target.Get());
    // Once Harvok is dead the chaser keeps its last heading.
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    if (!harvok || !harvok->dead) moveDir = direction;
    Object().SetPosition(Object().Position() + moveDir.Normalized() * (speed * Time::DeltaTime()));
    // The flag latches, so the chase tint replaces the one from Start once rather than on every
    // frame.
    if (!showChaseMode) {
        showChaseMode = true;
        ColorSwitch(210, 51, 36);
    }
}

void Enemy01::OnTriggerEnter(const Contact& contact) { LineContact(contact); }
void Enemy01::OnCollisionEnter(const Contact& contact) { LineContact(contact); }

void Enemy01::LineContact(const Contact& contact) {
    GameObject* other = contact.Other();
    // Both contact callbacks lead here, and an enemy already marked for destruction is skipped so
    // that one death scores once.
    if (!other || other->tag != "Ecol" || Object().IsDestroyPending()) return;
    if (HarvokCtrl* harvok = HarvokCtrl::instance.Get(); harvok && harvok->dead) return;
    Vec2 p = Object().Position();
    if (GameObject* remains = GetEngine().Instantiate(_dead, p)) DeadColor(*remains);
    GetEngine().Instantiate(_hitFx, p);
    Destroy(&Object());
    if (auto* gm = BonusGameManager::instance.Get()) gm->killScore += 1;
    if (auto* audio = AudioManager::instance.Get()) audio->KillSoundB();
}

// Gives both broken halves the tint worn at the moment of death, so a chaser's pieces keep its
// chase colour; a half without a sprite is passed over.
void Enemy01::DeadColor(GameObject& obj) const {
    SpriteRenderer* own = Sprite();
    if (!own) return;
    for (const char* part : {"breakL", "breakR"}) {
        GameObject* child = obj.FindChild(part);
        if (auto* sprite = child ? child->GetComponent<SpriteRenderer>() : nullptr) sprite->color = own->color;
    }
}

void Enemy01::Describe(Registry<Enemy01>& r) {
    r.Field("_dead", &Enemy01::_dead)
        .Field("_hitFx", &Enemy01::_hitFx)
        .Field("Target", &Enemy01::Target)
        .Field("changeColor", &Enemy01::changeColor)
        .Field("_fall", &Enemy01::_fall)
        .Field("_zigZag", &Enemy01::_zigZag)
        .Field("_target", &Enemy01::_target)
        .Field("speed", &Enemy01::speed, {0, 100})
        .Field("zigZagSpeed", &Enemy01::zigZagSpeed, {0, 100})
        .Field("borderL", &Enemy01::borderL, {-100, 100})
        .Field("borderR", &Enemy01::borderR, {-100, 100})
        .Field("_goLeft", &Enemy01::_goLeft)
        .Field("showChaseMode", &Enemy01::showChaseMode)
        .Field("moveDir", &Enemy01::moveDir, {-1000, 1000});
}
HARVOK_REGISTER(Enemy01);
