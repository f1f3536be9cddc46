#include <gtest/gtest.h>
#include "support/TempDir.h"

#include <SDL.h>

#include <filesystem>

#include "platform/app/SdlBackend.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "support/EngineFixture.h"
#include "support/OffscreenTarget.h"

namespace fs = std::filesystem;

namespace {
struct PixelCase {
    int x, y;
    Color32 expected;
    const char* what;
};

const Color32 background{51, 102, 153, 255};
const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
const Color32 black{0, 0, 0, 255};

// Draws scenes built in code on the test sprites, under the dummy video driver.
class RenderCaptureTest : public EngineFixture {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        engine->SetAssetDir(HARVOK_TEST_DIR "/platform/render/assets");
        SpriteLibrary::Main().Clear();
        renderer.SetFontFile(HARVOK_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf");
        engine->AddSystem(&renderer);
        engine->AddSystem(&ui);  // draws the canvases
    }
    void TearDown() override {
        engine->RemoveSystem(&ui);
        engine->RemoveSystem(&renderer);
        renderer.ReleaseTarget();
        EngineFixture::TearDown();
        SpriteLibrary::Main().Clear();
        Screen::SetSize(1280, 720);
    }

    GameObject* Camera(Color background) {
        GameObject* object = engine->CreateObject("Main Camera");
        object->tag = "MainCamera";
        object->AddComponent<::Camera>()->backgroundColor = background;
        return object;
    }
    SpriteRenderer* Sprite(const std::string& name, Vec2 at, Vec2 scale, int order = 0) {
        GameObject* object = engine->CreateObject(name);
        object->localPosition = at;
        object->localScale = scale;
        auto* r = object->AddComponent<SpriteRenderer>();
        r->SetSprite(name);
        r->sortingOrder = order;
        return r;
    }

    static void ExpectPixels(const Image& image, const std::vector<PixelCase>& cases) {
        for (const auto& c : cases) {
            Color32 got = image.Pixel(c.x, c.y);
            EXPECT_EQ(got, c.expected) << c.what << " at " << c.x << "," << c.y << ": got " << int(got.r) << ","
                                       << int(got.g) << "," << int(got.b) << "," << int(got.a);
        }
    }

    static Image LoadPng(const std::string& path) {
        const ImageLibrary* img = ImageLibrary::Get();
        SDL_Surface* loaded = img ? img->Load(path.c_str()) : nullptr;
        if (!loaded) return {};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        Image image{rgba->w, rgba->h, {}};
        for (int y = 0; y < rgba->h; ++y) {
            auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            image.rgba.insert(image.rgba.end(), row, row + rgba->w * 4);
        }
        SDL_FreeSurface(rgba);
        return image;
    }

    Renderer renderer;
    UISystem ui;
};
}  // namespace

TEST_F(RenderCaptureTest, APngOfAKnownFrameHasTheRightSizeAndPixels) {
    SdlBackend backend;
    ASSERT_TRUE(backend.Start(*engine));
    EXPECT_TRUE(backend.IsSoftware());
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    renderer.SetTarget(backend.SdlRenderer());

    Camera({0.2f, 0.4f, 0.6f, 1});
    // "quad" is 2x2 pixels at 4 per unit (red, green / blue, white); at scale 4 it is 2 units,
    // 300 window pixels, centred on the window.
    Sprite("quad", {0, 0}, {4, 4});
    // A mirrored copy, half the size, three units to the left.
    Sprite("quad", {-3, 0}, {-2, 2});
    engine->Frame(1.0 / 60);
    fs::path file = UniqueTempPath("harvok-capture").replace_extension(".png");
    ASSERT_TRUE(Capture::FrameToPng(file.string()));
    backend.Present();

    Image png = LoadPng(file.string());
    fs::remove(file);
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    ExpectPixels(png, {
                          {5, 5, background, "background"},
                          {500, 220, red, "top left"},
                          {780, 220, green, "top right"},
                          {500, 500, blue, "bottom left"},
                          {780, 500, white, "bottom right"},
                          {485, 360, background, "just left of the sprite"},
                          {640, 515, background, "just below the sprite"},
                          {120, 290, green, "mirrored top left"},
                          {260, 290, red, "mirrored top right"},
                          {260, 430, blue, "mirrored bottom right"},
                      });
    renderer.ReleaseTarget();
    backend.Stop();
}

