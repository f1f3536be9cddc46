/*
 * Draws a ribbon behind a moving object that narrows and fades with age. Prepare maintains the
 * list of past positions, oldest first; Draw turns it into coloured triangles without changing it.
 * Points are added only in Prepare, so it has to run before Draw for a trail to appear.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Painter.h"

void TrailRenderer::Describe(Registry<TrailRenderer>& r) {
    r.Field("time", &TrailRenderer::time, {0, 60})
        .Field("width", &TrailRenderer::width, {0, 10})
        .Field("color", &TrailRenderer::color)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance, {0, 10});
    r.Method("Clear", &TrailRenderer::Clear);
    DescribeDrawable(r);
}
HARVOK_REGISTER(TrailRenderer);

// Clearing on each enable keeps a new trail from being joined to points of an earlier one.
void TrailRenderer::OnEnable() {
    WorldDrawable::OnEnable();
    Clear();
}

void TrailRenderer::Prepare() {
    float now = Time::Seconds();
    while (!points.empty() && now - points.front().born > time) points.pop_front();
    Vec2 here = Object().Position();
    // With a distance of 0.1 and steps of 0.04, a point is added at the third step.
    if (points.empty() || Vec2::Distance(points.back().position, here) >= minVertexDistance)
        points.push_back({here, now});
}

void TrailRenderer::Draw(Painter& painter) const {
    // A time of 0 would also divide by zero below.
    if (points.empty() || time <= 0 || width <= 0) return;
    const WorldView& view = painter.View();
    float now = Time::Seconds();
    // The head follows the object exactly; the kept points trail behind it.
    std::vector<Point> line(points.begin(), points.end());
    line.push_back({Object().Position(), now});
    if (line.size() < 2) return;
    struct Edge {
        Vec2 left, right;
        Color colour;
    };
    std::vector<Edge> edges;
    // The direction at a point runs from its previous to its next neighbour, which smooths
    // corners; the two ends use themselves for the missing one.
    for (size_t i = 0; i < line.size(); ++i) {
        Vec2 a = view.WorldToScreen(line[i == 0 ? 0 : i - 1].position);
        Vec2 b = view.WorldToScreen(line[i + 1 < line.size() ? i + 1 : i].position);
        Vec2 dir = (b - a).Normalized();
        // 1 when new, 0 at the end: age 0.5 of time 2 leaves 0.75.
        float life = std::clamp(1 - (now - line[i].born) / time, 0.0f, 1.0f);
        // Half the width to each side, in pixels: width 0.4, life 0.75 and 16 pixels per unit give
        // 2.4.
        Vec2 normal = Vec2{-dir.y, dir.x} * (width * 0.5f * life * view.PixelsPerUnit());
        Vec2 p = view.WorldToScreen(line[i].position);
        Color c = color;
        c.a *= life;
        edges.push_back({p + normal, p - normal, c});
    }
    std::vector<ScreenVertex> triangles;
    // Each pair of neighbouring edges spans two triangles, so 4 edges give 18 vertices.
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const Edge& e0 = edges[i];
        const Edge& e1 = edges[i + 1];
        triangles.insert(triangles.end(), {{e0.left, e0.colour},
                                           {e0.right, e0.colour},
                                           {e1.left, e1.colour},
                                           {e0.right, e0.colour},
                                           {e1.right, e1.colour},
                                           {e1.left, e1.colour}});
    }
    painter.DrawTriangles(triangles);
}
