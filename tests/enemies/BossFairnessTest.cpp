#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "enemies/Boss02.h"
#include "enemies/Boss03.h"
#include "enemies/HarvokSpan.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/WreckFall.h"
#include "platform/core/Color32.h"
#include "platform/core/LoadContext.h"
#include "platform/device/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldView.h"
#include "platform/ui/UIElement.h"
#include "support/BonusGameFixture.h"

// The blob, the saucer and the wreck on the real bonus game, against a Harvok who lies passed out
// and is left to them: nothing strikes the bosses here, so these are the warnings and the room they
// give him on their own.
namespace {
struct Box {
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    void Add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// The world box round each enabled collider under an object.
std::vector<Box> ColliderBoxes(const GameObject& root) {
    std::vector<Box> boxes;
    std::vector<BoxCollider*> rects;
    root.GetComponentsInChildren(rects);
    for (BoxCollider* c : rects) {
        if (!c->IsEnabled() || c->IsTrigger()) continue;
        Box b;
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f})
                b.Add(c->Object().TransformPoint({c->offset.x + sx * c->size.x, c->offset.y + sy * c->size.y}));
        boxes.push_back(b);
    }
    std::vector<CircleCollider*> circles;
    root.GetComponentsInChildren(circles);
    for (CircleCollider* c : circles) {
        if (!c->IsEnabled() || c->IsTrigger()) continue;
        Vec2 at = c->Object().TransformPoint(c->offset);
        boxes.push_back({{at.x - c->radius, at.y - c->radius}, {at.x + c->radius, at.y + c->radius}});
    }
    return boxes;
}

class NoReferences : public LoadContext {
public:
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    GameObject* ResolveTemplate(const std::string&) override { return nullptr; }
};

class BossFairnessTest : public BonusGameFixture {
protected:
    HarvokCtrl* Harvok() const { return HarvokCtrl::instance.Get(); }

    // A fresh game with no waves, and Harvok passed out at x, settled on the pavement; only the
    // death countdown and waking up are held off.
    void LieDownAt(float x) {
        PlayTheOpening();
        Harvok()->drinkPoints = 40;  // a tick at 40 sends no wave
        Harvok()->Object().SetPosition({x, 0});
        Harvok()->PassOut();
        for (int i = 0; i < 120; ++i) {
            ClearWaves();
            Frame();
        }
    }
    void ClearWaves() {
        for (GameObject* root : engine->Roots())
            if (root->tag == "Enemy" && !root->GetComponent<Boss02>() && !root->GetComponent<Boss03>())
                engine->Destroy(root);
    }
    void Frame() {
        Harvok()->maxDeathTime = 15;
        Harvok()->timeScore = 30;
        Step();
    }
    // The spawner's own entry of a boss, by the kill score.
    // A fresh game's blob past its entrance, with its hit part off: a knock that drops it on Harvok
    // must not kill him, since once he is dead the blob stops bouncing. Null without a blob.
    GameObject* HarmlessBlobPastItsEntrance() {
        PlayTheOpening();
        Harvok()->drinkPoints = 40;
        GameObject* blob = BringIn(250, 3);
        if (!blob) return nullptr;
        StepSeconds(1.1);
        blob->FindChild("HitBox")->SetActive(false);
        return blob;
    }

    GameObject* BringIn(int kills, int level) {
        SpawnEnemy::instance->bossLevel = level;
        BonusGameManager::instance->killScore = kills;
        for (int i = 0; i < 60 * 5; ++i) {
            Frame();
            for (GameObject* root : engine->Roots())
                if (root->GetComponent<Boss02>() || root->GetComponent<Boss03>()) return root;
        }
        return nullptr;
    }
    // A UI element's rectangle in world units.
    Box WorldRect(const std::string& path) const {
        Box b;
        auto* e = Get<UIElement>(path);
        EXPECT_NE(e, nullptr) << path;
        if (!e) return b;
        ScreenRect r = e->WindowRect();
        Camera* cam = Camera::Main();
        b.Add(cam->ScreenToWorld({r.x, r.y}));
        b.Add(cam->ScreenToWorld({r.x + r.w, r.y + r.h}));
        return b;
    }
    float ViewTop() const {
        ScreenRect view = WorldView::Letterbox(Screen::Width(), Screen::Height());
        return Camera::Main()->ScreenToWorld({view.x, view.y}).y;
    }
    static void SetField(Behaviour& b, const std::string& name, const nlohmann::json& value) {
        const FieldInfo* info = b.Type()->FindField(name);
        ASSERT_NE(info, nullptr) << name;
        NoReferences context;
        EXPECT_EQ(info->load(b, value, context), "") << name;
    }
};
}  // namespace

