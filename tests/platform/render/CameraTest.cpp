#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace {
struct WindowShape {
    int width, height;
    ScreenRect viewport;  // the letterboxed 16:9 area expected
};

class CameraTest : public EngineFixture {
protected:
    void TearDown() override {
        Screen::SetSize(1280, 720);
        EngineFixture::TearDown();
    }
    Camera* MakeCamera(Vec2 at, float halfHeight, const std::string& tag = "MainCamera") {
        GameObject* object = engine->CreateObject("Camera");
        object->tag = tag;
        object->localPosition = at;
        auto* camera = object->AddComponent<Camera>();
        camera->orthographicSize = halfHeight;
        return camera;
    }
};

void ExpectNear(Vec2 a, Vec2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}
}  // namespace

TEST_F(CameraTest, ScreenAndWorldMapBothWaysInsideTheLetterbox) {
    const WindowShape shapes[] = {
        {1280, 720, {0, 0, 1280, 720}},      // exactly 16:9
        {1920, 1080, {0, 0, 1920, 1080}},    // 16:9, larger
        {800, 600, {0, 75, 800, 450}},       // 4:3: bars above and below
        {2560, 1080, {320, 0, 1920, 1080}},  // ultrawide: bars left and right
        {720, 1280, {0, 437, 720, 405}},     // portrait phone
        {1366, 768, {0, 0, 1365, 768}},      // near 16:9, rounded to whole pixels
    };
    Camera* camera = MakeCamera({2, 1}, 2.4f);
    ASSERT_EQ(Camera::Main(), camera);
    for (const auto& shape : shapes) {
        std::string what = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        Screen::SetSize(shape.width, shape.height);
        const ScreenRect vp = WorldView::Letterbox(shape.width, shape.height);
        EXPECT_EQ(vp, shape.viewport) << what;
        // The camera's centre is the viewport's centre; its half-height reaches the viewport's top
        // edge and 16/9 of it the right edge.
        ExpectNear(camera->WorldToScreen({2, 1}), vp.Centre(), what + " centre");
        EXPECT_NEAR(camera->WorldToScreen({2, 1 + 2.4f}).y, vp.y, 1e-3) << what;
        EXPECT_NEAR(camera->WorldToScreen({2 + 2.4f * vp.w / vp.h, 1}).x, vp.x + vp.w, 1e-3) << what;
        // The top left of the window lies up and to the left of the world's centre.
        Vec2 corner = camera->ScreenToWorld({0, 0});
        EXPECT_LT(corner.x, 2) << what;
        EXPECT_GE(corner.y, 1 + 2.4f - 1e-3f) << what;
        for (Vec2 p : {Vec2{2, 1}, Vec2{-3.5f, 0.25f}, Vec2{6, 3.4f}, Vec2{0, -1}})
            ExpectNear(camera->ScreenToWorld(camera->WorldToScreen(p)), p, what + " world round trip");
        for (Vec2 px :
             {Vec2{0, 0}, Vec2{17, 403}, Vec2{static_cast<float>(shape.width), static_cast<float>(shape.height)}})
            ExpectNear(camera->WorldToScreen(camera->ScreenToWorld(px)), px, what + " pixel round trip");
    }
}

TEST_F(CameraTest, TheMainCameraIsTheActiveOneMarkedMain) {
    Camera* other = MakeCamera({0, 0}, 1, "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* tagged = MakeCamera({5, 0}, 2.4f);
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    other->isMain = true;
    EXPECT_EQ(Camera::Main(), other);
    // Without a Camera component the default view centres on the object tagged MainCamera.
    other->Object().SetActive(false);
    GameObject* bare = engine->CreateObject("Bare");
    bare->tag = "MainCamera";
    bare->localPosition = {0, 1.2f};
    WorldView view = Camera::MainView(WorldView::Letterbox(1280, 720));
    ExpectNear(view.WorldToScreen({0, 1.2f}), {640, 360}, "default view");
    EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 720 / 4.8f);
}
