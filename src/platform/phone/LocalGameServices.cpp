#include "platform/phone/LocalGameServices.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
// Key layout in the store: "achievement/ID" = unlock time; "board/ID/count" = number of posts,
// "board/ID/N" = the Nth posted score (scores fit an int; larger ones are clamped).
const std::string achievementPrefix = "achievement/";
const std::string boardPrefix = "board/";
const std::string offlineKey = "profile/offline";

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

LocalGameServices::LocalGameServices(const std::string& filePath) {
    store.Open(filePath);
    offline = store.GetInt(offlineKey) != 0;
}

LocalGameServices::~LocalGameServices() {
    if (&GameServices::Current() == this) SetCurrent(nullptr);
}

void LocalGameServices::Activate() { SetCurrent(this); }

void LocalGameServices::SignIn(std::function<void(bool)> done) {
    int64_t due = Time::Ticks() + Time::ToTicks(signInDelay);
    pending.push_back({due, [this, done = std::move(done)] {
                           signedIn = !offline;
                           if (done) done(signedIn);
                       }});
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double progress) {
    ++reportCounts[achievementId];
    if (progress < 100.0) return;
    std::string key = achievementPrefix + achievementId;
    if (!store.HasKey(key)) store.SetInt(key, static_cast<int>(std::min<int64_t>(NowSeconds(), INT32_MAX)));
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
    std::string base = boardPrefix + leaderboardId + "/";
    int count = store.GetInt(base + "count");
    store.SetInt(base + std::to_string(count), static_cast<int>(std::clamp<int64_t>(score, INT32_MIN, INT32_MAX)));
    store.SetInt(base + "count", count + 1);
    pending.push_back({Time::Ticks(), [done = std::move(done)] {
                           if (done) done(true);
                       }});
}

void LocalGameServices::ShowAchievementsScreen() { requestedScreen = achievementsScreen; }

void LocalGameServices::ShowLeaderboardsScreen() { requestedScreen = leaderboardsScreen; }

void LocalGameServices::SetStaySignedOut(bool on) {
    offline = on;
    store.SetInt(offlineKey, on ? 1 : 0);
    if (on) signedIn = false;
}

std::vector<LocalGameServices::Unlock> LocalGameServices::Achievements() const {
    std::vector<Unlock> unlocks;
    for (const auto& [key, value] : store.All())
        if (key.starts_with(achievementPrefix)) unlocks.push_back({key.substr(achievementPrefix.size()), value});
    std::sort(unlocks.begin(), unlocks.end(),
              [](const Unlock& a, const Unlock& b) { return a.unlockedAt < b.unlockedAt; });
    return unlocks;
}

std::vector<int64_t> LocalGameServices::Scores(const std::string& leaderboardId) const {
    std::string base = boardPrefix + leaderboardId + "/";
    int count = store.GetInt(base + "count");
    std::vector<int64_t> scores;
    for (int i = 0; i < count; ++i)
        if (store.HasKey(base + std::to_string(i))) scores.push_back(store.GetInt(base + std::to_string(i)));
    std::sort(scores.rbegin(), scores.rend());
    return scores;
}

int LocalGameServices::ReportCount(const std::string& achievementId) const {
    auto it = reportCounts.find(achievementId);
    return it == reportCounts.end() ? 0 : it->second;
}

void LocalGameServices::DeliverCallbacks() {
    // Results arrive later in the frame in which they are due, never inside the call.
    int64_t now = Time::Ticks();
    std::vector<Pending> due;
    std::erase_if(pending, [&](Pending& p) {
        if (p.dueTicks > now) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) p.deliver();
}

void LocalGameServices::Dump(nlohmann::json& out) const {
    auto unlocked = nlohmann::json::array();
    for (const auto& u : Achievements()) unlocked.push_back(u.id);
    out["gameServices"] = {
        {"signedIn", signedIn}, {"offline", offline}, {"unlocked", unlocked}, {"reported", reportCounts}};
}
