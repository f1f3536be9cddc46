/*
 * Steers its object at the target, fetched in Start, on each frame until Harvok is dead, then
 * lifts it straight up at the same speed without looking at the target again.
 */
#include "enemies/BossDeath.h"

#include "bonus/HarvokCtrl.h"
#include "enemies/HarvokChase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

// A template cannot point at an object of the scene: without a target of its own it takes Harvok.
void BossDeath::Start() {
    if (!Target.Get()) Target = GetEngine().FindWithTag("Player");
}

void BossDeath::Update() {
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    // With no HarvokCtrl instance it keeps chasing, just as while he lives.
    if (!harvok || !harvok->dead) {
        ChaseTarget();
        return;
    }
    Vec2 p = Object().Position();
    Object().SetPosition({p.x, p.y + speed * Time::DeltaTime()});
}

void BossDeath::ChaseTarget() {
    moveDir = HarvokChaseDirection(GetEngine(), Object(), Target.Get());
    // Normalizing keeps the pace independent of distance: at speed 1.5, a 0.02 s frame moves it
    // 0.03 units.
    Object().SetPosition(Object().Position() + moveDir.Normalized() * (speed * Time::DeltaTime()));
}

void BossDeath::Describe(Registry<BossDeath>& r) {
    r.Field("speed", &BossDeath::speed, {0, 100})
        .Field("Target", &BossDeath::Target)
        .Field("moveDir", &BossDeath::moveDir, {-1000, 1000});
}
HARVOK_REGISTER(BossDeath);
