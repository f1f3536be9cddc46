#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/InvokeQueue.h"
#include "platform/core/SceneLoadOperation.h"
#include "platform/core/SceneTable.h"
#include "platform/core/Sequence.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/StateDump.h"
#include "platform/core/TemplateRef.h"

class TreeCopy;

// The world of scene objects and the frame that drives them. One engine runs at a time; the
// game reaches it through Engine::Current() or the behaviour's own helpers.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Data. The asset folder holds scenes/, templates/ and the scene table.
    void SetAssetDir(const std::string& dir);
    const std::string& AssetDir() const { return assetDir; }
    bool LoadSceneTable();
    void MapScene(int index, const std::string& file);
    std::string SceneFile(int index) const;

    // Scenes. LoadScene and LoadSceneAsync take effect at the end of the frame.
    int ActiveSceneIndex() const { return activeSceneIndex; }
    const std::string& ActiveSceneFile() const { return activeSceneFile; }
    void LoadScene(int index);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
    bool LoadSceneNow(int index);
    // Reads a scene file and states its index; for the rest of the run that index maps to it.
    bool LoadSceneFileNow(const std::string& file);

    // Objects.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, Vec2 position, float rotation = 0);
    GameObject* Instantiate(const GameObject* original, GameObject* parent);
    GameObject* Instantiate(const TemplateRef& templ, Vec2 position, float rotation = 0);
    GameObject* Instantiate(const TemplateRef& templ, GameObject* parent);
    GameObject* GetTemplate(const std::string& name);
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Behaviour* behaviour);
    void DontDestroyOnLoad(GameObject* object);
    // Removes every scene object now, survivors included, with their removal calls (shutdown).
    void DestroyAll();

    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    // An active object by name, or by a path of names from a root ("A/B/C").
    GameObject* Find(const std::string& nameOrPath) const;
    // Like Find, inactive objects included.
    GameObject* FindIncludingInactive(const std::string& nameOrPath) const;
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const { return objects.size(); }
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& object : objects)
            if (object->ActiveInHierarchy())
                if (auto* t = object->GetComponent<T>()) return t;
        return nullptr;
    }

    // Systems.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    // Kept for each type until the systems next change: behaviours ask for theirs every frame.
    template <class T>
    T* GetSystem() const {
        struct Kept {
            const Engine* engine = nullptr;
            uint64_t version = 0;
            T* system = nullptr;
        };
        static Kept kept;
        if (kept.engine != this || kept.version != systemsVersion) kept = {this, systemsVersion, FindSystem<T>()};
        return kept.system;
    }

    // One frame, every phase in its order (see EngineFrame.cpp). The frame's time is read after
    // its input phase, which may stop time (a window that lost focus). False when the input phase
    // ended the run (the player closed the window); the rest of that frame does not run.
    bool Frame(const std::function<double()>& frameSeconds);
    bool Frame(double frameSeconds);
    // While paused, game time stands still: no physics, no invocations, and only the behaviours
    // that run while paused (the pause menu) get their calls and sequences. Drawing and the UI go on.
    void SetPaused(bool paused) {
        if (paused != gamePaused) StartConditionsChanged();
        gamePaused = paused;
    }
    bool IsPaused() const { return gamePaused; }
    // Used by systems: contact calls (trigger or solid, begin or end) go through here so that they
    // reach every behaviour of the target.
    void DispatchContact(GameObject* target, const Contact& contact, bool trigger, bool begin);

    // Sequences and invocations, used through Behaviour.
    SequenceId StartSequence(Behaviour* owner, Sequence sequence);
    void StopSequence(Behaviour* owner, SequenceId id);
    void StopAllSequences(Behaviour* owner);
    size_t RunningSequenceCount(const Behaviour* owner) const;
    void Invoke(Behaviour* owner, const std::string& method, float delay, float interval);
    void CancelInvoke(Behaviour* owner, const std::string& method);
    bool IsInvoking(const Behaviour* owner, const std::string& method) const;

    // Extra parts of the state dump that behaviours provide (for example the sounds playing).
    void SetDumpSection(const std::string& key, std::function<nlohmann::json()> section);
    void ClearDumpSection(const std::string& key);

    // The whole state as JSON (objects, fields, scene); the driver adds settings and the log.
    nlohmann::json DumpState() const;
    nlohmann::json DumpObject(const GameObject& object) const;

    // Used by GameObject.
    void RegisterBehaviour(Behaviour* behaviour);
    // Something a waiting first-frame call depends on changed besides the objects' structure
    // (waking, pausing): the waiting behaviours are looked at again in the next frame.
    void StartConditionsChanged() { ++startsVersion; }
    void ActivationChanged(GameObject& object, bool nowActive);
    void EnabledChanged(Behaviour& behaviour);

