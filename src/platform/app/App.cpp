#include "platform/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/app/FrameInput.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/app/MainLoop.h"
#include "platform/app/PlatformSystems.h"
#include "platform/app/Script.h"
#include "platform/app/SdlBackend.h"
#include "platform/app/StartupTiming.h"
#include "platform/app/WebPage.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ParsedFiles.h"
#include "platform/core/Random.h"
#include "platform/core/Utf8.h"
#include "platform/device/Application.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/Capture.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UISystem.h"

namespace fs = std::filesystem;

namespace {
// A --scene-file is read from the working folder, as typed; once made absolute, the scene table
// (which reads relative files under the assets) finds the same file for every later load.
std::string SceneFilePath(const std::string& file) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    return ec ? file : absolute.lexically_normal().string();
}

// Reads every sprite sheet on a thread of its own, and packs the atlas when a window will draw it
// (headless runs keep no pixels).
// The sprite sheets, and the first scene's files parsed, while the window opens.
std::future<void> Preload(const std::string& assetDir, const std::string& sceneFile, bool packAtlas) {
    SpriteLibrary::Main().KeepPixels(packAtlas);
    // Headless, nothing opens meanwhile, and the browser build has no threads: the sheets are read
    // when the scene wants them, on this thread, and the scene reads its own files.
#ifdef __EMSCRIPTEN__
    auto policy = std::launch::deferred;
#else
    auto policy = packAtlas ? std::launch::async : std::launch::deferred;
#endif
    const bool ahead = policy == std::launch::async;
    return std::async(policy, [assetDir, sceneFile, packAtlas, ahead] {
        SpriteLibrary::Main().EnsureLoaded(assetDir);
        if (packAtlas) SpriteLibrary::Main().Atlas();
        if (ahead && !sceneFile.empty()) ParsedFiles::PrepareScene(sceneFile, assetDir);
    });
}

// With HARVOK_TIMING=1, the pixels the frames filled, for measuring against the window's area.
void ReportFilledPixels(std::vector<uint64_t> frames) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    std::fprintf(stderr, "harvok: filled pixels a frame: median %llu, max %llu over %zu frames\n",
                 static_cast<unsigned long long>(frames[frames.size() / 2]),
                 static_cast<unsigned long long>(frames.back()), frames.size());
}

// With HARVOK_PIXELS=1, what filled the pixels of the frame that filled the most, largest first.
bool BreakdownWanted() {
    const char* value = std::getenv("HARVOK_PIXELS");
    return value && *value != '\0' && std::strcmp(value, "0") != 0;
}

void ReportBreakdown(const std::map<std::string, uint64_t>& breakdown) {
    std::vector<std::pair<uint64_t, std::string>> bySize;
    uint64_t total = 0;
    for (const auto& [source, pixels] : breakdown) {
        bySize.emplace_back(pixels, source);
        total += pixels;
    }
    std::sort(bySize.rbegin(), bySize.rend());
    std::fprintf(stderr, "harvok: the frame that filled the most, %llu pixels:\n",
                 static_cast<unsigned long long>(total));
    for (const auto& [pixels, source] : bySize)
        std::fprintf(stderr, "  %9llu  %s\n", static_cast<unsigned long long>(pixels), source.c_str());
}

// One run of the game, from opening the stored settings to closing the window, kept between
// frames so that the frames may be called from outside (a browser's).
class GameRun {
public:
    GameRun(const CommandLine& commandLine, const std::string& argv0);
    // False when the first scene did not load: there is nothing to play, and the run ends.
    bool Started() const { return started; }
    // One frame; false once the run is over.
    bool Frame();
    void End();

private:
    const CommandLine cl;
    Script script;
    Engine engine;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<PlatformSystems> systems;
    SdlBackend* window = nullptr;
    bool headless = false;
    bool started = false;
    long lastScripted = 0;
    bool quit = false;
    std::vector<std::string> dumpsThisFrame, capturesThisFrame;
    Script::Actions actions;
    std::unique_ptr<FrameInput> input;
    std::vector<uint64_t> filledPixels;  // each frame's, for the timing report
    bool timing = false;
    bool breakdown = false;  // what filled the worst frame, with HARVOK_PIXELS=1
    long frame = 0;
};

