/*
 * Tests how raw touch, mouse, key and gamepad input turns into the state a game reads once per
 * frame. Events are queued or applied first, and Input::BeginFrame then publishes them as touch
 * phases, pointer edges and key edges. The touch and mouse tests are mostly tables of frames,
 * which Run plays in order and compares as short strings. Input is static, so the fixture resets
 * it before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace {
// There is no default case, so a compiler can warn when a new phase is not handled; the "?" is for
// values outside the enum.
const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

// This frame's touches as "id:Phase" in order, e.g. "1:Began 2:Moved".
std::string Touches() {
    std::ostringstream out;
    // The order is kept in the string, so a test also fails when the right touches come in the
    // wrong order.
    for (const Touch& t : Input::Touches())
        out << (out.tellp() > 0 ? " " : "") << t.fingerId << ":" << PhaseName(t.phase);
    return out.str();
}

// The pointer's edges this frame: "down", "up", "down up" or "".
std::string PointerEdges() {
    std::string edges = Input::PointerDown() ? "down" : "";
    if (Input::PointerUp()) edges += edges.empty() ? "up" : " up";
    return edges;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetMouseActsAsTouch(true);
    }
    void TearDown() override { Input::Reset(); }

    // One frame: its events, then BeginFrame.
    struct Frame {
        std::function<void()> events;
        const char* touches;
        const char* pointer;
    };
    void Run(const std::vector<Frame>& frames) {
        for (size_t i = 0; i < frames.size(); ++i) {
            // An empty function stands for a frame without events; calling it would throw. State
            // carries over from one entry to the next, so a table reads as one story.
            if (frames[i].events) frames[i].events();
            Input::BeginFrame();
            EXPECT_EQ(Touches(), frames[i].touches) << "frame " << i;
            EXPECT_EQ(PointerEdges(), frames[i].pointer) << "frame " << i;
        }
    }
};

// The default position matters for Ended and Moved too: a finger lifted without coordinates lifts
// at (100, 100).
void Finger(int id, TouchPhase phase, float x = 100, float y = 100) { Input::TouchEvent(id, phase, {x, y}); }
}  // namespace

TEST_F(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
    Run({
        {[] { Finger(1, TouchPhase::Began); }, "1:Began", "down"},
        {nullptr, "1:Stationary", ""},
        {[] { Finger(1, TouchPhase::Moved, 110, 95); }, "1:Moved", ""},
        {[] { Finger(1, TouchPhase::Moved, 110, 95); }, "1:Stationary", ""},  // a move to where it is
        {[] { Finger(1, TouchPhase::Ended, 120, 90); }, "1:Ended", "up"},
        {nullptr, "", ""},
        {[] { Finger(3, TouchPhase::Began); }, "3:Began", "down"},
        {[] { Finger(3, TouchPhase::Canceled); }, "3:Canceled", "up"},
        {nullptr, "", ""},
        {[] { Finger(4, TouchPhase::Moved); }, "", ""},  // never began: ignored
    });
}

TEST_F(InputTest, MovesAddUpAndAFingerLiftedWithinAFrameStillBegins) {
    // Two moves in one frame are summed: from (10, 10) through (15, 10) to (20, 13) gives a delta
    // of (10, 3), not just the last step of (5, 3).
    Finger(1, TouchPhase::Began, 10, 10);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2());
    Finger(1, TouchPhase::Moved, 15, 10);
    Finger(1, TouchPhase::Moved, 20, 13);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(20, 13));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 3));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2()) << "a stationary finger has not moved";

    // Finger 1 is still down from above and stays primary, so the quick tap of finger 2 takes two
    // frames to show both phases but gives no pointer edge.
    Run({
        {[] {
             Finger(2, TouchPhase::Began, 50, 50);
             Finger(2, TouchPhase::Ended, 55, 50);
         },
         "1:Stationary 2:Began", ""},
        {nullptr, "1:Stationary 2:Ended", ""},
        {nullptr, "1:Stationary", ""},
        // The same finger id down again before the frame shows its end: each phase still shows once.
        {[] {
             Finger(1, TouchPhase::Ended);
             Finger(1, TouchPhase::Began, 30, 30);
             Finger(1, TouchPhase::Moved, 31, 30);
         },
         "1:Ended", "up"},
        {[] { Finger(1, TouchPhase::Ended); }, "1:Began", "down"},
        {nullptr, "1:Ended", "up"},
        {nullptr, "", ""},
    });
    // The last Ended used the default position, and the pointer keeps it with no finger left.
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 100)) << "where the primary finger lifted";
}

// Touches are listed in the order they went down, not by id. The finger that pressed the pointer
// is the one that releases it; a finger left over does not take its place, and only a new press
// with no finger down gives the next edge.
TEST_F(InputTest, TwoFingersKeepTheirOwnPhasesAndOrder) {
    Run({
        {[] { Finger(2, TouchPhase::Began); }, "2:Began", "down"},
        {[] { Finger(1, TouchPhase::Began); }, "2:Stationary 1:Began", ""},  // the first finger stays primary
        {[] {
             Finger(1, TouchPhase::Moved, 200, 200);
             Finger(2, TouchPhase::Ended);
         },
         "2:Ended 1:Moved", "up"},
        {nullptr, "1:Stationary", ""},
        {[] { Finger(1, TouchPhase::Ended); }, "1:Ended", ""},  // it never pressed the pointer
        {nullptr, "", ""},
        {[] { Finger(1, TouchPhase::Began); }, "1:Began", "down"},
    });
}

// The mouse drives both the pointer and a touch with id 0. For a click within one frame the two
// differ: the pointer shows both edges at once, while the touch spreads Began and Ended over two
// frames.
TEST_F(InputTest, TheMouseIsTouchZeroAndOnePressCountsOnce) {
    Run({
        {[] {
             Input::MouseButtonEvent(true, {5, 6});
         },
         "0:Began", "down"},
        {[] {
             Input::MouseMoveEvent({9, 6});
         },
         "0:Moved", ""},
        {nullptr, "0:Stationary", ""},
        {[] {
             Input::MouseButtonEvent(false, {9, 6});
         },
         "0:Ended", "up"},
        {nullptr, "", ""},
        // Pressed and released between two frames: one press, one release.
        {[] {
             Input::MouseButtonEvent(true, {1, 1});
             Input::MouseButtonEvent(false, {1, 1});
         },
         "0:Began", "down up"},
        {nullptr, "0:Ended", ""},
        {nullptr, "", ""},
        // A real finger while the mouse is held makes no second press.
        {[] {
             Input::MouseButtonEvent(true, {1, 1});
         },
         "0:Began", "down"},
        {[] { Finger(1, TouchPhase::Began); }, "0:Stationary 1:Began", ""},
        {[] {
             Input::MouseButtonEvent(false, {1, 1});
         },
         "0:Ended 1:Stationary", "up"},
        {[] { Finger(1, TouchPhase::Ended); }, "1:Ended", ""},
    });

    // Clears the touches of the table above. With the setting off, the mouse still presses and
    // places the pointer but no longer appears as a touch.
    Input::Reset();
    Input::SetMouseActsAsTouch(false);
    Run({{[] { Input::MouseButtonEvent(true, {3, 4}); }, "", "down"}});
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(3, 4));
}

TEST_F(InputTest, KeysHaveDownAndUpEdgesForOneFrame) {
    Input::KeyEvent("space", true);
    Input::KeyEvent("space", true);  // a repeat
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_TRUE(Input::AnyKeyDown());
    // Edges last one frame: with no new event the key stays held, but its down edge is gone.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    Input::KeyEvent("space", false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp("space"));

    // A tap shorter than a frame still shows as pressed, held and released in that frame.
    Input::KeyEvent("a", true);
    Input::KeyEvent("a", false);
    // Both events came before this call, so the down edge, the held state and the up edge are all
    // true together until the next one.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("a"));
    EXPECT_TRUE(Input::GetKey("a"));
    EXPECT_TRUE(Input::GetKeyUp("a"));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey("a"));
    EXPECT_FALSE(Input::AnyKey());
}

// Each case sets up keys, pad and override from a clean state. Left and "a" count as -1, right and
// "d" as 1, and opposite keys cancel to 0. An override comes before the keys and the keys before
// the pad, and an override of 3 is cut to 1.
TEST_F(InputTest, HorizontalAxisFromKeysOverrideAndGamepad) {
    struct Case {
        std::vector<const char*> keys;
        float gamepad;
        std::optional<float> override;
        float expected;
    } cases[] = {
        {{}, 0, {}, 0},
        {{"left"}, 0, {}, -1},
        {{"d"}, 0, {}, 1},
        {{"a", "right"}, 0, {}, 0},
        {{}, 0.4f, {}, 0.4f},
        {{"left"}, 0.4f, {}, -1},        // keys win over the pad
        {{"left"}, 0.4f, 0.25f, 0.25f},  // a held value wins over both
        {{}, 0, 3.0f, 1},                // clamped
    };
    for (const auto& c : cases) {
        // Without this, keys and overrides of the case before would still be held.
        Input::Reset();
        for (const char* key : c.keys) Input::KeyEvent(key, true);
        Input::SetGamepadAxis(c.gamepad);
        Input::SetAxisOverride("Horizontal", c.override);
        Input::BeginFrame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.expected) << c.keys.size() << " keys, pad " << c.gamepad;
    }
    // The last case left an override of 3 in place. Clearing it works at once, with no BeginFrame
    // in between.
    Input::SetAxisOverride("Horizontal", std::nullopt);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
}
