// Making, updating and moving the Box2D bodies, fixtures and joints of the components.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Box2D cannot weigh shapes without area.
constexpr float minExtent = 0.005f;

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// Counts the ancestors, so a root object gives 0 and its child 1.
int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

// A transform the world can use: non-finite values are logged once and replaced.
Vec2 Usable(Vec2 position, const GameObject& object) {
    if (PhysicsMath::Finite(position)) return position;
    static bool told = false;
    if (!told) {
        told = true;
        Log::Warning(object.Path() + " has a position that is not a number; its body stays at the origin");
    }
    return {};
}

float Usable(float degrees) { return std::isfinite(degrees) ? degrees : 0.0f; }

// A joint's limits in radians, lower first. A mirrored piece turns the other way round, so its
// limits are mirrored with it (a knee keeps bending backwards in a ragdoll that faces left).
std::pair<float, float> Limits(const HingeJoint& j) {
    float lower = PhysicsMath::Radians(std::min(j.lowerAngle, j.upperAngle));
    float upper = PhysicsMath::Radians(std::max(j.lowerAngle, j.upperAngle));
    Vec2 scale = j.Object().LossyScale();
    // One negative axis is a mirror; two are a half turn and leave the limits alone. Negating also
    // swaps the ends: 0 to 90 degrees becomes -90 to 0.
    if (scale.x * scale.y < 0) return {-upper, -lower};
    return {lower, upper};
}
}  // namespace

// ---- Once before each step -------------------------------------------------------------------

void PhysicsWorld::SyncAttachments() {
    attachPending = false;
    // The order matters. FindOwner accepts a Rigidbody only once it has a Box2D body, so bodies
    // come before colliders. Masses follow the colliders, since ApplyMass reads the finished
    // fixtures, and joints come last because they need the bodies at both ends.
    for (auto* rb : bodies) {
        if (!rb->body) CreateBody(rb);
        ApplyProperties(rb);
    }
    for (auto* c : colliders) SyncCollider(c);
    for (auto* rb : bodies)
        if (rb->massDirty) ApplyMass(rb);
    for (auto* j : joints) SyncJoint(j);
}

void PhysicsWorld::SyncTransforms() {
    for (auto* rb : bodies) {
        if (!rb->body) continue;
        // lastPosition and lastRotation hold what the object showed when the physics last read or
        // wrote it. A difference means that the game has since moved the object or one of its
        // parents; an unchanged body is neither teleported nor woken.
        Vec2 position = rb->Object().Position();
        float rotation = rb->Object().Rotation();
        if (position == rb->lastPosition && rotation == rb->lastRotation) continue;
        Teleport(rb->body, Usable(position, rb->Object()), Usable(rotation));
        rb->lastPosition = position;
        rb->lastRotation = rotation;
    }
    for (auto* c : colliders) {
        if (!c->ownBody) continue;
        Vec2 position = c->Object().Position();
        float rotation = c->Object().Rotation();
        if (position == c->lastPosition && rotation == c->lastRotation) continue;
        Teleport(c->ownBody, Usable(position, c->Object()), Usable(rotation));
        c->lastPosition = position;
        c->lastRotation = rotation;
    }
}

void PhysicsWorld::WriteBack() {
    std::vector<std::pair<int, Rigidbody*>> moving;
    for (auto* rb : bodies)
        if (rb->body && rb->body->GetType() != b2_staticBody && rb->body->IsAwake() && rb->body->IsEnabled())
            moving.emplace_back(Depth(rb->Object()), rb);
    // Parents first, so that a child body's place is not shifted by its parent's afterwards.
    std::stable_sort(moving.begin(), moving.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, rb] : moving) {
        rb->Object().SetPosition(PhysicsMath::ToVec2(rb->body->GetPosition()));
        rb->Object().SetRotation(PhysicsMath::Degrees(rb->body->GetAngle()));
    }
    // The transform is read back from the object instead of copied from Box2D. Going through
    // degrees and a parent's transform can change the last digits, and SyncTransforms compares
    // exactly, so a copied value could pass for a move by the game.
    for (auto& [depth, rb] : moving) {
        LimitSpeed(rb);
        rb->lastPosition = rb->Object().Position();
        rb->lastRotation = rb->Object().Rotation();
        // Box2D makes no contacts between bodies that are not dynamic, so a kinematic body that
        // moved by its velocity is entered here for UpdateTrackedPairs, which FixedStep calls
        // next.
        bool moves = rb->body->GetLinearVelocity().LengthSquared() > 0 || rb->body->GetAngularVelocity() != 0;
        if (rb->body->GetType() == b2_kinematicBody && moves) movedBodies.insert(rb->body);
    }
}

