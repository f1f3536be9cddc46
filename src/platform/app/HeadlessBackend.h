#pragma once
#include "platform/app/Backend.h"

// No window, no audio device, and the same frame time every frame.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(double frameSeconds) : dt(frameSeconds) {}
    bool Start(Engine&) override { return true; }
    bool PollEvents() override { return true; }
    double FrameSeconds() override { return dt; }

private:
    double dt;
};
