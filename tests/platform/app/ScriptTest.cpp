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
        if (!shown) return std::nullopt;
        shown = false;
        return Vec2{100, 200};
    };
    script.Apply(3, actions);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerDown());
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
    EXPECT_FALSE(script.Parse("x key space down\n2 key nosuchkey down\n3 release A 1 2\n4 quit\n", "inline"));
    EXPECT_EQ(script.LastFrame(), 4);
    ASSERT_EQ(Log::Entries().size(), 3u);
    EXPECT_NE(Log::Entries()[2].find("unknown event 'release'"), std::string::npos);
}
