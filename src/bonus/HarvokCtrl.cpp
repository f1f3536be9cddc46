/*
 * Drives Harvok through a loop of drinking, patrolling, lying passed out as a ragdoll and waking,
 * until an enemy or neglect kills him. Update moves him and, while he is out, runs the counts;
 * sequences that start one another cover the timed steps from waking to the next collapse. PassOut
 * swaps the standing body for the ragdoll and WakeUpDone swaps it back. While the head is up,
 * timeScore can fall toward waking; a head left down leads through a grace wait and a second
 * countdown to Death. Both counts depend on timerPause, which PassedOutFrame sets from the head's
 * height.
 */
#include "bonus/HarvokCtrl.h"

#include <cmath>
#include <vector>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokAnim.h"
#include "bonus/PassOutBar.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "services/AudioManager.h"
#include "services/Shaker.h"

namespace {
// These names must match the children of the ragdoll template, since pieces are found and told
// apart by name alone.
constexpr const char* legPiece = "LegLower_ragdoll_Player";
constexpr const char* torsoPiece = "torso_ragdoll_Player";
constexpr const char* headPiece = "Head_ragdoll_Player";
constexpr const char* armPiece = "ArmLower_ragdoll_Player";
constexpr const char* hatPiece = "Hat_ragdoll_Player";
constexpr const char* bottlePiece = "beer_bottle";
constexpr int hatLayerAfterDeath = 13;

AudioManager* Audio() { return AudioManager::instance.Get(); }
void PlaySound(const char* name) {
    if (auto* a = Audio()) a->PlaySound(name);
}
}  // namespace

void HarvokCtrl::Awake() {
    RegisterSingleton(instance, this, DuplicatePolicy::RemoveBehaviour);
    hitBox = Object().GetComponent<BoxCollider>();
}

void HarvokCtrl::Update() {
    if (_patrol)
        Patrol();
    else
        Move(setMoveDir);
    // A request flag: it is cleared after the call so that one request brings one death.
    if (_isDead) {
        Death();
        _isDead = false;
    }
    if (!_passOut) return;
    // The time on the ground is counted even without a ragdoll, but the counts that wake or kill
    // him need one.
    _passOutTimer += Time::DeltaTime();
    if (!newRag) return;
    PassedOutFrame();
}

// ---- Walking ----

void HarvokCtrl::Move(int dir) {
    // The direction is published before the test for death, because HarvokAnim reads it from here.
    moveDir = dir;
    if (dead) return;
    // The border is tested before the step, so one step may carry him a little past it.
    Vec2 p = Object().Position();
    // At speed 2 a frame of 0.02 s moves him 0.04.
    float step = speed * Time::DeltaTime();
    if (dir == -1 && p.x > -walkBorder) Object().SetPosition({p.x - step, p.y});
    if (dir == 1 && p.x < walkBorder) Object().SetPosition({p.x + step, p.y});
}

// The frame that finds him at the border only flips goLeft; the walk back begins on the next one.
void HarvokCtrl::Patrol() {
    float x = Object().Position().x;
    if (goLeft) {
        if (x > -walkBorder)
            Move(-1);
        else
            goLeft = false;
    } else {
        if (x < walkBorder)
            Move(1);
        else
            goLeft = true;
    }
}

// ---- Drinking ----

void HarvokCtrl::Drink() {
    // Leaves drink set, which keeps DrinkPointsScore counting until PassOut clears it.
    if (dead) return;
    drink = true;
    drinkForRag = true;
    drinkAmount += 1;
    if (auto* anim = HarvokAnim::instance.Get()) anim->DrinkAnim();
    // The first drink of the game, in the opening, is silent.
    if (drinkAmount != 1) PlaySound("LevelUp");
}

Sequence HarvokCtrl::WaitAfterWakeUp() {
    co_await Wait(1);
    StartSequence(GetDrink());
}

Sequence HarvokCtrl::GetDrink() {
    // He may have passed out again during the wait before this sequence.
    if (_passOut) co_return;
    setMoveDir = 1;
    while (Object().Position().x < rightBorder) co_await NextFrame();
    setMoveDir = 0;
    co_await Wait(0.5f);
    Drink();
    co_await Wait(0.5f);
    // From here Update patrols instead of following setMoveDir, until the timer started below ends
    // in PassOut.
    _patrol = true;
    speed = 2;
    StartSequence(DrinkTimer(drinkTime));
}

