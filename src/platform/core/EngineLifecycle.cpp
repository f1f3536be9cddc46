/*
 * Creates objects, wakes and enables their behaviours, and removes them again. Removal has two
 * stages: Destroy sets destroyPending and queues the target, and Flush later runs the removal
 * callbacks, drops the raw pointers from the engine's lists and frees the memory. Between the two
 * the pointers stay valid, so code that walks the lists must test destroyPending. Flush also
 * carries out a requested scene load, after the removals.
 */
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

// ---- Creation --------------------------------------------------------------------------------

GameObject* Engine::NewObject(const std::string& name, bool asTemplate) {
    // Ownership passes to templateObjects or objects below. The raw pointer survives growth of
    // that list, because the list moves the owning pointers and not the objects.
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

void Engine::RegisterBehaviour(Behaviour* behaviour) {
    const TypeInfo* type = behaviour->typeInfo;
    // A behaviour without type info goes into both lists, as nothing says which updates it lacks.
    if (!type || type->updates) updating.push_back(behaviour);
    if (!type || type->fixedUpdates) fixedUpdating.push_back(behaviour);
    pendingStarts.push_back(behaviour);
    // RunStarts skips its scan while the versions stand still; this makes it look at the new entry
    // in pendingStarts.
    GameObject::StructureChanged();
    // A behaviour added to a live, active object outside a load wakes at once.
    if (traversalDepth == 0 && behaviour->object->ActiveInHierarchy()) {
        // Set before the call, so that an activation change made inside Awake cannot wake this
        // behaviour a second time.
        behaviour->awoken = true;
        behaviour->Awake();
        if (behaviour->enabled && behaviour->IsActiveAndEnabled()) EnableBehaviour(*behaviour);
    }
}

// ---- Awake, enable, disable ------------------------------------------------------------------

void Engine::CallAwake(GameObject& root) {
    // RunStarts tests awoken, and the waking below sets it without a StructureChanged.
    StartConditionsChanged();
    // The behaviours are collected first and called afterwards, because Awake and OnEnable may add
    // or remove objects while the tree is walked. Handles turn null for those destroyed meanwhile.
    std::vector<Handle<Behaviour>> toWake;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // Leaves out the whole branch: children of an inactive object are inactive too, and wake
        // when it is switched on.
        if (!object->activeSelf || object->isTemplate) continue;
        for (const auto& b : object->behaviours)
            if (!b->awoken || !b->enabledCalled) toWake.emplace_back(b.get());
        // Pushed in reverse so that they are popped in order. With children A and B, B is pushed
        // first, then A; A and its subtree are visited before B.
        for (auto it = object->children.rbegin(); it != object->children.rend(); ++it) stack.push_back(*it);
    }
    for (auto& handle : toWake) {
        Behaviour* b = handle.Get();
        // Checked again here, since a callback earlier in this loop may have removed or
        // deactivated the object.
        if (!b || b->destroyPending || !b->object->ActiveInHierarchy()) continue;
        // First activation wakes; every activation (the first included) enables.
        if (!b->awoken) {
            b->awoken = true;
            b->Awake();
        }
        // Awake and OnEnable of one behaviour run back to back, before the next behaviour's Awake.
        // Awake may have disabled its own behaviour, hence the fresh test.
        if (b->IsActiveAndEnabled()) EnableBehaviour(*b);
    }
}

// enabledCalled pairs OnEnable with OnDisable: neither runs twice in a row, and OnDisable runs
// only after an OnEnable. The flag changes before the callback, so a nested call returns at once.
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
        // During a load or a copy the waking is left to the code that raised traversalDepth.
        if (traversalDepth == 0) CallAwake(object);
        return;
    }
    std::vector<Handle<Behaviour>> affected;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The starting object passes although it was just switched off. An object below it with
        // its own activeSelf off was inactive already, so its branch has nothing to end.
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
    GameObject::StructureChanged();
    // A behaviour not yet awake gets its OnEnable from CallAwake, after Awake.
    if (!b.awoken || b.object->isTemplate) return;
    if (b.IsActiveAndEnabled())
        EnableBehaviour(b);
    else
        DisableBehaviour(b);
}

// ---- Removal ---------------------------------------------------------------------------------

void Engine::Destroy(GameObject* object, float delay) {
    if (object == nullptr || object->isTemplate) return;
    if (delay > 0) {
        // Stored as an absolute due time: at tick 500, a delay worth 200 ticks falls due at 700.
        // Flush picks it up from then on.
        delayedDestroys.push_back({object, Time::Ticks() + Time::ToTicks(delay)});
        return;
    }
    MarkDestroyed(object);
}

