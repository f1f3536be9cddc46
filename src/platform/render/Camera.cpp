/*
 * Keeps a list of the enabled cameras and turns the one chosen from it into the WorldView used for
 * drawing. OnEnable adds a camera, OnDisable and the destructor take it out, and Main() searches
 * the list in the order of enabling. Views are built afresh at each call from the object's
 * position, so nothing has to be updated when a camera moves.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"

namespace {
std::vector<Camera*>& Registered() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::Describe(Registry<Camera>& r) {
    r.Field("orthographicSize", &Camera::orthographicSize, {0.1, 100})
        .Field("isMain", &Camera::isMain)
        .Field("backgroundColor", &Camera::backgroundColor);
}
HARVOK_REGISTER(Camera);

// Erasing a pointer that is no longer listed does nothing, so this may follow OnDisable.
Camera::~Camera() { std::erase(Registered(), this); }

void Camera::OnEnable() {
    auto& list = Registered();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(Registered(), this); }

Camera* Camera::Main() {
    for (auto* camera : Registered())
        if (camera->isMain || camera->Object().tag == "MainCamera") return camera;
    return nullptr;
}

WorldView Camera::MainView(const ScreenRect& viewport) {
    if (auto* camera = Main()) return camera->ViewIn(viewport);
    GameObject* tagged = Engine::HasCurrent() ? Engine::Current().FindWithTag("MainCamera") : nullptr;
    return {tagged ? tagged->Position() : Vec2{}, WorldView::defaultHalfHeight, viewport};
}

WorldView Camera::View() const { return ViewIn(WorldView::Letterbox(Screen::Width(), Screen::Height())); }

WorldView Camera::ViewIn(const ScreenRect& viewport) const { return {Object().Position(), orthographicSize, viewport}; }
