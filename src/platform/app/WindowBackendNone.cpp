#include "platform/app/App.h"
#include "platform/app/Backend.h"

// Stand-in until the SDL window layer is built.
std::unique_ptr<Backend> CreateWindowBackend() { return nullptr; }