void PhysicsWorld::TurnUpright() {
    for (auto* rb : bodies) {
        b2Body* body = rb->body;
        if (rb->uprightTorque <= 0 || !body || body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
        // Folded into half a turn either way: a body that has turned 350 degrees counts as -10 and
        // goes back the short way.
        float angle = std::remainder(body->GetAngle(), 2 * std::numbers::pi_v<float>);
        // The torque grows with the tilt up to a quarter turn and is constant beyond. With an
        // uprightTorque of 20, a tilt of 45 degrees gives -10 and one of 120 degrees gives -20.
        float share = std::clamp(angle / (std::numbers::pi_v<float> / 2), -1.0f, 1.0f);
        body->ApplyTorque(-share * rb->uprightTorque, true);
    }
}

void PhysicsWorld::LimitSpeed(Rigidbody* rb) {
    b2Body* body = rb->body;
    if (rb->maxSpeed <= 0 || body->GetType() != b2_dynamicBody) return;
    b2Vec2 v = body->GetLinearVelocity();
    float speed = v.Length();
    // Scaling keeps the direction: with a maxSpeed of 5, a velocity of (6, 8) has speed 10 and
    // becomes (3, 4).
    if (speed > rb->maxSpeed) body->SetLinearVelocity((rb->maxSpeed / speed) * v);
}

// Kinematic bodies given a target by MovePosition: the velocity that reaches it within this step,
// and a stop in the step after the last target.
void PhysicsWorld::MoveToTargets(float dt) {
    for (auto* rb : bodies) {
        b2Body* body = rb->body;
        // movedToTarget marks a body that got a velocity for a target in the step before. It is
        // visited once more without a new target, or it would coast on at that velocity.
        if (!body || (!rb->moveTarget && !rb->movedToTarget)) continue;
        rb->movedToTarget = false;
        if (body->GetType() != b2_kinematicBody) {
            rb->moveTarget.reset();
            continue;
        }
        if (!rb->moveTarget) {
            body->SetLinearVelocity(b2Vec2_zero);
            continue;
        }
        b2Vec2 travel = PhysicsMath::ToB2(*rb->moveTarget) - body->GetPosition();
        rb->moveTarget.reset();
        // Box2D caps the travel of a step: a longer move is a jump.
        if (travel.LengthSquared() > b2_maxTranslationSquared) {
            // SyncTransforms has already run in this step, so the jump is carried out here.
            // Reading lastPosition back from the object keeps the next SyncTransforms from taking
            // the jump for a move by the game.
            rb->Object().SetPosition(PhysicsMath::ToVec2(body->GetPosition() + travel));
            rb->lastPosition = rb->Object().Position();
            Teleport(body, rb->lastPosition, rb->lastRotation);
            body->SetLinearVelocity(b2Vec2_zero);
            continue;
        }
        // With a dt of 0.02, a travel of 0.1 gives a velocity of 5, which covers just that
        // distance in the step. dt must be above zero.
        body->SetLinearVelocity((1 / dt) * travel);
        body->SetAwake(true);
        movedBodies.insert(body);
        rb->movedToTarget = true;
    }
}

void PhysicsWorld::Teleport(b2Body* body, Vec2 position, float degrees) {
    // The velocities stay as they are. WakeAround comes afterwards: the contact list still names
    // the old neighbours, while the shapes' bounds are taken at the new place, so both groups are
    // woken.
    body->SetTransform(PhysicsMath::ToB2(position), PhysicsMath::Radians(degrees));
    body->SetAwake(true);
    Moved(body);
    WakeAround(body);
}

// A body's fixtures were placed anew in Box2D's tree: the pairs without a dynamic body are looked
// at again after the step, and a dynamic body's boxes are read again before the next wake-up.
void PhysicsWorld::Moved(b2Body* body) {
    if (body->GetType() != b2_dynamicBody)
        movedBodies.insert(body);
    else
        dynamicBounds.Stale();
}

// Box2D leaves sleeping bodies' contacts alone: wake the dynamic bodies this one touched or now
// overlaps (whose boxes in Box2D's tree overlap its shapes' bounds, whatever their layers).
void PhysicsWorld::WakeAround(b2Body* body) {
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        dynamicBounds.Overlapping(*world, box, body, [](b2Body* other) { other->SetAwake(true); });
    }
}

