#pragma once
#include <SDL.h>

class Renderer;

// A picture of the given size that SDL's software renderer draws into, as it would into a window,
// so that a test has a frame to read without a display. Attached to a Renderer, it is released from
// it before it goes away.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Null when SDL could not make it (SDL_GetError says why).
    SDL_Renderer* Target() const { return target; }
    // The renderer draws here until Release.
    void Attach(Renderer& renderer);
    // The attached renderer lets go of this target and frees what it made on it.
    void Release();

private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* target = nullptr;
    Renderer* attached = nullptr;
};
