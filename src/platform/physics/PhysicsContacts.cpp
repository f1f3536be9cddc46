// Contacts: buffering Box2D's, tracking the pairs Box2D does not simulate, telling the objects.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Contact.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
Collider* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

b2AABB BoundsOf(const b2Fixture* fixture) {
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
    return box;
}

// Where two shapes meet when Box2D has no contact points for them (triggers, tracked pairs): the
// middle of their bounds' overlap, and the direction from a's bounds to b's.
void Approximate(b2Fixture* a, b2Fixture* b, Vec2& point, Vec2& normal) {
    b2AABB boxA = BoundsOf(a);
    b2AABB boxB = BoundsOf(b);
    b2Vec2 lower = b2Max(boxA.lowerBound, boxB.lowerBound);
    b2Vec2 upper = b2Min(boxA.upperBound, boxB.upperBound);
    point = PhysicsMath::ToVec2(0.5f * (lower + upper));
    normal = PhysicsMath::ToVec2(boxB.GetCenter() - boxA.GetCenter()).Normalized();
}

Vec2 VelocityAt(b2Fixture* fixture, Vec2 point) {
    return PhysicsMath::ToVec2(fixture->GetBody()->GetLinearVelocityFromWorldPoint(PhysicsMath::ToB2(point)));
}
}  // namespace

// ---- Box2D's callbacks -----------------------------------------------------------------------

// A lifting collider holds up only what lies on it: for this step, Box2D leaves out a contact
// whose other side is beside or below it. Its beginning and end are still reported.
void PhysicsWorld::PassThroughSideways(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    bool liftA = a && a->liftsOnly;
    if (!liftA && !(b && b->liftsOnly)) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Box2D's normal points from A to B: turn it to point from the lifting side to the other.
    b2Vec2 up = liftA ? manifold.normal : -manifold.normal;
    static const float minUp = std::cos(PhysicsMath::Radians(Collider::liftCone));
    if (up.y < minUp) contact->SetEnabled(false);
}

void PhysicsWorld::Buffer(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b) return;
    PendingContact e;
    e.a = a;
    e.b = b;
    e.bodyA = a->attachedTo;
    e.bodyB = b->attachedTo;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.begin = begin;
    int points = contact->GetManifold()->pointCount;
    if (!e.trigger && points > 0) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        b2Vec2 sum(0, 0);
        for (int i = 0; i < points; ++i) sum += manifold.points[i];
        e.point = PhysicsMath::ToVec2((1.0f / static_cast<float>(points)) * sum);
        e.normal = PhysicsMath::ToVec2(manifold.normal);
    } else {
        Approximate(fa, fb, e.point, e.normal);
    }
    e.relativeVelocity = VelocityAt(fb, e.point) - VelocityAt(fa, e.point);
    pending.push_back(e);
}

bool PhysicsWorld::FixturesCollide(b2Fixture* a, b2Fixture* b) const {
    Collider* ca = ColliderOf(a);
    Collider* cb = ColliderOf(b);
    return !ca || !cb || layers.Collides(ca->builtLayer, cb->builtLayer);
}

// Box2D destroyed a fixture with its body (the Rigidbody went away): its collider attaches anew
// at the next step.
void PhysicsWorld::FixtureGone(b2Fixture* fixture) {
    EndTrackedPairs(fixture);
    still.Remove(fixture);
    if (fixture->GetBody()->GetType() == b2_dynamicBody) dynamicBounds.Stale();
    if (Collider* c = ColliderOf(fixture)) {
        c->fixture = nullptr;
        c->attachedTo = nullptr;
    }
}

void PhysicsWorld::JointGone(b2Joint* joint) {
    if (auto* j = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer)) j->joint = nullptr;
}

// ---- Pairs without a dynamic body ------------------------------------------------------------

// Box2D only makes contacts where one body is dynamic. The overlaps of the others are found here,
// after each step, for the bodies that moved or changed, and kept to report their begin and end.
void PhysicsWorld::UpdateTrackedPairs() {
    if (movedBodies.empty()) return;
    for (b2Body* body : movedBodies) PlaceStill(body);
    std::map<PairKey, TrackedPair> found;
    for (b2Body* body : movedBodies) {
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) FindOverlaps(f, found);
    }
    for (auto it = tracked.begin(); it != tracked.end();) {
        bool involved = movedBodies.contains(it->second.fixtureA->GetBody()) ||
                        movedBodies.contains(it->second.fixtureB->GetBody());
        if (involved && !found.contains(it->first)) {
            QueueTracked(it->second, false);
            it = tracked.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [key, pair] : found)
        if (tracked.emplace(key, pair).second) QueueTracked(pair, true);
    movedBodies.clear();
}

