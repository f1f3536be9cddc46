#pragma once
#include <cstdint>
#include <string>

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

// Turns SDL's events into the Input feed: keys by name, the left mouse button (never twice for a
// touch that SDL also reports as a mouse), fingers as touches 1, 2, ... (0 is the mouse), and
// game controllers, hot-plugged: the left stick and the d-pad move the "Horizontal" axis, the
// south button is "space", start and the east button are "escape", and the d-pad also presses
// "up", "down", "left" and "right".
class SdlInput {
public:
    // Stick positions closer to the centre than this count as centred.
    static constexpr float stickDeadZone = 0.25f;

    // Starts SDL's game controller support and opens the pads already connected.
    static bool Start();
    // Closes the pads and forgets every held key, finger and stick.
    static void Stop();
    static void HandleEvent(const SDL_Event& event);
    // The first open pad (for rumble), or null.
    static SDL_GameController* FirstController();
    // The key name a key code feeds to Input: "space", "left", "return", "a", "f11", ... (empty: not fed).
    static std::string KeyName(int32_t keycode);
};