TEST_F(BossFairnessTest, TheBlobsEntranceOverALyingHarvokDropsBesideHimUnderItsShadow) {
    for (float x : {0.0f, 0.5f, -0.6f, 1.2f}) {
        LieDownAt(x);
        GameObject* blob = BringIn(250, 3);
        ASSERT_NE(blob, nullptr);
        EXPECT_NEAR(blob->Position().x, 0, 1e-4) << "it enters where the spawner puts it";
        GameObject* shadow = blob->FindChild("Shadow");
        ASSERT_NE(shadow, nullptr);
        auto* shade = shadow->GetComponent<SpriteRenderer>();
        ASSERT_NE(shade, nullptr);
        float highAlpha = 2, lowAlpha = -1;
        const float pavement = shadow->Position().y;
        EXPECT_LT(pavement, 0.1f) << "on the pavement";
        EXPECT_GT(pavement, -0.1f) << "on the pavement";
        for (int i = 0; i < 60 * 4 && !Harvok()->dead; ++i) {
            Frame();
            EXPECT_NEAR(shadow->Position().x, blob->Position().x, 1e-4) << "the shadow lies under it";
            EXPECT_NEAR(shadow->Position().y, pavement, 1e-4) << "it stays on the pavement as the blob falls";
            EXPECT_GT(shade->color.a, 0.6f) << "seen at any height";
            // Full size and opacity from a height of 0.6 down, 0.6 of its size and 0.7 opaque at
            // 3.0, where the blob touches the top of the view; in a line between.
            float high = std::clamp((blob->Position().y - 0.6f) / 2.4f, 0.0f, 1.0f);
            EXPECT_NEAR(shadow->localScale.x, 1 - 0.4f * high, 1e-4) << "at a height of " << blob->Position().y;
            EXPECT_NEAR(shadow->localScale.y, 1 - 0.4f * high, 1e-4);
            EXPECT_NEAR(shade->color.a, 1 - 0.3f * high, 1e-4);
            if (blob->Position().y > 2.7f) highAlpha = std::min(highAlpha, shade->color.a);
            if (blob->Position().y < 0.7f) lowAlpha = std::max(lowAlpha, shade->color.a);
        }
        EXPECT_LT(highAlpha, lowAlpha - 0.2f) << "fainter the higher the blob is";
        EXPECT_FALSE(Harvok()->dead) << "the blob's entrance fell on Harvok lying at " << x;
        EXPECT_TRUE(Harvok()->_passOut);
    }
}

