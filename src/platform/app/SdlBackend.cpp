/*
 * Runs the game in an SDL window: it opens the window and renderer, turns window events into size,
 * pause and fullscreen state, and measures and paces the frames. The constructor starts SDL video,
 * and Start tries again if that failed before it makes the window and then the renderer.
 * HandleEvent records focus and minimising, UpdatePaused folds the two into one paused state, and
 * FrameSeconds then reports no time passing. Stop takes everything down in reverse and serves the
 * destructor and a failed Start alike.
 */
#include "platform/app/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/app/App.h"
#include "platform/app/MainLoop.h"
#include "platform/app/StartupTiming.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/input/SdlInput.h"
#include "platform/render/FontLibrary.h"

namespace {
// Game controllers start after the first frame is shown (SdlInput), off the way to it.
constexpr Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr int defaultWidth = 1280;
constexpr int defaultHeight = 720;

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    // Holding the key down sends repeats, which would flip the mode back and forth.
    if (key.repeat) return false;
    return key.keysym.sym == SDLK_F11 ||
           ((key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}
}  // namespace

std::unique_ptr<Backend> CreateWindowBackend() { return std::make_unique<SdlBackend>(); }

// A failure is only remembered here; Start makes a second attempt and logs the error if that fails
// too.
SdlBackend::SdlBackend() { started = SDL_InitSubSystem(subsystems) == 0; }

SdlBackend::~SdlBackend() { Stop(); }

bool SdlBackend::Start(Engine&) {
    // SDL counts subsystem starts, so each success needs one matching quit. The started flag keeps
    // that balance: no second start when the constructor succeeded, and one quit in Stop.
    if (!started && SDL_InitSubSystem(subsystems) != 0) {
        Log::Warning(std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    started = true;
    // Nearest-pixel sampling. SDL reads the hint when a texture is created, so it has to be set
    // before any exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    window = SDL_CreateWindow("Harvok 2020", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, defaultWidth,
                              defaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Warning(std::string("cannot open the window: ") + SDL_GetError());
        Stop();
        return false;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);
    if (!CreateRenderer()) {
        Stop();
        return false;
    }
    SDL_DisplayMode mode;
    // SDL gives a rate of 0 when it does not know it; the default of 1/60 s then stays. At 144 Hz
    // the period becomes about 6.9 ms.
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) refreshSeconds = 1.0 / mode.refresh_rate;
    UpdateScreenSize();
    // Only what the game asks for from now on counts.
    bool stale;
    Application::TakeFullscreenRequest(stale);
    // Both clocks start here, so the time spent opening the window does not count towards the
    // first frame.
    lastFrameCounter = SDL_GetPerformanceCounter();
    lastPresentCounter = lastFrameCounter;
    timing = StartupTiming::Wanted();
    if (timing) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        std::fprintf(stderr, "harvok: window and renderer (%s, vsync %s) ready after %.1f ms\n",
                     info.name ? info.name : "?", vsync ? "on" : "off", StartupTiming::MillisecondsSinceStart());
    }
    return true;
}

bool SdlBackend::CreateRenderer() {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Message(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Warning(std::string("cannot make a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // Read from the renderer made, not from the flags asked for, as vsync may not be granted.
        // PaceFrame waits by timer when this is false.
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        // A GL driver may queue frame after frame when presenting does not wait for the display,
        // and a software one then holds memory for each: every frame is finished before the next.
        if (info.name && std::string_view(info.name).starts_with("opengl"))
            finishFrame = reinterpret_cast<decltype(finishFrame)>(SDL_GL_GetProcAddress("glFinish"));
    }
    return true;
}

void SdlBackend::UpdateScreenSize() {
    int w = 0, h = 0;
    // Drawing pixels come first: on a high-DPI display a 1280 by 720 window can have 2560 by 1440
    // of them. The window's own size is the fallback.
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
    // With no usable size the last good one stays, so code that divides by the screen size does
    // not meet a zero from here.
    if (w <= 0 || h <= 0) return;
    Screen::SetSize(w, h);
}

void SdlBackend::UpdatePaused() {
    bool now = !focused || minimised;
    // Losing focus and then being minimised is one pause, not two: only a change of the combined
    // state goes further.
    if (now == paused) return;
    paused = now;
    Application::SetFocusLost(paused);
    // Coming back must not count the time away.
    lastFrameCounter = SDL_GetPerformanceCounter();
    // Called last, when IsPaused and the application's focus state already agree with the value
    // passed.
    if (pauseListener) pauseListener(paused);
}

bool SdlBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // One resize can arrive as both events; the second just sets the same size again.
                case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimised = false; break;
                // A hidden window counts as minimised, so it pauses the game and gets the slow
                // pacing too.
                case SDL_WINDOWEVENT_HIDDEN: minimised = true; break;
                case SDL_WINDOWEVENT_CLOSE: return false;
                default: break;
            }
            UpdatePaused();
            break;
        // Mobile systems announce the background through these application events, which are
        // treated like minimising and restoring.
        case SDL_APP_WILLENTERBACKGROUND:
            minimised = true;
            UpdatePaused();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised = false;
            UpdatePaused();
            break;
        case SDL_KEYDOWN:
            // Applied below as the game's request, once the game has stored it.
            if (IsFullscreenKey(e.key)) {
                // This only stores a request, which PollEvents applies after the event loop.
                // Returning here keeps the key press from the input layer, so Alt+Enter does not
                // also act as Enter in the game.
                Application::PlayerFullscreen(!IsFullscreen());
                return true;
            }
            break;
        default: break;
    }
    SdlInput::HandleEvent(e);
    return true;
}

