#pragma once

// HARVOK_TIMING=1: how long the start goes, in milliseconds since the program was loaded, with a
// line on stderr for each phase up to the first frame on screen, and the memory a run took.
class StartupTiming {
public:
    static bool Wanted();
    static double MillisecondsSinceStart();
    // "harvok: <phase> after X ms (monotonic N ns)", when wanted. The monotonic clock is the
    // system's, so that a launcher can measure from its own exec.
    static void Mark(const char* phase);
    // "harvok: memory: private dirty X KiB, peak RSS Y KiB", when wanted and the system tells.
    static void ReportMemory();
};
