#pragma once

// What the sound service needs to know of the bonus game and its drinking NPC. The bonus game
// fills these in; until it exists they report a game that is not running.
class NpcState {
public:
    static bool BonusGameRunning() { return bonusGame != nullptr && bonusGame(); }
    static bool Dead() { return dead != nullptr && dead(); }
    static bool PassedOut() { return passedOut != nullptr && passedOut(); }
    static bool NearDeath() { return nearDeath != nullptr && nearDeath(); }

    using Query = bool (*)();
    static inline Query bonusGame = nullptr;
    static inline Query dead = nullptr;
    static inline Query passedOut = nullptr;
    static inline Query nearDeath = nullptr;
};
