#pragma once
#include <cstdint>
#include <functional>

#include "platform/app/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

// The real window: a resizable high-DPI SDL window with an accelerated, vsynced renderer (software
// when that fails), window events (resize, focus, minimise, quit, F11 / Alt+Enter fullscreen),
// and real frame times. Game time stops while the window is unfocused or minimised (which the game
// reads as Application::FocusLost), and the game's fullscreen requests are applied at each frame.
class SdlBackend : public Backend {
public:
    static constexpr double maxFrameSeconds = 0.1;

    // Starts SDL's video at once: opening the display reads the keyboard's input method files, which
    // goes faster before the game starts any thread of its own.
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Start(Engine& engine) override;
    bool PollEvents() override;
    // Real time since the last frame, at most 0.1 s; 0 while paused.
    double FrameSeconds() override;
    void Present() override;
    void Stop() override;

    // Unfocused or minimised. The listener hears each change (the app pauses audio with it).
    bool IsPaused() const { return paused; }
    void SetPauseListener(std::function<void(bool paused)> listener) { pauseListener = std::move(listener); }

    bool IsFullscreen() const;
    void SetFullscreen(bool on);
    bool IsSoftware() const { return software; }
    // HARVOK_TIMING=1 asks for start-up and frame reports on stderr.
    bool Timing() const { return timing; }
    SDL_Window* Window() const { return window; }
    SDL_Renderer* SdlRenderer() const { return renderer; }

    // One event: window events here, everything (but the fullscreen keys) on to the input layer
    // as well. False on quit.
    bool HandleEvent(const SDL_Event& event);

private:
    bool CreateRenderer();
    void UpdateScreenSize();
    void UpdatePaused();
    void PaceFrame();
    void ReportFrameRate();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool started = false;
    bool software = false;
    bool vsync = false;
    bool focused = true;
    bool minimised = false;
    bool paused = false;
    uint64_t presented = 0;  // frames
    bool timing = false;
    int framesSinceReport = 0;
    uint64_t reportStart = 0;
    uint64_t lastFrameCounter = 0;
    uint64_t lastPresentCounter = 0;
    double refreshSeconds = 1.0 / 60.0;
    void (*finishFrame)() = nullptr;  // the GL driver's glFinish, when the renderer draws with GL
    std::function<void(bool)> pauseListener;
};
