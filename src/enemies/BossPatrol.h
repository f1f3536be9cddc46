#pragma once
#include "platform/core/GameObject.h"

// One frame of a boss's sideways patrol between -border and border: a step in its heading, or,
// once past a border, a turn with no step on that frame. Returns the new heading.
inline bool BossPatrol(GameObject& object, bool goLeft, float border, float step) {
    Vec2 p = object.Position();
    if (goLeft) {
        if (p.x < -border) return false;
        object.SetPosition({p.x - step, p.y});
    } else {
        if (p.x > border) return true;
        object.SetPosition({p.x + step, p.y});
    }
    return goLeft;
}
