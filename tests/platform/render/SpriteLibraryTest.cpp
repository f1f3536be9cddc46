/*
 * Checks how JSON sheets become sprite definitions, how those are packed into one atlas picture,
 * and how sprite renderers find them by name. The tests share the process-wide library, so each
 * starts from a cleared library filled from the test assets, and some then load further sheets
 * built in memory. Pixels can be dropped and brought back at two levels, the packed atlas and the
 * definitions themselves, and sizes and places have to survive both. Bad input is judged by three
 * things together: the return value, the logged warning and what can still be found afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {
const std::string assets = HARVOK_TEST_DIR "/platform/render/assets";

class SpriteLibraryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->SetAssetDir(assets);
        engine->LoadSceneTable();
        // Clearing has to come before loading: EnsureLoaded may otherwise keep what an earlier
        // user of the shared library left in it.
        library.Clear();
        library.EnsureLoaded(assets);
    }
    void TearDown() override {
        // The fixture goes first, while the definitions that its sprites point to still exist; the
        // library is emptied after it.
        EngineFixture::TearDown();
        library.Clear();
    }
    SpriteLibrary& library = SpriteLibrary::Main();
};

Color32 PixelOf(const SpriteDef& def, int x, int y) {
    // Four bytes a pixel, rows from the top: in a picture 2 wide, pixel (0, 1) starts at byte (1 *
    // 2 + 0) * 4 = 8. Nothing is range-checked, and the definition must have kept its pixels.
    const uint8_t* p = &def.rgba[static_cast<size_t>((y * def.width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST_F(SpriteLibraryTest, SheetsLoadNamesSizesPivotsAndPixels) {
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"blank", "block", "quad", "tall"}));
    const SpriteDef* quad = library.Find("quad");
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->width, 2);
    EXPECT_EQ(quad->height, 2);
    // 2 pixels at the sheet's 4 per unit make 0.5 units.
    EXPECT_EQ(quad->WorldSize(), (Vec2{0.5f, 0.5f}));
    // Rows run from the top; the palette gives each character its colour.
    EXPECT_EQ(PixelOf(*quad, 0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(PixelOf(*quad, 1, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(PixelOf(*quad, 0, 1), (Color32{0, 0, 255, 255}));
    const SpriteDef* tall = library.Find("tall");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->pivot, (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(tall->pixelsPerUnit, 8);  // the sprite's own beats the sheet's
    // Red stays 255 beside an alpha of 128, so colours are stored as written and not multiplied by
    // their alpha.
    EXPECT_EQ(PixelOf(*tall, 0, 0), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(PixelOf(*tall, 1, 0).a, 0);
}

TEST_F(SpriteLibraryTest, TheAtlasHoldsEverySpriteWhereItSaysWithoutOverlap) {
    const Image& atlas = library.Atlas();
    std::vector<const SpriteDef*> defs;
    for (const auto& name : library.Names()) defs.push_back(library.Find(name));
    for (const auto* def : defs) {
        // The bounds come first because the loop below reads the atlas at these places.
        ASSERT_LE(def->atlasX + def->width, atlas.width);
        ASSERT_LE(def->atlasY + def->height, atlas.height);
        for (int y = 0; y < def->height; ++y)
            for (int x = 0; x < def->width; ++x)
                ASSERT_EQ(atlas.Pixel(def->atlasX + x, def->atlasY + y), PixelOf(*def, x, y)) << def->name;
        for (const auto* other : defs) {
            if (other == def) continue;
            // Two rectangles are apart if one ends at or before the other's start on either axis.
            // Touching is allowed: a sprite 2 wide at x 0 and another at x 2 pass, since 0 + 2 <=
            // 2.
            bool apart = def->atlasX + def->width <= other->atlasX || other->atlasX + other->width <= def->atlasX ||
                         def->atlasY + def->height <= other->atlasY || other->atlasY + other->height <= def->atlasY;
            EXPECT_TRUE(apart) << def->name << " overlaps " << other->name;
        }
    }
    // Fills are drawn from this texel: opaque white all round it, under no sprite.
    const auto white = library.WhiteTexel();
    // Reads from one pixel before the texel to one after it on both axes, nine in all, so the
    // texel must lie at least one pixel inside the atlas's edge.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(atlas.Pixel(white.x + dx, white.y + dy), (Color32{255, 255, 255, 255})) << dx << "," << dy;
}

// The renderer frees the packed picture once its texture holds it; a later texture (a new window)
// gets the same picture with every sprite where it was.
TEST_F(SpriteLibraryTest, AReleasedAtlasIsPackedAgainTheSame) {
    // A copy, not a reference: the library's own pixels are about to be released, and the
    // comparison below needs the old ones.
    Image first = library.Atlas();
    const SpriteDef* quad = library.Find("quad");
    ASSERT_NE(quad, nullptr);
    int x = quad->atlasX, y = quad->atlasY;
    uint64_t generation = library.Generation();
    library.ReleaseAtlasPixels();
    EXPECT_EQ(library.Generation(), generation) << "textures already made stay good";
    EXPECT_EQ((std::pair{quad->atlasX, quad->atlasY}), (std::pair{x, y}));
    // Asking for the atlas is what packs it again; releasing it only dropped the pixels.
    const Image& again = library.Atlas();
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.height, first.height);
    EXPECT_EQ(again.rgba, first.rgba);
}

// Headless runs keep no pixels: the sizes and opacity stay, packing draws nothing, and a later
// run with a window reads the sheets again with their pixels.
TEST_F(SpriteLibraryTest, WithoutPixelsSpritesKeepTheirShapeUntilPixelsAreWantedAgain) {
    // The setting acts when sheets are read, and SetUp has already read them with pixels, so the
    // library is cleared and loaded again.
    library.KeepPixels(false);
    library.Clear();
    library.EnsureLoaded(assets);
    const SpriteDef* quad = library.Find("quad");
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ((std::pair{quad->width, quad->height}), (std::pair{2, 2}));
    EXPECT_TRUE(quad->opaque);
    // Capacity rather than size, because an emptied vector can still hold its allocation.
    EXPECT_EQ(quad->rgba.capacity(), 0u) << "no pixel memory is held";
    EXPECT_GT(library.Atlas().width, 0) << "places are still given";

    // No Clear this time: EnsureLoaded itself has to notice that the loaded sprites lack pixels.
    // This also leaves the shared library keeping pixels, which later tests rely on, as SetUp
    // doesn't set it.
    library.KeepPixels(true);
    library.EnsureLoaded(assets);
    ASSERT_NE(library.Find("quad"), nullptr);
    EXPECT_EQ(PixelOf(*library.Find("quad"), 0, 0), (Color32{255, 0, 0, 255}));
}

TEST_F(SpriteLibraryTest, BrokenSheetsWarnAndKeepWhatIsGood) {
    // Only 'k' is a usable palette entry: 'x' has five hex digits and 'long' is more than one
    // character. "quad" clashes with the sprite SetUp loaded. One sheet holds all these mistakes,
    // to show that one doesn't stop the rest from being read.
    auto sheet = nlohmann::json::parse(R"({
        "palette": {"x": "#12345", "long": "#ffffff", "k": "#000000"},
        "sprites": {
            "ragged": {"rows": ["kk", "k"]},
            "stray": {"rows": ["kq"]},
            "empty": {"rows": []},
            "quad": {"rows": ["k"]},
            "fine": {"pivot": "middle", "rows": ["k"]}
        }})");
    EXPECT_FALSE(library.LoadSheet(sheet, "broken.json"));
    for (const char* part :
         {"palette entry 'x'", "palette key 'long'", "sprite 'ragged': rows differ",
          "sprite 'stray': characters not in the palette", "sprite 'empty': needs a non-empty list",
          "sprite 'quad': a sprite of that name is already loaded", "sprite 'fine': 'pivot' should be"})
        EXPECT_TRUE(Logged(part)) << part;
    ASSERT_NE(library.Find("ragged"), nullptr);
    EXPECT_EQ(library.Find("ragged")->width, 2);
    // Byte 7 is the alpha of the second pixel: 1 * 4 + 3.
    EXPECT_EQ(library.Find("stray")->rgba[7], 0);  // the stray character is transparent
    EXPECT_EQ(library.Find("fine")->pivot, (Vec2{0.5f, 0.5f}));
    // The refused newcomer is 1 wide, so a width of 2 tells the two apart.
    EXPECT_EQ(library.Find("quad")->width, 2);  // the first one stays
    EXPECT_EQ(library.Find("empty"), nullptr);
    EXPECT_FALSE(library.LoadSheet(nlohmann::json::parse(R"({"palette": {}})"), "nosprites.json"));
    EXPECT_TRUE(Logged("nosprites.json: a sprite sheet needs an object 'sprites'"));
}

TEST_F(SpriteLibraryTest, NumbersAndSizesPastTheirLimitsAreRefused) {
    std::string path = UniqueTempPath("sheet").string() + "-harvok-huge-sheet.json";
    // The temporary stream closes at the end of this statement, so the number is on disk before
    // the load. 9e999 is beyond a double's range, about 1.8e308, and fails in the parser itself.
    std::ofstream(path) << "9e999";
    EXPECT_FALSE(library.LoadSheetFile(path));
    EXPECT_TRUE(Logged("harvok-huge-sheet.json: not valid JSON"));
    std::filesystem::remove(path);

    // These numbers fit a double and so parse, but exceed a float's range of about 3.4e38; the
    // sheet loader's own checks must catch them.
    auto sheet = nlohmann::json::parse(R"({"pixelsPerUnit": 1e300, "palette": {"k": "#000000"},
        "sprites": {"far": {"pivot": [1e39, 0], "pixelsPerUnit": 1e300, "rows": ["k"]}}})");
    sheet["sprites"]["wide"]["rows"] = {std::string(3000, 'k')};
    EXPECT_FALSE(library.LoadSheet(sheet, "huge.json"));
    for (const char* part : {"huge.json: 'pixelsPerUnit' should be a positive number",
                             "sprite 'far': 'pivot' should be", "sprite 'wide': larger than 2048 pixels"})
        EXPECT_TRUE(Logged(part)) << part;
    ASSERT_NE(library.Find("far"), nullptr);
    // The sprite's value and the sheet's are both refused, which leaves the default of 16.
    EXPECT_EQ(library.Find("far")->pixelsPerUnit, 16);
    EXPECT_EQ(library.Find("wide"), nullptr);
}

TEST_F(SpriteLibraryTest, ScenesNameSpritesAndUnknownNamesWarnAndDrawNothing) {
    Renderer renderer;  // headless
    engine->AddSystem(&renderer);
    ASSERT_TRUE(engine->LoadSceneNow(1));
    EXPECT_TRUE(Logged("Unknown: SpriteRenderer.sprite: no sprite named 'no-such-picture'"));
    Step();
    auto* known = engine->Find("Known")->GetComponent<SpriteRenderer>();
    auto* unknown = engine->Find("Unknown")->GetComponent<SpriteRenderer>();
    // The same pointer, not just an equal picture: the sprite refers to the library's own
    // definition.
    EXPECT_EQ(known->sprite.Def(), library.Find("quad"));
    EXPECT_EQ(unknown->sprite.Def(), nullptr);

    // Headless runs see the names in the dump, the unknown one included.
    nlohmann::json dump = engine->DumpState();
    // Reads the first behaviour of the named object, so the scene's objects must have their
    // SpriteRenderer first.
    auto spriteOf = [&](const std::string& name) {
        for (const auto& o : dump["objects"])
            if (o["name"] == name) return o["behaviours"][0]["fields"]["sprite"];
        return nlohmann::json();
    };
    EXPECT_EQ(spriteOf("Known"), "quad");
    EXPECT_EQ(spriteOf("Unknown"), "no-such-picture");
    EXPECT_TRUE(spriteOf("None").is_null());
    EXPECT_EQ(dump["renderer"]["worldDrawables"], 3);

    // From code: an unknown name warns once, however often it is asked for.
    Log::Clear();
    known->SetSprite("missing");
    known->SetSprite("missing");
    EXPECT_EQ(
        std::count_if(Log::Entries().begin(), Log::Entries().end(),
                      [](const std::string& e) { return e.find("no sprite named 'missing'") != std::string::npos; }),
        1);
    // The failed name replaces the earlier "quad" instead of leaving it shown.
    EXPECT_FALSE(known->sprite);
    // The renderer is local to this test, so the engine must let go of it before it is destroyed.
    engine->RemoveSystem(&renderer);
}

// Opaque only when no pixel lets anything through; what it surely hides is its largest rectangle
// of fully opaque pixels, wherever in the picture that lies.
TEST_F(SpriteLibraryTest, APictureKnowsWhetherAndWhereItIsOpaque) {
    struct Case {
        std::vector<std::string> rows;
        bool opaque;
        SpriteDef::Solid solid;
        const char* what;
    };
    // Equal areas occur and their winner is fixed here: in the rounded picture the middle rows
    // give 4 x 2 = 8 and the middle columns 2 x 4 = 8, and the wide one is expected; of the two 2
    // x 3 halves, the left one. A new search for the rectangle must keep these choices.
    const std::vector<Case> cases = {
        {{"kk", "kk"}, true, {0, 0, 2, 2}, "every pixel solid"},
        {{"kk", "k."}, false, {0, 0, 2, 1}, "one transparent pixel"},
        {{"kk", "kh"}, false, {0, 0, 2, 1}, "one half see-through pixel"},
        {{"kkk", "k"}, false, {0, 0, 3, 1}, "a short row, padded with transparent pixels"},
        {{".kk.", "kkkk", "kkkk", ".kk."}, false, {0, 1, 4, 2}, "rounded corners: the wide middle"},
        {{"k...", ".kkk", ".kkk", "...."}, false, {1, 1, 3, 2}, "a block away from the corner beats a lone pixel"},
        {{"kk.kk", "kk.kk", "kk.kk"}, false, {0, 0, 2, 3}, "split by a see-through column: the first half"},
        {{"..", ".h"}, false, {0, 0, 0, 0}, "nothing opaque"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string name = "case" + std::to_string(i);
        // 'h' has alpha fe, 254 of 255: one step short of full already counts as see-through. The
        // numbered names are needed because a name already loaded is refused.
        nlohmann::json sheet = {{"palette", {{"k", "#102030"}, {"h", "#102030fe"}, {".", "transparent"}}},
                                {"sprites", {{name, {{"rows", cases[i].rows}}}}}};
        // Rows of unequal length don't make the load fail: the "kkk", "k" case must return true
        // here as well.
        ASSERT_TRUE(library.LoadSheet(sheet, "test")) << cases[i].what;
        const SpriteDef& def = *library.Find(name);
        EXPECT_EQ(def.opaque, cases[i].opaque) << cases[i].what;
        const SpriteDef::Solid& want = cases[i].solid;
        EXPECT_EQ(std::tie(def.solid.x, def.solid.y, def.solid.w, def.solid.h),
                  std::tie(want.x, want.y, want.w, want.h))
            << cases[i].what << ": got " << def.solid.x << "," << def.solid.y << " " << def.solid.w << "x"
            << def.solid.h;
    }
}
