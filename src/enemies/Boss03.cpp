#include "enemies/Boss03.h"

#include <algorithm>
#include <cmath>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "bonus/UIManagerB.h"
#include "enemies/BossPatrol.h"
#include "enemies/Enemy01.h"
#include "enemies/SpawnEnemy.h"
#include "frontend/AchievementManager.h"
#include "platform/core/Color32.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AudioManager.h"

namespace {
constexpr const char* renderChild = "UFORender";

void KillSound() {
    if (auto* audio = AudioManager::instance.Get()) audio->KillSoundB();
}

// The shifts add up, y first, so that the small explosions wander from the centre.
Vec2 Shift(Vec2 p) {
    p.y += Random::Range(-0.2f, 0.25f);
    p.x += Random::Range(-0.3f, 0.3f);
    return p;
}
}  // namespace

void Boss03::Start() {
    if (GameObject* render = Object().FindChild(renderChild)) {
        sRender = render->GetComponent<SpriteRenderer>();
        anim = render->GetComponent<Animator>();
    }
    StartSequence(AttackTimer());
}

// Runs for the boss's whole life.
Sequence Boss03::AttackTimer() {
    while (true) {
        co_await Wait(Random::Range(1.5f, maxRng));
        Attack();
    }
}

// An untouchable boss starts no swoop; a swooping one always pulls up.
void Boss03::Attack() {
    if (goDown) {
        goDown = false;
    } else if (!gotHit) {
        goDown = true;
        StartSequence(SwoopWarning());
    }
}

// The first moment of a swoop: it holds its height and flashes, and its mark shows where it will
// come down, so that the player sees the swoop coming before it starts to fall.
Sequence Boss03::SwoopWarning() {
    holding = swoopTell > 0;
    markX = SwoopLandingX();
    PlaceMark();
    const Color flash = Color32{255, 96, 80, 255}.ToColor();
    for (float t = 0; holding && moveActive && goDown && !gotHit && t < swoopTell; t += Time::DeltaTime()) {
        bool lit = static_cast<int>(t / flashPeriod) % 2 == 0;
        if (SpriteRenderer* sprite = sRender.Get()) sprite->color = lit ? flash : Color{1, 1, 1, 1};
        co_await NextFrame();
    }
    holding = false;
    if (!gotHit) SetAlpha(255);
}

// Where the saucer will be when it reaches the bottom of its swoop: it goes on patrolling side to
// side, turning at the borders, while it holds and descends.
float Boss03::SwoopLandingX() const {
    Vec2 p = Object().Position();
    float seconds = (holding ? swoopTell : 0) + std::max(0.0f, p.y - lowY) / speed;
    float span = 4 * border;
    // Unfold the back-and-forth path into a line, walk along it, and fold it back.
    float along = (goLeft ? border - p.x + 2 * border : p.x + border) + speed * seconds;
    along = std::fmod(along, span);
    float x = along <= 2 * border ? along - border : 3 * border - along;
    return std::clamp(x, -border, border);
}

// While it holds, the mark stays where the swoop will come down; then it keeps to the same
// reckoning, which stays put while the saucer descends and follows it once it skims the street.
void Boss03::PlaceMark() {
    GameObject* mark = swoopMark.Get();
    if (!mark) return;
    bool shown = moveActive && goDown && !gotHit;
    if (shown && !holding) markX = SwoopLandingX();
    if (mark->ActiveSelf() != shown) mark->SetActive(shown);
    if (shown) mark->SetPosition({markX, 0.02f});
}

void Boss03::Update() {
    if (moveActive) {
        MoveX();
        MoveY();
    }
    PlaceMark();
}

// The frame that turns at a border has no sideways move.
void Boss03::MoveX() { goLeft = BossPatrol(Object(), goLeft, border, speed * Time::DeltaTime()); }

void Boss03::MoveY() {
    Vec2 p = Object().Position();
    float step = speed * Time::DeltaTime();
    if (goDown) {
        if (p.y >= lowY && !holding) Object().SetPosition({p.x, p.y - step});
    } else {
        if (p.y <= highY) Object().SetPosition({p.x, p.y + step});
    }
}

void Boss03::OnTriggerEnter(const Contact& contact) {
    GameObject* other = contact.Other();
    if (!other || other->tag != "Ecol") return;
    if (HarvokCtrl* harvok = HarvokCtrl::instance.Get(); harvok && harvok->dead) return;
    // Untouchable: its collider is off, and a contact already under way does not count either.
    auto* box = Object().GetComponent<BoxCollider>();
    if (box && !box->IsEnabled()) return;
    // With 5 lives, five strikes go to GotHit and the sixth to Death.
    if (lives > 0) {
        GotHit();
    } else if (!_dead) {
        _dead = true;
        Death();
    }
}

