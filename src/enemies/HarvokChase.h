#pragma once
#include "bonus/HarvokCtrl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// Where a chaser heads for Harvok, from its own position: his ragdoll's torso while he lies passed
// out (nothing without the ragdoll: the chaser stands still), else the target it was given.
inline Vec2 HarvokChaseDirection(Engine& engine, const GameObject& self, const GameObject* target) {
    Vec2 own = self.Position();
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    if (harvok && harvok->_passOut) {
        GameObject* rag = engine.FindWithTag("Ragdoll");
        GameObject* torso = rag ? rag->FindChild("torso_ragdoll_Player") : nullptr;
        return torso ? torso->Position() - own : Vec2{};
    }
    return target ? target->Position() - own : Vec2{};
}
