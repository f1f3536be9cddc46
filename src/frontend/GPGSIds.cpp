/*
 * Pairs the identifiers from GPGSIds with the names and descriptions the services' screens show.
 * The two constant tables feed one catalogue object, which is built during static initialisation.
 * An identifier added to GPGSIds needs its own row here to be listed.
 */
#include "frontend/GPGSIds.h"

#include "platform/phone/GameServicesCatalogue.h"

namespace {
// The names the console lists for the identifiers, as the services' screens show them.
constexpr GameServicesCatalogue::Achievement achievements[] = {
    {GPGSIds::achievement_classic, "First Round", "Play the arcade round"},
    {GPGSIds::achievement_69, "Nice", "Score exactly 69 in the arcade round"},
    {GPGSIds::achievement_highscore_250, "Warming Up", "Reach 250 points in the arcade round"},
    {GPGSIds::achievement_highscore_500, "Heavy Hitter", "Reach 500 points in the arcade round"},
    {GPGSIds::achievement_highscore_1000, "Legend of Harvok", "Reach 1000 points in the arcade round"},
    {GPGSIds::achievement_unlockalien, "Close Encounter", "Choose the alien look"},
    {GPGSIds::achievement_drink_250, "Thirsty", "Reach 250 drink points in the bonus game"},
    {GPGSIds::achievement_drink_500, "Bottomless", "Reach 500 drink points in the bonus game"},
    {GPGSIds::achievement_666, "Number of the Beast", "Reach 666 kills in the bonus game"},
    {GPGSIds::achievement_1000kill, "Unstoppable", "Reach 1000 kills in the bonus game"},
    {GPGSIds::achievement_kill_all_bosses, "Boss Slayer", "Defeat every boss of the bonus game"},
};
// These are the three bests that HighScoreManager stores: score, drink points and kills.
constexpr GameServicesCatalogue::Leaderboard leaderboards[] = {
    {GPGSIds::leaderboard_high_score, "High score"},
    {GPGSIds::leaderboard_drink_score, "Drink points"},
    {GPGSIds::leaderboard_kill_score, "Kills"},
};
// No code refers to this object by name, so its whole effect lies in its construction. It must
// stay below both tables it is given.
const GameServicesCatalogue catalogue{achievements, leaderboards};
}  // namespace
