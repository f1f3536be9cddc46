/*
 * Owns the coroutine handles of started sequences and steps them. Start runs a sequence to its
 * first wait, and Resume continues those whose promise says the wait is over. Stopping just sets a
 * flag; Compact later destroys the frame, because a sequence may be stopped from inside its own
 * code.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

SequenceId SequenceScheduler::Start(Behaviour* owner, Sequence::Handle handle) {
    uint64_t id = nextId++;
    sequences.push_back({id, owner, handle});
    // Keeps Compact from destroying the frame if the sequence stops itself during its first steps.
    sequences.back().running = true;
    handle.resume();
    // The list may have grown while the sequence ran its first steps.
    for (auto& s : sequences)
        if (s.id == id) {
            s.running = false;
            if (handle.done()) s.stopped = true;
            break;
        }
    return {id};
}

void SequenceScheduler::Stop(const Behaviour* owner, SequenceId id) {
    // The owner must match as well as the id, so a behaviour cannot stop another's sequence.
    for (auto& s : sequences)
        if (s.id == id.value && s.owner == owner) s.stopped = true;
}

void SequenceScheduler::StopAll(const Behaviour* owner) {
    for (auto& s : sequences)
        if (s.owner == owner) s.stopped = true;
}

size_t SequenceScheduler::RunningCount(const Behaviour* owner) const {
    return static_cast<size_t>(std::count_if(sequences.begin(), sequences.end(),
                                             [owner](const Running& s) { return s.owner == owner && !s.stopped; }));
}

bool SequenceScheduler::ReadyToResume(const Sequence::promise_type& p, bool endOfFrame) {
    using Kind = Sequence::WaitKind;
    if (endOfFrame) return p.waitKind == Kind::EndOfFrame;
    // Wait(0) is due at once, but suspended in frame 10 it continues in frame 11 at the earliest.
    bool laterFrame = Time::FrameCount() > p.suspendedFrame;
    switch (p.waitKind) {
        case Kind::Time: return laterFrame && Time::Ticks() >= p.dueTicks;
        case Kind::NextFrame: return laterFrame;
        case Kind::Until: return laterFrame && p.condition && p.condition();
        // An empty condition ends a While wait on the next frame, whereas an Until wait without
        // one never ends.
        case Kind::While: return laterFrame && !(p.condition && p.condition());
        default: return false;
    }
}

void SequenceScheduler::Resume(bool endOfFrame, bool paused) {
    // Sequences started while these run wait for the next pass.
    size_t count = sequences.size();
    for (size_t i = 0; i < count; ++i) {
        if (sequences[i].stopped || (paused && !sequences[i].owner->RunsWhilePaused())) continue;
        // Copied out, and the entry is indexed afresh after resume, because a sequence started
        // meanwhile can move the vector's storage.
        Sequence::Handle handle = sequences[i].handle;
        if (!ReadyToResume(handle.promise(), endOfFrame)) continue;
        sequences[i].running = true;
        handle.resume();
        sequences[i].running = false;
        if (handle.done()) sequences[i].stopped = true;
    }
    Compact();
}

void SequenceScheduler::Compact() {
    std::erase_if(sequences, [](Running& s) {
        if (!s.stopped || s.running) return false;
        s.handle.destroy();
        return true;
    });
}

void SequenceScheduler::Clear() {
    for (auto& s : sequences) s.handle.destroy();
    sequences.clear();
}
