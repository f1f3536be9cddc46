#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "bonus/HarvokAnim.h"
#include "bonus/HarvokCtrl.h"
#include "enemies/SpawnEnemy.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "support/BonusGameFixture.h"

// The real bonus game (scene 3 on the game's assets), played by a newcomer: the strokes a new
// player tries without being taught, each at a human's reaction time and speed, on every kind of
// pass-out (the opening's, and later ones wherever and whichever way he falls while pacing). Each
// kind of stroke must get him up in most tries, and none may throw him off the screen.
namespace {
enum class Path { Up, Along, Flick };

struct Stroke {
    const char* name;
    Path path;
    float under;   // where the finger comes down, from his feet (0) to his head (1)
    float height;  // how high the finger goes (Up, Flick), or how high it sweeps along (Along)
    float speed;   // world units a second
};
void PrintTo(const Stroke& s, std::ostream* os) { *os << s.name; }

const Stroke strokes[] = {
    {"UnderTheShouldersAndUp", Path::Up, 0.8f, 1.3f, 2.0f},
    {"UnderTheMiddleAndUp", Path::Up, 0.5f, 1.3f, 2.0f},
    {"AlongUnderHim", Path::Along, 0.0f, 0.12f, 2.5f},
    {"AQuickFlickUp", Path::Flick, 0.6f, 1.6f, 9.0f},
};

constexpr int tries = 20;          // players of each stroke, each with a seed of their own
constexpr double wakeWithin = 20;  // seconds from the pass-out
constexpr float viewTop = 3.6f, viewSide = 4.3f;

struct Result {
    double seconds = -1;  // from the pass-out to waking, or -1
    int strokes = 0;      // strokes begun until then
    float highest = -10;  // the highest any piece came
    float widest = 0;     // the farthest from the middle any piece came
};

class NewcomerLiftTest : public BonusGameFixture, public ::testing::WithParamInterface<Stroke> {
protected:
    HarvokCtrl* Harvok() const { return HarvokCtrl::instance.Get(); }
    GameObject* Rag() const { return Harvok()->Ragdoll(); }
    Vec2 Piece(const char* name) const { return Rag()->FindChild(name)->Position(); }
    Vec2 Head() const { return Piece("Head_ragdoll_Player"); }
    Vec2 Feet() const { return Piece("LegLower_ragdoll_Player"); }
    void Touch(TouchPhase phase, Vec2 world) { Input::TouchEvent(0, phase, Camera::Main()->WorldToScreen(world)); }

    // The opening's pass-out on even seeds; on odd ones he is woken and drinks for a while of the
    // seed's choosing, then falls wherever his pacing has taken him, facing either way.
    void LayHimDown(int seed) {
        ASSERT_NO_FATAL_FAILURE(PlayTheOpening());
        SpawnEnemy::instance->StopSpawn();  // only the lift is tried here
        if (seed % 2 == 0) return;
        Harvok()->WakeUpDone();
        Step();
        Harvok()->drinkTime = 4 + 1.3f * seed;
        for (int i = 0; i < 60 * 40 && !Harvok()->_passOut; ++i) Step();
        ASSERT_TRUE(Harvok()->_passOut);
    }

    // One frame with the finger at `at` (moved, with the hand's tremble), keeping the record.
    bool Frame(Vec2 at, Result& r) {
        float t = static_cast<float>(framesRun);
        Touch(TouchPhase::Moved, at + Vec2{0.02f * std::sin(t * 0.41f + phase), 0.03f * std::sin(t * 0.23f)});
        return Idle(r);
    }
    bool Idle(Result& r) {
        Step();
        elapsed += 1.0 / 60;
        if (GameObject* rag = Rag()) {
            for (GameObject* p : rag->Children()) {
                if (p->name == "beer_bottle") continue;  // thrown from his hand on purpose
                r.highest = std::max(r.highest, p->Position().y);
                r.widest = std::max(r.widest, std::fabs(p->Position().x));
            }
        }
        return !Harvok()->_passOut || Harvok()->dead || elapsed > 25;
    }
    bool Settled() const {
        return Rag()->FindChild("torso_ragdoll_Player")->GetComponent<Rigidbody>()->Velocity().Length() < 0.3f;
    }
    bool HeadDown() const { return Head().y < HarvokCtrl::headDownHeight; }

    // Where along him the finger comes down: the eye judges his length from his feet to his head.
    Vec2 Under(float along, float y) const {
        Vec2 feet = Feet(), head = Head();
        return {feet.x + (head.x - feet.x) * along, y};
    }