// Scoring runs beside the wait rather than inside it. A drink of 15 s has room for about thirty
// half-second points, and PassOut ends both by clearing drink.
Sequence HarvokCtrl::DrinkTimer(float _time) {
    StartSequence(DrinkPointsScore());
    co_await Wait(_time);
    PassOut();
}

Sequence HarvokCtrl::DrinkPointsScore() {
    // The first drink begins with one point in hand; later drinks add to the total already
    // reached.
    if (drinkPoints == 0) drinkPoints = 1;
    while (drink) {
        co_await Wait(0.5f);
        // The point of a wait that was running when he stopped drinking still counts.
        drinkPoints += 1;
    }
    co_await NextFrame();
}

// ---- Passing out and waking ----

void HarvokCtrl::PassOut() {
    // Death calls this with dead already set, and a dead Harvok must not enter the get-up counts.
    if (!dead) _passOut = true;
    timerPause = true;
    drink = false;
    _patrol = false;
    speed = 2;
    Move(0);
    // The ragdoll stands in for him now, so the standing body is hidden and its hit box can no
    // longer meet an enemy.
    if (auto* box = hitBox.Get()) box->SetEnabled(false);
    if (harvokRender) harvokRender->SetActive(false);
    PlaySound("KO");
    if (auto* a = Audio()) a->TimerSoundLoopB();
    if (auto* bar = passOutBar.Get()) bar->SetTimerUI(30);
    // A ragdoll that already exists is kept, so repeated calls do not stack bodies.
    if (!newRag) MakeRagdoll();
}

void HarvokCtrl::MakeRagdoll() {
    if (!ragDoll) {
        Log::Message("No ragDoll template on HarvokCtrl: Harvok lies down without a body");
        return;
    }
    GameObject* copy = GetEngine().Instantiate(ragDoll, &Object());
    if (!copy) return;
    copy->SetPosition(Object().Position());
    // A negative x scale mirrors the ragdoll, so he falls facing the way he stood.
    if (auto* anim = HarvokAnim::instance.Get(); anim && anim->faceLeft) copy->localScale = {-1, 1};
    newRag = copy;
    for (const char* name : {legPiece, torsoPiece, headPiece})
        if (!copy->FindChild(name)) Log::Message(copy->name + " has no piece named " + name);
}

// Gives null both when there is no ragdoll and when the piece is missing; callers must handle
// either.
GameObject* HarvokCtrl::Piece(const char* name) const {
    GameObject* rag = newRag.Get();
    return rag ? rag->FindChild(name) : nullptr;
}

// Ends a round on the ground: resets the counts, brings back the standing body and starts the walk
// to the next drink. Getting up after 12 s earns a 60 s drink, after 25 s one of 30 s, and after
// 50 s one of 15 s.
void HarvokCtrl::WakeUpDone() {
    _passOut = false;
    callTimer = false;
    TimerIsActive = false;
    timeScore = 30;
    timeStep = 1;
    // The quicker he is up, the longer his next drink; exactly 20 or 40 s keep the last length.
    if (_passOutTimer < 20)
        drinkTime = 60;
    else if (_passOutTimer > 20 && _passOutTimer < 40)
        drinkTime = 30;
    else if (_passOutTimer > 40)
        drinkTime = 15;
    drinkForRag = false;
    // Cleared only after the drink length has been chosen from it.
    _passOutTimer = 0;
    _patrol = false;
    if (auto* box = hitBox.Get()) box->SetEnabled(true);
    if (harvokRender) harvokRender->SetActive(true);
    if (GameObject* rag = newRag.Get()) {
        GameObject* leg = rag->FindChild(legPiece);
        // He stands up where the lower leg lies, at height 0. The place is read before the ragdoll
        // is destroyed, and the ragdoll's own position serves if the leg is missing.
        Vec2 p = leg ? leg->Position() : rag->Position();
        Destroy(rag);
        newRag.Reset();
        Object().SetPosition({p.x, 0});
    }
    if (auto* bar = passOutBar.Get()) bar->PassOutBarSucces();
    StartSequence(WaitAfterWakeUp());
    if (auto* a = Audio(); a && a->SoundActive("Sleep")) a->StopSound("Sleep");
    PlaySound("PlayerScore");
}

