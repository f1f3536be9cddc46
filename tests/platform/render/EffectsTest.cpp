#include <gtest/gtest.h>

#include "platform/render/EffectSprite.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "support/EngineFixture.h"

namespace {
// Trails and effects keep the same state in headless runs as on a window.
class EffectsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(&renderer);
    }
    void TearDown() override {
        engine->RemoveSystem(&renderer);
        EngineFixture::TearDown();
    }
    Renderer renderer;  // headless
};
}  // namespace

TEST_F(EffectsTest, ATrailKeepsThePlacesPassedForItsTime) {
    GameObject* object = engine->CreateObject("Shot");
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    for (int i = 0; i < 10; ++i) {
        object->localPosition.x += 0.1f;
        Step();
    }
    EXPECT_EQ(trail->PointCount(), 10u);
    Step(40);  // standing still for longer than the trail lasts: only where it stands is left
    EXPECT_EQ(trail->PointCount(), 1u);
    object->localPosition.x += 0.01f;  // closer than minVertexDistance adds nothing
    Step();
    EXPECT_EQ(trail->PointCount(), 1u);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0u);
    object->localPosition = {5, 5};
    object->SetActive(false);
    object->SetActive(true);
    Step();
    EXPECT_EQ(trail->PointCount(), 1u);  // shown again: no streak from where it was
}

TEST_F(EffectsTest, AnEffectScalesAndFadesOverItsLifetimeThenGoes) {
    GameObject* object = engine->CreateObject("Puff");
    object->localScale = {2, 2};
    auto* sprite = object->AddComponent<SpriteRenderer>();
    auto* effect = object->AddComponent<EffectSprite>();
    effect->lifetime = 0.5f;
    effect->endScale = 3;
    Step(15);  // half way
    EXPECT_NEAR(object->localScale.x, 4, 1e-3);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3);
    Step(15);
    EXPECT_EQ(engine->Find("Puff"), nullptr);

    engine->CreateObject("Bare")->AddComponent<EffectSprite>();
    Step();
    EXPECT_TRUE(Logged("EffectSprite on Bare has no SpriteRenderer"));
}
