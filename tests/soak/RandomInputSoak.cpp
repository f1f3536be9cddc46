// Random input for minutes of game time, from each scene: keys, the pointer, touches with their
// phases and presses on the buttons on screen. The run fails on a message about a removed object;
// a memory fault or a leak fails it in the sanitizer build.
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "arcade/GameManager.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIElement.h"
#include "soak/Soak.h"
#include "support/GameFixture.h"

namespace {

// The centres of the buttons that a press would reach now, in window pixels.
std::vector<Vec2> ButtonCentres() {
    std::vector<Vec2> centres;
    for (Canvas* canvas : Canvas::Shown())
        for (UIElement* element : canvas->Elements())
            if (auto* button = dynamic_cast<UIButton*>(element); button && button->IsShown() && button->interactable)
                centres.push_back(element->WindowRect().Centre());
    return centres;
}

// One player at random: a few frames of a kind of play, then another kind.
class RandomPlayer {
public:
    explicit RandomPlayer(unsigned seed) : rng(seed) {}

    // Feeds this frame's events; presses release on a later frame.
    void Feed() {
        if (--modeFrames <= 0) NextMode();
        if (pressRelease && --pressRelease == 0) Input::MouseButtonEvent(false, pressAt);
        switch (mode) {
            case Mode::Chaos: Chaos(); break;
            case Mode::Play: Play(); break;
            case Mode::Buttons: Buttons(); break;
            case Mode::Drag: Drag(); break;
        }
        if (Chance(0.02)) MoveTouches();
    }

    // Lets go of everything, as a player putting the phone down.
    void LetGo() {
        for (const auto& key : held) Input::KeyEvent(key, false);
        held.clear();
        for (int id : fingers) Input::TouchEvent(id, TouchPhase::Ended, RandomPoint());
        fingers.clear();
        Input::MouseButtonEvent(false, RandomPoint());
        Input::SetAxisOverride("Horizontal", std::nullopt);
        strokeFrames = 0;
    }

private:
    enum class Mode { Chaos, Play, Buttons, Drag };
    inline static const std::vector<std::string> keys = {"space",  "left", "right", "up", "down", "escape",
                                                         "return", "a",    "d",     "w",  "s",    "p"};

    bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    Vec2 RandomPoint() {
        std::uniform_real_distribution<float> x(-20, Screen::Width() + 20.0f), y(-20, Screen::Height() + 20.0f);
        return {x(rng), y(rng)};
    }

    void NextMode() {
        LetGo();
        // Mostly play, so that runs get deep into the game; chaos and buttons in between.
        int pick = Below(10);
        mode = pick < 5 ? Mode::Play : pick < 7 ? Mode::Chaos : pick < 8 ? Mode::Buttons : Mode::Drag;
        modeFrames = mode == Mode::Play ? 300 + Below(1500) : 30 + Below(300);
    }

    void Key(const std::string& key, bool down) {
        Input::KeyEvent(key, down);
        if (down)
            held.insert(key);
        else
            held.erase(key);
    }

    // Anything at all, some of it out of order (a move with no finger down, a key up never pressed).
    void Chaos() {
        if (Chance(0.15)) Key(keys[Below(static_cast<int>(keys.size()))], Chance(0.5));
        if (Chance(0.05)) Input::MouseButtonEvent(Chance(0.5), RandomPoint());
        if (Chance(0.1)) Input::MouseMoveEvent(RandomPoint());
        if (Chance(0.05)) Touch(Below(5), static_cast<TouchPhase>(Below(5)));
        if (Chance(0.01)) Input::SetAxisOverride("Horizontal", std::uniform_real_distribution<float>(-1.5f, 1.5f)(rng));
        if (Chance(0.01)) Input::SetAxisOverride("Horizontal", std::nullopt);
    }

    // Walks to the target and hits it, as a player set on winning levels, with a dodge now and then.
    void Play() {
        if (Chance(0.005)) dodgeFrames = 5 + Below(30);
        const bool dodging = dodgeFrames > 0 && dodgeFrames--;
        Key(dodging ? "right" : "left", false);
        Key(dodging ? "left" : "right", true);
        Key("space", Chance(0.5));
        if (Chance(0.01)) Key("return", true), Key("return", false);
    }

