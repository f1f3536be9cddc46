#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <fstream>

#include "platform/core/Clock.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"

namespace {
Engine* current = nullptr;
// A long stall runs a few fixed steps, not hundreds.
constexpr int maxFixedStepsPerFrame = 5;
}  // namespace

Engine::Engine() {
    assert(current == nullptr && "only one engine runs at a time");
    current = this;
    Time::Reset();
}

Engine::~Engine() {
    // Components unregister from their systems as they go, so they go with their removal calls.
    DestroyAll();
    scheduler.Clear();
    invokes.Clear();
    objects.clear();
    templateObjects.clear();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current != nullptr && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

// ---- Data and scenes -------------------------------------------------------------------------

void Engine::SetAssetDir(const std::string& dir) { assetDir = dir; }

bool Engine::LoadSceneTable() {
    std::string path = assetDir + "/scenes/scenes.json";
    std::ifstream in(path);
    if (!in) {
        Log::Warning("cannot open the scene table " + path);
        return false;
    }
    auto table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded() || !table.is_object()) {
        Log::Warning("the scene table " + path + " is not a JSON object of index to file");
        return false;
    }
    for (const auto& [key, value] : table.items()) {
        if (!value.is_string()) {
            Log::Warning(path + ": scene " + key + " is not a file name");
            continue;
        }
        try {
            sceneFiles[std::stoi(key)] = value.get<std::string>();
        } catch (const std::exception&) {
            Log::Warning(path + ": '" + key + "' is not a scene index");
        }
    }
    return true;
}

void Engine::MapScene(int index, const std::string& file) { sceneFiles[index] = file; }

std::string Engine::SceneFile(int index) const {
    auto it = sceneFiles.find(index);
    if (it == sceneFiles.end()) return {};
    const std::string& file = it->second;
    return file.starts_with('/') ? file : assetDir + "/" + file;
}

void Engine::LoadScene(int index) { pendingSceneIndex = index; }

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(int index) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneIndex = index;
    pendingLoads.push_back(op);
    pendingSceneIndex = index;
    return op;
}

bool Engine::LoadSceneNow(int index) {
    pendingSceneIndex = index;
    Flush();
    return activeSceneIndex == index;
}

bool Engine::LoadSceneFileNow(const std::string& file) {
    auto data = SceneLoader::ReadFile(file);
    if (!data) return false;
    int index = data->value("index", -1);
    if (index < 0) {
        Log::Warning(file + ": the scene file states no scene index");
        return false;
    }
    MapScene(index, file);
    return LoadSceneNow(index);
}

void Engine::PerformSceneLoad() {
    int index = pendingSceneIndex;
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
    auto data = SceneLoader::ReadFile(file);
    if (!data) {
        Log::Warning("scene " + std::to_string(index) + " was not loaded; the current scene stays");
        return false;
    }
    for (auto* root : Roots())
        if (!root->survivesLoads) MarkDestroyed(root);
    Flush();
    activeSceneIndex = index;
    activeSceneFile = file;
    SceneLoader loader(*this, file, false);
    auto roots = loader.Build(*data);
    for (auto* root : roots) CallAwake(*root);
    return true;
}

// ---- Objects ---------------------------------------------------------------------------------

GameObject* Engine::NewObject(const std::string& name, bool asTemplate) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this));
    object->name = name;
    object->isTemplate = asTemplate;
    GameObject* raw = object.get();
    (asTemplate ? templateObjects : objects).push_back(std::move(object));
    return raw;
}

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    GameObject* object = NewObject(name, false);
    if (parent) object->SetParent(parent, false);
    return object;
}

// Maps the objects and behaviours of a copied tree onto their copies, so that references inside
// the copy point into the copy and references outside it stay as they are.
class TreeCopy : public CopyContext {
public:
    void Add(const GameObject& from, GameObject& to) { objectMap[&from] = &to; }
    void Add(const Behaviour& from, Behaviour& to) { behaviourPairs.emplace_back(&from, &to); }
    GameObject* Remap(GameObject* original) const override {
        auto it = objectMap.find(original);
        return it == objectMap.end() ? original : it->second;
    }
    Behaviour* Remap(Behaviour* original) const override {
        for (const auto& [from, to] : behaviourPairs)
            if (from == original) return to;
        return original;
    }
    void CopyFields() const {
        for (const auto& [from, to] : behaviourPairs)
            for (const auto& field : from->Type()->fields) field.copy(*from, *to, *this);
    }

private:
    std::map<const GameObject*, GameObject*> objectMap;
    std::vector<std::pair<const Behaviour*, Behaviour*>> behaviourPairs;
};

