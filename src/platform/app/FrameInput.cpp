/*
 * Runs the script's events, then the window's, then Input::BeginFrame; a closed window returns
 * early, before BeginFrame.
 */
#include "platform/app/FrameInput.h"

#include "platform/app/Backend.h"
#include "platform/input/Input.h"

FrameInput::FrameInput(Script& s, Script::Actions a, Backend& b) : script(s), actions(std::move(a)), backend(b) {}

bool FrameInput::PollInput() {
    script.Apply(frame++, actions);
    if (!backend.PollEvents()) return false;
    Input::BeginFrame();
    return true;
}
