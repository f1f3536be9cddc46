#pragma once
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"

// What every soak shares: its length, its seed, and the log's words for a removed object.

// Frames run from each start; the sanitizer build runs longer.
inline long SoakFrames() {
    if (const char* frames = std::getenv("HARVOK_SOAK_FRAMES")) return std::atol(frames);
    return HARVOK_SOAK_FRAMES;
}

// The suite plays the same runs every time, so that its result repeats; HARVOK_SOAK_SEED=N plays
// another (or replays a failure), and HARVOK_SOAK_SEED=random a new one each time.
inline unsigned SoakSeed(int run) {
    const char* seed = std::getenv("HARVOK_SOAK_SEED");
    if (seed && std::string(seed) == "random") return std::random_device{}() + static_cast<unsigned>(run);
    if (seed) return static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
    return 20261224u + static_cast<unsigned>(run);
}

// The log's entries that speak of a removed object (the engine's words for a use of an object
// that is already gone), cleared as they are read.
inline std::vector<std::string> RemovedObjectMessages() {
    static const std::vector<std::string> words = {"removed", "destroyed", "null handle"};
    std::vector<std::string> found;
    for (const auto& entry : Log::Entries())
        for (const auto& w : words)
            if (entry.find(w) != std::string::npos) {
                found.push_back(entry);
                break;
            }
    Log::Clear();
    return found;
}
