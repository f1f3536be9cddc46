/*
 * Moves the projectile down at a steady speed until it leaves below removeHeight or touches an
 * object tagged Ecol, which leaves a spark in its place.
 */
#include "bonus/Blobproj.h"

#include "bonus/HarvokCtrl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "services/AudioManager.h"

void Blobproj::Update() {
    Vec2 p = Object().Position();
    Object().SetPosition({p.x, p.y - moveSpeed * Time::DeltaTime()});
    if (Object().Position().y < removeHeight) Destroy(&Object());
}

void Blobproj::OnTriggerEnter(const Contact& contact) {
    GameObject* other = contact.Other();
    // Destruction is only pending after a hit, so without this test a second contact could sound
    // and spark again.
    if (Object().IsDestroyPending() || !other || other->tag != "Ecol") return;
    if (auto* harvok = HarvokCtrl::instance.Get(); harvok && harvok->dead) return;
    if (auto* audio = AudioManager::instance.Get()) audio->PlaySound("Ehit01");
    GetEngine().Instantiate(spark, Object().Position());
    Destroy(&Object());
}

void Blobproj::Describe(Registry<Blobproj>& r) {
    r.Field("spark", &Blobproj::spark).Field("moveSpeed", &Blobproj::moveSpeed, {0, 100});
}
HARVOK_REGISTER(Blobproj);
