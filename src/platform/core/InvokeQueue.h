#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Behaviour;

// Named invocations: a behaviour's registered methods called by name after a delay, once or at
// an interval, on one queue ordered by due time and then by the order they were asked for.
class InvokeQueue {
public:
    void Add(Behaviour* owner, const std::string& method, float delay, float interval);
    // An empty method name cancels all of the owner's invocations.
    void Cancel(const Behaviour* owner, const std::string& method);
    bool IsInvoking(const Behaviour* owner, const std::string& method) const;
    void RunDue();
    // Drops the invocations of behaviours that are being removed.
    void ForgetRemoved();
    void Clear() { pending.clear(); }

private:
    struct Pending {
        uint64_t order;
        Behaviour* owner;
        std::string method;
        int64_t dueTicks;
        int64_t intervalTicks;  // < 0: once
        uint64_t scheduledFrame;
        bool cancelled = false;
    };
    std::vector<Pending> pending;
    uint64_t nextOrder = 1;
};
