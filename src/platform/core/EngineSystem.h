#pragma once
#include <nlohmann/json_fwd.hpp>

// A part of the platform that the engine drives at fixed points of the frame (physics, rendering,
// audio). Systems are owned elsewhere and outlive the engine's use of them.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // One fixed step of 0.02 s: sync moved objects into bodies, step, deliver contacts.
    virtual void FixedStep(float) {}
    // Draw the world, then the UI.
    virtual void Render() {}
    // After the flush at the end of every frame.
    virtual void EndFrame() {}
    // Adds this system's part to the state dump.
    virtual void Dump(nlohmann::json&) const {}
};
