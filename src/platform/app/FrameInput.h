#pragma once
#include "platform/app/Script.h"
#include "platform/core/EngineSystem.h"

class Backend;

// The game binary's input phase: the script's events for this frame, the window's events, then
// this frame's key, pointer and touch state.
class FrameInput : public EngineSystem {
public:
    FrameInput(Script& script, Script::Actions actions, Backend& backend);

    // False when the player closed the window.
    bool PollInput() override;

private:
    Script& script;
    Script::Actions actions;
    Backend& backend;
    long frame = 0;  // one input phase a frame, counted from 0 like the script's frames
};
