/*
 * Answers time queries from the system clocks until Simulate is called, and from two stored
 * counters after that; nothing here switches back. Advance and AdvanceReal move the counters
 * separately, so real time can run on while game time stands still.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace {
bool simulated = false;
int64_t simulatedMicros = 0;
double simulatedRealSeconds = 0;
const auto startTime = std::chrono::steady_clock::now();
}  // namespace

int Clock::WallMillisecond() {
    // For example, 61234567 microseconds are 61234 milliseconds, which gives 234.
    if (simulated) return static_cast<int>((simulatedMicros / 1000) % 1000);
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

uint32_t Clock::TickCount() {
    // The 32-bit count wraps to zero after about 49.7 days.
    if (simulated) return static_cast<uint32_t>(simulatedMicros / 1000);
    auto elapsed = std::chrono::steady_clock::now() - startTime;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Clock::Simulate(uint32_t startTicks) {
    simulated = true;
    simulatedMicros = static_cast<int64_t>(startTicks) * 1000;
    // Both counters start at the same moment: 1500 ticks give 1.5 seconds.
    simulatedRealSeconds = startTicks / 1000.0;
}

bool Clock::IsSimulated() { return simulated; }

void Clock::Advance(int64_t micros) {
    if (simulated) simulatedMicros += micros;
}

double Clock::RealSeconds() {
    if (simulated) return simulatedRealSeconds;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
}

void Clock::AdvanceReal(double seconds) {
    if (simulated && seconds > 0) simulatedRealSeconds += seconds;
}