// After a filter change: Box2D looks for new pairs at the start of the next step only once told
// that something moved, which setting a body's transform does.
void PhysicsWorld::RequestNewContacts(b2Body* body) {
    body->SetTransform(body->GetPosition(), body->GetAngle());
    Moved(body);
    WakeAround(body);
}

b2Body* PhysicsWorld::Ground() {
    // Made when the first joint without a connected body needs it. The default definition is a
    // static body at the origin without rotation, so local anchors on it are world coordinates.
    if (!ground) {
        b2BodyDef def;
        ground = world->CreateBody(&def);
    }
    return ground;
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    // movedBodies holds bare pointers, so the body leaves it before it is freed. Box2D also
    // destroys the fixtures and joints still on the body and reports them to the destruction
    // listener; the caller clears its own pointer.
    movedBodies.erase(body);
    dynamicBounds.Stale();
    world->DestroyBody(body);
}

// ---- Rigid bodies ----------------------------------------------------------------------------

void PhysicsWorld::CreateBody(Rigidbody* rb) {
    GameObject& object = rb->Object();
    b2BodyDef def;
    def.type = ToB2(rb->bodyType);
    rb->lastPosition = object.Position();
    rb->lastRotation = object.Rotation();
    def.position = PhysicsMath::ToB2(Usable(rb->lastPosition, object));
    def.angle = PhysicsMath::Radians(Usable(rb->lastRotation));
    // Remove saves the body's velocity in these fields, so a Rigidbody taken out of the world and
    // added again goes on at the same speed.
    def.linearVelocity = PhysicsMath::ToB2(rb->velocity);
    def.angularVelocity = PhysicsMath::Radians(rb->angularVelocity);
    def.gravityScale = rb->gravityScale;
    def.linearDamping = std::max(0.0f, rb->linearDrag);
    def.angularDamping = std::max(0.0f, rb->angularDrag);
    def.fixedRotation = rb->fixedRotation;
    def.enabled = rb->simulated;
    rb->body = world->CreateBody(&def);
    rb->appliedBounciness = rb->bounciness;
    Moved(rb->body);
    ApplyMass(rb);
}

void PhysicsWorld::ApplyProperties(Rigidbody* rb) {
    b2Body* b = rb->body;
    if (b->GetType() != ToB2(rb->bodyType)) {
        b->SetType(ToB2(rb->bodyType));
        // Box2D weighs the body anew from its fixtures when the type changes, so the mass field
        // has to be applied again.
        rb->massDirty = true;
        movedBodies.insert(b);
        dynamicBounds.Stale();
    }
    if (b->IsEnabled() != rb->simulated) {
        b->SetEnabled(rb->simulated);
        movedBodies.insert(b);
        dynamicBounds.Stale();
        if (rb->simulated) WakeAround(b);
    }
    // Changing the scale does not wake a body in Box2D, and a sleeping one would ignore its new
    // gravity.
    if (b->GetGravityScale() != rb->gravityScale) {
        b->SetGravityScale(rb->gravityScale);
        b->SetAwake(true);
    }
    b->SetLinearDamping(std::max(0.0f, rb->linearDrag));
    b->SetAngularDamping(std::max(0.0f, rb->angularDrag));
    if (b->IsFixedRotation() != rb->fixedRotation) {
        b->SetFixedRotation(rb->fixedRotation);
        rb->massDirty = true;
    }
    // NaN differs from itself: without the second test a NaN mass would be applied again, and
    // warned about, at each step.
    if (rb->mass != rb->appliedMass && !(std::isnan(rb->mass) && std::isnan(rb->appliedMass))) rb->massDirty = true;
    if (rb->bounciness != rb->appliedBounciness) {
        rb->appliedBounciness = rb->bounciness;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            f->SetRestitution(std::clamp(rb->bounciness, 0.0f, 1.0f));
    }
}

