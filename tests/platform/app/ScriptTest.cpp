/*
 * Feeds short scripts to Script directly, without an App, and checks the input they cause, the
 * lines they refuse and the messages logged. Parse takes the text and a name that heads each
 * message; Apply then carries out the events of one frame, and Input::BeginFrame makes them
 * visible. Log and Input are shared by the whole process, so the tests clear what they are about
 * to check.
 */
#include <gtest/gtest.h>

#include "platform/app/Script.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

TEST(ScriptTest, APressReleasesWhereItPressedEvenWhenItsElementIsGone) {
    Log::SetEcho(false);
    Log::Clear();
    Input::Reset();
    Script script;
    ASSERT_TRUE(script.Parse("3 press Menu/Share\n", "inline"));
    bool shown = true;
    Script::Actions actions;
    // The press hides the element, as a button that opens another screen does.
    actions.elementCentre = [&](const std::string&) -> std::optional<Vec2> {
        // A second lookup would find nothing, so the release can only succeed by using the point
        // kept from the press.
        if (!shown) return std::nullopt;
        shown = false;
        return Vec2{100, 200};
    };
    script.Apply(3, actions);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerDown());
    // The script has no line for frame 4: the release comes from the press on frame 3, one frame
    // later.
    script.Apply(4, actions);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 200));
    EXPECT_TRUE(Log::Entries().empty()) << Log::Entries().front();
    Input::Reset();
}

TEST(ScriptTest, MalformedLinesAreLoggedAndSkipped) {
    Log::SetEcho(false);
    Log::Clear();
    Script script;
    // Three lines are refused, each with its own log entry, and the false result does not discard
    // the rest: the quit on frame 4 is kept and sets LastFrame.
    EXPECT_FALSE(script.Parse("x key space down\n2 key nosuchkey down\n3 release A 1 2\n4 quit\n", "inline"));
    EXPECT_EQ(script.LastFrame(), 4);
    ASSERT_EQ(Log::Entries().size(), 3u);
    EXPECT_NE(Log::Entries()[2].find("unknown event 'release'"), std::string::npos);
}

TEST(ScriptTest, NumbersOutOfRangeAreRefusedWithTheirLine) {
    Log::SetEcho(false);
    // Some values overflow at different widths: 1e999 is too large for a double, -1e39 fits a
    // double but not a float, and 2147483648 is one more than a 32-bit int holds.
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"99999999999999999999 quit", "'99999999999999999999' is not a frame number from 0 to 10000000"},
        {"10000001 quit", "is not a frame number"},
        {"1 touch 99999999999 began 0.5 0.5", "the touch id '99999999999' is not a whole number from 0 to 9999"},
        {"1 touch -1 began 0.5 0.5", "the touch id '-1'"},
        {"1 touch 0 began nan 0.5", "the touch point is not two numbers from -10 to 10"},
        {"1 pointer down 0.5 1e39", "the pointer point is not two numbers"},
        {"1 pointer move inf 0", "the pointer point is not two numbers"},
        {"1 axis Horizontal 2", "the axis value is not a number from -1 to 1"},
        {"1 call A T M 1e999", "the argument '1e999' is not a number in range"},
        {"1 call A T M -inf", "the argument '-inf' is not a number in range"},
        {"1 set A T f 2147483648", "the whole number 2147483648 is out of range"},
        {"1 set A T f [0,-1e39]", "the number -1e+39 is out of range"},
        {"1 set A T f 1e999", "the value is not JSON"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        Script script;
        EXPECT_FALSE(script.Parse(std::string("\n") + c.line + "\n", "inline")) << c.line;
        EXPECT_TRUE(script.Empty()) << c.line;
        ASSERT_EQ(Log::Entries().size(), 1u) << c.line;
        EXPECT_NE(Log::Entries()[0].find("inline:2: "), std::string::npos) << Log::Entries()[0];
        EXPECT_NE(Log::Entries()[0].find(c.message), std::string::npos) << Log::Entries()[0];
    }
    // The ends of each range are still good.
    Log::Clear();
    Script script;
    EXPECT_TRUE(
        script.Parse("10000000 touch 9999 began -10 +10\n0 axis Horizontal -1\n0 call A T M 1e308\n"
                     "0 set A T f [2147483647,-2147483648,3.4e38]\n0 call A T M Name\n",
                     "inline"));
    // The largest frame counts, not that of the last line: the lines after the first are all for
    // frame 0.
    EXPECT_EQ(script.LastFrame(), 10000000);
    EXPECT_TRUE(Log::Entries().empty()) << Log::Entries().front();
}
