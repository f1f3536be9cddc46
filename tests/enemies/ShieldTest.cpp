#include <string>

#include "support/EnemiesFixture.h"

namespace {
class ShieldTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadEnemies();
    }
    // A copy of the shipped first boss's shield, on its own and shown.
    Shield* MakeShield() {
        GameObject* shipped = engine->GetTemplate("Boss01")->FindChild("Shield");
        EXPECT_NE(shipped, nullptr);
        GameObject* copy = engine->Instantiate(shipped, Vec2{0, 2});
        return copy->GetComponent<Shield>();
    }
    static Color Mix(Color32 from, Color32 to, float t) {
        Color a = from.ToColor(), b = to.ToColor();
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

void ExpectColor(Color actual, Color expected, const std::string& when) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4) << when;
    EXPECT_NEAR(actual.g, expected.g, 1e-4) << when;
    EXPECT_NEAR(actual.b, expected.b, 1e-4) << when;
    EXPECT_NEAR(actual.a, expected.a, 1e-4) << when;
}

constexpr Color32 white{255, 255, 255, 255}, red{255, 0, 0, 255}, magenta{255, 0, 255, 255}, blue{0, 0, 255, 255},
                  cyan{0, 255, 255, 255}, green{0, 255, 0, 255}, yellow{255, 235, 4, 255};
}  // namespace

// At 60 frames a second a fade of 0.2 s takes 12 frames; its timer must pass 0.2, not just reach
// it, and the frame that moves on to the next colour only starts its fade, so each colour is held
// two frames.
TEST_F(ShieldTest, ItFadesThroughItsColoursIn14FrameStepsPausesOnYellowAndStartsAgainFromRed) {
    Shield* shield = MakeShield();
    EXPECT_FLOAT_EQ(shield->setTime, 0.2f) << "the shipped fade";
    SpriteRenderer* sprite = shield->Object().GetComponent<SpriteRenderer>();
    const Color32 steps[] = {red, magenta, blue, cyan, green, yellow, yellow, red, magenta};
    Color32 from = white;  // the shipped sprite's own colour
    for (size_t i = 0; i < std::size(steps); ++i) {
        const std::string step = "step " + std::to_string(i);
        Step();
        ExpectColor(sprite->color, Mix(from, steps[i], 1.0f / 12), step + ", its first frame");
        Step(10);
        ExpectColor(sprite->color, Mix(from, steps[i], 11.0f / 12), step + ", its eleventh frame");
        Step();
        ExpectColor(sprite->color, steps[i].ToColor(), step + " reached");
        for (int held = 1; held <= 2; ++held) {
            Step();
            ExpectColor(sprite->color, steps[i].ToColor(), step + " held, frame " + std::to_string(held));
        }
        if (i == 6) {
            EXPECT_EQ(shield->_newColor, red) << "as the pause ends the next colour is red again";
        }
        from = steps[i];
    }
}
