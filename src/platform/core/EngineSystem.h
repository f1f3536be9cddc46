#pragma once
#include <nlohmann/json_fwd.hpp>

// A part of the platform that the engine drives at named phases of the frame (input, physics, UI,
// drawing, sound, the outside services). Each system takes part only in the phases it overrides;
// the frame decides their order. Systems are owned elsewhere and outlive the engine's use of them.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // First in the frame: scripted input, the window's events, this frame's key, pointer and
    // touch state. False when the player closed the window: the frame goes no further.
    virtual bool PollInput() { return true; }
    // One fixed step of 0.02 s, after the behaviours' fixed updates: sync moved objects into
    // bodies, step, deliver contacts.
    virtual void FixedStep(float) {}
    // After the invocations and sequences: presses, releases and focus.
    virtual void HandlePointer() {}
    // After the UI: the outside services' results that are due.
    virtual void DeliverCallbacks() {}
    // The world, then the UI canvases over it. Drawing changes no game state.
    virtual void DrawWorld() {}
    virtual void DrawUI() {}
    // Last in the frame, after the removals and a scene load: per-frame bookkeeping.
    virtual void EndFrame() {}
    // Adds this system's part to the state dump.
    virtual void Dump(nlohmann::json&) const {}
};
