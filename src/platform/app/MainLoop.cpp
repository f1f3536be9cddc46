#include "platform/app/MainLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

std::function<void()>& End() {
    static std::function<void()> end;
    return end;
}

void OneFrame(void*) {
    if (Frame()()) return;
    emscripten_cancel_main_loop();
    // Taken out first: ending may free what the frame function holds.
    auto frame = std::exchange(Frame(), nullptr);
    auto end = std::exchange(End(), nullptr);
    if (end) end();
}
}  // namespace

void MainLoop::Run(std::function<bool()> frame, std::function<void()> end) {
    Frame() = std::move(frame);
    End() = std::move(end);
    // At the browser's drawing rate; Run returns and the page keeps the game running.
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, false);
}

bool MainLoop::PacedByHost() { return true; }

#else

void MainLoop::Run(std::function<bool()> frame, std::function<void()> end) {
    while (frame()) {
    }
    if (end) end();
}

bool MainLoop::PacedByHost() { return false; }

#endif
