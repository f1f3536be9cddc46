#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Coroutine.h"

// A timed sequence: a coroutine that runs in steps across frames. Behaviours write them as
// member functions returning Sequence and start them with StartSequence; the behaviour owns the
// running coroutine and destroys it when it is stopped or the behaviour goes away.
//
//     Sequence Blink() {
//         co_await Wait(0.5f);
//         co_await Until([this] { return ready; });
//     }
class Sequence {
public:
    enum class WaitKind { None, Time, NextFrame, EndOfFrame, Until, While };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        int64_t dueTicks = 0;
        uint64_t suspendedFrame = 0;
        std::function<bool()> condition;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Sequence(Handle h) : handle(h) {}
    Handle handle;
};

// The waits a sequence can co_await.
struct SequenceWait {
    Sequence::WaitKind kind;
    int64_t micros = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Waits that many seconds of game time; 0 continues on the next frame.
SequenceWait Wait(float seconds);
SequenceWait NextFrame();
// Continues after the frame has been rendered (the screen capture reads the finished frame here).
SequenceWait EndOfFrame();
// Tests the condition once per frame, from the next frame on.
SequenceWait Until(std::function<bool()> condition);
SequenceWait While(std::function<bool()> condition);

// Identifies a started sequence, to stop it.
struct SequenceId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SequenceId&) const = default;
};
