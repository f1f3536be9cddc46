#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>

#include "arcade/DeadTargetScript.h"
#include "arcade/HeadStop.h"
#include "arcade/RagDetect.h"
#include "frontend/AdsManager.h"
#include "platform/phone/LocalAdvertising.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Time.h"
#include "services/AudioManager.h"
#include "support/ArcadeFixture.h"
#include "support/CountingPad.h"

namespace {
bool Playing(const char* sound) { return AudioManager::instance->SoundActive(sound); }
}  // namespace

// A death rumbles the pad, once.
TEST_F(ArcadeFixture, ADeathRumblesThePadOnce) {
    CountingPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    StartRound();
    ASSERT_EQ(pad.rumbles, 0);
    Gm()->PlayerDead();
    StepSeconds(1);
    EXPECT_EQ(pad.rumbles, 1);
}

// A death with a life left, the last one in reserve: the player is frozen in its hit pose at once,
// the losing sound comes at 2.02 s and the level is loaded again at 5.92 s.
TEST_F(ArcadeFixture, ADeathPlaysTheLosingSoundThenReloadsTheLevel) {
    StartRound(true);
    Handle<TargetScript> oldTarget(Target());
    Gm()->playerLives = 2;
    Gm()->PlayerDead();
    Step();
    EXPECT_FALSE(Controller()->IsEnabled());
    ASSERT_NE(Find("Player/PlayerRender"), nullptr) << "no remains while a life is left";
    EXPECT_EQ(Find("Player/PlayerRender")->GetComponent<Animator>()->CurrentStateName(), "Hit");
    EXPECT_FALSE(Spawner()->IsInvoking("Spawn"));
    StepSeconds(1.95);
    EXPECT_FALSE(Playing("PlayerLose"));
    StepSeconds(0.1);
    EXPECT_TRUE(Playing("PlayerLose"));
    StepSeconds(3.75);  // 5.85 s
    EXPECT_TRUE(oldTarget) << "not reloaded yet";
    EXPECT_FALSE(Playing("PlayerLose"));
    EXPECT_FALSE(Playing("LevelBackground")) << "the music stays off after the losing sound";
    StepSeconds(0.2);
    EXPECT_FALSE(oldTarget);
    ASSERT_NE(Target(), nullptr);
    EXPECT_FALSE(Gm()->playerDied);
    EXPECT_EQ(Gm()->playerLives, 1);
    EXPECT_TRUE(Controller()->controlActive) << "the retry starts at once";
}

