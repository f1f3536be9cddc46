#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Vec2.h"

class GameObject;
class Behaviour;

// What a behaviour is told when one of its object's colliders begins or ends touching another.
struct Contact {
    Handle<GameObject> otherObject;  // the object that carries the other collider
    Handle<Behaviour> otherCollider;
    Handle<Behaviour> otherBody;  // the other collider's rigid body, if any
    Handle<Behaviour> ownCollider;
    Vec2 point;
    Vec2 normal;
    Vec2 relativeVelocity;

    GameObject* Other() const;
};
