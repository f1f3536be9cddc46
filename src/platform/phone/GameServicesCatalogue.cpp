/*
 * Building a catalogue object replaces both static lists; the spans refer to the caller's arrays.
 */
#include "platform/phone/GameServicesCatalogue.h"

GameServicesCatalogue::GameServicesCatalogue(std::span<const Achievement> achievementList,
                                             std::span<const Leaderboard> leaderboardList) {
    achievements = achievementList;
    leaderboards = leaderboardList;
}
