#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

// Signs the player in to the game services (with a delayed second attempt), posts scores to the
// leaderboards and opens the leaderboards screen. Lives with the main menu.
class PlayService : public Behaviour {
public:
    static inline Handle<PlayService> instance;

    void Awake() override;
    void Start() override;

    void Login();
    void ScoreToLB(int _score, int board);
    void ShowLeaderBoard();

    // The leaderboard for a board number, or null for any other number.
    static const char* BoardId(int board);
    static void Describe(Registry<PlayService>& r);

private:
    Sequence BackUpLogIn();
};