GameRun::GameRun(const CommandLine& commandLine, const std::string& argv0) : cl(commandLine) {
    // A run starts from nothing, also when tests run several in one process.
    Log::Clear();
    Input::Reset();
    Application::ClearQuit();

    std::string dataDir = App::DataDir(cl);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) Log::Warning("cannot create the data folder " + dataDir + ": " + ec.message());
    SettingsStore::Main().Open(dataDir + "/settings.sqlite");
    Device::SetDataDir(dataDir);
    Device::SetCacheDir(App::CacheDir(cl, dataDir));

    // Headless runs repeat exactly: simulated clock, fixed seed.
    if (cl.headless) Clock::Simulate(0);
    Random::Seed(cl.seed       ? *cl.seed
                 : cl.headless ? 0u
                               : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));

    Application::SetTouchControlsOnDesktop(cl.mobile || WebPage::TouchScreen());

    if (!cl.script.empty()) script.Load(cl.script);

    engine.SetAssetDir(App::AssetDir(cl, argv0.c_str()));
    engine.LoadSceneTable();
    // The sprite sheets and the scene's files are read while the window opens; the scene waits for
    // them below. The backend starts the display first, before this thread exists (see SdlBackend).
    if (!cl.headless) backend = CreateWindowBackend();
    const std::string firstScene = !cl.sceneFile.empty() ? SceneFilePath(cl.sceneFile) : engine.SceneFile(cl.scene);
    std::future<void> preloaded = Preload(engine.AssetDir(), firstScene, !cl.headless);
    if (!backend) {
        if (!cl.headless) Log::Warning("no window could be opened; running headless");
        backend = std::make_unique<HeadlessBackend>(cl.fixedDt);
    }
    if (!backend->Start(engine)) {
        Log::Warning("the window could not be started; running headless");
        backend = std::make_unique<HeadlessBackend>(cl.fixedDt);
        backend->Start(engine);
    }
    // After the window's start, which forgets earlier requests.
    Application::HoldFullscreen(cl.fullscreen);

    // Physics, UI, drawing, sound and the local services; the UI's pointer handling and the sound
    // sources' timing work headless too.
    window = dynamic_cast<SdlBackend*>(backend.get());
    systems =
        std::make_unique<PlatformSystems>(engine, dataDir, window == nullptr, window ? window->SdlRenderer() : nullptr);
    // Focus lost or minimised: game time stops (the backend's frame time is 0) and the sound pauses.
    if (window) window->SetPauseListener([this](bool paused) { systems->Audio().Pause(paused); });
    // The first frame is shown without its text, which the next frame draws: opening the font
    // library and rasterising the labels would hold it up by several milliseconds.
    if (window) systems->Render().HoldTextOneFrame();

    preloaded.get();
    StartupTiming::Mark("sprites ready");
    started =
        !cl.sceneFile.empty() ? engine.LoadSceneFileNow(SceneFilePath(cl.sceneFile)) : engine.LoadSceneNow(cl.scene);
    ParsedFiles::Clear();
    if (!started) {
        std::string which =
            !cl.sceneFile.empty() ? "the scene file " + cl.sceneFile : "scene " + std::to_string(cl.scene);
        Log::Warning("the first scene, " + which + ", could not be loaded: there is nothing to play, so the run ends");
    }
    StartupTiming::Mark("scene loaded");

    headless = dynamic_cast<HeadlessBackend*>(backend.get()) != nullptr;
    lastScripted = script.LastFrame();
    actions.dump = [this](const std::string& path) { dumpsThisFrame.push_back(path); };
    actions.capture = [this](const std::string& path) { capturesThisFrame.push_back(path); };
    actions.quit = [this] { quit = true; };
    actions.elementCentre = [](const std::string& path) { return UISystem::ElementCentre(path); };

    input = std::make_unique<FrameInput>(script, actions, *backend);
    engine.AddSystem(input.get());
    timing = window && window->Timing();
    breakdown = window && BreakdownWanted();
    if (breakdown) systems->Render().KeepBreakdown();
    WebPage::ServeState([this] { return Utf8::Dump(App::StateDump(engine), -1); });
    WebPage::ServeElementCentre([](const std::string& path) { return UISystem::ElementCentre(path); });
}

// What is not the engine's frame: showing it, the script's dumps and captures, and the end of the run.
bool GameRun::Frame() {
    if (quit || (cl.frames && frame >= *cl.frames)) return false;
    if (!engine.Frame([this] { return backend->FrameSeconds(); })) return false;
    backend->Present();
    // Sound starts once the first frame with text (the second) is shown: opening the mixer and
    // its device would hold that frame up and leave the first one, without text, on screen longer.
    if (frame == 1 && window) systems->StartSound();
    if (timing) filledPixels.push_back(systems->Render().FilledPixels());
    for (const auto& path : dumpsThisFrame) App::WriteDump(engine, path);
    dumpsThisFrame.clear();
    for (const auto& path : capturesThisFrame) Capture::FrameToPng(path);
    capturesThisFrame.clear();
    if (Application::QuitRequested()) return false;
    if (headless && !cl.frames && frame >= lastScripted) return false;
    ++frame;
    return !quit;
}