// Fixtures have density 1; the body's mass field then scales the result.
void PhysicsWorld::ApplyMass(Rigidbody* rb) {
    b2Body* b = rb->body;
    rb->massDirty = false;
    rb->appliedMass = rb->mass;
    // Starting from the fixtures' own mass each time keeps repeated calls from scaling a result
    // that was already scaled.
    b->ResetMassData();
    if (b->GetType() != b2_dynamicBody) return;
    float mass = rb->mass;
    if (!(mass > 0)) {
        Log::Warning("the Rigidbody of " + rb->Object().Path() + " has mass " + std::to_string(mass) + "; 1 is used");
        mass = 1;
    }
    b2MassData data;
    b->GetMassData(&data);
    if (data.mass > 0) {
        // Inertia is proportional to mass. A box of 2 by 1 weighs 2 at density 1, so a mass field
        // of 10 multiplies its inertia by 5; the centre stays.
        data.I *= mass / data.mass;
    } else {
        data.center.SetZero();
        data.I = 0;
    }
    data.mass = mass;
    b->SetMassData(&data);
}

// ---- Colliders -------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindOwner(const Collider* c) const {
    // The nearest usable Rigidbody wins, starting with the collider's own object; one without a
    // body in this world is passed over. Null means that the collider needs a body of its own.
    for (const GameObject* o = &c->Object(); o; o = o->Parent())
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->world == this && rb->body) return rb;
    return nullptr;
}

int PhysicsWorld::ColliderLayer(Collider* c) {
    int layer = c->Object().layer;
    if (layer >= 0 && layer < PhysicsLayers::count) return layer;
    if (!c->warnedLayer) {
        c->warnedLayer = true;
        Log::Warning(c->Object().Path() + " is on layer " + std::to_string(layer) +
                     ", outside 0..31; layer 0 is used for its collider");
    }
    return 0;
}

namespace {
// The collider's outline in the frame of the body it sits on (the frame object's position and
// rotation, without its scale).
Collider::Placement PlaceIn(const Collider& c, const GameObject& frame) {
    ColliderShape shape = c.Shape();
    Vec2 p = shape.offset;
    float angle = 0;
    // The walk stops below the frame, whose position and rotation the body already has. If the
    // collider sits on the frame object itself, the offset stays as it is.
    for (const GameObject* o = &c.Object(); o && o != &frame; o = o->Parent()) {
        // Scale, then rotation, then position: offset (1, 0) with scale (2, 1), rotation 90 and
        // position (0, 3) becomes (2, 0), then (0, 2), then (0, 5).
        p = PhysicsMath::Rotate(Vec2::Scale(p, o->localScale), o->localRotation) + o->localPosition;
        // A mirror on one axis reverses the sense of rotation: an angle of 30 on a mirrored object
        // turned by 10 becomes -20.
        angle = (o->localScale.x * o->localScale.y < 0 ? -angle : angle) + o->localRotation;
    }
    Vec2 frameScale = frame.LossyScale();
    Vec2 scale = c.Object().LossyScale();
    Collider::Placement placement;
    placement.kind = shape.kind;
    placement.center = Vec2::Scale(p, frameScale);
    placement.angle = PhysicsMath::Radians(frameScale.x * frameScale.y < 0 ? -angle : angle);
    placement.halfSize = {std::max(minExtent, std::abs(shape.size.x * scale.x) / 2),
                          std::max(minExtent, std::abs(shape.size.y * scale.y) / 2)};
    // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 at scale
    // (2, -3) gives 1.5.
    placement.radius = std::max(minExtent, std::abs(shape.radius) * std::max(std::abs(scale.x), std::abs(scale.y)));
    return placement;
}
}  // namespace

