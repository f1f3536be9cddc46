#pragma once
#include <functional>

// Runs the frames: in a loop of its own on a desktop, or handed to the browser, which calls one
// frame each time it draws the page (Run then returns at once and the frames go on after it).
// When frame returns false the frames stop and end is called, once.
class MainLoop {
public:
    static void Run(std::function<bool()> frame, std::function<void()> end);
    // The browser paces the frames itself: nothing may wait for the display.
    static bool PacedByHost();
};
