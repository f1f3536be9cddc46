#pragma once
#include <cstdint>

// The wall clock's millisecond and the system tick count. Headless runs simulate both from game
// time, so that a run that re-seeds from the clock repeats exactly.
class Clock {
public:
    // 0 to 999.
    static int WallMillisecond();
    // Milliseconds since start-up.
    static uint32_t TickCount();

    // Switches to the simulated clock, starting at the given tick count.
    static void Simulate(uint32_t startTicks);
    static bool IsSimulated();
    // Moves the simulated clock on by game time (microseconds).
    static void Advance(int64_t micros);

    // Real seconds since start-up, running on while the game is paused (screens that count real
    // time over a paused game). Simulated runs count every frame's duration, paused or not.
    static double RealSeconds();
    // Moves the simulated real clock on by one frame's duration (the engine's frame does this).
    static void AdvanceReal(double seconds);
};
