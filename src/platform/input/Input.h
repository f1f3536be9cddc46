#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/input/Touch.h"

// This frame's input: keys by name ("space", "left", "a", ...), the axis "Horizontal", the
// primary pointer (left mouse button or first touch) and every touch with its phase. Backends
// feed raw events between frames; BeginFrame turns them into this frame's state.
class Input {
public:
    static bool GetKey(const std::string& key);
    static bool GetKeyDown(const std::string& key);
    static bool GetKeyUp(const std::string& key);
    static bool AnyKey();
    static bool AnyKeyDown();
    // -1 to 1. "Horizontal": arrow keys and A/D, the gamepad's stick and pad, or a held value.
    static float GetAxis(const std::string& axis);

    static bool PointerHeld();
    static bool PointerDown();
    static bool PointerUp();
    static Vec2 PointerPosition();
    // The finger that drives the pointer, or -1 when the mouse (or nothing) does.
    static int PointerFinger();
    // True for the touch the mouse makes on desktop, which the pointer already stands for.
    static bool IsMouseTouch(int fingerId);

    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // ---- Fed by the backends ----
    static void BeginFrame();
    static void KeyEvent(const std::string& key, bool down);
    // Holds the axis at a value (a script or a gamepad stick); nothing hands it back to the keys.
    static void SetAxisOverride(const std::string& axis, std::optional<float> value);
    static void SetGamepadAxis(float value);
    // The mouse: button 0 down or up, or a move, at window pixels.
    static void MouseButtonEvent(bool down, Vec2 position);
    static void MouseMoveEvent(Vec2 position);
    // A real touch: began, moved, ended or canceled. Stationary comes by itself.
    static void TouchEvent(int fingerId, TouchPhase phase, Vec2 position);
    // On desktop the mouse also acts as touch 0.
    static void SetMouseActsAsTouch(bool on);
    // Forget everything held (focus lost, scene reset in tests).
    static void Reset();
};
