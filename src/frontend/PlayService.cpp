/*
 * Drives sign-in through GameServices and reports failures on the main menu. Results come through
 * callbacks, so these look up the menu when they run and do not hold a pointer to it. Posting a
 * score and opening the leaderboards each ask for sign-in first and go on only if it succeeds.
 */
#include "frontend/PlayService.h"

#include "frontend/GPGSIds.h"
#include "frontend/MainMenu.h"
#include "platform/core/Singleton.h"
#include "platform/phone/GameServices.h"

void PlayService::Awake() { RegisterSingleton(instance, this, DuplicatePolicy::RemoveObject); }

void PlayService::Start() {
    auto& services = GameServices::Current();
    services.Activate();
    // A player already signed in needs no attempt; otherwise Login follows after a 1.5 second
    // wait.
    if (services.IsSignedIn()) {
        if (auto* menu = MainMenu::instance.Get()) menu->_online = true;
        return;
    }
    StartSequence(BackUpLogIn());
}

Sequence PlayService::BackUpLogIn() {
    co_await Wait(1.5f);
    Login();
}

void PlayService::Login() {
    // The result arrives later; the menu it reports to may be gone by then, which the handle tells.
    GameServices::Current().SignIn([](bool success) {
        MainMenu* menu = MainMenu::instance.Get();
        if (!menu) return;
        // errorDisplay is checked both ways, so a repeated failure does not open the error again
        // and a success closes it only if it is up.
        if (success && menu->errorDisplay) menu->CloseErrorLogin();
        if (!success && !menu->errorDisplay) menu->ShowErrorLogin();
    });
}

const char* PlayService::BoardId(int board) {
    switch (board) {
        case 0: return GPGSIds::leaderboard_high_score;
        case 1: return GPGSIds::leaderboard_drink_score;
        case 2: return GPGSIds::leaderboard_kill_score;
        default: return nullptr;
    }
}

void PlayService::ScoreToLB(int _score, int board) {
    // Captures plain copies, so the score can be posted even if this component has gone. An
    // unknown board gives a null id and posts nothing.
    GameServices::Current().SignIn([_score, board](bool success) {
        const char* id = BoardId(board);
        if (success && id) GameServices::Current().ReportScore(static_cast<int64_t>(_score), id, [](bool) {});
    });
}

void PlayService::ShowLeaderBoard() {
    // A handle, not this, because the component may be destroyed before the answer comes.
    Handle<PlayService> self(this);
    GameServices::Current().SignIn([self](bool success) {
        if (success) {
            GameServices::Current().ShowLeaderboardsScreen();
            return;
        }
        if (auto* menu = MainMenu::instance.Get()) menu->ShowErrorLogin();
        // Tries once more after showing the error; if that succeeds, Login's callback takes the
        // error down.
        if (auto* service = self.Get()) service->Login();
    });
}

void PlayService::Describe(Registry<PlayService>& r) {
    r.Method("Login", &PlayService::Login).Method("ShowLeaderBoard", &PlayService::ShowLeaderBoard);
}
HARVOK_REGISTER(PlayService);