// The moved bodies' fixtures go to their layers' trees, or out of them once dynamic or switched off.
void PhysicsWorld::PlaceStill(b2Body* body) {
    bool keep = body->GetType() != b2_dynamicBody && body->IsEnabled();
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        Collider* c = ColliderOf(f);
        if (c && keep)
            still.Place(f, c->builtLayer);
        else
            still.Remove(f);
    }
}

void PhysicsWorld::FindOverlaps(b2Fixture* f, std::map<PairKey, TrackedPair>& found) {
    b2Body* body = f->GetBody();
    Collider* cf = ColliderOf(f);
    if (!cf) return;
    candidates.clear();
    still.Overlapping(BoundsOf(f), cf->builtLayer, layers, candidates);
    for (b2Fixture* g : candidates) {
        b2Body* other = g->GetBody();
        Collider* cg = ColliderOf(g);
        if (other == body || other->GetType() == b2_dynamicBody || !cg || !FixturesCollide(f, g)) continue;
        // A pair of two moved bodies is tested once, from the body that sorts first.
        if (std::less<b2Body*>{}(other, body) && other->IsEnabled() && movedBodies.contains(other)) continue;
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform())) continue;
        bool fFirst = cf->serial < cg->serial;
        PairKey key = fFirst ? PairKey{cf->serial, cg->serial} : PairKey{cg->serial, cf->serial};
        found.emplace(key, TrackedPair{fFirst ? f : g, fFirst ? g : f, f->IsSensor() || g->IsSensor()});
    }
}

void PhysicsWorld::EndTrackedPairs(b2Fixture* fixture) {
    for (auto it = tracked.begin(); it != tracked.end();) {
        if (it->second.fixtureA == fixture || it->second.fixtureB == fixture) {
            QueueTracked(it->second, false);
            it = tracked.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::QueueTracked(const TrackedPair& pair, bool begin) {
    Collider* a = ColliderOf(pair.fixtureA);
    Collider* b = ColliderOf(pair.fixtureB);
    PendingContact e;
    e.a = a;
    e.b = b;
    e.bodyA = a->attachedTo;
    e.bodyB = b->attachedTo;
    e.trigger = pair.trigger;
    e.begin = begin;
    Approximate(pair.fixtureA, pair.fixtureB, e.point, e.normal);
    e.relativeVelocity = VelocityAt(pair.fixtureB, e.point) - VelocityAt(pair.fixtureA, e.point);
    pending.push_back(e);
}

// ---- Telling the objects ---------------------------------------------------------------------

void PhysicsWorld::Deliver() {
    if (!Engine::HasCurrent()) {
        pending.clear();
        return;
    }
    auto gone = [](const Handle<Collider>& c) { return !c || c->Object().IsDestroyPending(); };
    // Calls may disable colliders, which adds their end events; those are told in this same pass.
    for (size_t i = 0; i < pending.size(); ++i) {
        PendingContact e = pending[i];
        if (gone(e.a) || gone(e.b)) continue;
        // Once told to one side, the other hears it too, even if the first removed itself.
        Tell(e, true);
        if (!e.a || !e.b) continue;
        Tell(e, false);
    }
    pending.clear();
}

void PhysicsWorld::Tell(const PendingContact& e, bool sideA) {
    Collider* own = sideA ? e.a.Get() : e.b.Get();
    Collider* other = sideA ? e.b.Get() : e.a.Get();
    Contact contact;
    contact.otherObject = &other->Object();
    contact.otherCollider = other;
    contact.otherBody = sideA ? e.bodyB : e.bodyA;
    contact.ownCollider = own;
    contact.point = e.point;
    contact.normal = sideA ? -e.normal : e.normal;
    contact.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;

    Engine& engine = Engine::Current();
    auto tell = [&](GameObject* target) { engine.DispatchContact(target, contact, e.trigger, e.begin); };
    GameObject* ownObject = &own->Object();
    tell(ownObject);
    Rigidbody* body = (sideA ? e.bodyA : e.bodyB).Get();
    if (body && &body->Object() != ownObject) tell(&body->Object());
}