GameObject* Engine::CloneTree(const GameObject& original, GameObject* parent, TreeCopy& map) {
    GameObject* copy = NewObject(original.name, false);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->localPosition = original.localPosition;
    copy->localRotation = original.localRotation;
    copy->localScale = original.localScale;
    copy->activeSelf = original.activeSelf;
    copy->parent = parent;
    if (parent) parent->children.push_back(copy);
    map.Add(original, *copy);
    for (const auto& b : original.behaviours) {
        if (b->destroyPending) continue;
        if (!b->typeInfo || !b->typeInfo->create) {
            Log::Warning("a behaviour of " + original.Path() + " is not registered and was not copied");
            continue;
        }
        Behaviour* clone = copy->AddComponent(b->typeInfo->create(), b->typeInfo);
        clone->enabled = b->enabled;
        map.Add(*b, *clone);
    }
    for (auto* child : original.children)
        if (!child->destroyPending) CloneTree(*child, copy, map);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject* original, GameObject* parent) {
    if (original == nullptr) {
        Log::Warning("asked to copy a missing template");
        return nullptr;
    }
    ++traversalDepth;
    TreeCopy map;
    GameObject* copy = CloneTree(*original, parent, map);
    copy->name = original->name + "(Clone)";
    map.CopyFields();
    --traversalDepth;
    // Copies made while a file is read wake with the rest of it.
    if (traversalDepth == 0 && copy->ActiveInHierarchy()) CallAwake(*copy);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject* original, Vec2 position, float rotation) {
    GameObject* copy = Instantiate(original, static_cast<GameObject*>(nullptr));
    if (copy) {
        copy->localPosition = position;
        copy->localRotation = rotation;
    }
    return copy;
}

GameObject* Engine::Instantiate(const TemplateRef& templ, Vec2 position, float rotation) {
    return Instantiate(templ.Get(), position, rotation);
}

GameObject* Engine::Instantiate(const TemplateRef& templ, GameObject* parent) {
    return Instantiate(templ.Get(), parent);
}

GameObject* Engine::GetTemplate(const std::string& name) {
    if (auto it = templates.find(name); it != templates.end()) return it->second;
    std::string file = assetDir + "/templates/" + name + ".json";
    auto data = SceneLoader::ReadFile(file);
    if (!data) return nullptr;
    SceneLoader loader(*this, file, true);
    // Registered before it is built, so that a template may refer to itself.
    GameObject* root = loader.BuildTemplate(*data, name, templates);
    return root;
}

void Engine::Destroy(GameObject* object, float delay) {
    if (object == nullptr || object->isTemplate) return;
    if (delay > 0) {
        delayedDestroys.push_back({object, Time::Ticks() + Time::ToTicks(delay)});
        return;
    }
    MarkDestroyed(object);
}

void Engine::MarkDestroyed(GameObject* object) {
    if (object->destroyPending) return;
    object->destroyPending = true;
    pendingObjectDestroys.push_back(object);
}

void Engine::Destroy(Behaviour* behaviour) {
    if (behaviour == nullptr || behaviour->destroyPending || behaviour->object->isTemplate) return;
    behaviour->destroyPending = true;
    pendingBehaviourDestroys.push_back(behaviour);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (object) object->Root()->survivesLoads = true;
}

void Engine::DestroyAll() {
    for (auto* root : Roots()) MarkDestroyed(root);
    pendingSceneIndex = -1;
    Flush();
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects)
        if (!object->parent) roots.push_back(object.get());
    return roots;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (const auto& object : objects)
        if (object->tag == tag && !object->destroyPending && object->ActiveInHierarchy()) return object.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects)
        if (object->tag == tag && !object->destroyPending && object->ActiveInHierarchy()) found.push_back(object.get());
    return found;
}

