// Feeds one input to the scene, template and sprite loaders in turn, as a modder's broken file
// would reach them, then plays on the result and writes the state dump. A scene that has the
// bonus game's screens is started as START starts it, and plays long enough for the opening, the
// spawner's first ticks and what they bring; a template is copied into the running bonus game.
#include <cstddef>
#include <cstdint>

#include "FuzzWorld.h"
#include "bonus/UIManagerB.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteLibrary.h"

namespace {
constexpr const char* templateName = "FuzzInput";
constexpr int bonusScene = 3;

// The harness plays ten frames a second of game time, each frame the engine's longest (five fixed
// steps), so that the opening's waits (about 12 s) and the first spawn ticks after it (2 s, then
// every 3 s) fit in a few hundred frames.
constexpr double frameSeconds = 0.1;
constexpr int sceneFrames = 200;
constexpr int templateFrames = 120;

// What START on the bonus game's instruction screen does; nothing in other scenes.
void PressStart() {
    if (UIManagerB* ui = UIManagerB::instance.Get()) ui->InstructionStartButton();
}

void AsScene(const uint8_t* data, size_t size) {
    FuzzWorld world;
    std::string file = FuzzWorld::WriteInput("scene-input.json", data, size);
    if (!world.World().LoadSceneFileNow(file)) return;
    world.Step(1, frameSeconds);
    PressStart();
    world.Step(sceneFrames - 1, frameSeconds);
    world.Dump();
}

// Into the bonus game as it starts, where Harvok, the line and the spawner are there to meet it,
// at the place of one of the spawner's points.
void AsTemplate(const uint8_t* data, size_t size) {
    FuzzWorld world;
    FuzzWorld::WriteInput(std::string("templates/") + templateName + ".json", data, size);
    if (!world.World().GetTemplate(templateName)) return;
    world.World().LoadSceneNow(bonusScene);
    world.Step(1, frameSeconds);
    PressStart();
    if (GameObject* templ = world.World().GetTemplate(templateName)) world.World().Instantiate(templ, Vec2{1.0f, 3.5f});
    world.Step(templateFrames - 1, frameSeconds);
    world.Dump();
}

void AsSprites(const uint8_t* data, size_t size) {
    std::string file = FuzzWorld::WriteInput("sprite-input.json", data, size);
    SpriteLibrary library;
    library.LoadSheetFile(file);
    for (const auto& name : library.Names()) library.Find(name);
    library.Atlas();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AsScene(data, size);
    AsTemplate(data, size);
    AsSprites(data, size);
    return 0;
}