private:
    struct DelayedDestroy {
        Handle<GameObject> object;
        int64_t dueTicks;
    };
    // What one flush destroyed, forgotten once every removal call has run.
    struct Removed {
        std::vector<GameObject*> objects;
        std::vector<Behaviour*> behaviours;
    };

    template <class T>
    T* FindSystem() const {
        for (auto* s : systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // The frame's phases (EngineFrame.cpp).
    bool PollInput();
    void AdvanceTime(double frameSeconds);
    void RunFixedSteps();
    void RunFixedUpdates();
    void RunStarts();
    void RunUpdates();
    void RunInvocationsAndSequences();
    void RunEndOfFrameSequences();
    void ForEachSystem(void (EngineSystem::*phase)());

    // Scene loading (EngineScenes.cpp).
    void PerformSceneLoad();
    bool BuildScene(const std::string& file, int index);
    static void ReturnFreedMemory();

    // Cloning (EngineCloning.cpp).
    GameObject* CloneTree(const GameObject& original, GameObject* parent, TreeCopy& map);

    // Creation, activation and removal (EngineLifecycle.cpp).
    GameObject* NewObject(const std::string& name, bool asTemplate);
    void CallAwake(GameObject& root);
    void EnableBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    void MarkDestroyed(GameObject* object);
    void Flush();
    void MarkDelayedDestroysDue();
    Removed RunRemovalCalls();
    void ForgetRemoved(const Removed& removed);
    void DestroyNow(Behaviour* behaviour);

    friend class SceneLoader;

    std::string assetDir;
    SceneTable sceneTable;
    int activeSceneIndex = -1;
    std::string activeSceneFile;
    int pendingSceneIndex = -1;
    std::vector<std::shared_ptr<SceneLoadOperation>> pendingLoads;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<GameObject>> templateObjects;
    std::map<std::string, GameObject*> templates;
    // Scene objects' behaviours with per-frame, and with fixed-step, calls, in creation order.
    std::vector<Behaviour*> updating;
    std::vector<Behaviour*> fixedUpdating;
    std::vector<Behaviour*> pendingStarts;
    std::vector<GameObject*> pendingObjectDestroys;
    std::vector<Behaviour*> pendingBehaviourDestroys;
    std::vector<DelayedDestroy> delayedDestroys;

    SequenceScheduler scheduler;
    InvokeQueue invokes;

    std::vector<EngineSystem*> systems;
    // Bumped whenever any engine's systems change, and as engines come and go, so that a system
    // kept by GetSystem is never one of an engine that was at the same address before.
    static inline uint64_t systemsVersion = 1;
    StateDump dump;
    // Bumped by StartConditionsChanged. RunStarts skips the waiting list while this and the
    // objects' structure version stand still.
    uint64_t startsVersion = 1;
    uint64_t startsScannedAt = 0;
    uint64_t startsScannedStructure = 0;
    double fixedAccumulator = 0;
    bool gamePaused = false;
    int traversalDepth = 0;
};