// ---- While he lies passed out ----

void HarvokCtrl::PassedOutFrame() {
    // The mean of two tilts: a leg at 10 degrees and a torso at 30 give 20. A missing piece counts
    // as upright, since its angle is 0.
    float tilt = (CalculateAngle(Piece(legPiece)) + CalculateAngle(Piece(torsoPiece))) / 2;
    standUpScore = tilt;
    GameObject* head = Piece(headPiece);
    // A ragdoll without a head counts as held up: nothing can tell it is down.
    float headHeight = head ? head->Position().y : headDownHeight;
    if (callTimer) GetUpTimer();
    if (headHeight < headDownHeight) {
        timerPause = true;
        // Lowering the head also disarms the get-up count, so lifting it again is not enough;
        // something must set callTimer anew.
        callTimer = false;
        // The trigger keeps this from starting a new wait on every frame the head stays down;
        // lifting the head rearms it.
        if (!neglectTrigger) {
            StartSequence(WaitNeglectTimer());
            neglectTrigger = true;
        }
    } else {
        timerPause = false;
        neglectTrigger = false;
        neglectActive = false;
    }
    if (neglectActive) NeglectTimer();
    if (deathTimerActive) DeathCountTimer();
    // Set after the count, so each frame counts at the rate of the frame before.
    SetTimeStep(tilt);
}

float HarvokCtrl::CalculateAngle(const GameObject* go) const {
    if (!go) return 0;
    // His own up direction turned by the piece's rotation, against the world's up.
    float a = std::fmod(Object().Rotation() + go->Rotation(), 360.0f);
    // Brings the angle into the half turn either side of upright, so 350 becomes -10 and counts as
    // a tilt of 10.
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return std::fabs(a);
}

// The straighter he is held, the faster he gets up: a tilt of 20 counts at 2.5, a tilt of 3 at 5.
// The bounds are strict, so a tilt of exactly 25, like one of 40 or more, keeps the rate it had.
void HarvokCtrl::SetTimeStep(float tilt) {
    if (tilt > 30 && tilt < 40)
        timeStep = 1.5f;
    else if (tilt > 25 && tilt < 30)
        timeStep = 2;
    else if (tilt > 15 && tilt < 25)
        timeStep = 2.5f;
    else if (tilt > 5 && tilt < 15)
        timeStep = 3.5f;
    else if (tilt < 5)
        timeStep = 5;
}

// Counts timeScore down to zero and then wakes him. From 30, a rate of 1 takes 30 s and a rate of
// 5 takes 6 s.
void HarvokCtrl::GetUpTimer() {
    if (timerPause) return;
    if (timeScore > 0) {
        timeScore -= Time::DeltaTime() * timeStep;
        if (auto* bar = passOutBar.Get()) bar->SetTimerUI(timeScore);
    } else if (!dead) {
        WakeUpDone();
        callTimer = false;
    }
}

void HarvokCtrl::ActivateNeglectTimer() { StartSequence(WaitNeglectTimer()); }

// Gives the player up to ten seconds to lift the head, checked once a second, before neglect
// begins to count.
Sequence HarvokCtrl::WaitNeglectTimer() {
    int waits = 0;
    while (timerPause && !dead) {
        co_await Wait(1);
        if (++waits == 10) break;
    }
    neglectActive = true;
}

// Neglect undoes progress at 2.5 a second: a count of 20 needs about 4 s to climb back past 30.
// Only then does the death countdown start, so progress already made buys time.
void HarvokCtrl::NeglectTimer() {
    if (!timerPause) return;
    if (timeScore <= 30) {
        timeScore += Time::DeltaTime() * 2.5f;
        if (auto* bar = passOutBar.Get()) bar->SetTimerUI(timeScore);
    } else if (!dead) {
        neglectActive = false;
        deathTimerActive = true;
    }
}

