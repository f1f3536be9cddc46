/*
 * Records what a suspended sequence is waiting for. The functions at the end make a SequenceWait,
 * and co_await copies its terms into the promise, where the scheduler reads them.
 */
#include "platform/core/Sequence.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type. Nothing leaves this function, so the coroutine goes on to
        // its final suspend and counts as done.
        throw;
    } catch (const std::exception& e) {
        Log::Warning(std::string("a timed sequence stopped on an error: ") + e.what());
    } catch (...) {
        Log::Warning("a timed sequence stopped on an unknown error");
    }
}

void SequenceWait::await_suspend(Sequence::Handle h) {
    auto& promise = h.promise();
    promise.waitKind = kind;
    // Wait(0.5f) at tick 2000000 is due at 2500000.
    promise.dueTicks = Time::Ticks() + micros;
    promise.suspendedFrame = Time::FrameCount();
    promise.condition = std::move(condition);
}

SequenceWait Wait(float seconds) { return {Sequence::WaitKind::Time, Time::ToTicks(seconds < 0 ? 0.0 : seconds), {}}; }
SequenceWait NextFrame() { return {Sequence::WaitKind::NextFrame, 0, {}}; }
SequenceWait EndOfFrame() { return {Sequence::WaitKind::EndOfFrame, 0, {}}; }
SequenceWait Until(std::function<bool()> condition) { return {Sequence::WaitKind::Until, 0, std::move(condition)}; }
SequenceWait While(std::function<bool()> condition) { return {Sequence::WaitKind::While, 0, std::move(condition)}; }