    // Strokes of the mouse or a finger across the screen, slow (a line to prop Harvok up) or fast
    // (a swipe at an enemy).
    void Drag() {
        if (strokeFrames == 0) {
            strokeAt = RandomPoint();
            std::uniform_real_distribution<float> speed(-60, 60);
            strokeStep = {speed(rng), speed(rng)};
            strokeFrames = 5 + Below(60);
            strokeFinger = Chance(0.5) ? -1 : Below(5);
            if (strokeFinger < 0)
                Input::MouseButtonEvent(true, strokeAt);
            else
                Touch(strokeFinger, TouchPhase::Began, strokeAt);
            return;
        }
        strokeAt = {strokeAt.x + strokeStep.x, strokeAt.y + strokeStep.y};
        const bool last = --strokeFrames == 0;
        if (strokeFinger < 0) {
            Input::MouseMoveEvent(strokeAt);
            if (last) Input::MouseButtonEvent(false, strokeAt);
        } else {
            Touch(strokeFinger, last ? TouchPhase::Ended : TouchPhase::Moved, strokeAt);
        }
    }

    void Buttons() {
        if (pressRelease || !Chance(0.05)) return;
        auto centres = ButtonCentres();
        if (centres.empty()) return;
        pressAt = centres[Below(static_cast<int>(centres.size()))];
        if (Chance(0.3)) {
            Touch(Below(5), TouchPhase::Began, pressAt);
            return;
        }
        Input::MouseButtonEvent(true, pressAt);
        pressRelease = 1 + Below(20);
    }

    void Touch(int id, TouchPhase phase, std::optional<Vec2> at = std::nullopt) {
        Input::TouchEvent(id, phase, at.value_or(RandomPoint()));
        if (phase == TouchPhase::Began)
            fingers.insert(id);
        else if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
            fingers.erase(id);
    }

    void MoveTouches() {
        for (int id : std::set<int>(fingers)) Touch(id, Chance(0.2) ? TouchPhase::Ended : TouchPhase::Moved);
    }

    std::mt19937 rng;
    Mode mode = Mode::Chaos;
    int modeFrames = 0;
    int dodgeFrames = 0;
    std::set<std::string> held;
    std::set<int> fingers;
    int pressRelease = 0;
    int strokeFrames = 0;
    int strokeFinger = -1;
    Vec2 strokeAt, strokeStep;
    Vec2 pressAt;
};

}  // namespace

class RandomInputSoak : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RandomInputSoak, PlaysOnWithoutTouchingRemovedObjects) {
    const int scene = GetParam();
    const unsigned seed = SoakSeed(scene);
    const long frames = SoakFrames();
    std::cout << "soak from scene " << scene << ": seed " << seed << ", " << frames
              << " frames (HARVOK_SOAK_SEED=" << seed << " replays it)" << std::endl;
    Random::Seed(seed);
    RandomPlayer player(seed);
    Load(scene);
    std::set<int> scenesSeen;
    int topLevel = 0;
    for (long frame = 0; frame < frames; ++frame) {
        player.Feed();
        Step();
        scenesSeen.insert(engine->ActiveSceneIndex());
        if (auto* gm = GameManager::instance.Get()) topLevel = std::max(topLevel, gm->currentLevel);
        if (Application::QuitRequested()) {
            // The player quit: start again where this run began.
            Application::ClearQuit();
            player.LetGo();
            Load(scene);
        }
        if (frame % 600 == 0 || frame + 1 == frames)
            for (const auto& entry : RemovedObjectMessages())
                ADD_FAILURE() << "seed " << seed << ", frame " << frame << ": " << entry;
        if (HasFailure()) break;
    }
    std::cout << "scenes seen:";
    for (int s : scenesSeen) std::cout << " " << s;
    std::cout << "; highest arcade level " << topLevel << std::endl;
}

INSTANTIATE_TEST_SUITE_P(EachScene, RandomInputSoak, ::testing::Values(0, 1, 2, 3));
