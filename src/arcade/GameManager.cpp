/*
 * Drives the arcade game as a chain of timed sequences: a start wait activates the level, a win or
 * a death stops it, and a second wait leads through ResetLevel to LoadNewScene, which reloads the
 * scene and begins the start wait again. Lives, level and score live here because the player,
 * spawner and background are replaced at each reload. Speeds therefore have to be pushed into the
 * new objects after every load. The last death takes a separate path through GameOver, which
 * starts no reload.
 */
#include "arcade/GameManager.h"

#include "arcade/EnviromentManager.h"
#include "arcade/PlayerAnimation.h"
#include "arcade/PlayerController.h"
#include "arcade/ProjArrow.h"
#include "arcade/ProjSpawner.h"
#include "arcade/UIManager.h"
#include "frontend/HighScoreManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/device/Application.h"
#include "platform/device/Device.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/store/SettingsStore.h"
#include "services/AudioManager.h"
#include "services/Shaker.h"

namespace {
AudioManager* Audio() { return AudioManager::instance.Get(); }
void PlaySound(const char* name) {
    if (auto* a = Audio()) a->PlaySound(name);
}
}  // namespace

// The reloaded scene may bring its own manager. The one already registered stays, and the
// duplicate leaves before reading any settings.
void GameManager::Awake() {
    bool registered = RegisterSingleton(instance, this, DuplicatePolicy::RemoveObject);
    DontDestroyOnLoad();
    if (!registered) return;
    // Read here as well as at the start, so that the player (which picks its input mode) and the
    // dresser (which applies the look) see them whatever order the scene's objects start in.
    levelMode = SettingsStore::Main().GetInt("UnlockMode");
    if (Application::IsAndroid() || Application::TouchControlsOnDesktop()) mobileMode = true;
}

void GameManager::Start() {
    levelMode = SettingsStore::Main().GetInt("UnlockMode");
    SetGameSpeed();
    levelStartSequence = StartSequence(WaitBeforeLevelStart());
    if (Application::IsAndroid() || Application::TouchControlsOnDesktop()) mobileMode = true;
}

void GameManager::ManageScore() {
    if (auto* ui = UIManager::instance.Get()) ui->ScoreCounterUpdate(score);
    if (auto* best = HighScoreManager::instance.Get()) best->UpdateHighScore(score);
}

// ---- Speeds of the level ----

void GameManager::SetPlayerSpeed(float speed) {
    // The player handle is filled in by PlayerController::Start, so before that, or with no player
    // in the scene, this does nothing.
    if (player)
        if (auto* pc = player->GetComponent<PlayerController>()) pc->SetPlayerSpeed(speed);
}

float GameManager::PlayerSpeed() const {
    auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    return pc ? pc->moveSpeed : 0;
}

// Writes to the template that ProjSpawner instantiates, not to the projectiles already in the air.
void GameManager::SetTemplateSpeed(float speed) {
    auto* spawner = ProjSpawner::instance.Get();
    if (spawner && spawner->projectile)
        if (auto* arrow = spawner->projectile.Get()->GetComponent<ProjArrow>()) arrow->moveSpeed = speed;
}

float GameManager::TemplateSpeed() const {
    auto* spawner = ProjSpawner::instance.Get();
    auto* arrow = spawner && spawner->projectile ? spawner->projectile.Get()->GetComponent<ProjArrow>() : nullptr;
    return arrow ? arrow->moveSpeed : 0;
}

void GameManager::SetBackgroundSpeed(float speed) {
    if (auto* anim = EnviromentManager::AnimBG()) anim->speed = speed;
}

float GameManager::BackgroundSpeed() const {
    auto* anim = EnviromentManager::AnimBG();
    return anim ? anim->speed : 0;
}

