#pragma once
#include <span>

// What the game-services console lists for a game: its achievements and leaderboards by
// identifier, with the names a player sees. On a phone the services' own screens show them; on
// desktop the local screens do, from the one catalogue the game states at start-up (as a static
// object), which must outlive the run.
class GameServicesCatalogue {
public:
    struct Achievement {
        const char* id;
        const char* title;
        const char* description;
    };
    struct Leaderboard {
        const char* id;
        const char* title;
    };

    GameServicesCatalogue(std::span<const Achievement> achievements, std::span<const Leaderboard> leaderboards);

    // In the order the local screens lay them out; empty until the game states its catalogue.
    static std::span<const Achievement> Achievements() { return achievements; }
    static std::span<const Leaderboard> Leaderboards() { return leaderboards; }

private:
    static inline std::span<const Achievement> achievements;
    static inline std::span<const Leaderboard> leaderboards;
};
