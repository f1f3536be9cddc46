/*
 * Measures how much of the street Harvok's colliders cover and finds where something can stand
 * clear of them. Lying and Now choose the body to measure, AddBoxes and Widen merge its colliders
 * into one interval, and ClearX moves a given x out of it. An empty result means there was nothing
 * to measure, so callers must test for it.
 */
#include "enemies/HarvokSpan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bonus/HarvokCtrl.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"

namespace {
void Widen(std::optional<HarvokSpan>& span, float left, float right) {
    if (!span)
        span = HarvokSpan{left, right};
    else
        *span = {std::min(span->left, left), std::max(span->right, right)};
}

// Takes circles as well as boxes and leaves out disabled colliders; with none enabled, span stays
// as it came.
void AddBoxes(std::optional<HarvokSpan>& span, const GameObject& root) {
    std::vector<BoxCollider*> boxes;
    root.GetComponentsInChildren(boxes);
    for (BoxCollider* box : boxes) {
        if (!box->IsEnabled()) continue;
        ColliderShape s = box->Shape();
        const GameObject& o = box->Object();
        float left = 1e9f, right = -1e9f;
        // All four corners go through the transform, since a turned box can reach further sideways
        // than its width says.
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) {
                float x = o.TransformPoint({s.offset.x + sx * s.size.x, s.offset.y + sy * s.size.y}).x;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        Widen(span, left, right);
    }
    std::vector<CircleCollider*> circles;
    root.GetComponentsInChildren(circles);
    for (CircleCollider* circle : circles) {
        if (!circle->IsEnabled()) continue;
        ColliderShape s = circle->Shape();
        const GameObject& o = circle->Object();
        Vec2 scale = o.LossyScale();
        float r = s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        float x = o.TransformPoint(s.offset).x;
        Widen(span, x - r, x + r);
    }
}
}  // namespace

std::optional<HarvokSpan> HarvokSpan::Lying() {
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    GameObject* rag = harvok && harvok->_passOut ? harvok->Ragdoll() : nullptr;
    std::optional<HarvokSpan> span;
    if (rag) AddBoxes(span, *rag);
    return span;
}

std::optional<HarvokSpan> HarvokSpan::Now() {
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    if (!harvok) return std::nullopt;
    std::optional<HarvokSpan> span;
    // The ragdoll wins over the hit box whenever there is one, whatever _passOut says.
    if (GameObject* rag = harvok->Ragdoll()) {
        AddBoxes(span, *rag);
    } else if (auto* box = harvok->Object().GetComponent<BoxCollider>()) {
        ColliderShape s = box->Shape();
        float x = harvok->Object().TransformPoint(s.offset).x;
        Widen(span, x - s.size.x / 2, x + s.size.x / 2);
    }
    return span;
}

// For a span from -1 to 1, x 0.4, reach 0.5 and limit 2, the free places -1.5 and 1.5 are 1.9 and
// 1.1 away, so the result is 1.5. A tie goes left. An x that already misses comes back unchanged,
// even beyond limit.
float HarvokSpan::ClearX(float x, float reach, float limit) const {
    // Touching counts as missing, as it does for the places it moves to.
    if (x + reach <= left || x - reach >= right) return x;
    float toLeft = left - reach, toRight = right + reach;
    bool leftFits = toLeft >= -limit, rightFits = toRight <= limit;
    if (leftFits && rightFits) return x - toLeft <= toRight - x ? toLeft : toRight;
    if (leftFits) return toLeft;
    if (rightFits) return toRight;
    // Neither side has room, so it takes the edge where the overlap is smaller.
    return std::fabs(toLeft) < std::fabs(toRight) ? -limit : limit;
}
