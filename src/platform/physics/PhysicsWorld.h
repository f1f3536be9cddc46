#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/core/Vec2.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DynamicBounds.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/StillFixtures.h"

class b2Body;
class b2Contact;
class b2Fixture;
class b2Joint;
class b2World;
class Behaviour;
class GameObject;
class HingeJoint;
class Rigidbody;

// The 2D physics of the running scene. Each fixed step it moves the bodies of objects the game
// moved, steps the simulation, writes the bodies' transforms back into their objects and then
// tells the objects about contacts that began or ended.
//
// Contacts are reported for every pair of colliders whose layers collide, including pairs Box2D
// does not simulate (kinematic and static bodies, moved by setting positions). A contact's normal
// points from the other collider towards the receiver's; its relative velocity is the other
// body's velocity minus the receiver's at the contact point. The behaviours on both colliders'
// objects are told, and those on each collider's Rigidbody object when that is another object.
//
// A collider that is disabled (or whose object is deactivated, or whose body stops being
// simulated) while touching ends its contacts: the end calls arrive with the next step's calls.
// A contact is only told while both colliders exist and neither object is being destroyed, so a
// destroyed collider reports nothing more, neither to its own object nor to the ones it touched.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world registered with the running engine, or null.
    static PhysicsWorld* Active();

    void SetGravity(Vec2 gravity);
    Vec2 Gravity() const;

    // Reads the collision matrix. Without an explicit call, physics/layers.json of the engine's
    // asset folder is read before the first step (or the first change below).
    bool LoadLayers(const std::string& path);
    const PhysicsLayers& Layers() const { return layers; }
    // Changes one pair of the matrix; existing contacts are filtered again.
    void SetLayersIgnore(int a, int b, bool ignore);

    void FixedStep(float dt) override;
    void Dump(nlohmann::json& out) const override;

    int BodyCount() const;
    // Touching pairs, those Box2D simulates and those this world tracks itself.
    int ContactCount() const;

private:
    friend class Rigidbody;
    friend class Collider;
    friend class HingeJoint;
    struct Callbacks;

    // A contact begun or ended, kept until it is told to the objects.
    struct PendingContact {
        Handle<Collider> a, b;
        Handle<Rigidbody> bodyA, bodyB;
        Vec2 point;
        Vec2 normal;            // from a towards b
        Vec2 relativeVelocity;  // b's velocity minus a's
        bool trigger = false;
        bool begin = true;
    };
    // A touching pair of colliders on bodies that are not dynamic.
    struct TrackedPair {
        b2Fixture* fixtureA = nullptr;
        b2Fixture* fixtureB = nullptr;
        bool trigger = false;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;

    // Registration by the components.
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(HingeJoint* joint);
    void Remove(HingeJoint* joint);
    // Components enabled while no world runs wait here until one steps.
    static void Wait(Behaviour* component);
    static void StopWaiting(Behaviour* component);
    void AdoptWaiting();
    void EnsureLayers();

    // Making and updating the Box2D objects (PhysicsSync.cpp).
    void SyncAttachments();
    void SyncTransforms();
    void WriteBack();
    void LimitSpeed(Rigidbody* rb);
    void TurnUpright();
    void MoveToTargets(float dt);
    void CreateBody(Rigidbody* rb);
    void ApplyProperties(Rigidbody* rb);
    void ApplyMass(Rigidbody* rb);
    void SyncCollider(Collider* c);
    Rigidbody* FindOwner(const Collider* c) const;
    void CreateFixture(Collider* c, b2Body* target, Rigidbody* owner);
    void Reshape(Collider* c, const Collider::Placement& placement);
    void Regrip(b2Fixture* fixture, float friction);
    void DetachFixture(Collider* c);
    void CreateOwnBody(Collider* c);
    void DestroyBody(b2Body* body);
    void SyncJoint(HingeJoint* j);
    void BuildJoint(HingeJoint* j, Rigidbody* own, Rigidbody* connected);
    void DestroyJoint(HingeJoint* j);
    void Teleport(b2Body* body, Vec2 position, float degrees);
    void Moved(b2Body* body);
    void WakeAround(b2Body* body);
    void RequestNewContacts(b2Body* body);
    b2Body* Ground();
    int ColliderLayer(Collider* c);
    void RefilterAll();

    // Contacts (PhysicsContacts.cpp).
    void Buffer(b2Contact* contact, bool begin);
    void PassThroughSideways(b2Contact* contact);
    bool FixturesCollide(b2Fixture* a, b2Fixture* b) const;
    void FixtureGone(b2Fixture* fixture);
    void JointGone(b2Joint* joint);
    void UpdateTrackedPairs();
    void PlaceStill(b2Body* body);
    void FindOverlaps(b2Fixture* fixture, std::map<PairKey, TrackedPair>& found);
    void EndTrackedPairs(b2Fixture* fixture);
    void QueueTracked(const TrackedPair& pair, bool begin);
    void Deliver();
    void Tell(const PendingContact& e, bool sideA);

    std::unique_ptr<Callbacks> callbacks;
    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;  // the anchor of joints pinned to the world
    PhysicsLayers layers;
    bool layersLoaded = false;
    bool attachPending = false;  // components were added or lost their fixtures since the last sync

    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<HingeJoint*> joints;

    std::vector<PendingContact> pending;
    std::map<PairKey, TrackedPair> tracked;
    std::unordered_set<b2Body*> movedBodies;  // not dynamic, moved or changed since the last pair update
    StillFixtures still;                      // the fixtures of the bodies that are not dynamic
    std::vector<b2Fixture*> candidates;       // FindOverlaps' search results, kept for their memory
    DynamicBounds dynamicBounds;              // for waking what a moved body overlaps
    uint64_t nextSerial = 1;

    static inline std::vector<Behaviour*> waiting;
};
