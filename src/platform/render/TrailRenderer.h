#pragma once
#include <deque>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/WorldDrawable.h"

// A ribbon behind a moving object: keeps the places it passed for `time` seconds of game time and
// draws them narrowing and fading towards the oldest.
class TrailRenderer : public WorldDrawable {
public:
    float time = 0.5f;
    float width = 0.1f;
    Color color;
    float minVertexDistance = 0.05f;

    void OnEnable() override;
    // Forgets every point, so that a moved object leaves no streak.
    void Clear() { points.clear(); }
    size_t PointCount() const { return points.size(); }

    void Prepare() override;
    void Draw(Painter& painter) const override;
    static void Describe(Registry<TrailRenderer>& r);

private:
    struct Point {
        Vec2 position;
        float born;
    };
    std::deque<Point> points;  // oldest first
};
