/*
 * Passes timed work on to its keepers: the scheduler runs sequences and invokes holds calls by
 * method name. Only StartSequence decides anything itself, namely whether the owner may start one.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

SequenceId Engine::StartSequence(Behaviour* owner, Sequence sequence) {
    // Release hands over the coroutine, so from here it must be destroyed or passed to the
    // scheduler, or its frame would leak. An empty sequence gives an empty id.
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