// The last life: the camera shakes for a second and comes back, and the game-over screen comes
// with the losing sound at 2.02 s.
TEST_F(ArcadeFixture, TheLastLifeShakesTheCameraAndShowsTheGameOverAtItsTime) {
    StartRound();
    GameObject* camera = engine->FindWithTag("MainCamera");
    Vec2 rest = camera->localPosition;
    Gm()->playerLives = 1;
    Gm()->PlayerDead();
    bool shook = false;
    for (int i = 0; i < 50; ++i) {
        Step();
        shook |= camera->localPosition != rest;
        // A shake of force 1: each axis at 0 or a tenth of it to the left or down.
        for (float offset : {camera->localPosition.x, camera->localPosition.y})
            EXPECT_TRUE(offset == 0 || std::abs(offset + 0.1f) < 1e-5f) << offset;
    }
    EXPECT_TRUE(shook);
    StepSeconds(0.3);
    EXPECT_EQ(camera->localPosition, rest) << "put back after the shake";
    StepSeconds(0.83);  // 1.97 s
    EXPECT_FALSE(Find("_UIManager/HUD/GameOver")->ActiveSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(Find("_UIManager/HUD/GameOver")->ActiveSelf());
    EXPECT_TRUE(Playing("PlayerLose"));
}

class EndGameTest : public ArcadeFixture, public ::testing::WithParamInterface<bool> {};

// The end-game control stops the losing sound, asks for an advertisement only when ads run, and
// goes to the menu.
TEST_P(EndGameTest, TheEndGameControlStopsTheSoundAndHonoursRunAds) {
    const bool runAds = GetParam();
    StartRound();
    AdsManager::instance->adPlayCount = 0;  // every request shows one
    AdsManager::instance->runAds = runAds;
    Gm()->playerLives = 1;
    Gm()->PlayerDead();
    StepSeconds(2.2);
    ASSERT_TRUE(Playing("PlayerLose"));
    Press("_UIManager/HUD/GameOver/EndGame");
    EXPECT_FALSE(Playing("PlayerLose"));
    EXPECT_EQ(systems->Ads().ShownCount(), runAds ? 1 : 0);
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(RunAds, EndGameTest, ::testing::Bool());

class StrikingArrowTest : public ArcadeFixture, public ::testing::WithParamInterface<int> {};

// The arrow that ends the last life shows its spark for 0.7 s and stays stuck in the player's
// remains, whose head stops rolling after 3 s and stays where it is; the remains come to rest
// with every piece hanging at its pin. Both looks.
TEST_P(StrikingArrowTest, TheStrikingArrowSticksInTheRemainsAndTheHeadComesToRest) {
    SettingsStore::Main().SetInt("UnlockMode", GetParam());
    StartRound();
    Gm()->playerLives = 1;
    Vec2 hitBox = Find("Player/HitBox")->Position() + Vec2{0, 0.4f};
    GameObject* arrow = Spawner()->projectile.Get();
    Vec2 tip = arrow->FindChild("Collider")->localPosition;
    Vec2 dir = arrow->GetComponent<ProjArrow>()->moveDir;
    GameObject* striking = engine->Instantiate(arrow, hitBox - tip - dir * 0.3f);
    Handle<GameObject> strikingHandle(striking);
    for (int i = 0; i < 60 && !Gm()->playerDied; ++i) Step();
    ASSERT_TRUE(Gm()->playerDied);
    Step();
    Handle<GameObject> spark(striking->FindChild("FXspawn/HitSpark(Clone)"));
    ASSERT_TRUE(spark);
    StepSeconds(0.6);
    EXPECT_TRUE(spark);
    StepSeconds(0.15);
    EXPECT_FALSE(spark) << "the spark goes after 0.7 s";

    ASSERT_TRUE(strikingHandle);
    GameObject* part = striking->Parent();
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->Parent(), nullptr);
    EXPECT_EQ(part->Parent()->tag, "Ragdoll") << "stuck in a part of the remains";
    EXPECT_EQ(part->Parent()->localScale, Vec2(1, 1)) << "not mirrored: the player faced right";
    EXPECT_NE(part->name, "Hat_ragdoll_Player") << "never in the hat, which flies off";
    EXPECT_EQ(striking->FindChild("Collider")->GetComponent<RagDetect>(), nullptr) << "sticks once";

    GameObject* head = part->Parent()->FindChild("Head_ragdoll_Player");
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head->GetComponent<HeadStop>(), nullptr);
    auto* headBody = head->GetComponent<Rigidbody>();
    EXPECT_FALSE(headBody->IsKinematic()) << "still rolling at 0.8 s";
    StepSeconds(2.05);
    EXPECT_FALSE(headBody->IsKinematic()) << "still rolling at 2.85 s";
    // A head still rolling at 3 s stops dead.
    headBody->SetVelocity({0.4f, 0});
    headBody->SetAngularVelocity(120);
    StepSeconds(0.25);
    EXPECT_TRUE(headBody->IsKinematic()) << "at rest 3 s after the remains appear";
    EXPECT_EQ(headBody->Velocity(), Vec2(0, 0));
    EXPECT_EQ(headBody->AngularVelocity(), 0);
    EXPECT_EQ(head->GetComponent<HeadStop>(), nullptr);
    Vec2 frozenAt = head->Position();
    const float frozenAngle = head->Rotation();
    StepSeconds(5);
    EXPECT_LT(Vec2::Distance(head->Position(), frozenAt), 1e-4f) << "the frozen head stays where it came to rest";
    EXPECT_NEAR(head->Rotation(), frozenAngle, 0.01f) << "and turns no more";
    for (GameObject* piece : part->Parent()->Children()) {
        EXPECT_TRUE(piece->GetComponent<Rigidbody>()->IsSleeping()) << piece->name << " has come to rest";
        auto* hinge = piece->GetComponent<HingeJoint>();
        if (!hinge) continue;
        Vec2 pin = hinge->connectedBody->Object().TransformPoint(hinge->connectedAnchor);
        EXPECT_LT(Vec2::Distance(piece->TransformPoint(hinge->anchor), pin), 0.02f)
            << piece->name << " hangs at its pin";
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, StrikingArrowTest, ::testing::Values(0, 1));

// A won level bursts the target into pieces that fly up; 3 s later the pieces still moving go and
// the ones at rest stay.
TEST_F(ArcadeFixture, TheTargetsRemainsFlyApartAndThePiecesStillMovingGo) {
    StartRound();
    StandAtTarget();
    Hit(50);
    GameObject* remains = engine->Find("TargetRemainsClassic(Clone)");
    ASSERT_NE(remains, nullptr);
    ASSERT_NE(remains->GetComponent<DeadTargetScript>(), nullptr);
    std::vector<Rigidbody*> parts;
    remains->GetComponentsInChildren(parts, true);
    ASSERT_EQ(parts.size(), 4u);
    std::vector<float> startY;
    for (Rigidbody* body : parts) {
        EXPECT_TRUE(body->simulated) << body->Object().name;
        EXPECT_EQ(body->Object().layer, 8);
        startY.push_back(body->Object().Position().y);
    }
    StepSeconds(0.2);
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_GT(parts[i]->Object().Position().y, startY[i]) << parts[i]->Object().name << " is thrown up";
    StepSeconds(2.5);
    // One piece held still, one kept moving.
    Handle<GameObject> still(&parts[0]->Object()), moving(&parts[1]->Object());
    parts[0]->SetKinematic(true);
    parts[0]->SetVelocity({0, 0});
    parts[1]->SetKinematic(true);
    parts[1]->SetVelocity({0, 0.5f});
    StepSeconds(0.1);  // 2.8 s
    EXPECT_TRUE(moving) << "not before 3 s";
    StepSeconds(0.3);
    EXPECT_TRUE(still);
    EXPECT_FALSE(moving);
}

// Each scatter pushes the target's pieces up by 2 to 3 and sideways by -2 to 2 (times 100), as a
// force for one physics step from rest, and spins them by -20 to 20; over several scatters the
// pieces fly and spin to both sides. The push is drawn from the wall clock's millisecond, so a
// scatter a second later pushes the same, while the spin follows the tick count. The pieces knock
// each other about, so the push shows in their mean speed.
TEST_F(ArcadeFixture, TheTargetsRemainsArePushedUpAndToEitherSide) {
    StartRound();
    int left = 0, right = 0;
    std::vector<float> torques;
    for (uint32_t ms = 0; ms < 1000; ms += 111) {
        nlohmann::json firstForce;
        for (uint32_t second : {0u, 1000u, 2000u}) {
            Clock::Simulate(ms + second);
            GameObject* remains = engine->Instantiate(Target()->corpse, Vec2{0, 3});
            Step();
            const auto& script = *remains->GetComponent<DeadTargetScript>();
            nlohmann::json force = FieldOf(script, "_force");
            const float fx = force[0].get<float>(), fy = force[1].get<float>();
            const float torque = FieldOf(script, "_torque").get<float>();
            torques.push_back(torque);
            if (second == 0) {
                firstForce = force;
                EXPECT_GE(fy, 2) << ms;
                EXPECT_LE(fy, 3) << ms;
                EXPECT_GE(fx, -2) << ms;
                EXPECT_LE(fx, 2) << ms;
                ++(fx < 0 ? left : right);
            } else {
                EXPECT_EQ(force, firstForce) << ms << " a second later";
                EXPECT_NE(torque, torques[torques.size() - 2]) << ms << " a second later";
            }
            std::vector<Rigidbody*> parts;
            remains->GetComponentsInChildren(parts, true);
            ASSERT_EQ(parts.size(), 4u);
            for (Rigidbody* body : parts) EXPECT_EQ(body->Velocity(), Vec2(0, 0)) << "from rest";
            Step(2);
            float momentum = 0, mass = 0;
            for (Rigidbody* body : parts) {
                momentum += body->Velocity().x * body->mass;
                mass += body->mass;
                EXPECT_GT(body->AngularVelocity() * torque, 0) << ms << " " << body->Object().name << " spins its way";
            }
            EXPECT_NEAR(momentum / mass, fx * 100 * Time::fixedDeltaTime / parts[0]->mass, 0.02f) << ms;
            engine->Destroy(remains);
            Step();
        }
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    for (float torque : torques) {
        EXPECT_GE(torque, -20);
        EXPECT_LE(torque, 20);
    }
    EXPECT_LT(*std::min_element(torques.begin(), torques.end()), -10);
    EXPECT_GT(*std::max_element(torques.begin(), torques.end()), 10);
}

namespace {
struct StickCase {
    int levelMode;
    std::string part;        // the part of the player's remains that is touched
    std::string stuckTo;     // where the touching object ends up, "" for not moved
    std::string pushes;      // "none", "two" (one of the two pushes) or "head" (the small alien push)
    std::string tag = "Ragdoll";  // the tag of the touched part's parent
};

// A part of the remains: a free body with a small trigger circle, so that a torque turns it.
struct Part {
    Rigidbody* body;
    GameObject* object;
};
Part MakePart(Engine& engine, const std::string& name, GameObject* parent) {
    GameObject* o = engine.CreateObject(name, parent);
    auto* body = o->AddComponent<Rigidbody>();
    body->gravityScale = 0;
    body->angularDrag = 0;
    o->AddComponent<CircleCollider>()->isTrigger = true;
    return {body, o};
}
}  // namespace

class StickTest : public ArcadeFixture, public ::testing::WithParamInterface<StickCase> {};

// An object touching a part of the player's remains sticks to it, stops the part, and gives it one
// of the look's pushes, either of the two equally often; the alien head gets a small push and a
// turn instead; the classic hat hands it on to the head without a push. The draws are seeded from
// the clock, so touches in the same millisecond push alike. It reacts to its first touch only,
// even when it touches two parts in one step. A look the round does not know, or an
// object that is not part of the remains, leaves everything as it was.
TEST_P(StickTest, AnObjectTouchingTheRemainsSticksAndPushes) {
    const StickCase& c = GetParam();
    StartRound();
    Gm()->levelMode = c.levelMode;
    // The turn a torque of 0.5 gives a part for one step.
    Part reference = MakePart(*engine, "Reference", nullptr);
    Step(2);
    reference.body->AddTorque(0.5f);
    Step(3);
    const float halfTorqueTurn = reference.body->AngularVelocity();
    ASSERT_GT(halfTorqueTurn, 0);
    engine->Destroy(reference.object);

    std::map<std::pair<int, int>, int> pushesSeen;
    std::vector<float> torques;
    int reacted = 0;
    for (uint32_t ms = 0; ms < 1000; ms += 7) {
        GameObject* remains = engine->CreateObject("Remains");
        remains->tag = c.tag;
        remains->SetPosition({0, 6});
        MakePart(*engine, "Head_ragdoll_Player", remains);
        Rigidbody* body = c.part == "Head_ragdoll_Player"
                              ? remains->FindChild(c.part)->GetComponent<Rigidbody>()
                              : MakePart(*engine, c.part, remains).body;
        Rigidbody* leg = MakePart(*engine, "Leg_ragdoll_Player", remains).body;
        // A second part like the touched one, touched by another object in the same millisecond.
        Rigidbody* twin = MakePart(*engine, c.part, remains).body;
        GameObject* part = &body->Object();
        GameObject* sticker = engine->CreateObject("Sticker");
        GameObject* tip = engine->CreateObject("Tip", sticker);
        tip->AddComponent<RagDetect>();
        GameObject* twinTip = engine->CreateObject("Tip", engine->CreateObject("Sticker"));
        twinTip->AddComponent<RagDetect>();
        Step(2);
        for (Rigidbody* b : {body, leg, twin}) b->SetVelocity({3, 1});
        Clock::Simulate(ms);
        Contact contact;
        contact.otherObject = part;
        contact.otherBody = Handle<Behaviour>(body);
        engine->DispatchContact(tip, contact, true, true);
        Contact second;
        second.otherObject = &leg->Object();
        second.otherBody = Handle<Behaviour>(leg);
        engine->DispatchContact(tip, second, true, true);
        Contact third;
        third.otherObject = &twin->Object();
        third.otherBody = Handle<Behaviour>(twin);
        engine->DispatchContact(twinTip, third, true, true);

        const bool reacts = c.stuckTo != "";
        EXPECT_EQ(sticker->Parent(), reacts ? remains->FindChild(c.stuckTo) : nullptr) << ms;
        EXPECT_EQ(body->Velocity(), reacts ? Vec2(0, 0) : Vec2(3, 1)) << ms;
        EXPECT_EQ(leg->Velocity(), Vec2(3, 1)) << "the second touch of the step is ignored";
        EXPECT_EQ(tip->GetComponent<RagDetect>() != nullptr, !reacts) << "reacts once";
        Step(3);
        if (reacts) {
            ++reacted;
            Vec2 push = body->Velocity() * body->mass / Time::fixedDeltaTime;
            ++pushesSeen[{static_cast<int>(std::lround(push.x)), static_cast<int>(std::lround(push.y))}];
            torques.push_back(0.5f * body->AngularVelocity() / halfTorqueTurn);
        }
        EXPECT_EQ(leg->Velocity(), Vec2(3, 1)) << "no push for the second touch";
        EXPECT_EQ(twin->Velocity(), body->Velocity()) << "the same push in the same millisecond, at " << ms;
        EXPECT_FLOAT_EQ(twin->AngularVelocity(), body->AngularVelocity()) << ms;
        engine->Destroy(remains);
        engine->Destroy(sticker);
        engine->Destroy(twinTip->Parent());
        Step();
    }
    std::set<std::pair<int, int>> pushes;
    for (auto [push, n] : pushesSeen) pushes.insert(push);
    const float minTorque = torques.empty() ? 0 : *std::min_element(torques.begin(), torques.end());
    const float maxTorque = torques.empty() ? 0 : *std::max_element(torques.begin(), torques.end());
    if (c.pushes == "none") {
        EXPECT_TRUE(pushes.empty() || pushes == (std::set<std::pair<int, int>>{{0, 0}}));
    } else if (c.pushes == "two") {
        EXPECT_EQ(pushes, (std::set<std::pair<int, int>>{{-30, 75}, {-20, 50}}));
        const double share = static_cast<double>(pushesSeen[{-30, 75}]) / reacted;
        EXPECT_NEAR(share, 0.5, 0.1) << "the two pushes equally often";
    } else {
        std::set<int> xs, ys;
        for (auto [x, y] : pushes) xs.insert(x), ys.insert(y);
        EXPECT_EQ(xs, (std::set<int>{-8, -7, -6, -5, -4, -3, -2, -1}));
        EXPECT_EQ(ys, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_GE(minTorque, -1e-3f);
        EXPECT_LT(minTorque, 0.05f);
        EXPECT_LE(maxTorque, 0.5f + 1e-3f);
        EXPECT_GT(maxTorque, 0.45f) << "a turn of 0 to 0.5";
    }
    if (c.pushes != "head") {
        EXPECT_NEAR(maxTorque - minTorque, 0, 1e-3f) << "no turn";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, StickTest,
    ::testing::Values(StickCase{0, "Hat_ragdoll_Player", "Head_ragdoll_Player", "none"},
                      StickCase{0, "Arm_ragdoll_Player", "Arm_ragdoll_Player", "two"},
                      StickCase{0, "Head_ragdoll_Player", "Head_ragdoll_Player", "two"},
                      StickCase{1, "Head_ragdoll_Player", "Head_ragdoll_Player", "head"},
                      StickCase{1, "Arm_ragdoll_Player", "Arm_ragdoll_Player", "two"},
                      StickCase{2, "Arm_ragdoll_Player", "", "none"},
                      StickCase{0, "Arm_ragdoll_Player", "", "none", "Player"},
                      StickCase{1, "Head_ragdoll_Player", "", "none", "Player"}));
