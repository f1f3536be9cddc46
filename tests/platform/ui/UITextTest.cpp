/*
 * Checks how a text component draws its outline, by handing it a painter that records each text
 * draw instead of painting it. Each row of a table sets the alpha of the text and of its outline,
 * and says how many draws must follow and what ring width the last one must carry. The test runs
 * once per row and reads the records in order: shifted copies first, the letters last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Painter.h"
#include "platform/ui/UIText.h"
#include "support/EngineFixture.h"

namespace {
// Keeps the text a component asks to draw, with its colour and place.
class TextLog : public Painter {
public:
    struct Drawn {
        Color color;
        ScreenRect area;
        int outlineWidth;
    };
    std::vector<Drawn> texts;

    const WorldView& View() const override { return view; }
    void FillRect(const ScreenRect&, Color) override {}
    void DrawSprite(const SpriteDef&, const ScreenRect&, const ScreenRect&, Color, float, Vec2, bool, bool) override {}
    void DrawTriangles(const std::vector<ScreenVertex>&) override {}
    void DrawText(const TextBlock& text, const ScreenRect& area) override {
        texts.push_back({text.color, area, text.outlineWidth});
    }

private:
    WorldView view;
};

struct OutlineCase {
    const char* name;
    float outlineAlpha;
    float textAlpha;
    // 9 stands for eight shifted copies in the outline's colour and then the letters; 1 is the
    // letters alone.
    size_t draws;
    int bakedOutline;  // the ring's width when drawn into the letters' own picture
};
// GoogleTest finds this by the argument's namespace, so it must stay beside OutlineCase.
void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }
const OutlineCase outlineCases[] = {
    {"NoOutline", 0, 1, 1, 0},
    {"OpaqueTextCarriesItsRing", 1, 1, 1, 4},
    {"FadedOutlineFadesToo", 1, 0.5f, 9, 0},
    {"HiddenTextHidesItsOutline", 1, 0, 0, 0},
};
class OutlineTest : public EngineFixture, public ::testing::WithParamInterface<OutlineCase> {};
}  // namespace

TEST_P(OutlineTest, AnOutlineRingsTheTextAndFadesWithIt) {
    const OutlineCase& c = GetParam();
    auto* text = engine->CreateObject("Label")->AddComponent<UIText>();
    text->text = "Get Ready";
    text->fontSize = 48;
    text->color = {1, 0.8f, 0.3f, c.textAlpha};
    text->outline = {0.1f, 0.1f, 0.2f, c.outlineAlpha};
    TextLog painter;
    const ScreenRect rect{100, 50, 400, 80};
    text->Draw(painter, rect, 1);
    ASSERT_EQ(painter.texts.size(), c.draws);
    // back() on an empty vector is undefined, so a row without draws ends here.
    if (c.draws == 0) return;
    EXPECT_EQ(painter.texts.back().area, rect) << "the letters come last, over their ring";
    EXPECT_EQ(painter.texts.back().color, text->color);
    EXPECT_EQ(painter.texts.back().outlineWidth, c.bakedOutline);
    // Stops before the last draw, the letters; with a single draw the body does not run.
    for (size_t i = 0; i + 1 < painter.texts.size(); ++i) {
        const auto& ring = painter.texts[i];
        // The row with a ring has outline alpha 1 and text alpha 0.5, so a faded copy shows 0.5.
        EXPECT_FLOAT_EQ(ring.color.a, c.textAlpha);
        EXPECT_FLOAT_EQ(ring.color.b, 0.2f);
        float dx = ring.area.x - rect.x, dy = ring.area.y - rect.y;
        EXPECT_TRUE((dx != 0 || dy != 0) && std::abs(dx) <= 4 && std::abs(dy) <= 4) << dx << ", " << dy;
    }
}

INSTANTIATE_TEST_SUITE_P(Outline, OutlineTest, ::testing::ValuesIn(outlineCases),
                         [](const auto& info) { return std::string(info.param.name); });
