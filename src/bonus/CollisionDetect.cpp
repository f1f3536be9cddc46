/*
 * Passes the contacts of a ragdoll piece on to Harvok's controller, as a request for the get-up
 * count or as his death.
 */
#include "bonus/CollisionDetect.h"

#include "bonus/HarvokCtrl.h"
#include "platform/core/GameObject.h"

void CollisionDetect::OnCollisionEnter(const Contact& contact) {
    GameObject* other = contact.Other();
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    if (!other || other->tag != "Ccol" || !harvok) return;
    if (!harvok->TimerIsActive && !harvok->callTimer) harvok->callTimer = true;
}

void CollisionDetect::OnTriggerEnter(const Contact& contact) {
    GameObject* other = contact.Other();
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    // Several pieces can meet an enemy together; the dead test lets only the first of them call
    // Death.
    if (!other || other->tag != "Enemy" || !harvok || harvok->dead) return;
    harvok->Death();
}

void CollisionDetect::Describe(Registry<CollisionDetect>&) {}
HARVOK_REGISTER(CollisionDetect);
