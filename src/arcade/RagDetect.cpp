/*
 * Hangs the trigger's parent object under the ragdoll part it touches, stops that part and gives
 * it a push, then removes itself so that this happens once. GameManager's levelMode picks the
 * variant, and a mode other than 0 or 1 does nothing.
 */
#include "arcade/RagDetect.h"

#include "arcade/GameManager.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

void RagDetect::PushWithDraw(Rigidbody* body) {
    Random::Seed(static_cast<uint32_t>(Clock::WallMillisecond()));
    int d = Random::Range(0, 2);
    // Both pushes point the same way, up and to the left; the draw only makes one 1.5 times as
    // strong.
    if (body) body->AddForce(d == 1 ? Vec2{-30, 75} : Vec2{-20, 50}, ForceMode::Force);
}

void RagDetect::OnTriggerEnter(const Contact& contact) {
    if (IsDestroyPending()) return;
    GameObject* other = contact.Other();
    GameObject* ragdoll = other ? other->Parent() : nullptr;
    if (!ragdoll || ragdoll->tag != "Ragdoll") return;
    GameObject* sticker = Object().Parent();
    if (!sticker) return;
    auto* body = dynamic_cast<Rigidbody*>(contact.otherBody.Get());
    GameManager* gm = GameManager::instance.Get();
    int mode = gm ? gm->levelMode : 0;
    if (mode == 0) {
        // A touched hat passes the parent object on to the head and gets no push.
        if (other->name == "Hat_ragdoll_Player") {
            if (body) body->SetVelocity({0, 0});
            if (GameObject* head = ragdoll->FindChild("Head_ragdoll_Player")) sticker->SetParent(head);
            DestroySelf();
            return;
        }
        sticker->SetParent(other);
        if (body) body->SetVelocity({0, 0});
        PushWithDraw(body);
        DestroySelf();
        return;
    }
    if (mode != 1) return;
    sticker->SetParent(other);
    // Cleared before the push, so that the force does not add to the motion the part already had.
    if (body) body->SetVelocity({0, 0});
    if (other->name == "Head_ragdoll_Player") {
        Random::Seed(static_cast<uint32_t>(Clock::WallMillisecond()));
        int fx = Random::Range(-8, 0);
        int fy = Random::Range(0, 10);
        if (body) {
            body->AddForce({static_cast<float>(fx), static_cast<float>(fy)}, ForceMode::Force);
            body->AddTorque(Random::Range(0.0f, 0.5f), ForceMode::Force);
        }
    } else {
        PushWithDraw(body);
    }
    DestroySelf();
}
HARVOK_REGISTER(RagDetect);
