#pragma once
#include <string>
#include <vector>

// The game's log: plain messages and warnings, printed to standard error and kept for the state
// dump. Any thread may log; the entries are read on the game loop.
class Log {
public:
    static void Message(const std::string& text);
    static void Warning(const std::string& text);
    // Everything logged since start-up (or the last Clear), warnings prefixed with "warning: ".
    static const std::vector<std::string>& Entries();
    static void Clear();
    // Tests turn the echo to standard error off to keep their output readable.
    static void SetEcho(bool echo);
};
