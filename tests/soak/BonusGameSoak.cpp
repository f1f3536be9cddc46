// Whole bonus games, one after another, for minutes of game time: START on the instruction
// screen, strokes of the mouse or a finger (slow ones under Harvok, fast ones anywhere), Retry
// after each death (and the advertisement closed that every second one brings), Continue after
// the last boss. Each game the kill score is raised to the next
// boss's threshold, so that every boss comes within the run. Every frame, every object that is
// not being removed must stand at a finite place inside a wide box around the view.
#include <array>
#include <cmath>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "enemies/Boss01.h"
#include "enemies/Boss02.h"
#include "enemies/Boss03.h"
#include "enemies/SpawnEnemy.h"
#include "platform/device/Screen.h"
#include "platform/phone/LocalAdScreen.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISystem.h"
#include "soak/Soak.h"
#include "support/GameFixture.h"

namespace {
constexpr int bonusScene = 3;
// Far outside the view (about 8.6 by 4.8 units around (0, 1.2)): nothing of the game goes there.
constexpr float worldBound = 50;
// The kill score that brings each boss in, by the spawner's bossLevel (1 to 5).
constexpr std::array<int, 6> bossKills{0, 50, 150, 250, 350, 500};

// The first object, from the roots down, that is not being removed and stands at a place that is
// not finite or outside the box; empty when there is none.
std::string Escaped(GameObject& object) {
    if (object.IsDestroyPending()) return {};
    Vec2 p = object.Position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > worldBound || std::abs(p.y) > worldBound) {
        std::ostringstream text;
        text << object.name << " at (" << p.x << ", " << p.y << ")";
        return text.str();
    }
    for (GameObject* child : object.Children())
        if (std::string found = Escaped(*child); !found.empty()) return found;
    return {};
}

// A player of the bonus game at random: strokes between pauses, by the mouse or a finger.
class Stroker {
public:
    explicit Stroker(unsigned seed) : rng(seed) {}

    void Feed() {
        if (pause > 0) {
            --pause;
            return;
        }
        if (frames == 0) Begin();
        at = {at.x + step.x, at.y + step.y};
        const bool last = --frames == 0;
        if (finger < 0) {
            Input::MouseMoveEvent(at);
            if (last) Input::MouseButtonEvent(false, at);
        } else {
            Input::TouchEvent(finger, last ? TouchPhase::Ended : TouchPhase::Moved, at);
        }
        if (last) pause = Below(40);
    }

    // Lets go at once, before a screen is pressed.
    void LetGo() {
        if (frames > 0) {
            if (finger < 0)
                Input::MouseButtonEvent(false, at);
            else
                Input::TouchEvent(finger, TouchPhase::Ended, at);
        }
        frames = 0;
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

private:
    // Half of the strokes start under Harvok and rise slowly (a lift); the others are swipes.
    void Begin() {
        std::uniform_real_distribution<float> unit(0, 1);
        const Camera* camera = Camera::Main();
        HarvokCtrl* harvok = HarvokCtrl::instance.Get();
        GameObject* body = harvok ? harvok->Ragdoll() : nullptr;
        if (!body && harvok) body = &harvok->Object();
        if (camera && body && unit(rng) < 0.5f) {
            Vec2 under = camera->WorldToScreen({body->Position().x + unit(rng) - 0.5f, body->Position().y - 0.4f});
            at = under;
            step = {unit(rng) * 4 - 2, -(2 + unit(rng) * 6)};
            frames = 20 + Below(60);
        } else {
            at = {unit(rng) * static_cast<float>(Screen::Width()), unit(rng) * static_cast<float>(Screen::Height())};
            step = {unit(rng) * 120 - 60, unit(rng) * 120 - 60};
            frames = 4 + Below(30);
        }
        finger = Below(2) == 0 ? -1 : Below(3);
        if (finger < 0)
            Input::MouseButtonEvent(true, at);
        else
            Input::TouchEvent(finger, TouchPhase::Began, at);
    }

    std::mt19937 rng;
    int pause = 0, frames = 0, finger = -1;
    Vec2 at, step;
};
}  // namespace

