#include "bonus/Line.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UISystem.h"

void Line::Awake() {
    rb = Object().GetComponent<Rigidbody>();
    SetColliderEnabled(_eCol, false);
    SetColliderEnabled(_cCol, false);
}

void Line::SetColliderEnabled(const Handle<CircleCollider>& collider, bool on) {
    if (auto* c = collider.Get()) c->SetEnabled(on);
}

void Line::OnEnable() {
    unseenFingers.clear();
    for (const Touch& t : Input::Touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) unseenFingers.push_back(t.fingerId);
}

void Line::Update() {
    ForgetLiftedFingers();
    if (Input::TouchCount() == 0) return;
    const Touch& touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        Began(touch);
        return;
    }
    if (touch.fingerId != strokeFinger) {
        if (touch.phase == TouchPhase::Moved && TakeUnseenFinger(touch.fingerId)) Began(touch);
        return;
    }
    if (touch.phase == TouchPhase::Moved) Moved(touch);
    if (touch.phase == TouchPhase::Ended) Ended();
    // Stationary and cancelled touches change nothing: the colliders keep their last state.
}

void Line::ForgetLiftedFingers() {
    std::erase_if(unseenFingers, [](int id) {
        for (const Touch& t : Input::Touches())
            if (t.fingerId == id) return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        return true;
    });
}

// A finger that was down before the line switched on moves as the first touch: its stroke begins
// at this move, as if it had come down here. The others down then stay second fingers to it.
bool Line::TakeUnseenFinger(int fingerId) {
    if (std::find(unseenFingers.begin(), unseenFingers.end(), fingerId) == unseenFingers.end()) return false;
    unseenFingers.clear();
    return true;
}

// On failure out is left untouched, and both callers return before changing the body, the trail or
// the colliders.
bool Line::ToWorld(const Touch& touch, Vec2& out) const {
    Camera* cam = Camera::Main();
    if (!cam) {
        Log::Message("The line has no main camera to place it");
        return false;
    }
    out = cam->ScreenToWorld(touch.position);
    return true;
}

Vec2 Line::BodyPosition() const { return rb ? rb->Position() : Object().Position(); }

void Line::SetBodyPosition(Vec2 p) {
    if (auto* body = rb.Get())
        body->SetPosition(p);
    else
        Object().SetPosition(p);
}

// The body gets there over the next fixed step, so that it pushes what it meets at the finger's speed.
void Line::MoveBody(Vec2 p) {
    if (auto* body = rb.Get())
        body->MovePosition(p);
    else
        Object().SetPosition(p);
}

void Line::Began(const Touch& touch) {
    // A finger that comes down on a shown button or panel works the UI, not the line: no stroke.
    strokeFinger = -1;
    if (UISystem::ElementAt(touch.position)) return;
    Vec2 p;
    if (!ToWorld(touch, p)) return;
    strokeFinger = touch.fingerId;
    lineDown = true;
    SetBodyPosition(p);
    speed = 0;
    prevPos = p;
    newTrail = GetEngine().Instantiate(trail, BodyPosition());
}

void Line::Moved(const Touch& touch) {
    Vec2 p;
    if (!ToWorld(touch, p)) return;
    MoveBody(p);
    // The trail and the speed go by where the body is heading.
    if (GameObject* t = newTrail.Get()) t->SetPosition(p);
    // This is distance per move, not per second. From (0, 0) to (0.3, 0.4) it is 0.5, above
    // strikeSpeed, so both colliders are on; a move of 0.05 leaves only the pushing one. A
    // repeated point keeps the previous speed. It must be measured before prevPos is overwritten.
    if (p != prevPos) speed = Vec2::Distance(p, prevPos);
    prevPos = p;
    SetColliderEnabled(_cCol, true);
    SetColliderEnabled(_eCol, speed > strikeSpeed);
}

void Line::Ended() {
    if (GameObject* t = newTrail.Get()) {
        if (auto* tr = t->GetComponent<TrailRenderer>()) tr->Clear();
        Destroy(t, 0.1f);
    }
    lineDown = false;
    SetColliderEnabled(_cCol, false);
    SetColliderEnabled(_eCol, false);
}

void Line::Describe(Registry<Line>& r) {
    r.Field("rb", &Line::rb)
        .Field("trail", &Line::trail)
        .Field("newTrail", &Line::newTrail)
        .Field("_tr", &Line::_tr)
        .Field("_eCol", &Line::_eCol)
        .Field("_cCol", &Line::_cCol)
        .Field("speed", &Line::speed, {0, 1000})
        .Field("prevPos", &Line::prevPos, {-1000, 1000})
        .Field("lineDown", &Line::lineDown)
        .Field("strokeFinger", &Line::strokeFinger, {-1, 9999});
}
HARVOK_REGISTER(Line);
