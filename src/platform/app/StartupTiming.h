#pragma once

// HARVOK_TIMING=1: how long the start goes, in milliseconds since the program was loaded, with a
// line on stderr for each phase up to the first frame on screen.
class StartupTiming {
public:
    static bool Wanted();
    static double MillisecondsSinceStart();
    // "harvok: <phase> after X ms", when wanted.
    static void Mark(const char* phase);
};
