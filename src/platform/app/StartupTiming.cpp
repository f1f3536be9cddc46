#include "platform/app/StartupTiming.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Taken while the program is loaded, before main().
const auto processStart = std::chrono::steady_clock::now();
}  // namespace

bool StartupTiming::Wanted() {
    static const bool wanted = [] {
        const char* value = std::getenv("HARVOK_TIMING");
        return value && *value != '\0' && std::strcmp(value, "0") != 0;
    }();
    return wanted;
}

double StartupTiming::MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}

void StartupTiming::Mark(const char* phase) {
    if (Wanted()) std::fprintf(stderr, "harvok: %s after %.1f ms\n", phase, MillisecondsSinceStart());
}
