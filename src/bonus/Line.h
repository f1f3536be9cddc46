#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

class CircleCollider;
class Rigidbody;
class TrailRenderer;
struct Touch;

// The line the player draws with one finger: a body that jumps to where the finger comes down,
// then moves after it, so that it carries what it pushes, and leaves a trail. Its pushing collider
// lifts Harvok's ragdoll as soon as the finger moves; its striking collider hits enemies only
// while the finger covers more than a tenth of a unit a frame.
class Line : public Behaviour {
public:
    TemplateRef trail;
    Handle<TrailRenderer> _tr;
    Handle<CircleCollider> _eCol;
    Handle<CircleCollider> _cCol;
    bool lineDown = false;

    static constexpr float strikeSpeed = 0.1f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Describe(Registry<Line>& r);

private:
    void Began(const Touch& touch);
    void ForgetLiftedFingers();
    bool TakeUnseenFinger(int fingerId);
    void Moved(const Touch& touch);
    void Ended();
    bool ToWorld(const Touch& touch, Vec2& out) const;
    Vec2 BodyPosition() const;
    void SetBodyPosition(Vec2 p);
    void MoveBody(Vec2 p);
    static void SetColliderEnabled(const Handle<CircleCollider>& collider, bool on);

    Handle<Rigidbody> rb;
    Handle<GameObject> newTrail;
    float speed = 0;
    Vec2 prevPos;
    // The finger that began the stroke: a second finger that becomes the first touch when the
    // first lifts does not take the line over halfway.
    int strokeFinger = -1;
    // The fingers already down when the line switched on, whose touch-down it never saw: the
    // first of them to move as the first touch begins a stroke there.
    std::vector<int> unseenFingers;
};
