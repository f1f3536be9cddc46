#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/CommandLine.h"

class Engine;
class Backend;

// The game process: reads the command line, opens the stored settings, runs the frame loop on a
// window or headless, and writes the state dump.
class App {
public:
    int Run(const CommandLine& commandLine);

    // Everything a state dump holds: the engine's objects, the settings and the log.
    static nlohmann::json StateDump(const Engine& engine);
    static bool WriteDump(const Engine& engine, const std::string& path);
    // The folder for per-user files: --data-dir, or the platform's preference folder.
    static std::string DataDir(const CommandLine& commandLine);
    // The folder for what the game can make again: "cache" in the --data-dir, so that one folder
    // holds everything; else the user's cache folder on Linux ($XDG_CACHE_HOME, ~/.cache), and
    // "cache" in the data folder elsewhere.
    static std::string CacheDir(const CommandLine& commandLine, const std::string& dataDir);
    static std::string AssetDir(const CommandLine& commandLine, const char* argv0);
    static std::filesystem::path BinaryDir(const char* argv0);

    std::string argv0;
};

// Made by the window layer; nullptr when this build has none.
std::unique_ptr<Backend> CreateWindowBackend();
