#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Registry.h"
#include "platform/render/WorldView.h"

// The eye on the world: centred on its object, showing orthographicSize world units above and
// below the centre in the letterboxed 16:9 view. The main one (isMain, or tagged "MainCamera")
// is the one drawn.
class Camera : public Behaviour {
public:
    float orthographicSize = WorldView::defaultHalfHeight;
    bool isMain = false;
    Color backgroundColor{0, 0, 0, 1};

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    // The first active camera marked main, or null.
    static Camera* Main();
    // The main camera's view in that viewport; without a camera, a default view centred on the
    // object tagged "MainCamera" (or on the origin).
    static WorldView MainView(const ScreenRect& viewport);

    WorldView View() const;  // in the window as it is now
    WorldView ViewIn(const ScreenRect& viewport) const;
    // Window pixels (origin at the top left) to world units and back.
    Vec2 ScreenToWorld(Vec2 pixels) const { return View().ScreenToWorld(pixels); }
    Vec2 WorldToScreen(Vec2 world) const { return View().WorldToScreen(world); }

    static void Describe(Registry<Camera>& r);
};
