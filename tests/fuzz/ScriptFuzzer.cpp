// Feeds one input to the script parser as a script file, then plays its events on the main menu
// the way a headless run does: each frame's events, then the frame, with the state dump on "dump".
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "platform/app/Script.h"
#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

namespace {
// Frames played at most, so that a script far into the future still ends quickly.
constexpr int maxFrames = 120;
constexpr int menuScene = 1;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld world;
    Script script;
    std::string file = FuzzWorld::WriteInput("fuzz-input.script", data, size);
    script.Load(file);
    if (script.Empty()) return 0;
    world.World().LoadSceneNow(menuScene);
    bool quit = false;
    Script::Actions actions;
    actions.dump = [&world](const std::string&) { world.Dump(); };
    actions.quit = [&quit] { quit = true; };
    actions.elementCentre = [](const std::string& path) { return UISystem::ElementCentre(path); };
    long last = script.LastFrame();
    for (long frame = 0; frame <= last && frame < maxFrames && !quit; ++frame) {
        script.Apply(frame, actions);
        world.Step(1);
    }
    // Whatever lies beyond the frames played still runs, all at once.
    if (!quit) script.Apply(last, actions);
    world.Step(1);
    world.Dump();
    return 0;
}