void GameRun::End() {
    StartupTiming::ReportMemory();
    engine.RemoveSystem(input.get());
    if (timing) ReportFilledPixels(filledPixels);
    if (breakdown) ReportBreakdown(systems->Render().WorstFrameBreakdown());
    if (!cl.dump.empty()) App::WriteDump(engine, cl.dump);
    if (window) window->SetPauseListener(nullptr);
    // The systems hold the window's textures and sounds; they go before the window does.
    systems.reset();
    backend->Stop();
    SettingsStore::Main().Close();
    WebPage::ServeState(nullptr);
    WebPage::ServeElementCentre(nullptr);
    WebPage::Ended();
}
}  // namespace

nlohmann::json App::StateDump(const Engine& engine) {
    nlohmann::json out = engine.DumpState();
    auto settings = nlohmann::json::object();
    for (const auto& [key, value] : SettingsStore::Main().All()) settings[key] = value;
    out["settings"] = std::move(settings);
    out["log"] = Log::Entries();
    return out;
}

bool App::WriteDump(const Engine& engine, const std::string& path) {
    std::ofstream out(path);
    if (out) out << Utf8::Dump(StateDump(engine), 2) << '\n';
    if (!out) {
        Log::Warning("cannot write the state dump to " + path);
        return false;
    }
    return true;
}

std::string App::DataDir(const CommandLine& cl) {
    if (!cl.dataDir.empty()) return cl.dataDir;
#ifdef __EMSCRIPTEN__
    return WebPage::dataDir;
#endif
    char* pref = SDL_GetPrefPath("Harvok", "Harvok2020");
    if (!pref) return "harvok-data";
    std::string dir = pref;
    SDL_free(pref);
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string App::CacheDir(const CommandLine& cl, const std::string& dataDir) {
    std::string inDataDir = (fs::path(dataDir) / "cache").string();
    if (!cl.dataDir.empty()) return inDataDir;
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // The same names as the data folder's, under the user's cache folder; a relative
    // XDG_CACHE_HOME is to be ignored.
    const fs::path names = fs::path("Harvok") / "Harvok2020";
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && fs::path(xdg).is_absolute())
        return (xdg / names).string();
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return (fs::path(home) / ".cache" / names).string();
#endif
    return inDataDir;
}

// The folder of the running binary, also when it was started through PATH; empty if unknown.
fs::path App::BinaryDir(const char* argv0) {
    if (char* base = SDL_GetBasePath()) {
        fs::path dir = base;
        SDL_free(base);
        return dir.lexically_normal().parent_path();
    }
    std::error_code ec;
    fs::path exe = fs::canonical(argv0 ? argv0 : "", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::string App::AssetDir(const CommandLine& cl, const char* argv0) {
    if (!cl.assetDir.empty()) return cl.assetDir;
    // An installed copy's data folder first, then assets/ beside the binary or above it (a build
    // folder), then the source tree it was built from.
    fs::path bin = BinaryDir(argv0);
    if (bin.empty()) return HARVOK_ASSET_DIR;
    auto holdsData = [](const fs::path& dir) { return fs::exists(dir / "scenes" / "scenes.json"); };
    if (fs::path installed = (bin / HARVOK_DATA_FROM_BIN).lexically_normal(); holdsData(installed))
        return installed.string();
    for (fs::path dir = bin; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (holdsData(dir / "assets")) return (dir / "assets").string();
    return HARVOK_ASSET_DIR;
}

int App::Run(const CommandLine& cl) {
    if (!cl.error.empty()) {
        std::fprintf(stderr, "harvok: %s\n%s", cl.error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    if (cl.version) {
        std::printf("Harvok 2020 %s\n", HARVOK_VERSION);
        return 0;
    }
    // Shared by the frames and the end, which in a browser both come after Run has returned.
    auto run = std::make_shared<GameRun>(cl, argv0);
    if (!run->Started()) {
        run->End();
        return 1;
    }
    MainLoop::Run([run] { return run->Frame(); }, [run] { run->End(); });
    return 0;
}