bool SdlBackend::PollEvents() {
    SDL_Event e;
    // A quit is remembered rather than returned at once, so the rest of the queue is still
    // handled.
    bool running = true;
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) running = false;
    // After the events, so that the fullscreen keys take effect in the frame they are pressed.
    if (bool wanted; Application::TakeFullscreenRequest(wanted) && wanted != IsFullscreen()) SetFullscreen(wanted);
    return running;
}

double SdlBackend::FrameSeconds() {
    uint64_t now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - lastFrameCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Moved on even while paused, so the time away never builds up into one long step.
    lastFrameCounter = now;
    if (paused) return 0;
    // A stall of half a second counts as 0.1 s, which keeps game steps small after a hitch.
    return std::clamp(elapsed, 0.0, maxFrameSeconds);
}

void SdlBackend::Present() {
    if (!renderer) return;
    SDL_RenderPresent(renderer);
    if (++presented == 1) {
        StartupTiming::Mark("first frame presented");
        // Searching for pads takes a few milliseconds that the first frame need not wait for.
        SdlInput::Start();
        StartupTiming::Mark("game controllers ready");
    } else if (presented == 2) {
        // The first frame with text, drawn after the sound started.
        StartupTiming::Mark("second frame presented");
    }
    // Runs before pacing, so the time the driver takes to finish counts as part of the frame.
    if (finishFrame) finishFrame();
    PaceFrame();
    if (timing) ReportFrameRate();
}

// Without vsync (software drawing), or while minimised, wait out the rest of a display frame
// instead of spinning.
void SdlBackend::PaceFrame() {
    // Waiting here would block the page, since the browser already decides when the next frame
    // comes.
    if (MainLoop::PacedByHost()) return;
    // Minimised, the loop slows to about 20 frames a second.
    double period = minimised ? 0.05 : refreshSeconds;
    // Presenting has already waited for the display, so only the time is noted. A minimised window
    // gets the timed wait even with vsync.
    if (vsync && !minimised) {
        lastPresentCounter = SDL_GetPerformanceCounter();
        return;
    }
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastPresentCounter) / frequency;
    // At 60 Hz, with 10 ms spent, about 6.67 ms remain and the cast rounds the wait down to 6 ms.
    if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000));
    // Read again after the wait, so a delay that overslept is not charged to the next frame.
    lastPresentCounter = SDL_GetPerformanceCounter();
}

// With HARVOK_TIMING=1: frames a second, every five seconds.
void SdlBackend::ReportFrameRate() {
    ++framesSinceReport;
    uint64_t now = SDL_GetPerformanceCounter();
    // Zero means that no period has begun; the first frame starts one.
    if (reportStart == 0) reportStart = now;
    double seconds = static_cast<double>(now - reportStart) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (seconds < 5) return;
    // An average over the real length of the period: 300 frames in 5 s print as 60.0.
    std::fprintf(stderr, "harvok: %.1f frames a second\n", framesSinceReport / seconds);
    framesSinceReport = 0;
    reportStart = now;
}

bool SdlBackend::IsFullscreen() const {
    return window && (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlBackend::SetFullscreen(bool on) {
    if (!window) return;
    // The desktop kind of fullscreen keeps the display's current mode and stretches the window
    // over it; 0 returns to a window.
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    Log::Message(on ? "fullscreen on" : "fullscreen off");
    // Updates the size at once, so this frame is already laid out for it without waiting for the
    // resize event.
    UpdateScreenSize();
}

// May be called repeatedly or after a Start that got only part of the way: every step checks what
// exists and clears it afterwards.
void SdlBackend::Stop() {
    if (started) SdlInput::Stop();
    // Otherwise the application would go on reading as unfocused after its window is gone. The
    // pause listener is not told.
    if (paused) Application::SetFocusLost(false);
    paused = false;
    // The renderer draws into the window, so it goes first.
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    // The function belongs to the GL driver behind the renderer just destroyed.
    finishFrame = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (!started) return;
    started = false;
    // The font library is opened and started by the first text drawn; it stops with the window.
    if (const FontLibrary* ttf = FontLibrary::IfOpened(); ttf && ttf->WasInit()) ttf->Quit();
    SDL_QuitSubSystem(subsystems);
}
