// Feeds one input to the scene, template and sprite loaders in turn, as a modder's broken file
// would reach them, then runs a few frames and writes the state dump.
#include <cstddef>
#include <cstdint>

#include "FuzzWorld.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteLibrary.h"

namespace {
constexpr const char* templateName = "FuzzInput";

void AsScene(const uint8_t* data, size_t size) {
    FuzzWorld world;
    std::string file = FuzzWorld::WriteInput("scene-input.json", data, size);
    world.World().LoadSceneFileNow(file);
    world.Step(2);
    world.Dump();
}

void AsTemplate(const uint8_t* data, size_t size) {
    FuzzWorld world;
    FuzzWorld::WriteInput(std::string("templates/") + templateName + ".json", data, size);
    if (GameObject* templ = world.World().GetTemplate(templateName)) world.World().Instantiate(templ, Vec2{0, 0});
    world.Step(2);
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