// Level 0 and levels from 10 up have fixed values, and levels 1 to 9 climb in steps from a common
// base. The values go straight into the scene's objects, so this must run again after each reload
// and before SpawnStart, which hands the interval to the repeating call.
void GameManager::SetGameSpeed() {
    const int level = currentLevel;
    auto* spawner = ProjSpawner::instance.Get();
    auto setInterval = [&](float v) {
        if (spawner) spawner->spawnRepeatSeconds = v;
    };
    if (level <= 0) {
        SetPlayerSpeed(2);
        SetTemplateSpeed(1.5f);
        setInterval(1.75f);
        SetBackgroundSpeed(1);
        return;
    }
    // With Classic off, the spawner drops one projectile per call instead of a cluster.
    if (spawner) spawner->Classic = false;
    SetPlayerSpeed(3);
    if (player)
        if (auto* anim = player->GetComponentInChildren<Animator>()) anim->SetFloat("MoveSpeed", 1.5f);
    SetTemplateSpeed(2);
    setInterval(1);
    SetBackgroundSpeed(2);
    if (level >= 10) {
        SetPlayerSpeed(7.5f);
        SetTemplateSpeed(1.5f);
        setInterval(1.75f);
        SetBackgroundSpeed(5.5f);
        return;
    }
    // Level 1 keeps the base values. Level 4 takes three steps: player 3 to 4.5, projectiles 2 to
    // 2.45, interval 1 to 0.7 and background 2 to 3.5. Where an object is missing, its getter
    // gives 0 and its setter does nothing, so the loop is harmless.
    for (int i = 0; i < level - 1; ++i) {
        SetPlayerSpeed(PlayerSpeed() + 0.5f);
        SetTemplateSpeed(TemplateSpeed() + 0.15f);
        if (spawner) spawner->spawnRepeatSeconds -= 0.1f;
        SetBackgroundSpeed(BackgroundSpeed() + 0.5f);
    }
}

// ---- The level's start ----

void GameManager::LevelStart() { levelStartSequence = StartSequence(WaitBeforeLevelStart()); }

Sequence GameManager::WaitBeforeLevelStart() {
    roundOver = false;
    playerDirLeft = false;
    // The counter is raised by each reload, so the sound and intro belong to the first round of a
    // game only.
    if (roundsCounter == 0) {
        PlaySound("LevelStart");
        if (auto* ui = UIManager::instance.Get()) ui->StartIntroScreen();
    }
    co_await Wait(levelStartDuration);
    // The flag is read after the wait, so a skip during the countdown counts. LoadNewScene clears
    // it before the next start.
    if (!skip) SetLevelActive();
}

void GameManager::SetPlayerAnimatorControl(bool active) {
    if (!player) return;
    if (auto* pa = player->GetComponentInChildren<PlayerAnimation>(true)) pa->controlActive = active;
}

// Control is given to the player and its animation separately, since each checks its own flag. The
// spawner reads the current level here to pick its pattern.
void GameManager::SetLevelActive() {
    letsGO = true;
    if (player)
        if (auto* pc = player->GetComponent<PlayerController>()) pc->controlActive = true;
    SetPlayerAnimatorControl(true);
    if (auto* spawner = ProjSpawner::instance.Get()) spawner->SpawnStart();
    PlaySound("LevelBackground");
}

void GameManager::SkipCountDown() {
    skip = true;
    letsGO = true;
    auto* ui = UIManager::instance.Get();
    if (!ui || !ui->introSkip) return;
    // The pending wait is cancelled before the level is activated from here, so that the spawner
    // is not started a second time when the wait would have ended.
    StopSequence(levelStartSequence);
    ui->StopIntroScreen();
    if (auto* a = Audio()) a->StopSound("LevelStart");
    SetLevelActive();
}

// ---- The end of a level ----

void GameManager::SetPlayerAnimBool(const char* name, bool value) {
    if (!player) return;
    if (auto* anim = player->GetComponentInChildren<Animator>()) anim->SetBool(name, value);
}

// Raises the level and grants a life at once, but the speeds of the new level apply only when
// LoadNewScene calls SetGameSpeed. Until ResetLevel clears it, playerLevelUp makes the projectiles
// in the air remove themselves.
void GameManager::PlayerWin() {
    playerLevelUp = true;
    roundOver = true;
    currentLevel += 1;
    levelUpCounter = 50;
    playerLives += 1;
    if (auto* ui = UIManager::instance.Get()) ui->LifeBar();
    if (player)
        if (auto* pc = player->GetComponent<PlayerController>()) pc->SetEnabled(false);
    SetPlayerAnimatorControl(false);
    SetPlayerAnimBool("WinRound", true);
    if (auto* spawner = ProjSpawner::instance.Get()) spawner->SpawnStop();
    StartSequence(WaitBeforeReset());
}

// Sets playerDied first of all for the others that poll it: projectiles clear themselves away and
// the player's attack is refused.
void GameManager::PlayerDead() {
    roundOver = true;
    playerDied = true;
    playerLives -= 1;
    if (auto* ui = UIManager::instance.Get()) ui->LifeBar();
    if (auto* spawner = ProjSpawner::instance.Get()) spawner->SpawnStop();
    if (player)
        if (auto* pc = player->GetComponent<PlayerController>()) pc->SetEnabled(false);
    SetPlayerAnimatorControl(false);
    if (auto* a = Audio(); a && a->SoundActive("PlayerScore")) a->StopSound("PlayerScore");
    Device::Vibrate();
    if (auto* env = EnviromentManager::instance.Get()) env->BGDamage();
    // From three lives with no win in between, the first two deaths reload the round and the third
    // ends the game.
    if (playerLives >= 1) {
        SetPlayerAnimBool("GetHit", true);
        StartSequence(WaitBeforeReset());
        return;
    }
    if (Camera* cam = Camera::Main())
        if (auto* shaker = cam->Object().GetComponent<Shaker>()) shaker->Shake(1, 1);
    roundsCounter = 0;
    GameOver();
}

