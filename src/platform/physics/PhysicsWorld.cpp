/*
 * Runs a Box2D world in step with the game's components. Add and Remove keep the lists of
 * registered components; Add makes no Box2D object, which is left to the next FixedStep, while
 * Remove destroys what exists at once. Components without a world sit in a static list that the
 * next world to step takes over. During the step Box2D calls back through Callbacks, and the
 * contacts buffered there are delivered at the end of FixedStep. Changes to the layer matrix
 * filter the existing fixtures again.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;
}  // namespace

// What Box2D calls back into: contacts are only buffered, never acted upon while the world steps.
struct PhysicsWorld::Callbacks : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit Callbacks(PhysicsWorld& w) : owner(w) {}
    void BeginContact(b2Contact* contact) override { owner.Buffer(contact, true); }
    void EndContact(b2Contact* contact) override { owner.Buffer(contact, false); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override { owner.PassThroughSideways(contact); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return owner.FixturesCollide(a, b); }
    // Box2D calls the two SayGoodbye methods for joints and fixtures it destroys along with a
    // body, not for those destroyed by a direct call.
    void SayGoodbye(b2Joint* joint) override { owner.JointGone(joint); }
    void SayGoodbye(b2Fixture* fixture) override { owner.FixtureGone(fixture); }
    PhysicsWorld& owner;
};

PhysicsWorld::PhysicsWorld()
    : callbacks(std::make_unique<Callbacks>(*this)), world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    world->SetContactListener(callbacks.get());
    world->SetContactFilter(callbacks.get());
    world->SetDestructionListener(callbacks.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Box2D's objects are freed with the world at the end, so each component drops its pointers to
    // them first.
    if (Engine::HasCurrent()) Engine::Current().RemoveSystem(this);
    // The components outlive this world: they forget it and wait for another one.
    for (auto* rb : bodies) {
        rb->world = nullptr;
        rb->body = nullptr;
        Wait(rb);
    }
    for (auto* c : colliders) {
        c->world = nullptr;
        c->fixture = nullptr;
        c->ownBody = nullptr;
        c->attachedTo = nullptr;
        Wait(c);
    }
    for (auto* j : joints) {
        j->world = nullptr;
        j->joint = nullptr;
        Wait(j);
    }
    world->SetDestructionListener(nullptr);
    world->SetContactListener(nullptr);
    world.reset();
}

PhysicsWorld* PhysicsWorld::Active() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world->SetGravity(PhysicsMath::ToB2(gravity));
    // Sleeping bodies are not simulated and would not feel the new gravity.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

Vec2 PhysicsWorld::Gravity() const { return PhysicsMath::ToVec2(world->GetGravity()); }

bool PhysicsWorld::LoadLayers(const std::string& path) {
    // Set even if the load fails, so that EnsureLayers does not read the default file over an
    // explicit choice later.
    layersLoaded = true;
    bool ok = layers.Load(path);
    RefilterAll();
    return ok;
}

void PhysicsWorld::EnsureLayers() {
    if (layersLoaded) return;
    layersLoaded = true;
    if (Engine::HasCurrent() && !Engine::Current().AssetDir().empty())
        LoadLayers(Engine::Current().AssetDir() + "/physics/layers.json");
}

void PhysicsWorld::SetLayersIgnore(int a, int b, bool ignore) {
    // The file has to be read before the change; read at the first step instead, it would
    // overwrite it.
    EnsureLayers();
    layers.SetIgnore(a, b, ignore);
    RefilterAll();
}

void PhysicsWorld::RefilterAll() {
    for (auto* c : colliders) {
        if (!c->fixture) continue;
        c->fixture->Refilter();
        RequestNewContacts(c->fixture->GetBody());
    }
}

void PhysicsWorld::FixedStep(float dt) {
    // Bodies must exist before they are moved, and MoveToTargets measures from where
    // SyncTransforms put them. Torques have to be applied before the step that uses them.
    // WriteBack precedes UpdateTrackedPairs because it enters the kinematic bodies that moved, and
    // Deliver comes last, when the objects have their new transforms and Box2D is no longer
    // stepping.
    EnsureLayers();
    AdoptWaiting();
    SyncAttachments();
    SyncTransforms();
    MoveToTargets(dt);
    TurnUpright();
    world->Step(dt, velocityIterations, positionIterations);
    dynamicBounds.Stale();
    WriteBack();
    UpdateTrackedPairs();
    Deliver();
}

int PhysicsWorld::BodyCount() const { return world->GetBodyCount() - (ground ? 1 : 0); }

int PhysicsWorld::ContactCount() const {
    // Box2D's list also holds pairs whose bounding boxes merely overlap, hence the test for
    // touching.
    int count = static_cast<int>(tracked.size());
    for (const b2Contact* c = world->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++count;
    return count;
}

void PhysicsWorld::Dump(nlohmann::json& out) const {
    out["physics"] = {{"bodies", BodyCount()}, {"contacts", ContactCount()}};
}

// ---- Registration ----------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody* rb) {
    if (rb->world) return;
    rb->world = this;
    rb->massDirty = true;
    bodies.push_back(rb);
    attachPending = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    std::erase(bodies, rb);
    if (rb->body) {
        rb->velocity = PhysicsMath::ToVec2(rb->body->GetLinearVelocity());
        rb->angularVelocity = PhysicsMath::Degrees(rb->body->GetAngularVelocity());
        DestroyBody(rb->body);
        rb->body = nullptr;
        attachPending = true;  // its colliders move to bodies of their own
    }
    rb->world = nullptr;
}

void PhysicsWorld::Add(Collider* c) {
    if (c->world) return;
    c->world = this;
    colliders.push_back(c);
    attachPending = true;
}

void PhysicsWorld::Remove(Collider* c) {
    std::erase(colliders, c);
    // The fixture goes first, as it may sit on ownBody and would be freed with it.
    if (c->fixture) DetachFixture(c);
    if (c->ownBody) {
        DestroyBody(c->ownBody);
        c->ownBody = nullptr;
    }
    c->attachedTo = nullptr;
    c->world = nullptr;
}

void PhysicsWorld::Add(HingeJoint* j) {
    if (j->world) return;
    j->world = this;
    joints.push_back(j);
    attachPending = true;
}

void PhysicsWorld::Remove(HingeJoint* j) {
    std::erase(joints, j);
    DestroyJoint(j);
    j->world = nullptr;
}

void PhysicsWorld::Wait(Behaviour* component) {
    static bool told = false;
    if (!told && !Active()) {
        told = true;
        Log::Message("physics components are enabled but no PhysicsWorld runs; they wait for one");
    }
    if (std::find(waiting.begin(), waiting.end(), component) == waiting.end()) waiting.push_back(component);
}

void PhysicsWorld::StopWaiting(Behaviour* component) { std::erase(waiting, component); }

void PhysicsWorld::AdoptWaiting() {
    if (waiting.empty()) return;
    // The list is moved out before the loop, so a component that starts waiting meanwhile goes
    // into a fresh list and does not disturb the iteration.
    auto list = std::move(waiting);
    waiting.clear();
    for (Behaviour* b : list) {
        if (auto* rb = dynamic_cast<Rigidbody*>(b))
            Add(rb);
        else if (auto* c = dynamic_cast<Collider*>(b))
            Add(c);
        else if (auto* j = dynamic_cast<HingeJoint*>(b))
            Add(j);
    }
}