GameObject* Engine::FindIncludingInactive(const std::string& nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        for (const auto& object : objects)
            if (object->name == nameOrPath && !object->destroyPending) return object.get();
        return nullptr;
    }
    std::string rootName = nameOrPath.substr(0, slash);
    for (auto* root : Roots())
        if (root->name == rootName && !root->destroyPending)
            if (auto* found = root->FindChild(std::string_view(nameOrPath).substr(slash + 1))) return found;
    return nullptr;
}

GameObject* Engine::Find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') == std::string::npos) {
        for (const auto& object : objects)
            if (object->name == nameOrPath && !object->destroyPending && object->ActiveInHierarchy())
                return object.get();
        return nullptr;
    }
    GameObject* found = FindIncludingInactive(nameOrPath);
    return found && found->ActiveInHierarchy() ? found : nullptr;
}

// ---- Systems ---------------------------------------------------------------------------------

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems, system); }

// ---- Lifecycle -------------------------------------------------------------------------------

void Engine::RegisterBehaviour(Behaviour* behaviour) {
    behaviours.push_back(behaviour);
    pendingStarts.push_back(behaviour);
    // A behaviour added to a live, active object outside a load wakes at once.
    if (traversalDepth == 0 && behaviour->object->ActiveInHierarchy()) {
        behaviour->awoken = true;
        behaviour->Awake();
        if (behaviour->enabled && behaviour->IsActiveAndEnabled()) EnableBehaviour(*behaviour);
    }
}

void Engine::CallAwake(GameObject& root) {
    std::vector<Handle<Behaviour>> toWake;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        if (!object->activeSelf || object->isTemplate) continue;
        for (const auto& b : object->behaviours)
            if (!b->awoken || !b->enabledCalled) toWake.emplace_back(b.get());
        for (auto it = object->children.rbegin(); it != object->children.rend(); ++it) stack.push_back(*it);
    }
    for (auto& handle : toWake) {
        Behaviour* b = handle.Get();
        if (!b || b->destroyPending || !b->object->ActiveInHierarchy()) continue;
        // First activation wakes; every activation (the first included) enables.
        if (!b->awoken) {
            b->awoken = true;
            b->Awake();
        }
        if (b->IsActiveAndEnabled()) EnableBehaviour(*b);
    }
}

void Engine::EnableBehaviour(Behaviour& b) {
    if (b.enabledCalled) return;
    b.enabledCalled = true;
    b.OnEnable();
}

void Engine::DisableBehaviour(Behaviour& b) {
    if (!b.enabledCalled) return;
    b.enabledCalled = false;
    b.OnDisable();
}

void Engine::ActivationChanged(GameObject& object, bool nowActive) {
    if (nowActive) {
        if (traversalDepth == 0) CallAwake(object);
        return;
    }
    std::vector<Handle<Behaviour>> affected;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o != &object && !o->activeSelf) continue;
        for (const auto& b : o->behaviours) affected.emplace_back(b.get());
        for (auto* child : o->children) stack.push_back(child);
    }
    // A deactivated object's sequences end, as they would with the object gone.
    for (auto& handle : affected) {
        Behaviour* b = handle.Get();
        if (!b) continue;
        StopAllSequences(b);
        DisableBehaviour(*b);
    }
}

void Engine::EnabledChanged(Behaviour& b) {
    if (!b.awoken || b.object->isTemplate) return;
    if (b.IsActiveAndEnabled())
        EnableBehaviour(b);
    else
        DisableBehaviour(b);
}

// ---- The frame -------------------------------------------------------------------------------

void Engine::Frame(double frameSeconds) {
    Clock::AdvanceReal(frameSeconds);
    if (gamePaused) frameSeconds = 0;
    Time::BeginFrame(frameSeconds);

    fixedAccumulator += frameSeconds;
    int steps = 0;
    while (fixedAccumulator + 1e-9 >= Time::fixedDeltaTime && steps < maxFixedStepsPerFrame) {
        fixedAccumulator -= Time::fixedDeltaTime;
        ++steps;
        Time::SetInFixedStep(true);
        RunFixedUpdates();
        for (auto* s : systems) s->FixedStep(Time::fixedDeltaTime);
        Time::SetInFixedStep(false);
    }
    if (steps == maxFixedStepsPerFrame) fixedAccumulator = 0;

    RunStarts();
    RunUpdates();
    if (!gamePaused) invokes.RunDue();
    scheduler.Resume(false, gamePaused);
    for (auto* s : systems) s->Render();
    scheduler.Resume(true, gamePaused);
    Flush();
    for (auto* s : systems) s->EndFrame();
}

