/*
 * Opens a library through SDL and looks up its functions, keeping the first error met.
 */
#include "platform/device/SharedLibrary.h"

#include <SDL.h>

#include <cstdlib>

SharedLibrary::SharedLibrary(const char* soname, const char* overrideVariable) {
    const char* chosen = std::getenv(overrideVariable);
    // A variable set to nothing counts as unset.
    const char* file = chosen && *chosen ? chosen : soname;
    handle = SDL_LoadObject(file);
    if (!handle) error = SDL_GetError();  // names the file and why it did not open
}

void* SharedLibrary::Lookup(const char* symbol) {
    if (!handle) return nullptr;
    void* found = SDL_LoadFunction(handle, symbol);
    // Later failures do not replace the first.
    if (!found && error.empty()) error = SDL_GetError();
    return found;
}
