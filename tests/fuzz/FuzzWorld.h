#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Engine;
class PlatformSystems;

// The game's engine and systems, headless, with the stored settings in memory, made fresh for one
// fuzz input so that every input runs the same way. Also the harnesses' scratch folder and the
// state dump the game writes, which must never throw.
class FuzzWorld {
public:
    // An empty dataDir keeps every store in memory; otherwise the stores are the files there.
    explicit FuzzWorld(const std::string& dataDir = "");
    ~FuzzWorld();
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    Engine& World() { return *engine; }
    // Runs whole frames, 60 a second unless told otherwise.
    void Step(int frames, double frameSeconds = 1.0 / 60.0);
    // Serialises the whole state dump, as --dump does.
    void Dump() const;

    // A folder of this process's own, made once: an asset folder whose every subfolder is the
    // game's own (templates linked file by file, so that a harness may add one of its own).
    static const std::string& ScratchDir();
    // Writes the input to a file under the scratch folder and returns its path.
    static std::string WriteInput(const std::string& relativePath, const uint8_t* data, size_t size);

private:
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PlatformSystems> systems;
};
