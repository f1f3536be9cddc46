#pragma once
#include <memory>

class Engine;

// Where frames come from and go to: a real window, or nothing at all in headless runs.
class Backend {
public:
    virtual ~Backend() = default;
    // Sets up the window, renderer and audio; false when that fails.
    virtual bool Start(Engine& engine) = 0;
    // Turns pending events into input; false when the player closed the window.
    virtual bool PollEvents() = 0;
    // How much time this frame advances the game.
    virtual double FrameSeconds() = 0;
    // Shows the finished frame.
    virtual void Present() {}
    virtual void Stop() {}
};
