/*
 * Draws into a memory surface, which has to outlive the SDL renderer made on it.
 */
#include "support/OffscreenTarget.h"

#include "platform/render/Renderer.h"

OffscreenTarget::OffscreenTarget(int width, int height)
    : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
      target(SDL_CreateSoftwareRenderer(surface)) {}

OffscreenTarget::~OffscreenTarget() {
    Release();
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}

void OffscreenTarget::Attach(Renderer& renderer) {
    attached = &renderer;
    renderer.SetTarget(target);
}

void OffscreenTarget::Release() {
    if (attached) attached->ReleaseTarget();
    // With the pointer cleared, a second Release, such as the destructor's, does nothing.
    attached = nullptr;
}