// While it hangs it slides aside at 2.5 a second, no further than 1.8 from the middle, to where its
// drop misses him by a quarter of a unit beyond its hit part.
TEST_F(BossFairnessTest, TheBlobsEntranceSlidesToDropAQuarterClearOfALyingHarvokWithinItsRange) {
    struct Case {
        const char* what;
        float harvokX, from;
        bool right;
    } cases[] = {
        {"to the nearer side", 0, 0, true},
        {"to the far side, the nearer being out of its range", 1.2f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LieDownAt(c.harvokX);
        GameObject* blob = engine->Instantiate(engine->GetTemplate("Boss02"), Vec2{c.from, 2.8f});
        ASSERT_NE(blob, nullptr);
        const float reach = blob->FindChild("HitBox")->GetComponent<CircleCollider>()->radius;
        float x = c.from, y = 0;
        int moving = 0;
        for (int i = 0; i < 57; ++i) {  // within its second of hanging
            Frame();
            float now = blob->Position().x;
            EXPECT_LE(std::fabs(now - x), 2.5f / 60 + 1e-4f) << "no faster than 2.5 a second";
            moving += std::fabs(now - x) > 1e-3f;
            x = now;
            if (i == 0) y = blob->Position().y;
            EXPECT_NEAR(y, 2.8f, 0.005f);
            EXPECT_EQ(blob->Position().y, y) << "it hangs, " << i << " frames in";
        }
        auto span = HarvokSpan::Lying();
        ASSERT_TRUE(span);
        float gap = c.right ? x - reach - span->right : span->left - (x + reach);
        EXPECT_NEAR(gap, 0.25f, 1e-3f) << "at " << x << " for Harvok from " << span->left << " to " << span->right;
        EXPECT_LE(std::fabs(x), 1.8f + 1e-4f) << "clear of the score plates";
        EXPECT_NEAR(moving / 60.0f, std::fabs(x - c.from) / 2.5f, 1.0f / 60 + 1e-4f) << "at 2.5 a second";
        engine->Destroy(blob);
    }
}

TEST_F(BossFairnessTest, TheBlobNeverRisesAboveTheViewNorIntoTheScorePlatesHoweverItIsKnocked) {
    GameObject* blob = HarmlessBlobPastItsEntrance();
    ASSERT_NE(blob, nullptr);
    auto* body = blob->GetComponent<Rigidbody>();
    float r = blob->GetComponent<CircleCollider>()->radius;
    const Box kills = WorldRect("_UIManagerB/InGame/ScoreDisplay/Kills");
    const Box drinks = WorldRect("_UIManagerB/InGame/ScoreDisplay/Drinks");
    ASSERT_GT(kills.min.x, 2) << "the kill counter is at the top right";
    ASSERT_LT(kills.max.y, ViewTop() + 0.01f);
    // Only the knock straight up is sure to reach the top: the others meet a plate or leave by the
    // side first.
    struct Knock {
        Vec2 at, velocity;
        bool reachesTop = false;
    } knocks[] = {
        {{0, 1}, {0, 9}, true},    // straight up, as hard as two strikes
        {{1.5f, 1.5f}, {6, 6}},    // up into the kill counter's corner
        {{2.4f, 2.2f}, {3, 8}},    // from under the counter
        {{-1.5f, 1.5f}, {-6, 6}},  // and into the drink counter's
        {{1, 0.8f}, {8, 1}},       // along the street, off its side
    };
    for (const Knock& k : knocks) {
        blob->SetPosition(k.at);
        body->SetVelocity(k.velocity);
        float highest = -10;
        for (int i = 0; i < 60 * 4; ++i) {
            Step();
            Vec2 c = blob->Position();
            highest = std::max(highest, c.y + r);
            for (const Box& plate : {kills, drinks}) {
                Vec2 q{std::clamp(c.x, plate.min.x, plate.max.x), std::clamp(c.y, plate.min.y, plate.max.y)};
                float d = std::hypot(c.x - q.x, c.y - q.y);
                ASSERT_GE(d, r - 0.01f) << "into a score plate at frame " << i << ", knocked from (" << k.at.x << ", "
                                        << k.at.y << ") at (" << k.velocity.x << ", " << k.velocity.y << ")";
            }
        }
        EXPECT_LE(highest, ViewTop() + 0.01f)
            << "above the view, knocked at (" << k.velocity.x << ", " << k.velocity.y << ")";
        if (k.reachesTop) {
            EXPECT_GT(highest, ViewTop() - 0.1f) << "the hardest knocks reach the top";
        }
        ASSERT_FALSE(Harvok()->dead) << "the plates went with the game";
    }
}

TEST_F(BossFairnessTest, AtTheTopAndAtAScorePlateTheBlobStopsOutsideAndLosesItsSpeedIntoIt) {
    GameObject* blob = HarmlessBlobPastItsEntrance();
    ASSERT_NE(blob, nullptr);
    auto* body = blob->GetComponent<Rigidbody>();
    const float r = blob->GetComponent<CircleCollider>()->radius;
    const float top = ViewTop();
    const Box kills = WorldRect("_UIManagerB/InGame/ScoreDisplay/Kills");
    const float underKills = (kills.min.x + kills.max.x) / 2;
    const Vec2 corner{kills.min.x, kills.min.y};
    const float diagonal = r / std::sqrt(2.0f);
    // Where it is one step later, and how fast it still rises.
    struct Case {
        const char* what;
        Vec2 at, velocity, expected;
        bool intoIt = true;
    } cases[] = {
        {"rising fast into the top", {0, top - r + 0.02f}, {0, 9}, {0, top - r}},
        {"rising slowly into the top", {0, top - r + 0.02f}, {0, 0.9f}, {0, top - r}},
        {"rising into the kill counter", {underKills, kills.min.y - r + 0.05f}, {0, 3}, {underKills, kills.min.y - r}},
        {"its centre inside the kill counter, nearest its bottom",
         {underKills, kills.min.y + 0.05f},
         {0, 2},
         {underKills, kills.min.y - r}},
        // Out from the corner along the line through it, and its speed into the corner gone.
        {"rising into the kill counter's corner", corner - Vec2{0.3f, 0.3f}, {1, 1}, corner - Vec2{diagonal, diagonal}},
        {"falling slowly away from the kill counter, overlapping it",
         {underKills, kills.min.y - r + 0.05f},
         {0.4f, -0.6f},
         {underKills, kills.min.y - r},
         false},
    };
    // Also on its last life.
    for (int lives : {3, 1}) {
        blob->GetComponent<Boss02>()->lives = lives;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", lives " + std::to_string(lives));
            blob->SetPosition(c.at);
            body->SetVelocity(c.velocity);
            Step();
            Vec2 p = blob->Position(), v = body->Velocity();
            EXPECT_NEAR(p.x, c.expected.x, 0.02f);
            EXPECT_NEAR(p.y, c.expected.y, 0.02f);
            if (c.intoIt) {
                EXPECT_LE(v.y, 0.01f) << "its rise stops there";
                EXPECT_GT(v.y, -0.5f) << "rather than bouncing back down";
                if (c.velocity.x == 0) {
                    EXPECT_NEAR(v.x, c.velocity.x, 1e-3f) << "its sideways speed is kept";
                } else {
                    EXPECT_LT(std::fabs(v.x), 0.1f) << "its speed into the corner is gone";
                }
            } else {
                EXPECT_LT(v.y, c.velocity.y + 0.01f) << "its fall away from it is kept";
                EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
            }
        }
    }
    // Struck dead inside the counter, it shows its death where it was struck.
    auto* boss = blob->GetComponent<Boss02>();
    boss->lives = 1;
    const Vec2 inside{underKills, kills.min.y + 0.05f};
    blob->SetPosition(inside);
    GameObject* line = engine->CreateObject("Striker");
    line->tag = "Ecol";
    Contact strike;
    strike.otherObject = line;
    engine->DispatchContact(blob, strike, false, true);
    ASSERT_EQ(boss->lives, 0);
    Step();
    EXPECT_EQ(blob->Position(), inside);
    EXPECT_FALSE(blob->FindChild("Shadow")->ActiveSelf()) << "its shadow goes at once";
}

