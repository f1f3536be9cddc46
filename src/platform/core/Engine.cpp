#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Time.h"

// The engine's member functions are split by concern: EngineScenes.cpp (the scene table and
// loading), EngineCloning.cpp (templates and copies), EngineLookup.cpp (finding objects),
// EngineLifecycle.cpp (creation, activation, removal), EngineFrame.cpp (the frame) and
// EngineSequences.cpp (timed sequences and named invocations).

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine() {
    assert(current == nullptr && "only one engine runs at a time");
    current = this;
    ++systemsVersion;
    Time::Reset();
}

Engine::~Engine() {
    // Components unregister from their systems as they go, so they go with their removal calls.
    DestroyAll();
    scheduler.Clear();
    invokes.Clear();
    objects.clear();
    templateObjects.clear();
    ++systemsVersion;
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current != nullptr && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::SetAssetDir(const std::string& dir) { assetDir = dir; }

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
    ++systemsVersion;
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(systems, system);
    ++systemsVersion;
}

void Engine::SetDumpSection(const std::string& key, std::function<nlohmann::json()> section) {
    dump.SetSection(key, std::move(section));
}

void Engine::ClearDumpSection(const std::string& key) { dump.ClearSection(key); }

nlohmann::json Engine::DumpObject(const GameObject& object) const { return StateDump::Object(object); }

nlohmann::json Engine::DumpState() const {
    nlohmann::json out = StateDump::Scene(activeSceneIndex, activeSceneFile, Roots());
    for (auto* s : systems) s->Dump(out);
    dump.AddSections(out);
    return out;
}