void Engine::RunFixedUpdates() {
    size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b->started && b->enabled && !b->destroyPending && b->object->ActiveInHierarchy()) b->FixedUpdate();
    }
}

void Engine::RunStarts() {
    std::vector<Behaviour*> waiting;
    for (size_t i = 0; i < pendingStarts.size(); ++i) {
        Behaviour* b = pendingStarts[i];
        // An object removed before its first frame never starts.
        if (b->destroyPending || b->started || b->object->destroyPending) continue;
        if (!b->awoken || !b->IsActiveAndEnabled() || (gamePaused && !b->runsWhilePaused)) {
            waiting.push_back(b);
            continue;
        }
        b->started = true;
        b->Start();
    }
    pendingStarts = std::move(waiting);
}

void Engine::RunUpdates() {
    // Behaviours created during the updates wait for their first-frame call next frame.
    size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b->started && b->enabled && !b->destroyPending && b->object->ActiveInHierarchy() &&
            (!gamePaused || b->runsWhilePaused))
            b->Update();
    }
}

void Engine::DispatchTrigger(GameObject* target, const Contact& contact, bool begin) {
    if (!target || target->destroyPending || !target->ActiveInHierarchy()) return;
    std::vector<Handle<Behaviour>> receivers;
    for (const auto& b : target->behaviours) receivers.emplace_back(b.get());
    for (auto& handle : receivers)
        if (Behaviour* b = handle.Get(); b && !b->destroyPending && b->awoken)
            begin ? b->OnTriggerEnter(contact) : b->OnTriggerExit(contact);
}

void Engine::DispatchCollision(GameObject* target, const Contact& contact, bool begin) {
    if (!target || target->destroyPending || !target->ActiveInHierarchy()) return;
    std::vector<Handle<Behaviour>> receivers;
    for (const auto& b : target->behaviours) receivers.emplace_back(b.get());
    for (auto& handle : receivers)
        if (Behaviour* b = handle.Get(); b && !b->destroyPending && b->awoken)
            begin ? b->OnCollisionEnter(contact) : b->OnCollisionExit(contact);
}

// ---- Sequences and invocations -------------------------------------------------------------

SequenceId Engine::StartSequence(Behaviour* owner, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    if (!owner->object->ActiveInHierarchy() || owner->destroyPending) {
        Log::Warning("a timed sequence cannot start on " + owner->object->Path() + ", which is inactive or removed");
        handle.destroy();
        return {};
    }
    return scheduler.Start(owner, handle);
}

void Engine::StopSequence(Behaviour* owner, SequenceId id) { scheduler.Stop(owner, id); }
void Engine::StopAllSequences(Behaviour* owner) { scheduler.StopAll(owner); }
size_t Engine::RunningSequenceCount(const Behaviour* owner) const { return scheduler.RunningCount(owner); }

void Engine::Invoke(Behaviour* owner, const std::string& method, float delay, float interval) {
    invokes.Add(owner, method, delay, interval);
}
void Engine::CancelInvoke(Behaviour* owner, const std::string& method) { invokes.Cancel(owner, method); }
bool Engine::IsInvoking(const Behaviour* owner, const std::string& method) const {
    return invokes.IsInvoking(owner, method);
}

// ---- End of frame ----------------------------------------------------------------------------

