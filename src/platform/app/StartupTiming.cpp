#include "platform/app/StartupTiming.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <initializer_list>
#include <string>

namespace {
// Taken while the program is loaded, before main().
const auto processStart = std::chrono::steady_clock::now();

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The sum of the kB values of the lines starting with one of the keys, or -1 without the file.
long long SumKilobytes(const char* file, std::initializer_list<const char*> keys) {
    std::ifstream in(file);
    if (!in) return -1;
    long long total = 0;
    for (std::string line; std::getline(in, line);)
        for (const char* key : keys)
            if (line.rfind(key, 0) == 0) total += std::atoll(line.c_str() + std::strlen(key));
    return total;
}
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
    if (Wanted())
        std::fprintf(stderr, "harvok: %s after %.1f ms (monotonic %lld ns)\n", phase, MillisecondsSinceStart(),
                     MonotonicNanoseconds());
}

void StartupTiming::ReportMemory() {
    if (!Wanted()) return;
    // Pages written by this run alone: its heap, its stacks, its data and what the libraries
    // relocated for it. Code and read-only data, shared with the files they come from, are left out.
    long long privateKib = SumKilobytes("/proc/self/smaps_rollup", {"Private_Dirty:"});
    long long peakKib = SumKilobytes("/proc/self/status", {"VmHWM:"});
    if (privateKib >= 0 && peakKib >= 0)
        std::fprintf(stderr, "harvok: memory: private dirty %lld KiB, peak RSS %lld KiB\n", privateKib, peakKib);
}