void Engine::MarkDestroyed(GameObject* object) {
    // Keeps an object from being queued twice. Only this object is flagged here; its descendants
    // are flagged in RunRemovalCalls.
    if (object->destroyPending) return;
    object->destroyPending = true;
    GameObject::StructureChanged();
    pendingObjectDestroys.push_back(object);
}

void Engine::Destroy(Behaviour* behaviour) {
    if (behaviour == nullptr || behaviour->destroyPending || behaviour->object->isTemplate) return;
    behaviour->destroyPending = true;
    pendingBehaviourDestroys.push_back(behaviour);
    GameObject::StructureChanged();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    // The mark goes on the root because BuildScene looks at roots alone when it decides what
    // stays.
    if (object) object->Root()->survivesLoads = true;
}

void Engine::DestroyAll() {
    for (auto* root : Roots()) MarkDestroyed(root);
    // Withdraws a requested scene, which Flush would otherwise load into the emptied engine.
    pendingSceneIndex = -1;
    Flush();
}

void Engine::Flush() {
    MarkDelayedDestroysDue();
    Removed removed = RunRemovalCalls();
    if (!removed.behaviours.empty() || !removed.objects.empty()) ForgetRemoved(removed);

    if (pendingSceneIndex >= 0) {
        PerformSceneLoad();
        // Newcomers of the new scene that removed themselves on creation (duplicate singletons) go now,
        // before they could start.
        if (!pendingObjectDestroys.empty() || !pendingBehaviourDestroys.empty()) Flush();
    }
}

void Engine::MarkDelayedDestroysDue() {
    int64_t now = Time::Ticks();
    for (auto& d : delayedDestroys)
        if (d.dueTicks <= now)
            if (GameObject* object = d.object.Get()) MarkDestroyed(object);
    // Drops the entries handled above and those whose object was destroyed before its time came.
    std::erase_if(delayedDestroys, [now](const DelayedDestroy& d) { return d.dueTicks <= now || !d.object; });
}

Engine::Removed Engine::RunRemovalCalls() {
    Removed removed;
    // Removal calls may ask for more removals; run until none is left.
    while (!pendingBehaviourDestroys.empty() || !pendingObjectDestroys.empty()) {
        // OnDisable and OnDestroy may queue more removals, which would upset a loop over the queue
        // itself. The batch is taken out, and new requests wait for the next round.
        auto behaviourBatch = std::move(pendingBehaviourDestroys);
        pendingBehaviourDestroys.clear();
        for (auto* b : behaviourBatch) {
            DestroyNow(b);
            removed.behaviours.push_back(b);
        }
        auto objectBatch = std::move(pendingObjectDestroys);
        pendingObjectDestroys.clear();
        for (auto* o : objectBatch) {
            std::vector<GameObject*> subtree{o};
            // The list grows while it is walked, hence the index. Parents come before their
            // children.
            for (size_t i = 0; i < subtree.size(); ++i)
                for (auto* child : subtree[i]->children) subtree.push_back(child);
            for (auto* object : subtree) {
                object->destroyPending = true;
                GameObject::StructureChanged();
                for (const auto& b : object->behaviours) {
                    // An object may be queued itself and also lie under a queued parent; the flag
                    // keeps its behaviours from being called twice.
                    if (!b->destroyPending) {
                        b->destroyPending = true;
                        GameObject::StructureChanged();
                        DestroyNow(b.get());
                    }
                }
                removed.objects.push_back(object);
            }
        }
    }
    return removed;
}

void Engine::ForgetRemoved(const Removed& removed) {
    GameObject::StructureChanged();
    // Coroutine frames first, while their owners still exist.
    scheduler.Compact();
    invokes.ForgetRemoved();
    // The raw pointers leave the lists before the owning pointers are released below.
    std::erase_if(updating, [](Behaviour* b) { return b->destroyPending; });
    std::erase_if(fixedUpdating, [](Behaviour* b) { return b->destroyPending; });
    std::erase_if(pendingStarts, [](Behaviour* b) { return b->destroyPending; });
    for (auto* b : removed.behaviours) {
        if (b->object->destroyPending) continue;  // goes with its object
        auto& list = b->object->behaviours;
        std::erase_if(list, [b](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
    }
    // A parent that is going too needs no tidying; a surviving one would keep a dangling child.
    for (auto* o : removed.objects)
        if (o->parent && !o->parent->destroyPending) std::erase(o->parent->children, o);
    // Frees the objects, so it comes last: the steps above still read through their pointers.
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending; });
}

// Work still scheduled ends first, then OnDisable runs if OnEnable did, then OnDestroy. A
// behaviour that never woke gets no OnDestroy.
void Engine::DestroyNow(Behaviour* b) {
    StopAllSequences(b);
    CancelInvoke(b, {});
    DisableBehaviour(*b);
    if (b->awoken) b->OnDestroy();
}
