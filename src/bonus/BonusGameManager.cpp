/*
 * Scripts the opening and the end of the bonus game as timed sequences that steer Harvok through
 * his public fields. WaitStart walks him by setting setMoveDir and polling his position, then has
 * him drink, patrol and pass out before it shows the line, sets gameIsPlaying and starts the
 * spawner. GameOverStart, called from Harvok's death, stops the spawner and starts the closing
 * sequence. That sequence raises bgColorChange for two seconds, during which Update tints the
 * background, and then opens the game-over screen.
 */
#include "bonus/BonusGameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bonus/HarvokAnim.h"
#include "bonus/HarvokCtrl.h"
#include "bonus/UIManagerB.h"
#include "enemies/SpawnEnemy.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AudioManager.h"

namespace {
void PlaySound(const char* name) {
    if (auto* a = AudioManager::instance.Get()) a->PlaySound(name);
}

HarvokCtrl* Harvok() { return HarvokCtrl::instance.Get(); }

// Harvok's x, or a place past every mark when he is gone, so that no step waits for him.
float HarvokX() {
    HarvokCtrl* h = Harvok();
    return h ? h->Object().Position().x : std::numeric_limits<float>::infinity();
}

void SetMoveDir(int dir) {
    if (auto* h = Harvok()) h->setMoveDir = dir;
}

void Flip(bool faceLeft) {
    if (auto* anim = HarvokAnim::instance.Get()) anim->Flip(faceLeft);
}

// An 8-bit channel from a float colour's, as the 8-bit colours of the game read them.
uint8_t ToByte(float c) { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); }

// One step of an 8-bit channel toward its target, cut toward zero.
uint8_t Toward(uint8_t from, uint8_t to, float t) {
    // From 100 toward 39 with t at 0.5 the sum is 69.5, which becomes 69.
    return static_cast<uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
}
}  // namespace

void BonusGameManager::Awake() {
    RegisterSingleton(instance, this, DuplicatePolicy::RemoveObject);
    if (_UI && !_UI->ActiveInHierarchy()) _UI->SetActive(true);
}

void BonusGameManager::Start() {
    _backGround = GetEngine().Find("Background01");
    _UI = GetEngine().Find("_UIManagerB");
    // The points are cleared here because DrinkPointsScore treats zero as a fresh start and
    // otherwise goes on counting from the old value.
    if (auto* h = Harvok()) h->drinkPoints = 0;
    bgColorChange = false;
    killScore = 0;
    if (playerLine)
        playerLine->SetActive(false);
    else
        Log::Message("No playerLine on the bonus game manager");
}

void BonusGameManager::Update() {
    if (bgColorChange) TintBackground();
}

void BonusGameManager::TintBackground() {
    SpriteRenderer* sprite = _backGround ? _backGround->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) return;
    // A frame longer than a second would carry the blend past the target and out of the byte
    // range, so t stops at 1.
    float t = std::clamp(Time::DeltaTime(), 0.0f, 1.0f);
    Color c = sprite->color;
    Color32 now{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    Color32 next{Toward(now.r, tintTarget.r, t), Toward(now.g, tintTarget.g, t), Toward(now.b, tintTarget.b, t),
                 Toward(now.a, tintTarget.a, t)};
    sprite->color = next.ToColor();
}

void BonusGameManager::InitializeStartLevel() { StartSequence(WaitStart()); }

// Harvok is looked up again after each wait, since he may have gone in the meantime; the remaining
// steps then run without him.
Sequence BonusGameManager::WaitStart() {
    PlaySound("IntroMusic");
    co_await Wait(1);
    SetMoveDir(1);
    PlaySound("LevelBackground");
    while (HarvokX() < 2.1f) co_await NextFrame();
    if (auto* a = AudioManager::instance.Get()) a->StartBonus();
    SetMoveDir(0);
    co_await Wait(0.5f);
    if (auto* h = Harvok()) h->Drink();
    co_await Wait(0.5f);
    // Patrol takes over from setMoveDir for the next three seconds, at a higher speed than the
    // walk before and after it.
    if (auto* h = Harvok()) {
        h->speed = 5;
        h->_patrol = true;
    }
    co_await Wait(3);
    if (auto* h = Harvok()) {
        h->_patrol = false;
        h->setMoveDir = 1;
        h->speed = 2;
    }
    while (HarvokX() < 0) co_await NextFrame();
    SetMoveDir(0);
    co_await Wait(1);
    // The turns hold because he has stood still for a second: with a direction of 0, HarvokAnim
    // leaves the facing alone.
    Flip(true);
    co_await Wait(1);
    Flip(false);
    co_await Wait(0.5f);
    if (auto* h = Harvok()) {
        h->PassOut();
        h->_passOut = true;
        // Arms the get-up count for this first time on the ground, as WakeUpDone clears it after
        // each round.
        h->callTimer = true;
    }
    if (playerLine) playerLine->SetActive(true);
    gameIsPlaying = true;
    if (auto* spawner = SpawnEnemy::instance.Get()) spawner->StartSpawn(2, 3);
}

void BonusGameManager::GameOverStart() {
    if (auto* spawner = SpawnEnemy::instance.Get()) spawner->StopSpawn();
    PlaySound("PlayerHit");
    StartSequence(GameOver());
}

Sequence BonusGameManager::GameOver() {
    co_await Wait(2);
    // Update does the tinting while this flag is up, so the wait below sets how long the colour
    // shifts.
    bgColorChange = true;
    if (playerLine) playerLine->SetActive(false);
    gameIsPlaying = false;
    PlaySound("PlayerLose");
    co_await Wait(2);
    bgColorChange = false;
    if (auto* ui = UIManagerB::instance.Get()) ui->GameOverScreenActive();
}

void BonusGameManager::Describe(Registry<BonusGameManager>& r) {
    r.Field("_UI", &BonusGameManager::_UI)
        .Field("_backGround", &BonusGameManager::_backGround)
        .Field("bgColorChange", &BonusGameManager::bgColorChange)
        .Field("playerLine", &BonusGameManager::playerLine)
        .Field("killScore", &BonusGameManager::killScore, {0, 1000000})
        .Field("gameIsPlaying", &BonusGameManager::gameIsPlaying)
        .Method("InitializeStartLevel", &BonusGameManager::InitializeStartLevel)
        .Method("GameOverStart", &BonusGameManager::GameOverStart);
}
HARVOK_REGISTER(BonusGameManager);