TEST_F(BossFairnessTest, TheSaucersSwoopIsMarkedAndFlashesAtLeastHalfASecondBeforeItReachesALyingHarvok) {
    // At its fastest (the speed after its fifth hit) and from along its patrol, until swoops have
    // come down on him.
    std::string table =
        "\n| saucer from x | warning to contact (s) | mark x at the warning | saucer x at contact "
        "|\n|---|---|---|---|\n";
    int contacts = 0;
    const Color flash = Color32{255, 96, 80, 255}.ToColor();
    for (float from = -2.5f; from <= 2.51f && contacts < 4; from += 0.5f) {
        LieDownAt(0);
        GameObject* saucer = engine->Instantiate(engine->GetTemplate("Boss03"), Vec2{from, 2.55f});
        auto* boss = saucer->GetComponent<Boss03>();
        SetField(*boss, "speed", 6);
        GameObject* mark = saucer->FindChild("SwoopMark");
        ASSERT_NE(mark, nullptr);
        // The swoops that miss him pass; one that reaches him is timed from its first sign.
        int warned = -1, contact = -1;
        Vec2 markAt;
        for (int i = 0; i < 60 * 20 && contact < 0; ++i) {
            Frame();
            if (Harvok()->dead) contact = i;
            if (boss->goDown && warned < 0) {
                warned = i;
                markAt = mark->Position();
                EXPECT_TRUE(mark->ActiveInHierarchy()) << "the mark shows with the swoop";
            }
            // While it holds it flashes red, a tenth of a second lit and a tenth plain white.
            if (boss->goDown && warned >= 0 && i - warned < 18) {
                auto* sprite = saucer->FindChild("UFORender")->GetComponent<SpriteRenderer>();
                bool lit = (i - warned) / 6 % 2 == 0;
                EXPECT_EQ(sprite->color, lit ? flash : (Color{1, 1, 1, 1})) << (i - warned) << " frames into the swoop";
            }
            // From its first sign the mark is where the swoop comes down, before and after the hold.
            if (boss->goDown && warned >= 0 && i - warned < 30 && saucer->Position().y > 0.6f) {
                EXPECT_NEAR(mark->Position().x, markAt.x, 0.3f) << (i - warned) << " frames into the swoop";
            }
            if (!boss->goDown && contact < 0) {
                warned = -1;
                EXPECT_FALSE(mark->ActiveInHierarchy()) << "no mark between swoops";
            }
        }
        if (contact < 0) continue;
        ASSERT_GE(warned, 0) << "killed by no swoop";
        ++contacts;
        double seconds = (contact - warned) / 60.0;
        float at = saucer->Position().x;
        char row[128];
        std::snprintf(row, sizeof row, "| %.1f | %.2f | %.2f | %.2f |\n", from, seconds, markAt.x, at);
        table += row;
        EXPECT_GE(seconds, 0.5) << "the swoop from " << from << " reached him too soon after its warning";
        EXPECT_TRUE(mark->ActiveInHierarchy()) << "the mark was gone when the swoop reached him";
        EXPECT_NEAR(mark->Position().x, at, 0.5f) << "the mark was not where the swoop came down";
    }
    std::printf("%s", table.c_str());
    EXPECT_GE(contacts, 1) << "no swoop reached him: nothing was measured";
}

