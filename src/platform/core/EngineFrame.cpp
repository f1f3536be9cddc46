#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {
// A long stall runs a few fixed steps, not hundreds.
constexpr int maxFixedStepsPerFrame = 5;
}  // namespace

// For a caller that already knows the frame's length; it is wrapped in a function that returns it.
bool Engine::Frame(double frameSeconds) {
    return Frame([frameSeconds] { return frameSeconds; });
}

// Every frame, in this order. The systems take part through their phase of the same name.
bool Engine::Frame(const std::function<double()>& frameSeconds) {
    // The frame's length is asked for only after the input, so a closed window ends the frame
    // before any time passes.
    if (!PollInput()) return false;
    AdvanceTime(frameSeconds());
    RunFixedSteps();
    RunStarts();
    RunUpdates();
    RunInvocationsAndSequences();
    ForEachSystem(&EngineSystem::HandlePointer);
    ForEachSystem(&EngineSystem::DeliverCallbacks);
    ForEachSystem(&EngineSystem::DrawWorld);
    ForEachSystem(&EngineSystem::DrawUI);
    RunEndOfFrameSequences();
    Flush();  // removals asked for during the frame, then a scene load
    ForEachSystem(&EngineSystem::EndFrame);
    return true;
}

bool Engine::PollInput() {
    // The first system that answers false ends the polling, and those after it are not asked in
    // this frame.
    for (auto* s : systems)
        if (!s->PollInput()) return false;
    return true;
}

void Engine::AdvanceTime(double frameSeconds) {
    Clock::AdvanceReal(frameSeconds);
    // Real time moves on during a pause. Game time and the accumulator get zero, so a pause builds
    // up no fixed steps.
    if (gamePaused) frameSeconds = 0;
    Time::BeginFrame(frameSeconds);
    fixedAccumulator += frameSeconds;
}

void Engine::RunFixedSteps() {
    int steps = 0;
    // With a step of 0.02 s, a frame of 0.05 s runs two steps and leaves 0.01 s for the next
    // frame. The tiny tolerance lets a step run when rounding has left the sum just short of it.
    while (fixedAccumulator + 1e-9 >= Time::fixedDeltaTime && steps < maxFixedStepsPerFrame) {
        fixedAccumulator -= Time::fixedDeltaTime;
        ++steps;
        Time::SetInFixedStep(true);
        RunFixedUpdates();
        for (auto* s : systems) s->FixedStep(Time::fixedDeltaTime);
        Time::SetInFixedStep(false);
    }
    // At the limit the remaining time is dropped, or the debt would slow the following frames too.
    // With 0.02 s steps, a stall of 1 s runs five steps and forgets the other 0.9 s.
    if (steps == maxFixedStepsPerFrame) fixedAccumulator = 0;
}

void Engine::RunFixedUpdates() {
    size_t count = fixedUpdating.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = fixedUpdating[i];
        if (b->started && b->enabled && !b->destroyPending && b->object->ActiveInHierarchy()) b->FixedUpdate();
    }
}

void Engine::RunStarts() {
    // Nothing that could let a waiting behaviour start has changed since the last look.
    if (startsScannedAt == startsVersion && startsScannedStructure == GameObject::StructureVersion()) return;
    startsScannedAt = startsVersion;
    startsScannedStructure = GameObject::StructureVersion();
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
    size_t count = updating.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = updating[i];
        if (b->started && b->enabled && !b->destroyPending && b->object->ActiveInHierarchy() &&
            (!gamePaused || b->runsWhilePaused))
            b->Update();
    }
}

void Engine::RunInvocationsAndSequences() {
    // Invocations stand still during a pause. Sequences are still handed to the scheduler, which
    // is told about the pause.
    if (!gamePaused) invokes.RunDue();
    scheduler.Resume(false, gamePaused);
}

// The screen capture reads the finished frame here.
void Engine::RunEndOfFrameSequences() { scheduler.Resume(true, gamePaused); }

void Engine::ForEachSystem(void (EngineSystem::*phase)()) {
    for (auto* s : systems) (s->*phase)();
}

// Calls the contact methods of each behaviour on the target. Handles are gathered first because a
// callback may add or remove behaviours; one destroyed meanwhile reads as null and is skipped. The
// enabled flag is not checked, so a disabled behaviour that has woken still hears of contacts.
void Engine::DispatchContact(GameObject* target, const Contact& contact, bool trigger, bool begin) {
    if (!target || target->destroyPending || !target->ActiveInHierarchy()) return;
    std::vector<Handle<Behaviour>> receivers;
    for (const auto& b : target->behaviours) receivers.emplace_back(b.get());
    for (auto& handle : receivers) {
        Behaviour* b = handle.Get();
        if (!b || b->destroyPending || !b->awoken) continue;
        if (trigger)
            begin ? b->OnTriggerEnter(contact) : b->OnTriggerExit(contact);
        else
            begin ? b->OnCollisionEnter(contact) : b->OnCollisionExit(contact);
    }
}
