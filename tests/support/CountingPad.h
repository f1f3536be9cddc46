/*
 * Attaches a virtual game controller to SDL for the object's lifetime and counts, through a
 * callback, the rumble requests in which either motor has a strength above zero. Plugged tells
 * whether SDL accepted the pad.
 */
#pragma once
#include <SDL.h>

// A game pad plugged in for one test, counting the rumbles asked of it.
class CountingPad {
public:
    CountingPad() {
        ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.userdata = this;
        desc.Rumble = [](void* pad, Uint16 low, Uint16 high) {
            if (low != 0 || high != 0) ++static_cast<CountingPad*>(pad)->rumbles;  // not the stop
            return 0;
        };
        index = ok ? SDL_JoystickAttachVirtualEx(&desc) : -1;
    }
    ~CountingPad() {
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        if (ok) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // SDL holds this object's address as userdata, and the destructor detaches the index, so a
    // copy would detach it twice.
    CountingPad(const CountingPad&) = delete;
    CountingPad& operator=(const CountingPad&) = delete;

    bool Plugged() const { return index >= 0; }
    int rumbles = 0;

private:
    bool ok = false;
    int index = -1;
};
