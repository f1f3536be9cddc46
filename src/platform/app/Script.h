#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Vec2.h"

// Scripted input for headless runs: one event a line, "FRAME EVENT ARGS...", frames counted
// from 0, "#" starts a comment.
class Script {
public:
    struct Event {
        long frame = 0;
        std::string kind;
        std::vector<std::string> args;
        int line = 0;
    };

    // Reads the file; malformed lines are logged and skipped.
    bool Load(const std::string& path);
    bool Parse(const std::string& text, const std::string& source);
    long LastFrame() const;
    bool Empty() const { return events.empty(); }

    // Everything the events of one frame can do; the app fills these in.
    struct Actions {
        std::function<void(const std::string& path)> dump;
        // A PNG of the frame as it was drawn (nothing in headless runs, which draw nothing).
        std::function<void(const std::string& path)> capture;
        std::function<void()> quit;
        // The centre of the UI element at that object path, in window pixels.
        std::function<std::optional<Vec2>(const std::string& path)> elementCentre;
    };
    // Applies the events of that frame, before the frame's input is computed.
    void Apply(long frame, const Actions& actions);

private:
    void ApplyOne(const Event& e, const Actions& actions);
    void SetField(const Event& e, const std::string& where);
    std::vector<Event> events;
    std::vector<Event> followUps;  // the release half of a press
    size_t next = 0;
    std::string source;
};