void Engine::Flush() {
    int64_t now = Time::Ticks();
    for (auto& d : delayedDestroys)
        if (d.dueTicks <= now)
            if (GameObject* object = d.object.Get()) MarkDestroyed(object);
    std::erase_if(delayedDestroys, [now](const DelayedDestroy& d) { return d.dueTicks <= now || !d.object; });

    // Removal calls may ask for more removals; run until none is left.
    std::vector<GameObject*> deadObjects;
    std::vector<Behaviour*> deadBehaviours;
    while (!pendingBehaviourDestroys.empty() || !pendingObjectDestroys.empty()) {
        auto behaviourBatch = std::move(pendingBehaviourDestroys);
        pendingBehaviourDestroys.clear();
        for (auto* b : behaviourBatch) {
            DestroyNow(b);
            deadBehaviours.push_back(b);
        }
        auto objectBatch = std::move(pendingObjectDestroys);
        pendingObjectDestroys.clear();
        for (auto* o : objectBatch) {
            std::vector<GameObject*> subtree{o};
            for (size_t i = 0; i < subtree.size(); ++i)
                for (auto* child : subtree[i]->children) subtree.push_back(child);
            for (auto* object : subtree) {
                object->destroyPending = true;
                for (const auto& b : object->behaviours) {
                    if (!b->destroyPending) {
                        b->destroyPending = true;
                        DestroyNow(b.get());
                    }
                }
                deadObjects.push_back(object);
            }
        }
    }
    if (!deadBehaviours.empty() || !deadObjects.empty()) {
        // Coroutine frames first, while their owners still exist.
        scheduler.Compact();
        invokes.ForgetRemoved();
        std::erase_if(behaviours, [](Behaviour* b) { return b->destroyPending; });
        std::erase_if(pendingStarts, [](Behaviour* b) { return b->destroyPending; });
        for (auto* b : deadBehaviours) {
            if (b->object->destroyPending) continue;  // goes with its object
            auto& list = b->object->behaviours;
            std::erase_if(list, [b](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
        }
        for (auto* o : deadObjects)
            if (o->parent && !o->parent->destroyPending) std::erase(o->parent->children, o);
        std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending; });
    }

    if (pendingSceneIndex >= 0) {
        PerformSceneLoad();
        // Newcomers of the new scene that removed themselves on creation (duplicate singletons) go now,
        // before they could start.
        if (!pendingObjectDestroys.empty() || !pendingBehaviourDestroys.empty()) Flush();
    }
}

void Engine::DestroyNow(Behaviour* b) {
    StopAllSequences(b);
    CancelInvoke(b, {});
    DisableBehaviour(*b);
    if (b->awoken) b->OnDestroy();
}

// ---- State dump ------------------------------------------------------------------------------

nlohmann::json Engine::DumpObject(const GameObject& object) const {
    nlohmann::json out;
    out["name"] = object.name;
    out["path"] = object.Path();
    out["tag"] = object.tag;
    out["layer"] = object.layer;
    out["active"] = object.activeSelf;
    Vec2 p = object.Position();
    out["position"] = {JsonFloat(p.x), JsonFloat(p.y)};
    out["localPosition"] = {JsonFloat(object.localPosition.x), JsonFloat(object.localPosition.y)};
    out["localScale"] = {JsonFloat(object.localScale.x), JsonFloat(object.localScale.y)};
    auto behaviourList = nlohmann::json::array();
    for (const auto& b : object.behaviours) {
        nlohmann::json entry;
        entry["type"] = b->TypeName();
        entry["enabled"] = b->enabled;
        auto fields = nlohmann::json::object();
        if (b->typeInfo)
            for (const auto& field : b->typeInfo->fields) field.dump(*b, fields[field.name]);
        entry["fields"] = std::move(fields);
        behaviourList.push_back(std::move(entry));
    }
    out["behaviours"] = std::move(behaviourList);
    auto childList = nlohmann::json::array();
    for (auto* child : object.children) childList.push_back(DumpObject(*child));
    out["children"] = std::move(childList);
    return out;
}

void Engine::SetDumpSection(const std::string& key, std::function<nlohmann::json()> section) {
    dumpSections[key] = std::move(section);
}

void Engine::ClearDumpSection(const std::string& key) { dumpSections.erase(key); }

nlohmann::json Engine::DumpState() const {
    nlohmann::json out;
    out["frame"] = Time::FrameCount() + 1;
    out["time"] = JsonFloat(Time::Seconds());
    out["scene"] = {{"index", activeSceneIndex}, {"file", activeSceneFile}};
    auto list = nlohmann::json::array();
    for (auto* root : Roots()) list.push_back(DumpObject(*root));
    out["objects"] = std::move(list);
    for (auto* s : systems) s->Dump(out);
    for (const auto& [key, section] : dumpSections) out[key] = section();
    return out;
}
