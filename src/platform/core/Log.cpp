/*
 * Messages and warnings share one path that passes the text through Utf8::Valid, then echoes and
 * stores it under one lock.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/core/Utf8.h"

namespace {
std::vector<std::string>& Store() {
    // Built on first use, so a static initialiser in another source file can already log.
    static std::vector<std::string> entries;
    return entries;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
// Start-up work on other threads may log too.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
// Keeps the dump bounded when a fault repeats every frame.
constexpr size_t maxEntries = 5000;

void Add(const std::string& text) {
    std::string entry = Utf8::Valid(text);
    std::lock_guard hold(Lock());
    if (Echo()) std::fprintf(stderr, "%s\n", entry.c_str());
    auto& entries = Store();
    // At 5000 entries the oldest 2500 go together, so the remaining ones are shifted once per 2500
    // messages, not for each.
    if (entries.size() >= maxEntries) entries.erase(entries.begin(), entries.begin() + maxEntries / 2);
    entries.push_back(std::move(entry));
}
}  // namespace

void Log::Message(const std::string& text) { Add(text); }
void Log::Warning(const std::string& text) { Add("warning: " + text); }
const std::vector<std::string>& Log::Entries() { return Store(); }
void Log::Clear() {
    std::lock_guard hold(Lock());
    Store().clear();
}
void Log::SetEcho(bool echo) { Echo() = echo; }