// Runs each frame once neglect has used up its time, and ends either with the head lifted or with
// his death.
void HarvokCtrl::DeathCountTimer() {
    PassOutBar* bar = passOutBar.Get();
    if (bar) bar->WarningGlowDeathUI(true);
    if (!timerPause) {
        // The head was lifted: the countdown and the get-up count start over.
        maxDeathTime = 15;
        nearDeath = false;
        if (bar) bar->SetDeathTimer(15);
        deathTimerActive = false;
        timeScore = 30;
        if (bar) bar->WarningGlowDeathUI(false);
        // The sleep loop is restarted only if it has stopped and he is still lying there.
        if (auto* a = Audio(); a && !a->sleepLoopOn && _passOut) a->TimerSoundLoopB();
        return;
    }
    if (maxDeathTime > 0) {
        // The warning state begins below 2.4 s, but the sound is asked for only between 2.4 and
        // 2.2 s, not through the whole rest of the countdown.
        if (maxDeathTime < 2.4f) {
            nearDeath = true;
            if (maxDeathTime > 2.2f)
                if (auto* a = Audio()) a->NearDeathSound();
        }
        maxDeathTime -= Time::DeltaTime();
        if (bar) bar->SetDeathTimer(maxDeathTime);
        return;
    }
    Death();
    deathTimerActive = false;
    nearDeath = false;
    if (bar) bar->WarningGlowDeathUI(false);
}

// ---- Death ----

void HarvokCtrl::OnTriggerEnter(const Contact& contact) { EnemyContact(contact); }
void HarvokCtrl::OnCollisionEnter(const Contact& contact) { EnemyContact(contact); }

void HarvokCtrl::EnemyContact(const Contact& contact) {
    // Contacts of other colliders are ignored here, so only his standing hit box counts; the
    // ragdoll's pieces report through CollisionDetect.
    if (dead || !hitBox || contact.ownCollider.Get() != static_cast<Behaviour*>(hitBox.Get())) return;
    GameObject* other = contact.Other();
    if (other && other->tag == "Enemy") Death();
}

void HarvokCtrl::Death() {
    _passOut = false;
    // Set before PassOut is called, which relies on it to leave _passOut false.
    dead = true;
    if (auto* a = Audio()) a->StopAllSound();
    // On his feet he first lies down: the ragdoll is made, and _passOut stays false.
    if (!newRag) PassOut();
    StartSequence(HarvokExplode());
    Device::Vibrate();
    if (Camera* cam = Camera::Main())
        if (auto* shaker = cam->Object().GetComponent<Shaker>()) shaker->Shake(1, 1);
    if (auto* gm = BonusGameManager::instance.Get()) gm->GameOverStart();
    if (auto* bar = passOutBar.Get()) bar->DestroyPassOutBar();
}

Sequence HarvokCtrl::HarvokExplode() {
    co_await Wait(0.1f);
    GameObject* rag = newRag.Get();
    // Without a ragdoll template there is no body to break, and the rest of the death goes on
    // without it.
    if (!rag) co_return;
    // The loop runs over copied handles, so it does not depend on the live child list, and a piece
    // that goes away meanwhile is skipped.
    std::vector<Handle<GameObject>> pieces(rag->Children().begin(), rag->Children().end());
    for (const auto& piece : pieces)
        if (GameObject* p = piece.Get(); p && !p->IsDestroyPending()) BreakPiece(*p);
}

