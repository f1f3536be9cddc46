#include "platform/phone/LocalGameServices.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
// Key layout in the store: "achievement/ID" = unlock time; "board/ID/best" = the player's best
// score on that board (scores fit an int; larger ones are clamped). Earlier stores kept every post
// as "board/ID/N" with a "board/ID/count"; those rows are folded into the best score on opening.
const std::string achievementPrefix = "achievement/";
const std::string boardPrefix = "board/";
const std::string bestSuffix = "/best";
const std::string offlineKey = "profile/offline";

std::string BestKey(const std::string& leaderboardId) { return boardPrefix + leaderboardId + bestSuffix; }

// "board/ID/N" or "board/ID/count" of the old layout: the board's id, or empty for another key.
std::string OldRowBoard(const std::string& key) {
    // For "board/daily/12" the last slash is at 11, so last is "12" and the id is the 5 characters
    // from 6, "daily". A best key is refused here, and an empty id, as in "board//3", on the slash
    // test below.
    if (!key.starts_with(boardPrefix) || key.ends_with(bestSuffix)) return {};
    size_t slash = key.rfind('/');
    if (slash <= boardPrefix.size()) return {};
    std::string last = key.substr(slash + 1);
    bool row = last == "count" || (!last.empty() && std::all_of(last.begin(), last.end(),
                                                                [](unsigned char c) { return std::isdigit(c) != 0; }));
    return row ? key.substr(boardPrefix.size(), slash - boardPrefix.size()) : std::string{};
}

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

LocalGameServices::LocalGameServices(const std::string& filePath) {
    store.Open(filePath);
    offline = store.GetInt(offlineKey) != 0;
    FoldOldRows();
}

void LocalGameServices::FoldOldRows() {
    std::map<std::string, int> best;
    std::vector<std::string> oldKeys;
    for (const auto& [key, value] : store.All()) {
        std::string board = OldRowBoard(key);
        if (board.empty()) continue;
        oldKeys.push_back(key);
        // A count row is removed with the others, but its value is no score and must not enter the
        // maximum.
        if (key.ends_with("/count")) continue;
        auto [slot, added] = best.try_emplace(board, value);
        if (!added) slot->second = std::max(slot->second, value);
    }
    // Best scores are written before the old rows go, so a stop in between leaves those rows to be
    // folded on the next opening, where Post keeps the higher score.
    for (const auto& [board, score] : best) Post(board, score);
    for (const std::string& key : oldKeys) store.Remove(key);
}

void LocalGameServices::Post(const std::string& leaderboardId, int score) {
    // Compared in the file: another launch of the game may have posted a higher score since.
    store.RaiseInt(BestKey(leaderboardId), score);
}

LocalGameServices::~LocalGameServices() {
    if (&GameServices::Current() == this) SetCurrent(nullptr);
}

void LocalGameServices::Activate() { SetCurrent(this); }

void LocalGameServices::SignIn(std::function<void(bool)> done) {
    int64_t due = Time::Ticks() + Time::ToTicks(signInDelay);
    pending.push_back({due, [this, done = std::move(done)] {
                           // offline is read on delivery, not in the call, so a choice made during
                           // the delay still decides the result.
                           signedIn = !offline;
                           if (done) done(signedIn);
                       }});
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double progress) {
    ++reportCounts[achievementId];
    if (!(progress >= 100.0)) return;  // NaN included
    // Unlocked once: another launch of the game that unlocked it first keeps its time.
    int now = static_cast<int>(std::min<int64_t>(NowSeconds(), INT32_MAX));
    if (store.SetIntIfMissing(achievementPrefix + achievementId, now)) unlocksThisRun.push_back(achievementId);
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
    // Clamped because a plain cast could not hold larger scores: 3000000000 is kept as 2147483647.
    Post(leaderboardId, static_cast<int>(std::clamp<int64_t>(score, INT32_MIN, INT32_MAX)));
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
    std::string key = BestKey(leaderboardId);
    // A board without posts gives an empty list, not a score of 0.
    if (!store.HasKey(key)) return {};
    return {store.GetInt(key)};
}

int LocalGameServices::ReportCount(const std::string& achievementId) const {
    auto it = reportCounts.find(achievementId);
    return it == reportCounts.end() ? 0 : it->second;
}

void LocalGameServices::DeliverCallbacks() {
    // Results arrive later in the frame in which they are due, never inside the call.
    int64_t now = Time::Ticks();
    // Due entries are moved out before the first is run, because a callback may call SignIn or
    // ReportScore and so append to pending; such an entry waits for the next DeliverCallbacks
    // call.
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