// Every hit but the killing one releases the chasers, the one that leaves no life too.
void Boss03::GotHit() {
    bool release = lives >= 1;
    gotHit = true;
    if (goDown) goDown = false;
    KillSound();
    lives -= 1;
    speed += 1;
    // Shortens the intervals AttackTimer draws. Five hits bring maxRng from 5 to 2.5; eight would
    // bring it to 1, below the draw's lower bound of 1.5, so lives and this step belong together.
    maxRng -= 0.5f;
    // With the collider off no strike counts, so a second WhileHit cannot overlap this one.
    SetColliderEnabled(false);
    SetAlpha(untouchableAlpha);
    StartSequence(WhileHit());
    if (release) Spawner();
}

Sequence Boss03::WhileHit() {
    co_await Wait(Random::Range(1.5f, 5.0f));
    SetColliderEnabled(true);
    SetAlpha(255);
    gotHit = false;
}

// Two chasers from the top corners.
void Boss03::Spawner() {
    for (float x : {minionX, -minionX}) {
        GameObject* copy = GetEngine().Instantiate(minion, Vec2{x, minionY});
        auto* e = copy ? copy->GetComponent<Enemy01>() : nullptr;
        if (!e) continue;
        // Leaves chasing as the copy's sole movement. With _zigZag off, Enemy01's Start does not
        // replace the speed given here.
        e->_zigZag = false;
        e->_fall = false;
        e->_target = true;
        e->speed = minionSpeed;
    }
}

// The ending panel's continue button clears bossMode: the waves wait for the player.
void Boss03::Death() {
    if (auto* achievements = AchievementManager::instance.Get()) achievements->KillBossesAchieve();
    Object().SetPosition({0, highY});
    SetColliderEnabled(false);
    // AttackTimer keeps running and may still flip goDown; with moveActive off that moves nothing.
    moveActive = false;
    if (auto* a = anim.Get()) a->SetBool("Dead", true);
    if (auto* spawner = SpawnEnemy::instance.Get()) spawner->bossLevel += 1;
    if (auto* gm = BonusGameManager::instance.Get()) gm->killScore += 1;
    StartSequence(WhileDead());
}

void Boss03::Explosion(Vec2 at) {
    GetEngine().Instantiate(hitFx, at);
    KillSound();
}

Sequence Boss03::WhileDead() {
    co_await NextFrame();
    // Each shift starts from the previous point: from (0, 2.55) the third explosion can lie up to
    // 0.9 to either side, at a height between 1.95 and 3.3.
    Vec2 newpos = Shift(Object().Position());
    Explosion(newpos);
    co_await Wait(0.7f);
    newpos = Shift(newpos);
    Explosion(newpos);
    co_await Wait(0.5f);
    newpos = Shift(newpos);
    Explosion(newpos);
    co_await Wait(0.6f);
    // The last burst, 1.8 s after the first, is back at the boss's own position and comes with a
    // different sound.
    GetEngine().Instantiate(hitFx, Object().Position());
    if (auto* audio = AudioManager::instance.Get()) audio->PlaySound("PlayerHit");
    GetEngine().Instantiate(deadObj, Object().Position());
    // Takes away just the picture: the boss object stays, and this sequence goes on to open the
    // panel two seconds later.
    if (GameObject* render = Object().FindChild(renderChild)) Destroy(render);
    co_await Wait(2);
    if (UIManagerB* ui = UIManagerB::instance.Get()) {
        if (GameObject* panel = ui->CongratsDisplay.Get()) panel->SetActive(true);
        ui->CalculateEnding();
    }
}

void Boss03::SetColliderEnabled(bool on) {
    if (auto* box = Object().GetComponent<BoxCollider>()) box->SetEnabled(on);
}

void Boss03::SetAlpha(uint8_t alpha) {
    if (SpriteRenderer* sprite = sRender.Get()) sprite->color = Color32{255, 255, 255, alpha}.ToColor();
}

void Boss03::Describe(Registry<Boss03>& r) {
    r.Field("sRender", &Boss03::sRender)
        .Field("anim", &Boss03::anim)
        .Field("minion", &Boss03::minion)
        .Field("hitFx", &Boss03::hitFx)
        .Field("deadObj", &Boss03::deadObj)
        .Field("lives", &Boss03::lives, {0, 100})
        .Field("speed", &Boss03::speed, {0, 100})
        .Field("moveActive", &Boss03::moveActive)
        .Field("goLeft", &Boss03::goLeft)
        .Field("goDown", &Boss03::goDown)
        .Field("gotHit", &Boss03::gotHit)
        .Field("_dead", &Boss03::_dead)
        .Field("maxRng", &Boss03::maxRng, {0, 60})
        .Field("swoopTell", &Boss03::swoopTell, {0, 10})
        .Field("swoopMark", &Boss03::swoopMark);
}
HARVOK_REGISTER(Boss03);
