#include "enemies/WreckFall.h"

#include <algorithm>
#include <cmath>

#include "enemies/HarvokSpan.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
// It reaches the spot beside him this far into its fall, so that it is clear of him well before
// it is down at his height.
constexpr float arriveShare = 0.75f;
}  // namespace

void WreckFall::Start() {
    auto* body = Object().GetComponent<Rigidbody>();
    auto* box = Object().GetComponent<BoxCollider>();
    auto span = HarvokSpan::Now();
    PhysicsWorld* world = PhysicsWorld::Active();
    if (!body || !box || !span || !world) return;
    float half = box->size.x / 2 * std::fabs(Object().LossyScale().x);
    float x = Object().Position().x;
    float to = span->ClearX(x, half + clearance, landingRange);
    if (to == x) return;
    float bottom = Object().TransformPoint({box->offset.x, box->offset.y - box->size.y / 2}).y;
    float g = std::max(0.1f, std::fabs(world->Gravity().y) * body->gravityScale);
    float fall = std::sqrt(2 * std::max(bottom, 0.05f) / g);
    body->SetVelocity({(to - x) / (fall * arriveShare), 0});
}

void WreckFall::Describe(Registry<WreckFall>& r) {
    r.Field("clearance", &WreckFall::clearance, {0, 10}).Field("landingRange", &WreckFall::landingRange, {0, 100});
}
HARVOK_REGISTER(WreckFall);
