/*
 * Keeps delayed method calls in tick time and runs the due ones from RunDue. Add numbers the
 * entries in the order they are made; RunDue sorts a snapshot of the due ones by time and number,
 * then calls their owners. Cancel only marks entries, and RunDue erases the marked ones at its
 * end, so the vector does not shrink under the loop. Owners are plain pointers, so ForgetRemoved
 * must run before removed behaviours are freed.
 */
#include "platform/core/InvokeQueue.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void InvokeQueue::Add(Behaviour* owner, const std::string& method, float delay, float interval) {
    if (!owner->Type() || !owner->Type()->FindMethod(method)) {
        Log::Warning(owner->TypeName() + " on " + owner->Object().Path() + " has no method '" + method + "' to invoke");
        return;
    }
    // Any negative interval means once. Zero is raised to one tick, so that a repeating entry
    // always moves forward in time.
    int64_t intervalTicks = interval < 0 ? -1 : std::max<int64_t>(1, Time::ToTicks(interval));
    pending.push_back({nextOrder++, owner, method, Time::Ticks() + Time::ToTicks(std::max(0.0f, delay)), intervalTicks,
                       Time::FrameCount()});
}

void InvokeQueue::Cancel(const Behaviour* owner, const std::string& method) {
    for (auto& inv : pending)
        if (inv.owner == owner && (method.empty() || inv.method == method)) inv.cancelled = true;
}

bool InvokeQueue::IsInvoking(const Behaviour* owner, const std::string& method) const {
    return std::any_of(pending.begin(), pending.end(), [&](const Pending& inv) {
        return inv.owner == owner && !inv.cancelled && (method.empty() || inv.method == method);
    });
}

void InvokeQueue::RunDue() {
    int64_t now = Time::Ticks();
    uint64_t frame = Time::FrameCount();
    std::vector<std::pair<int64_t, uint64_t>> due;  // (due time, order)
    // The frame test holds an entry back until a later frame: with zero delay, one added in frame
    // 10 runs in frame 11 at the earliest.
    for (const auto& inv : pending)
        if (!inv.cancelled && inv.dueTicks <= now && frame > inv.scheduledFrame)
            due.emplace_back(inv.dueTicks, inv.order);
    std::sort(due.begin(), due.end());
    for (const auto& [dueTicks, order] : due) {
        // Found again by its order: the methods called may add to the queue or cancel from it.
        auto it = std::find_if(pending.begin(), pending.end(),
                               [order = order](const Pending& inv) { return inv.order == order; });
        if (it == pending.end() || it->cancelled) continue;
        Behaviour* owner = it->owner;
        // Copied because the called method may add an entry, which can reallocate pending and
        // leave the iterator dangling.
        std::string method = it->method;
        // The entry is updated before the call, so a method that asks IsInvoking about its own
        // single call gets false, and one that cancels its own repetition is obeyed.
        if (it->intervalTicks < 0) {
            it->cancelled = true;
        } else {
            it->dueTicks += it->intervalTicks;
            // Missed repeats are dropped, not caught up: due at 100 with interval 10 and now 135,
            // 110 is already past, so the next is 145.
            if (it->dueTicks <= now) it->dueTicks = now + it->intervalTicks;
            it->scheduledFrame = frame;
        }
        if (!owner->IsDestroyPending()) owner->CallMethod(method);
    }
    std::erase_if(pending, [](const Pending& inv) { return inv.cancelled; });
}

void InvokeQueue::ForgetRemoved() {
    std::erase_if(pending, [](const Pending& inv) { return inv.owner->IsDestroyPending(); });
}
