#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "enemies/SpawnEnemy.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"
#include "support/BonusGameFixture.h"

// The real bonus game (scene 3 on the game's assets): after the opening lays Harvok down, a
// player's finger gets him back on his feet with the line.
namespace {
struct Drag {
    const char* name;
    float reaction;  // seconds after he goes down before the finger touches
    float under;     // where it touches, from his torso (0) to his head (1)
    float height;    // how high it lifts, in world units
};
void PrintTo(const Drag& d, std::ostream* os) { *os << d.name; }

const Drag drags[] = {
    {"UnderHisShoulders", 1.5f, 1.0f, 0.95f},
    {"UnderHisHeadAndHigher", 2.5f, 1.3f, 1.1f},
    {"QuickAndLow", 1.0f, 0.6f, 0.85f},
};

class LiftTest : public BonusGameFixture, public ::testing::WithParamInterface<Drag> {
protected:
    static constexpr float riseSpeed = 1.2f;  // units a second
    static constexpr float pushSpeed = 0.4f;  // towards his feet while he leans too far
    static constexpr float easeSpeed = 0.1f;  // away again once he stands, to let him lean on it
    static constexpr float wantedLean = 12;   // degrees from upright, towards the finger

    HarvokCtrl* Harvok() const { return HarvokCtrl::instance.Get(); }
    Vec2 Piece(const char* name) const { return Harvok()->Ragdoll()->FindChild(name)->Position(); }
    void Touch(TouchPhase phase, Vec2 world) { Input::TouchEvent(0, phase, Camera::Main()->WorldToScreen(world)); }

    // START on the instruction screen, then the opening until he lies on the ground.
    void PlayTheOpening() {
        ASSERT_NO_FATAL_FAILURE(BonusGameFixture::PlayTheOpening());
        ASSERT_TRUE(Harvok()->_passOut);
        // Only the lift is tried here: no enemy comes for him meanwhile.
        SpawnEnemy::instance->StopSpawn();
    }

    // The finger comes up from the pavement under him, then leans him on the line: it pushes
    // towards his feet while he lies too far over, eases back once he stands, and trembles a
    // little all along. When he slips off it tries again. Returns the seconds from his fall to his
    // waking, or -1.
    double LiftHimUp(const Drag& d) {
        StepSeconds(d.reaction);
        double seconds = d.reaction;
        Vec2 finger = TouchUnderHim(d);
        float side = HeadSide();
        int slipped = 0;  // frames with his head down while the finger is up
        for (int frame = 0; frame < 60 * 25; ++frame) {
            if (slipped > 45) {
                Touch(TouchPhase::Ended, finger);
                StepSeconds(0.3);
                seconds += 0.3;
                finger = TouchUnderHim(d);
                side = HeadSide();
                slipped = 0;
            }
            finger.y = std::min(d.height, finger.y + riseSpeed / 60);
            if (finger.y > 0.7f * d.height) finger.x += Steer(side, finger.x);
            float tremble = 0.045f * std::sin(frame * 0.37f) + 0.02f * std::sin(frame * 1.3f);
            Touch(TouchPhase::Moved, finger + Vec2{0, tremble});
            Step();
            seconds += 1.0 / 60;
            if (!Harvok()->_passOut) return Harvok()->dead ? -1 : seconds;
            bool headDown = Piece("Head_ragdoll_Player").y < HarvokCtrl::headDownHeight;
            slipped = headDown && finger.y >= d.height ? slipped + 1 : 0;
        }
        return -1;
    }

    // Down on the pavement, below the point between his torso and his head that the drag names.
    Vec2 TouchUnderHim(const Drag& d) {
        Vec2 torso = Piece("torso_ragdoll_Player");
        Vec2 head = Piece("Head_ragdoll_Player");
        Vec2 finger{torso.x + (head.x - torso.x) * d.under, -0.3f};
        Touch(TouchPhase::Began, finger);
        Step();
        return finger;
    }
    float HeadSide() const { return Piece("Head_ragdoll_Player").x > Piece("LegLower_ragdoll_Player").x ? 1 : -1; }

    // This frame's move of the finger along the ground.
    float Steer(float side, float x) const {
        Vec2 head = Piece("Head_ragdoll_Player");
        Vec2 feet = Piece("LegLower_ragdoll_Player");
        float lean = std::atan2((head.x - feet.x) * side, head.y - feet.y) * 180 / 3.14159265f;
        if (lean < wantedLean) return side * easeSpeed / 60;
        float goal = feet.x + side * 0.3f;  // a hand's width short of his feet
        return std::clamp(goal - x, -pushSpeed / 60, pushSpeed / 60);
    }
};
}  // namespace

TEST_P(LiftTest, ADragUnderHimGetsHimUpWithinTwentySeconds) {
    PlayTheOpening();
    double seconds = LiftHimUp(GetParam());
    RecordProperty("secondsToWake", std::to_string(seconds));
    EXPECT_GT(seconds, 0) << "still down, or dead, after 25 s";
    EXPECT_LT(seconds, 20);
    EXPECT_FALSE(Harvok()->dead);
}

INSTANTIATE_TEST_SUITE_P(Drags, LiftTest, ::testing::ValuesIn(drags),
                         [](const auto& info) { return std::string(info.param.name); });