Sequence GameManager::WaitBeforeReset() {
    if (playerLevelUp) co_await Wait(5);
    if (playerDied) {
        co_await Wait(2.02f);
        PlaySound("PlayerLose");
        co_await Wait(3.9f);
    }
    ResetLevel();
}

void GameManager::ResetLevel() {
    playerDied = false;
    playerLevelUp = false;
    StartSequence(LoadNewScene());
}

Sequence GameManager::LoadNewScene() {
    roundsCounter += 1;
    loading = GetEngine().LoadSceneAsync(GetEngine().ActiveSceneIndex());
    // While the load is held in this member, RoundUnloading knows the old player is going because
    // of the manager's own reload. It is released only once the load is done; otherwise the old
    // player's OnDestroy would take the manager away too.
    co_await Until([this] { return loading->isDone; });
    // One more frame passes before SetGameSpeed, which needs the new player to have registered
    // itself in its Start.
    co_await NextFrame();
    loading.reset();
    skip = false;
    SetGameSpeed();
    // The countdown length applies to the first round only; later rounds start without a delay.
    levelStartDuration = 0;
    levelStartSequence = StartSequence(WaitBeforeLevelStart());
}

void GameManager::RoundUnloading() {
    // After a game over the root is the holder object, which does not survive loads, so there is
    // nothing left to destroy here.
    if (loading || !Object().Root()->SurvivesLoads()) return;
    Destroy(&Object());
}

// ---- Game over ----

void GameManager::GameOver() {
    if (player) {
        if (GameObject* body = player->FindChild("PlayerRender")) Destroy(body);
        // The remains are created under the player's spawn anchor and mirrored by a negative x
        // scale if the player was facing left.
        if (GameObject* anchor = player->FindChild("RagDollSpawn")) {
            if (GameObject* remains = GetEngine().Instantiate(playerRagdoll, anchor); remains && playerDirLeft)
                remains->localScale = {-1, 1};
        }
    }
    StartSequence(WaitGameOver());
    // From now on the manager belongs to the round and goes with it at the next load.
    GameObject* holder = GetEngine().CreateObject("GameManagerHolder");
    Object().SetParent(holder);
}

// Uses the same 2.02 s pause before the losing sound as an ordinary death, but ends with the game
// over screen instead of a reset.
Sequence GameManager::WaitGameOver() {
    co_await Wait(2.02f);
    PlaySound("PlayerLose");
    if (auto* ui = UIManager::instance.Get()) ui->GameOverScreen();
}

void GameManager::Describe(Registry<GameManager>& r) {
    r.Field("mobileMode", &GameManager::mobileMode)
        .Field("levelMode", &GameManager::levelMode, {0, 1})
        .Field("levelStartDuration", &GameManager::levelStartDuration, {0, 60})
        .Field("score", &GameManager::score, {0, 1000000})
        .Field("playerLives", &GameManager::playerLives, {0, 10000})
        .Field("playerDied", &GameManager::playerDied)
        .Field("playerLevelUp", &GameManager::playerLevelUp)
        .Field("roundOver", &GameManager::roundOver)
        .Field("letsGO", &GameManager::letsGO)
        .Field("roundsCounter", &GameManager::roundsCounter, {0, 1000000})
        .Field("player", &GameManager::player)
        .Field("currentLevel", &GameManager::currentLevel, {0, 10000})
        .Field("levelUpCounter", &GameManager::levelUpCounter, {0, 1000})
        .Field("playerRagdoll", &GameManager::playerRagdoll)
        .Field("playerDirLeft", &GameManager::playerDirLeft)
        .Field("skip", &GameManager::skip)
        .Method("ManageScore", &GameManager::ManageScore)
        .Method("PlayerWin", &GameManager::PlayerWin)
        .Method("PlayerDead", &GameManager::PlayerDead)
        .Method("GameOver", &GameManager::GameOver)
        .Method("ResetLevel", &GameManager::ResetLevel)
        .Method("LevelStart", &GameManager::LevelStart)
        .Method("SetLevelActive", &GameManager::SetLevelActive)
        .Method("SkipCountDown", &GameManager::SkipCountDown)
        .Method("SetGameSpeed", &GameManager::SetGameSpeed);
}
HARVOK_REGISTER(GameManager);
