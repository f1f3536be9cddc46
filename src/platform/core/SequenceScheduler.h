#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Sequence.h"

class Behaviour;

// The running timed sequences of every behaviour, resumed in the order they were started. A
// stopped sequence's coroutine frame is destroyed once it is no longer running, so a sequence may
// stop itself or its siblings safely.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler() { Clear(); }

    // Runs the sequence up to its first wait.
    SequenceId Start(Behaviour* owner, Sequence::Handle handle);
    void Stop(const Behaviour* owner, SequenceId id);
    void StopAll(const Behaviour* owner);
    size_t RunningCount(const Behaviour* owner) const;
    // Resumes those whose wait is over: the end-of-frame waits, or all others. While the game is
    // paused, only those of behaviours that run while paused.
    void Resume(bool endOfFrame, bool paused);
    // Destroys the frames of the stopped sequences that are not running.
    void Compact();
    void Clear();

private:
    struct Running {
        uint64_t id;
        Behaviour* owner;
        Sequence::Handle handle;
        bool stopped = false;
        bool running = false;
    };
    static bool ReadyToResume(const Sequence::promise_type& promise, bool endOfFrame);

    std::vector<Running> sequences;
    uint64_t nextId = 1;
};