    // Plays strokes of one kind, a reaction time apart, until he wakes.
    Result Play(const Stroke& s, int seed) {
        std::mt19937 rng(seed * 7919 + 17);
        auto vary = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        phase = vary(0, 6.28f);
        Result r;
        elapsed = 0;
        while (true) {
            // The eye waits for him to come to rest, then the hand takes a reaction time to start.
            for (int i = 0; i < 60 * 3 && !(HeadDown() && Settled()); ++i)
                if (Idle(r)) return Finish(r);
            float reaction = vary(0.35f, 0.7f);
            for (int i = 0; i < 60 * reaction; ++i)
                if (Idle(r)) return Finish(r);
            float speed = s.speed * vary(0.75f, 1.25f);
            float height = s.height * vary(0.85f, 1.15f);
            float along = s.under + vary(-0.12f, 0.12f);
            ++r.strokes;
            if (Stroke1(s.path, along, height, speed, reaction, r)) return Finish(r);
        }
    }
    Result Finish(Result r) const {
        if (!Harvok()->_passOut && !Harvok()->dead) r.seconds = elapsed;
        Touch0Up();
        return r;
    }
    void Touch0Up() const { Input::TouchEvent(0, TouchPhase::Ended, {0, 0}); }

    // One stroke; true when the game has decided (he woke, died, or the time ran out).
    bool Stroke1(Path path, float along, float height, float speed, float reaction, Result& r) {
        Vec2 finger = path == Path::Along ? Under(-0.25f, height) : Under(along, -0.2f);
        Touch(TouchPhase::Began, finger);
        if (Idle(r)) return true;
        float step = speed / 60;
        if (path == Path::Along) {
            // Back and forth under his whole length, as the flat line of a picture would suggest.
            for (int pass = 0; pass < 3; ++pass) {
                Vec2 end = Under(pass % 2 == 0 ? 1.25f : -0.25f, height);
                while (std::fabs(end.x - finger.x) > step) {
                    finger.x += (end.x > finger.x ? 1 : -1) * step;
                    if (Frame(finger, r)) return true;
                }
            }
        } else {
            while (finger.y < height) {
                finger.y = std::min(height, finger.y + step);
                if (Frame(finger, r)) return true;
            }
        }
        if (path != Path::Flick) {
            // Holds him there while he stays up; lets go a reaction time after his head drops.
            int down = 0;
            while (down < 60 * reaction) {
                if (Frame(finger, r)) return true;
                down = HeadDown() ? down + 1 : 0;
            }
        }
        Touch(TouchPhase::Ended, finger);
        return Idle(r);
    }

    // Plays the stroke on every seed's pass-out, prints the table and checks it; `upsideDown`
    // first turns the fresh ragdoll over in the air, so that he lands on his head.
    void PlayEverySeed(const Stroke& s, bool upsideDown) {
        int woke = 0;
        std::string table;
        for (int seed = 0; seed < tries; ++seed) {
            TearDown();
            SetUp();
            Random::Seed(seed + 1);
            framesRun = 0;
            ASSERT_NO_FATAL_FAILURE(LayHimDown(seed));
            if (upsideDown) TurnOver();
            Result r = Play(s, seed);
            bool inTime = r.seconds > 0 && r.seconds < wakeWithin;
            woke += inTime;
            char line[160];
            std::snprintf(line, sizeof line, "  seed %d: %s %5.1f s, %2d strokes, highest %.2f, widest %.2f\n", seed,
                          inTime ? "woke" : "DOWN", r.seconds, r.strokes, r.highest, r.widest);
            table += line;
            EXPECT_LT(r.highest, viewTop) << "thrown above the screen, seed " << seed;
            EXPECT_LT(r.widest, viewSide) << "thrown off the side of the screen, seed " << seed;
            EXPECT_FALSE(Harvok()->dead) << "seed " << seed;
        }
        std::printf("%s%s: %d of %d woke within %.0f s\n%s", s.name, upsideDown ? " (upside down)" : "", woke, tries,
                    wakeWithin, table.c_str());
        EXPECT_GE(woke, tries * 7 / 10) << table;
    }
    void TurnOver() {
        GameObject* rag = Rag();
        rag->localPosition = rag->localPosition + Vec2{0, 1.4f};
        rag->localRotation = 180;
        Step();
        ASSERT_GT(Feet().y, Head().y) << "turned over";
    }

    float phase = 0;
    double elapsed = 0;
};
}  // namespace

TEST_P(NewcomerLiftTest, MostNewcomersGetHimUpWithinTwentySecondsAndNoneThrowHimOff) {
    PlayEverySeed(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(Strokes, NewcomerLiftTest, ::testing::ValuesIn(strokes),
                         [](const auto& info) { return std::string(info.param.name); });

// Fallen on his head, he is turned back by the stroke that works best.
TEST_F(NewcomerLiftTest, UpsideDownHeIsTurnedBackByAStrokeUnderHisShoulders) { PlayEverySeed(strokes[0], true); }

// The other side of the lift: a ragdoll that stood by itself would wake him with no help.
TEST_F(NewcomerLiftTest, LeftAloneHeFallsAndStaysDown) {
    for (int seed = 0; seed < 8; ++seed) {
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(LayHimDown(seed));
        StepSeconds(10);
        ASSERT_TRUE(Harvok()->_passOut) << "woke by himself, seed " << seed;
        EXPECT_TRUE(HeadDown()) << "seed " << seed;
    }
}
