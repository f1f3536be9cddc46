/*
 * Asks SDL for the name of the platform it runs on.
 */
#include "platform/device/Application.h"

#include <SDL_platform.h>

std::string Application::PlatformName() { return SDL_GetPlatform(); }