void PhysicsWorld::SyncCollider(Collider* c) {
    Rigidbody* owner = FindOwner(c);
    Collider::Placement placement = PlaceIn(*c, owner ? owner->Object() : c->Object());
    b2Body* target = owner ? owner->body : c->ownBody;
    // A fixture cannot change its body or its type of shape, so either change drops it and a new
    // one is built below. A change of isTrigger does the same, which ends the contacts made under
    // the old setting.
    if (c->fixture && (c->fixture->GetBody() != target || placement.kind != c->placement.kind ||
                       c->fixture->IsSensor() != c->isTrigger))
        DetachFixture(c);
    if (c->fixture && !(placement == c->placement)) Reshape(c, placement);
    // A fixture on ownBody has been detached above, because target is now the owner's body.
    // Destroying ownBody therefore leaves no dangling c->fixture.
    if (owner && c->ownBody) {
        DestroyBody(c->ownBody);
        c->ownBody = nullptr;
    }
    if (!owner && !c->ownBody) CreateOwnBody(c);
    if (!c->fixture) {
        c->placement = placement;
        CreateFixture(c, owner ? owner->body : c->ownBody, owner);
    } else if (int layer = ColliderLayer(c); layer != c->builtLayer) {
        c->builtLayer = layer;
        c->fixture->Refilter();
        RequestNewContacts(c->fixture->GetBody());
    }
    if (float friction = std::max(0.0f, c->friction); c->fixture->GetFriction() != friction)
        Regrip(c->fixture, friction);
}

// Touching pairs mix their friction when they meet, so those already touching are told.
void PhysicsWorld::Regrip(b2Fixture* fixture, float friction) {
    fixture->SetFriction(friction);
    for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next)
        if (edge->contact->GetFixtureA() == fixture || edge->contact->GetFixtureB() == fixture)
            edge->contact->ResetFriction();
}

// A moved or resized shape keeps its fixture, so that its contacts go on.
void PhysicsWorld::Reshape(Collider* c, const Collider::Placement& placement) {
    c->placement = placement;
    b2Shape* shape = c->fixture->GetShape();
    // The casts hold because SyncCollider detaches a fixture whose kind has changed before it gets
    // here.
    if (placement.kind == ColliderShape::Kind::Circle) {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p = PhysicsMath::ToB2(placement.center);
        circle->m_radius = placement.radius;
    } else {
        static_cast<b2PolygonShape*>(shape)->SetAsBox(placement.halfSize.x, placement.halfSize.y,
                                                      PhysicsMath::ToB2(placement.center), placement.angle);
    }
    if (Rigidbody* rb = c->attachedTo.Get()) rb->massDirty = true;
    RequestNewContacts(c->fixture->GetBody());  // also moves its broad-phase bounds
}

void PhysicsWorld::CreateOwnBody(Collider* c) {
    b2BodyDef def;
    c->lastPosition = c->Object().Position();
    c->lastRotation = c->Object().Rotation();
    def.position = PhysicsMath::ToB2(Usable(c->lastPosition, c->Object()));
    def.angle = PhysicsMath::Radians(Usable(c->lastRotation));
    c->ownBody = world->CreateBody(&def);
    movedBodies.insert(c->ownBody);
}

void PhysicsWorld::CreateFixture(Collider* c, b2Body* target, Rigidbody* owner) {
    // The caller sets c->placement first. The shapes can live on the stack because Box2D copies
    // them into the fixture.
    const Collider::Placement& p = c->placement;
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (p.kind == ColliderShape::Kind::Circle) {
        circle.m_p = PhysicsMath::ToB2(p.center);
        circle.m_radius = p.radius;
        def.shape = &circle;
    } else {
        box.SetAsBox(p.halfSize.x, p.halfSize.y, PhysicsMath::ToB2(p.center), p.angle);
        def.shape = &box;
    }
    def.density = 1;
    def.friction = std::max(0.0f, c->friction);
    def.restitution = owner ? std::clamp(owner->bounciness, 0.0f, 1.0f) : 0.0f;
    def.isSensor = c->isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->builtLayer = ColliderLayer(c);
    // A rebuilt fixture gets a new number even for the same collider. Unlike an address, it does
    // not come back after a fixture is destroyed.
    c->serial = nextSerial++;
    c->fixture = target->CreateFixture(&def);
    c->attachedTo = owner;
    if (owner) owner->massDirty = true;
    Moved(target);
    WakeAround(target);
}

