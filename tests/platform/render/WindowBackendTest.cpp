/*
 * Drives SdlBackend on SDL's dummy video driver and checks how it turns window and key events into
 * pause state, fullscreen state and screen size. The helpers build bare SDL events, which a test
 * passes straight to HandleEvent or queues for PollEvents. Screen and Application are reached
 * through static calls, so what a test changes there is put back before the next one runs.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"

namespace {
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

// The real window on the dummy video driver.
class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its driver when video starts, so this has to come before Start; the 1
        // overrides a value already in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        Log::SetEcho(false);
        ASSERT_TRUE(backend.Start(engine));
    }
    void TearDown() override {
        backend.Stop();
        // The resize test leaves Screen at 900 by 700, which later tests would otherwise inherit.
        Screen::SetSize(1280, 720);
    }
    Engine engine;
    SdlBackend backend;
};
}  // namespace

TEST_F(WindowBackendTest, GameTimeStopsWhileUnfocusedOrMinimised) {
    std::vector<bool> heard;
    backend.SetPauseListener([&](bool paused) { heard.push_back(paused); });
    SDL_Delay(150);
    EXPECT_EQ(backend.FrameSeconds(), SdlBackend::maxFrameSeconds);  // a long frame is clamped

    backend.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(backend.IsPaused());
    SDL_Delay(120);
    EXPECT_EQ(backend.FrameSeconds(), 0);
    backend.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    SDL_Delay(120);
    backend.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(backend.IsPaused());  // still minimised
    backend.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(backend.IsPaused());
    // The time away (over 0.1 s) does not count once play resumes.
    EXPECT_LT(backend.FrameSeconds(), SdlBackend::maxFrameSeconds);
    // Losing focus pauses and minimising adds a second reason, so the listener hears one true, and
    // one false only after both are gone.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(WindowBackendTest, TheFullscreenKeysAskTheGameAndTheWindowFollowsWhatItStores) {
    bool stored = false;  // the game's setting, as GameSettings keeps it
    std::vector<bool> asked;
    Application::OnPlayerFullscreen([&](bool on) {
        asked.push_back(on);
        stored = on;
        Application::SetFullscreen(stored);
    });
    // Goes through SDL's queue, so the key and the window's answer to the stored setting are both
    // handled inside one PollEvents.
    auto press = [&](SDL_Keycode key, Uint16 mod) {
        SDL_Event e = Key(key, mod);
        SDL_PushEvent(&e);
        backend.PollEvents();
    };
    EXPECT_FALSE(backend.IsFullscreen());
    press(SDLK_F11, KMOD_NONE);
    EXPECT_TRUE(stored);
    EXPECT_TRUE(backend.IsFullscreen()) << "in the frame of the key";
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(stored);
    EXPECT_FALSE(backend.IsFullscreen());
    press(SDLK_RETURN, KMOD_NONE);  // plain Enter is the game's
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));

    Application::SetFullscreen(true);  // the setting changed elsewhere
    backend.PollEvents();
    EXPECT_TRUE(backend.IsFullscreen());
    Application::SetFullscreen(false);
    backend.PollEvents();
    // The listener captures locals of this test by reference, so it must not outlive them.
    Application::OnPlayerFullscreen(nullptr);
}

TEST_F(WindowBackendTest, WindowEventsAndQuitAreHandledHere) {
    SDL_SetWindowSize(backend.Window(), 900, 700);
    // The built event carries zero for its sizes, so 900 by 700 has to come from the window
    // itself.
    backend.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(Screen::Width(), 900);
    EXPECT_EQ(Screen::Height(), 700);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(backend.HandleEvent(quit));
}
