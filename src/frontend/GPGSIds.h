/*
 * Holds the achievement and leaderboard identifiers as compile-time strings, so that the code
 * reporting progress and the catalogue listing names use the same constants. There is no state and
 * nothing to construct.
 */
#pragma once

// The identifiers the game-services console issued for this game: configuration, kept here only
// (with the names the console lists for them, in GPGSIds.cpp).
struct GPGSIds {
    // AchievementManager passes these strings on unchanged, so a value must match the console's
    // exactly; the C++ name can be changed freely.
    static constexpr const char* achievement_classic = "achievement_classic";
    static constexpr const char* achievement_unlockalien = "achievement_unlockalien";
    static constexpr const char* achievement_highscore_250 = "achievement_highscore_250";
    static constexpr const char* achievement_highscore_500 = "achievement_highscore_500";
    static constexpr const char* achievement_highscore_1000 = "achievement_highscore_1000";
    static constexpr const char* achievement_69 = "achievement_69";
    static constexpr const char* achievement_drink_250 = "achievement_drink_250";
    static constexpr const char* achievement_drink_500 = "achievement_drink_500";
    static constexpr const char* achievement_666 = "achievement_666";
    static constexpr const char* achievement_1000kill = "achievement_1000kill";
    static constexpr const char* achievement_kill_all_bosses = "achievement_kill_all_bosses";

    // Leaderboards are listed in a table of their own in the catalogue, apart from the
    // achievements.
    static constexpr const char* leaderboard_high_score = "leaderboard_high_score";
    static constexpr const char* leaderboard_drink_score = "leaderboard_drink_score";
    static constexpr const char* leaderboard_kill_score = "leaderboard_kill_score";
};