class BonusGameSoak : public GameFixture {
protected:
    // Presses a shown button with the mouse, as the player would; false when it is not shown.
    bool Press(const std::string& path) {
        GameObject* button = Find(path);
        if (!button || !button->ActiveInHierarchy()) return false;
        auto centre = UISystem::ElementCentre(path);
        return centre && Click(*centre);
    }
    bool Click(Vec2 at) {
        Input::MouseButtonEvent(true, at);
        Step();
        Input::MouseButtonEvent(false, at);
        return true;
    }
    // The advertisement that every second retry brings, closed once it may be.
    bool CloseAd() {
        LocalAdScreen* ad = LocalAdScreen::instance.Get();
        UIButton* close = ad ? ad->adClose.Get() : nullptr;
        return close && ad->AdShowing() && ad->AdCanClose() && Click(close->WindowRect().Centre());
    }
};

TEST_F(BonusGameSoak, PlaysWholeGamesToEveryBossWithEveryObjectInTheWorld) {
    const unsigned seed = SoakSeed(100 + bonusScene);
    const long frames = SoakFrames();
    std::cout << "bonus game soak: seed " << seed << ", " << frames << " frames (HARVOK_SOAK_SEED=" << seed
              << " replays it)" << std::endl;
    Random::Seed(seed);
    Stroker player(seed);
    Load(bonusScene);
    int games = 0;
    int nextBoss = 1;        // the boss the next game starts with, until one has come
    bool bossCame = false;   // a boss fight began in this game
    long playingSince = -1;  // the frame this game began to play, or -1 before it does
    int bossDelay = 0;       // frames of play before the kill score is raised
    std::set<std::string> bossesSeen;
    for (long frame = 0; frame < frames && !HasFailure(); ++frame) {
        auto* gm = BonusGameManager::instance.Get();
        auto* spawner = SpawnEnemy::instance.Get();
        const bool playing = gm && gm->gameIsPlaying;
        if (!playing) {
            player.LetGo();
            // Each screen is pressed a moment after it shows.
            if (player.Below(30) == 0 && (CloseAd() || Press("_UIManagerB/InstructionDisplay/Panel/Start") ||
                                          Press("_UIManagerB/GameOverDisplay/Panel/Retry")))
                playingSince = -1;
        } else {
            if (playingSince < 0) {
                playingSince = frame;
                bossDelay = player.Below(60 * 8);
                ++games;
                if (bossCame) nextBoss = nextBoss % 5 + 1;
                bossCame = false;
                if (spawner) spawner->bossLevel = nextBoss;
            }
            if (spawner && spawner->bossMode) bossCame = true;
            if (player.Below(30) == 0) Press("_UIManagerB/CongratsDisplay/Panel/Continue");
            player.Feed();
            // The next boss's threshold, once this game has played a while and no boss is on.
            if (spawner && !spawner->bossMode && spawner->bossLevel <= 5 && frame - playingSince >= bossDelay)
                gm->killScore = std::max(gm->killScore, bossKills[spawner->bossLevel]);
        }
        Step();
        if (auto* boss = engine->FindObjectOfType<Boss01>())
            bossesSeen.insert("Boss01 difficulty " + std::to_string(boss->difficultyLvl));
        if (engine->FindObjectOfType<Boss02>()) bossesSeen.insert("Boss02");
        if (engine->FindObjectOfType<Boss03>()) bossesSeen.insert("Boss03");
        for (GameObject* root : engine->Roots())
            if (std::string escaped = Escaped(*root); !escaped.empty()) {
                ADD_FAILURE() << "seed " << seed << ", frame " << frame << ": " << escaped;
                break;
            }
        if (frame % 600 == 0 || frame + 1 == frames)
            for (const auto& entry : RemovedObjectMessages())
                ADD_FAILURE() << "seed " << seed << ", frame " << frame << ": " << entry;
    }
    std::cout << "games " << games << "; bosses seen:";
    for (const auto& boss : bossesSeen) std::cout << " [" << boss << "]";
    std::cout << std::endl;
    if (HasFailure()) return;
    EXPECT_GE(games, 2) << "no retry was played";
    for (const char* boss : {"Boss01 difficulty 0", "Boss01 difficulty 1", "Boss01 difficulty 2", "Boss02", "Boss03"})
        EXPECT_TRUE(bossesSeen.contains(boss)) << boss << " never came";
}
