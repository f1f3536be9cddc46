/*
 * Switches scenes. LoadScene and LoadSceneAsync merely note the wanted index, and the next Flush
 * carries it out through PerformSceneLoad and BuildScene; the Now variants call Flush themselves.
 * pendingSceneIndex holds the request, with -1 for none.
 */
#include "platform/core/Engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

bool Engine::LoadSceneTable() { return sceneTable.Load(assetDir + "/scenes/scenes.json"); }

void Engine::MapScene(int index, const std::string& file) { sceneTable.Map(index, file); }

std::string Engine::SceneFile(int index) const { return sceneTable.File(index, assetDir); }

// A later request before the next Flush replaces this one.
void Engine::LoadScene(int index) { pendingSceneIndex = index; }

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(int index) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneIndex = index;
    pendingLoads.push_back(op);
    pendingSceneIndex = index;
    return op;
}

bool Engine::LoadSceneNow(int index) {
    // Flush takes a negative index as no request, so it is refused here with a reason.
    if (index < 0) {
        Log::Warning("no scene has index " + std::to_string(index) + "; the current scene stays");
        return false;
    }
    pendingSceneIndex = index;
    Flush();
    return activeSceneIndex == index;
}

bool Engine::LoadSceneFileNow(const std::string& file) {
    auto data = SceneLoader::ReadFile(file);
    if (!data) return false;
    auto it = data->find("index");
    int index = -1;
    // index stays -1 when reading fails, and a negative index in the file is refused as well.
    if (it == data->end() || !ReadNumber(*it, index).empty() || index < 0) {
        Log::Warning(file + ": the scene file states no scene index");
        return false;
    }
    // Loading goes by index, so the table must lead to this file first.
    MapScene(index, file);
    return LoadSceneNow(index);
}

void Engine::PerformSceneLoad() {
    int index = pendingSceneIndex;
    // Cleared before the build, because BuildScene calls Flush, which would otherwise start the
    // same load again.
    pendingSceneIndex = -1;
    auto ops = std::move(pendingLoads);
    pendingLoads.clear();
    std::string file = SceneFile(index);
    bool ok = false;
    if (file.empty()) {
        Log::Warning("no scene has index " + std::to_string(index) + "; the current scene stays");
    } else {
        ok = BuildScene(file, index);
    }
    for (auto& op : ops) {
        op->isDone = true;
        op->failed = !ok;
    }
}

bool Engine::BuildScene(const std::string& file, int index) {
    // Read before anything is removed, so an unreadable file leaves the current scene whole.
    auto data = SceneLoader::ReadFile(file);
    if (!data) {
        Log::Warning("scene " + std::to_string(index) + " was not loaded; the current scene stays");
        return false;
    }
    for (auto* root : Roots())
        if (!root->survivesLoads) MarkDestroyed(root);
    // Runs the old scene's removal callbacks and frees its objects before the new ones are built.
    Flush();
    activeSceneIndex = index;
    activeSceneFile = file;
    SceneLoader loader(*this, file, false);
    auto roots = loader.Build(*data);
    // Waking waits until the roots are all built, so an Awake can reach objects anywhere in the
    // scene.
    for (auto* root : roots) CallAwake(*root);
    data.reset();
    ReturnFreedMemory();
    return true;
}

// The parsed scene data and the last scene's objects are freed by now: their pages go back to the
// system instead of staying with the process until something else fills them.
void Engine::ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
