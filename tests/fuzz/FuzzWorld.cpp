/*
 * Puts the process-wide state (log, input, quit flag, clock, random numbers, settings store) back
 * to a fixed start, then builds an engine and its systems on a scratch asset folder. A harness
 * writes its input under that folder, loads it through the engine, steps frames and dumps the
 * state. The folder is shared by every world of the process, and so are the globals, so worlds
 * must follow one another and not overlap.
 */
#include "FuzzWorld.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app/App.h"
#include "platform/app/PlatformSystems.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"

namespace fs = std::filesystem;

namespace {
// The game's asset folders, linked into the scratch folder; templates are linked one by one.
void LinkAssets(const fs::path& to) {
    fs::path from = HARVOK_ASSET_DIR;
    for (const auto& entry : fs::directory_iterator(from)) {
        // A link to the whole templates folder would send a harness's own template into the game's
        // assets.
        if (!entry.is_directory() || entry.path().filename() == "templates") continue;
        fs::create_directory_symlink(entry.path(), to / entry.path().filename());
    }
    fs::create_directories(to / "templates");
    for (const auto& entry : fs::directory_iterator(from / "templates"))
        fs::create_symlink(entry.path(), to / "templates" / entry.path().filename());
}
}  // namespace

FuzzWorld::FuzzWorld(const std::string& dataDir) {
    Log::SetEcho(std::getenv("HARVOK_FUZZ_ECHO") != nullptr);
    Log::Clear();
    Input::Reset();
    Application::ClearQuit();
    Clock::Simulate(0);
    Random::Seed(1);
    SettingsStore::Main().Close();
    // An empty folder must stay an empty path; joined as it is, it would become "/settings.sqlite"
    // at the root.
    SettingsStore::Main().Open(dataDir.empty() ? std::string() : dataDir + "/settings.sqlite");
    engine = std::make_unique<Engine>();
    engine->SetAssetDir(ScratchDir());
    engine->LoadSceneTable();
    systems = std::make_unique<PlatformSystems>(*engine, dataDir, true);
}

FuzzWorld::~FuzzWorld() {
    // The systems were built on a reference to the engine, so they go first. Left to member
    // destruction, both would outlive the closing of the store below.
    systems.reset();
    engine.reset();
    SettingsStore::Main().Close();
    Input::Reset();
}

void FuzzWorld::Step(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        Input::BeginFrame();
        engine->Frame(frameSeconds);
    }
}

void FuzzWorld::Dump() const {
    // A long fuzz run may leave the dump out, so that a known fault in it does not hide the rest.
    static const bool skip = std::getenv("HARVOK_FUZZ_SKIP_DUMP") != nullptr;
    if (skip) return;
    // The text is thrown away: what is tested is that building and serialising it gets through.
    std::string text = App::StateDump(*engine).dump(2);
    (void)text;
}

const std::string& FuzzWorld::ScratchDir() {
    // Never destroyed, so that the clean-up at exit can still read it.
    static const std::string& dir = *new std::string([] {
        fs::path base = fs::temp_directory_path() / ("harvok-fuzz-" + std::to_string(getpid()));
        // A run that aborted skips its exit handler, and its process number can come round again.
        // Links are removed as links, so the game's own files stay.
        fs::remove_all(base);
        fs::create_directories(base);
        LinkAssets(base);
        std::atexit([] {
            // The error code keeps a failed removal from throwing during exit.
            std::error_code error;
            fs::remove_all(ScratchDir(), error);
        });
        return base.string();
    }());
    return dir;
}

// Each input replaces the last one of the same name whole: 10 bytes after 50 leave a file of 10.
// The stream closes before the caller gets the path, so a loader can read the file at once.
std::string FuzzWorld::WriteInput(const std::string& relativePath, const uint8_t* data, size_t size) {
    fs::path path = fs::path(ScratchDir()) / relativePath;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}
