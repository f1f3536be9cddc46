#pragma once
#include <cstdint>

// Game time of the running engine, kept as integer microsecond ticks in scaled time (scale 1).
class Time {
public:
    static constexpr int64_t ticksPerSecond = 1000000;
    static constexpr float fixedDeltaTime = 0.02f;

    static int64_t Ticks() { return ticks; }
    static float Seconds() { return static_cast<float>(static_cast<double>(ticks) / ticksPerSecond); }
    // Duration of the current frame in seconds.
    static float DeltaTime() { return inFixedStep ? fixedDeltaTime : deltaTime; }
    static uint64_t FrameCount() { return frameCount; }

    static int64_t ToTicks(double seconds);

    // Driven by the engine's frame.
    static void BeginFrame(double frameSeconds);
    static void SetInFixedStep(bool fixed) { inFixedStep = fixed; }
    static void Reset();

private:
    static inline int64_t ticks = 0;
    static inline double totalSeconds = 0;
    static inline float deltaTime = 0;
    static inline uint64_t frameCount = 0;
    static inline bool started = false;
    static inline bool inFixedStep = false;
};