TEST_F(BossFairnessTest, TheWreckLandsBesideHarvokAndNeverOverlapsHim) {
    struct Case {
        float x;
        bool lying;
    } cases[] = {{0, true}, {0.8f, true}, {-1.0f, true}, {2.0f, true}, {-2.4f, true}, {0, false}};
    for (const Case& c : cases) {
        PlayTheOpening();
        Harvok()->drinkPoints = 40;
        Harvok()->Object().SetPosition({c.x, 0});
        Harvok()->setMoveDir = 0;
        Harvok()->_patrol = false;
        if (c.lying) Harvok()->PassOut();
        for (int i = 0; i < 120; ++i) {
            ClearWaves();
            Frame();
        }
        // Where the saucer's death puts it: at the saucer, held at (0, 2.55).
        GameObject* wreck = engine->Instantiate(engine->GetTemplate("Boss03_Wreck"), Vec2{0, 2.55f});
        ASSERT_NE(wreck, nullptr);
        auto* wreckBox = wreck->GetComponent<BoxCollider>();
        // Thrown sideways so that it is beside him three quarters of the way through a fall from
        // its collider's bottom edge to the pavement.
        Box start = ColliderBoxes(*wreck).front();
        auto* fall = wreck->GetComponent<WreckFall>();
        float to = HarvokSpan::Now()->ClearX(0, (start.max.x - start.min.x) / 2 + fall->clearance, fall->landingRange);
        float g = std::fabs(PhysicsWorld::Active()->Gravity().y) * wreck->GetComponent<Rigidbody>()->gravityScale;
        float throwX = to / (0.75f * std::sqrt(2 * start.min.y / g));
        for (int i = 0; i < 60 * 3; ++i) {
            Frame();
            if (i == 0) {
                EXPECT_NEAR(wreck->GetComponent<Rigidbody>()->Velocity().x, throwX, 0.002f * std::fabs(throwX) + 1e-4f)
                    << "the throw for Harvok " << (c.lying ? "lying" : "standing") << " at " << c.x;
            }
            Box w = ColliderBoxes(*wreck).front();
            std::vector<Box> him;
            if (GameObject* rag = Harvok()->Ragdoll()) {
                him = ColliderBoxes(*rag);
            } else {
                Vec2 p = Harvok()->Object().Position();
                him.push_back({{p.x - 0.21f, p.y}, {p.x + 0.21f, p.y + 1.1f}});
            }
            for (const Box& piece : him)
                ASSERT_FALSE(w.Overlaps(piece)) << "the wreck went through Harvok " << (c.lying ? "lying" : "standing")
                                                << " at " << c.x << ", frame " << i;
        }
        Box w = ColliderBoxes(*wreck).front();
        EXPECT_NEAR(w.min.y, 0, 0.05f) << "it rests on the pavement";
        EXPECT_NEAR(wreck->GetComponent<Rigidbody>()->Velocity().x, 0, 0.05f) << "and has stopped";
        EXPECT_GT(w.min.x, -4.27f) << "in view";
        EXPECT_LT(w.max.x, 4.27f) << "in view";
        EXPECT_NE(wreckBox, nullptr);
        EXPECT_FALSE(Harvok()->dead);
    }
}

