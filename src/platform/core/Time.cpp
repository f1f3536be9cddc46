#include "platform/core/Time.h"

#include <cmath>

#include "platform/core/Clock.h"

int64_t Time::ToTicks(double seconds) { return std::llround(seconds * ticksPerSecond); }

void Time::BeginFrame(double frameSeconds) {
    // The first frame runs at time 0; later frames add their duration. Ticks follow the summed
    // seconds rather than a sum of rounded frames, so a fixed rate of 60 or 144 Hz lands waits
    // on the exact frame.
    if (!started) {
        started = true;
        deltaTime = static_cast<float>(frameSeconds);
        return;
    }
    ++frameCount;
    totalSeconds += frameSeconds;
    int64_t next = ToTicks(totalSeconds);
    Clock::Advance(next - ticks);
    ticks = next;
    deltaTime = static_cast<float>(frameSeconds);
}

void Time::Reset() {
    ticks = 0;
    totalSeconds = 0;
    deltaTime = 0;
    frameCount = 0;
    started = false;
    inFixedStep = false;
}
