#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the game binary was asked to do.
struct CommandLine {
    bool headless = false;
    std::optional<long> frames;
    double fixedDt = 1.0 / 60.0;
    std::optional<uint32_t> seed;
    int scene = 0;
    std::string sceneFile;
    std::string script;
    std::string dump;
    std::string dataDir;
    std::string assetDir;
    bool mobile = false;
    std::optional<bool> fullscreen;  // --fullscreen or --windowed, for this run only
    bool help = false;
    bool version = false;
    std::string error;  // set when the arguments could not be read

    static CommandLine Parse(int argc, const char* const* argv);
    static std::string Usage();
};