void HarvokCtrl::BreakPiece(GameObject& piece) {
    auto* rb = piece.GetComponent<Rigidbody>();
    if (!rb) return;
    // Old motion is cleared first, so the burst does not depend on how the ragdoll was being
    // swung.
    rb->SetVelocity({0, 0});
    rb->SetRotation(0);
    const std::string& name = piece.name;
    // The lower leg, the lower arm and the bottle stay stopped and jointed.
    if (name == legPiece || name == armPiece || name == bottlePiece) return;
    // With its joint off, the piece is no longer held to its neighbour and can fly by itself.
    if (auto* joint = piece.GetComponent<HingeJoint>()) joint->SetEnabled(false);
    if (name == hatPiece) piece.layer = hatLayerAfterDeath;
    int rise = Random::Range(2, 6);
    int drift = Random::Range(-2, 2);
    rb->SetVelocity({static_cast<float>(drift), static_cast<float>(rise)});
    // The same draw gives sideways speed and turn, so a piece that drifts faster also gets more
    // torque.
    rb->AddTorque(static_cast<float>(drift), ForceMode::Force);
    if (name != torsoPiece) {
        int spin = Random::Range(5, 10);
        // An even draw of sign lets pieces spin either way; the torso skips this extra spin.
        if (Random::Range(0, 2) == 0) spin = -spin;
        rb->AddTorque(static_cast<float>(spin), ForceMode::Force);
    }
    // Blood goes on end pieces only: one with children of its own, or the hat, gets none.
    if (!piece.Children().empty() || name == hatPiece) return;
    if (!blood) {
        Log::Message("No blood template on HarvokCtrl");
        return;
    }
    if (GameObject* splash = GetEngine().Instantiate(blood, &piece)) splash->SetPosition(piece.Position());
}

void HarvokCtrl::Describe(Registry<HarvokCtrl>& r) {
    // The bounds have to leave room for what the code assigns: directions run from -1 to 1, and
    // timeScore can climb slightly past 30 under neglect.
    r.Field("harvokRender", &HarvokCtrl::harvokRender)
        .Field("ragDoll", &HarvokCtrl::ragDoll)
        .Field("newRag", &HarvokCtrl::newRag)
        .Field("hitBox", &HarvokCtrl::hitBox)
        .Field("blood", &HarvokCtrl::blood)
        .Field("passOutBar", &HarvokCtrl::passOutBar)
        .Field("speed", &HarvokCtrl::speed, {0, 100})
        .Field("moveDir", &HarvokCtrl::moveDir, {-1, 1})
        .Field("setMoveDir", &HarvokCtrl::setMoveDir, {-1, 1})
        .Field("goLeft", &HarvokCtrl::goLeft)
        .Field("rightBorder", &HarvokCtrl::rightBorder, {-100, 100})
        .Field("drink", &HarvokCtrl::drink)
        .Field("_patrol", &HarvokCtrl::_patrol)
        .Field("_passOut", &HarvokCtrl::_passOut)
        .Field("_isDead", &HarvokCtrl::_isDead)
        .Field("dead", &HarvokCtrl::dead)
        .Field("drinkForRag", &HarvokCtrl::drinkForRag)
        .Field("callTimer", &HarvokCtrl::callTimer)
        .Field("TimerIsActive", &HarvokCtrl::TimerIsActive)
        .Field("timeScore", &HarvokCtrl::timeScore, {0, 1000})
        .Field("standUpScore", &HarvokCtrl::standUpScore, {-360, 360})
        .Field("timeStep", &HarvokCtrl::timeStep, {0, 100})
        .Field("timerPause", &HarvokCtrl::timerPause)
        .Field("neglectTrigger", &HarvokCtrl::neglectTrigger)
        .Field("neglectActive", &HarvokCtrl::neglectActive)
        .Field("deathTimerActive", &HarvokCtrl::deathTimerActive)
        .Field("maxDeathTime", &HarvokCtrl::maxDeathTime, {0, 1000})
        .Field("nearDeath", &HarvokCtrl::nearDeath)
        .Field("drinkTime", &HarvokCtrl::drinkTime, {0, 1000})
        .Field("_passOutTimer", &HarvokCtrl::_passOutTimer, {0, 1000000})
        .Field("drinkPoints", &HarvokCtrl::drinkPoints, {0, 1000000})
        .Field("drinkAmount", &HarvokCtrl::drinkAmount, {0, 1000000})
        .Method("Move", &HarvokCtrl::Move)
        .Method("Patrol", &HarvokCtrl::Patrol)
        .Method("Drink", &HarvokCtrl::Drink)
        .Method("PassOut", &HarvokCtrl::PassOut)
        .Method("WakeUpDone", &HarvokCtrl::WakeUpDone)
        .Method("Death", &HarvokCtrl::Death)
        .Method("ActivateNeglectTimer", &HarvokCtrl::ActivateNeglectTimer);
}
HARVOK_REGISTER(HarvokCtrl);