TEST_F(RenderCaptureTest, OffscreenFramesLetterboxSortAndDrawTheUi) {
    OffscreenTarget offscreen(800, 800);
    ASSERT_NE(offscreen.Target(), nullptr);
    Screen::SetSize(800, 800);
    offscreen.Attach(renderer);

    // The viewport is 800x450 from y 175; 450 / 4.8 = 93.75 pixels a unit.
    Camera({0.2f, 0.4f, 0.6f, 1});
    Sprite("block", {0, 0}, {1, 1}, 1);  // drawn last for its order, though made first
    Sprite("quad", {0, 0}, {4, 4}, 0);
    SpriteRenderer* first = Sprite("blank", {2, 0}, {1, 1});
    SpriteRenderer* second = Sprite("blank", {2, 0}, {1, 1});
    first->color = {0, 1, 0, 1};
    second->color = {0, 0, 1, 1};  // same order: the later one covers; the tint multiplies

    GameObject* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* bar = engine->CreateObject("Bar", canvas)->AddComponent<UIImage>();
    bar->anchor = bar->pivot = {0, 0};
    bar->size = {400, 100};
    bar->color = {1, 0, 0, 1};
    bar->fillAmount = 0.5f;  // window pixels 0..125 of 0..250 wide, 175..237 high
    auto* label = engine->CreateObject("Label", canvas)->AddComponent<UIText>();
    label->anchor = label->pivot = {1, 1};
    label->size = {600, 200};
    label->fontSize = 96;
    label->text = "Harvok";
    label->color = {1, 1, 1, 1};

    auto litText = [](const Image& image) {
        int lit = 0;
        for (int y = 500; y < 625; ++y)
            for (int x = 425; x < 800; ++x) lit += image.Pixel(x, y) == white ? 1 : 0;
        return lit;
    };
    // A held frame (the game's first) is drawn whole but for its text, which the next frame shows.
    renderer.HoldTextOneFrame();
    engine->Frame(1.0 / 60);
    EXPECT_EQ(litText(renderer.ReadPixels()), 0);
    EXPECT_EQ(renderer.TextRenderCount(), 0u);
    EXPECT_EQ(renderer.ReadPixels().Pixel(60, 200), red) << "the rest of the held frame is drawn";

    engine->Frame(1.0 / 60);
    Image frame = renderer.ReadPixels();
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 800);
    ExpectPixels(frame, {
                            {400, 60, black, "bar above the viewport"},
                            {400, 790, black, "bar below the viewport"},
                            {700, 600, background, "inside the viewport"},
                            {400, 400, red, "higher sortingOrder on top"},
                            {400 + 188, 400, blue, "later of equal order on top"},
                            {60, 200, red, "filled part of the bar"},
                            {190, 200, background, "unfilled part of the bar"},
                        });
    EXPECT_GT(litText(frame), 500) << "the text is drawn in its rectangle";

    // The text is rasterised once and kept until it changes.
    EXPECT_EQ(renderer.TextRenderCount(), 1u);
    engine->Frame(1.0 / 60);
    EXPECT_EQ(renderer.TextRenderCount(), 1u);
    label->text = "Harvok 2020";
    engine->Frame(1.0 / 60);
    EXPECT_EQ(renderer.TextRenderCount(), 2u);

    // Hiding the canvas's object hides the UI.
    canvas->SetActive(false);
    engine->Frame(1.0 / 60);
    EXPECT_EQ(renderer.ReadPixels().Pixel(60, 200), background);
}

// An opaque picture over the whole view replaces the background fill, and an opaque panel on top
// keeps what it hides from being drawn; the picture is the same, the pixels filled about one screen.
TEST_F(RenderCaptureTest, PixelsHiddenByOpaquePicturesAreNotFilled) {
    OffscreenTarget offscreen(800, 800);
    ASSERT_NE(offscreen.Target(), nullptr);
    Screen::SetSize(800, 800);
    offscreen.Attach(renderer);
    const uint64_t screen = 800u * 800u;  // the viewport is 800x450 from y 175

    Camera({0.2f, 0.4f, 0.6f, 1});
    Sprite("block", {0, 0}, {12, 12});  // 12 units square: past every edge of the 8.5 x 4.8 view
    engine->Frame(1.0 / 60);
    ExpectPixels(renderer.ReadPixels(), {
                                            {400, 100, black, "bar above the view"},
                                            {5, 180, red, "top left of the view"},
                                            {795, 620, red, "bottom right of the view"},
                                        });
    EXPECT_EQ(renderer.FilledPixels(), screen) << "the bars and the block, no background under it";

    // Over the block: a half see-through sprite, then an opaque panel covering the view's left half.
    SpriteRenderer* ghost = Sprite("blank", {-2, 0}, {4, 4});
    ghost->color = {1, 1, 1, 0.5f};
    GameObject* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* panel = engine->CreateObject("Panel", canvas)->AddComponent<UIImage>();
    panel->anchor = panel->pivot = {0, 0};
    panel->size = {640, 720};  // 400x450 window pixels at the left of the view
    panel->color = {0, 1, 0, 1};
    engine->Frame(1.0 / 60);
    ExpectPixels(renderer.ReadPixels(), {
                                            {200, 400, green, "the panel over the block and the ghost"},
                                            {600, 400, red, "the block beside the panel"},
                                            {400, 790, black, "bar below the view"},
                                        });
    EXPECT_LE(renderer.FilledPixels(), screen + 800 * 4) << "only the panel's edge is drawn twice";
}

// The font is a file of the system's in the Debian package: without it the frames go on without
// their text, and the player's log says once which file is missing.
TEST_F(RenderCaptureTest, AMissingFontIsToldOnceAndTheRestIsDrawn) {
    OffscreenTarget offscreen(320, 180);
    ASSERT_NE(offscreen.Target(), nullptr);
    Screen::SetSize(320, 180);
    offscreen.Attach(renderer);
    fs::path missing = UniqueTempPath("harvok-no-font").replace_extension(".ttf");
    renderer.SetFontFile(missing.string());
    Camera({0.2f, 0.4f, 0.6f, 1});
    GameObject* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (const char* text : {"Harvok", "2020"}) {
        auto* label = engine->CreateObject(text, canvas)->AddComponent<UIText>();
        label->size = {300, 100};
        label->fontSize = 40 + static_cast<int>(std::string(text).size());  // two sizes, two opens
        label->text = text;
    }
    Log::Clear();
    for (int i = 0; i < 3; ++i) engine->Frame(1.0 / 60);
    int warnings = 0;
    for (const std::string& entry : Log::Entries())
        if (entry.find("cannot open the font " + missing.string()) != std::string::npos &&
            entry.find("text is not drawn") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1) << ::testing::PrintToString(Log::Entries());
    EXPECT_EQ(renderer.ReadPixels().Pixel(10, 10), background) << "the frame is drawn";
    EXPECT_EQ(renderer.TextRenderCount(), 0u);
}