TEST(HarvokSpanClearX, MovesToTheNearerSideThatStaysInRangeAndOtherwiseToTheRangesEdge) {
    struct Case {
        const char* what;
        HarvokSpan span;
        float x, reach, limit, expected;
    } cases[] = {
        {"already clear on the left", {-1, 1}, -2, 0.5f, 3, -2},
        {"already clear on the right", {-1, 1}, 2, 0.5f, 3, 2},
        {"both sides fit, nearer the right", {-1, 1}, 0.9f, 0.5f, 3, 1.5f},
        {"both sides fit, nearer the left", {-1, 1}, -0.9f, 0.5f, 3, -1.5f},
        {"only the left fits, though the right is nearer", {1, 2}, 1.9f, 0.5f, 2.2f, 0.5f},
        {"only the right fits, though the left is nearer", {-2, -1}, -1.9f, 0.5f, 2.2f, -0.5f},
        {"neither fits: the edge on the side that overflows less", {-2, 1}, -1.5f, 1.5f, 2, 2},
        {"neither fits, mirrored", {-1, 2}, 1.5f, 1.5f, 2, -2},
        {"touching on the left, out of range, is already clear", {0, 1}, -1, 1, 0.5f, -1},
        {"touching on the right, out of range, is already clear", {-1, 0}, 1, 1, 0.5f, 1},
        {"the left side right at the range's edge fits", {-1, 1}, -0.5f, 1, 2, -2},
        {"the right side right at the range's edge fits", {-1, 1}, 0.5f, 1, 2, 2},
        {"both sides as near: the left", {-1, 1}, 0, 0.5f, 3, -1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.span.ClearX(c.x, c.reach, c.limit), c.expected, 1e-5f);
    }
}

TEST_F(BossFairnessTest, TheSpanOfALyingHarvokCoversEveryEnabledColliderOfHisBodyAndOnlyWhileHeLies) {
    EXPECT_FALSE(HarvokSpan::Lying()) << "no Harvok, no body";
    EXPECT_FALSE(HarvokSpan::Now()) << "no Harvok, no body";
    for (float x : {0.0f, 1.3f}) {
        LieDownAt(x);
        GameObject* rag = Harvok()->Ragdoll();
        ASSERT_NE(rag, nullptr);
        // Worked out here from every enabled collider, triggers too, turned as the pieces lie.
        float left = 1e9f, right = -1e9f;
        std::vector<BoxCollider*> rects;
        rag->GetComponentsInChildren(rects);
        for (BoxCollider* c : rects) {
            if (!c->IsEnabled()) continue;
            for (float sx : {-0.5f, 0.5f})
                for (float sy : {-0.5f, 0.5f}) {
                    float px =
                        c->Object().TransformPoint({c->offset.x + sx * c->size.x, c->offset.y + sy * c->size.y}).x;
                    left = std::min(left, px);
                    right = std::max(right, px);
                }
        }
        std::vector<CircleCollider*> circles;
        rag->GetComponentsInChildren(circles);
        ASSERT_FALSE(circles.empty()) << "the head is round";
        for (CircleCollider* c : circles) {
            if (!c->IsEnabled()) continue;
            Vec2 s = c->Object().LossyScale();
            float r = c->radius * std::max(std::fabs(s.x), std::fabs(s.y));
            float at = c->Object().TransformPoint(c->offset).x;
            left = std::min(left, at - r);
            right = std::max(right, at + r);
        }
        for (auto span : {HarvokSpan::Lying(), HarvokSpan::Now()}) {
            ASSERT_TRUE(span) << "lying at " << x;
            EXPECT_NEAR(span->left, left, 1e-4f) << "lying at " << x;
            EXPECT_NEAR(span->right, right, 1e-4f) << "lying at " << x;
        }
        // The head pushed out past the rest counts while its collider is on, and not once it is off.
        CircleCollider* head = circles.front();
        Vec2 s = head->Object().LossyScale();
        float r = head->radius * std::max(std::fabs(s.x), std::fabs(s.y));
        head->offset = head->Object().InverseTransformPoint({right + 2, head->Object().TransformPoint(head->offset).y});
        float headAt = head->Object().TransformPoint(head->offset).x;
        auto with = HarvokSpan::Lying();
        ASSERT_TRUE(with);
        EXPECT_NEAR(with->right, headAt + r, 1e-3f);
        head->SetEnabled(false);
        auto without = HarvokSpan::Lying();
        ASSERT_TRUE(without);
        EXPECT_LE(without->right, right + 1e-4f);
        EXPECT_GT(without->right - without->left, 0.1f);
    }
    // Dead, his body still lies there in pieces, but no longer passed out: the bosses need not
    // keep off it.
    Harvok()->Death();
    EXPECT_NE(Harvok()->Ragdoll(), nullptr);
    EXPECT_FALSE(HarvokSpan::Lying()) << "dead is not lying passed out";
}
