#include "enemies/BossDeath.h"

#include "bonus/HarvokCtrl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
constexpr const char* torsoPiece = "torso_ragdoll_Player";
}  // namespace

// A template cannot point at an object of the scene: without a target of its own it takes Harvok.
void BossDeath::Start() {
    if (!Target.Get()) Target = GetEngine().FindWithTag("Player");
}

void BossDeath::Update() {
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    if (!harvok || !harvok->dead) {
        ChaseTarget();
        return;
    }
    Vec2 p = Object().Position();
    Object().SetPosition({p.x, p.y + speed * Time::DeltaTime()});
}

// A passed-out Harvok without his ragdoll gives no direction: the pursuer stands still.
Vec2 BossDeath::ChaseDirection() const {
    Vec2 own = Object().Position();
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    if (harvok && harvok->_passOut) {
        GameObject* rag = GetEngine().FindWithTag("Ragdoll");
        GameObject* torso = rag ? rag->FindChild(torsoPiece) : nullptr;
        return torso ? torso->Position() - own : Vec2{};
    }
    GameObject* target = Target.Get();
    return target ? target->Position() - own : Vec2{};
}

void BossDeath::ChaseTarget() {
    moveDir = ChaseDirection();
    Object().SetPosition(Object().Position() + moveDir.Normalized() * (speed * Time::DeltaTime()));
}

void BossDeath::Describe(Registry<BossDeath>& r) {
    r.Field("speed", &BossDeath::speed).Field("Target", &BossDeath::Target).Field("moveDir", &BossDeath::moveDir);
}
HARVOK_REGISTER(BossDeath);