void PhysicsWorld::DetachFixture(Collider* c) {
    b2Fixture* fixture = c->fixture;
    // The fixture leaves the world's own records before it is freed. Box2D calls the destruction
    // listener for fixtures that go down with their body, not for one destroyed directly, so the
    // cleaning up is done here.
    EndTrackedPairs(fixture);
    still.Remove(fixture);
    if (fixture->GetBody()->GetType() == b2_dynamicBody) dynamicBounds.Stale();
    fixture->GetBody()->DestroyFixture(fixture);  // ends its Box2D contacts through the listener
    c->fixture = nullptr;
    if (Rigidbody* rb = c->attachedTo.Get()) rb->massDirty = true;
    c->attachedTo = nullptr;
}

// ---- Joints ----------------------------------------------------------------------------------

void PhysicsWorld::SyncJoint(HingeJoint* j) {
    Rigidbody* own = j->Object().GetComponent<Rigidbody>();
    if (!own || own->world != this || !own->body) {
        // Only a missing component is warned about. A Rigidbody that is there but has no body in
        // this world may still get one, so the joint waits silently.
        if (!own && !j->warned) {
            j->warned = true;
            Log::Warning("the HingeJoint of " + j->Object().Path() + " needs a Rigidbody on the same object");
        }
        return;
    }
    Rigidbody* connected = j->connectedBody.Get();
    if (j->everBuilt && j->builtWithBody && !connected) return;  // its other half was destroyed: it stays loose
    if (connected && (connected->world != this || !connected->body || connected == own)) return;
    b2Body* other = connected ? connected->body : nullptr;
    if (j->joint) {
        // Box2D fixes the bodies and anchors when a joint is made, so a change of these rebuilds
        // it, while the limits are updated in place.
        bool same = j->joint->GetBodyB() == own->body &&
                    (other ? j->joint->GetBodyA() == other : j->joint->GetBodyA() == ground) &&
                    j->builtAnchor == j->anchor && j->builtConnectedAnchor == j->connectedAnchor;
        if (same) {
            auto* revolute = static_cast<b2RevoluteJoint*>(j->joint);
            auto [lower, upper] = Limits(*j);
            revolute->EnableLimit(j->useLimits);
            if (revolute->GetLowerLimit() != lower || revolute->GetUpperLimit() != upper)
                revolute->SetLimits(lower, upper);
            return;
        }
        DestroyJoint(j);
    }
    BuildJoint(j, own, connected);
}

void PhysicsWorld::BuildJoint(HingeJoint* j, Rigidbody* own, Rigidbody* connected) {
    b2RevoluteJointDef def;
    def.bodyA = connected ? connected->body : Ground();
    def.bodyB = own->body;
    // Bodies carry no scale, so the object's scale goes into the anchor: (0, 0.5) at scale (2, 2)
    // becomes (0, 1). An anchor on the ground body is a world position and is taken as it is.
    def.localAnchorA = PhysicsMath::ToB2(connected ? Vec2::Scale(j->connectedAnchor, connected->Object().LossyScale())
                                                   : j->connectedAnchor);
    def.localAnchorB = PhysicsMath::ToB2(Vec2::Scale(j->anchor, own->Object().LossyScale()));
    // The pose at this moment counts as angle 0. With own at 30 degrees and connected at 10, the
    // reference is 20, so limits of -45 and 45 allow a difference from -25 to 65.
    def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
    def.enableLimit = j->useLimits;
    std::tie(def.lowerAngle, def.upperAngle) = Limits(*j);
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(j);
    j->joint = world->CreateJoint(&def);
    // Together with builtWithBody this lets SyncJoint tell a joint that lost its partner, which
    // stays loose, from one pinned to the world.
    j->everBuilt = true;
    j->builtWithBody = connected != nullptr;
    j->builtAnchor = j->anchor;
    j->builtConnectedAnchor = j->connectedAnchor;
}

void PhysicsWorld::DestroyJoint(HingeJoint* j) {
    if (!j->joint) return;
    // Read before the joint is freed; both are woken below so that a body the joint held up starts
    // to fall.
    b2Body* a = j->joint->GetBodyA();
    b2Body* b = j->joint->GetBodyB();
    world->DestroyJoint(j->joint);
    j->joint = nullptr;
    a->SetAwake(true);
    b->SetAwake(true);
}
