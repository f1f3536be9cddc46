/*
 * Drives the player of a running round through simulated input and checks where he ends up, which
 * way he faces, what he scores and when he loses a life. A test starts a round, sets an axis,
 * mouse or touch state, advances frames of 1/60 s and then reads the player, the controller and
 * the game state. Input overrides, the touch-controls switch and the settings store are reached
 * through static calls rather than through the round, so the order in which they are set around
 * StartRound matters. Input stays in force until it is replaced, which is why releases are written
 * out.
 */
#include "frontend/GameSettings.h"
#include "platform/render/Camera.h"
#include "services/AudioManager.h"
#include "support/ArcadeFixture.h"

TEST_F(ArcadeFixture, ThePlayerStopsAtItsBoundsAndTurnsBackFromTheSecondFrame) {
    StartRound();
    Input::SetAxisOverride("Horizontal", -1.0f);
    // The two bounds, -2.8 and 2.0, lie 4.8 apart, which takes 2.4 s at speed 2. Four seconds
    // therefore reach the left bound from anywhere between them.
    StepSeconds(4);
    float x = Player()->Position().x;
    EXPECT_LE(x, -2.8f);
    // The bound is noticed after a move, so the player may overshoot by one frame's walk, 2 / 60 =
    // 0.033. The extra 1e-4 absorbs float rounding.
    EXPECT_GT(x, -2.8f - 2.0f / 60 - 1e-4f) << "at most one step past the bound";
    EXPECT_FLOAT_EQ(Controller()->moveSpeed, 0);
    // A frame without input comes between the stop and the turn, to show that letting go does not
    // give the speed back early.
    Input::SetAxisOverride("Horizontal", std::nullopt);
    Step();
    Input::SetAxisOverride("Horizontal", 1.0f);
    Step();
    EXPECT_FLOAT_EQ(Player()->Position().x, x) << "the first frame of the turn moves at speed 0, also after letting go";
    Step();
    EXPECT_GT(Player()->Position().x, x);
    Input::SetAxisOverride("Horizontal", 1.0f);
    StepSeconds(5);
    EXPECT_GE(Player()->Position().x, 2.0f);
    EXPECT_LT(Player()->Position().x, 2.0f + 2.0f / 60 + 1e-4f);
    // Letting go and pushing again, over and over, does not creep past the bound.
    x = Player()->Position().x;
    // If a release restored the speed for one frame, ten rounds of this would carry the player up
    // to 10 * 2 / 60 = 0.33 past where he stands.
    for (int i = 0; i < 10; ++i) {
        Input::SetAxisOverride("Horizontal", std::nullopt);
        Step();
        Input::SetAxisOverride("Horizontal", 1.0f);
        Step();
    }
    EXPECT_FLOAT_EQ(Player()->Position().x, x);
    Input::SetAxisOverride("Horizontal", std::nullopt);
}

TEST_F(ArcadeFixture, FacingFollowsTheMovementAndOnlyARightFacingPlayerScores) {
    StartRound();
    StandAtTarget();
    // The push is slight so that the player turns without losing touch with the target: the three
    // hits that score further down are struck from this same place.
    Input::SetAxisOverride("Horizontal", -0.1f);
    Step(2);
    Input::SetAxisOverride("Horizontal", std::nullopt);
    Step();
    EXPECT_TRUE(Gm()->playerDirLeft);
    // The picture is mirrored by a negative x scale, so the scale has to agree with playerDirLeft.
    EXPECT_EQ(Find("Player/PlayerRender")->localScale, Vec2(-1, 1));
    Hit(3);
    EXPECT_EQ(Gm()->score, 0) << "facing away";
    Input::SetAxisOverride("Horizontal", 0.1f);
    Step(2);
    Input::SetAxisOverride("Horizontal", std::nullopt);
    Step();
    EXPECT_FALSE(Gm()->playerDirLeft);
    EXPECT_EQ(Find("Player/PlayerRender")->localScale, Vec2(1, 1));
    Hit(3);
    EXPECT_EQ(Gm()->score, 3);
    Input::SetAxisOverride("Horizontal", -0.1f);
    Step();
    Input::SetAxisOverride("Horizontal", std::nullopt);
    EXPECT_TRUE(Gm()->playerDirLeft) << "and turns left again";
    EXPECT_EQ(Find("Player/PlayerRender")->localScale, Vec2(-1, 1));
}

// The walk shows whenever the player moves, except when it pushes into the target it faces.
TEST_F(ArcadeFixture, PushingAgainstTheTargetShowsNoWalk) {
    StartRound();
    auto* anim = Find("Player/PlayerRender")->GetComponent<Animator>();
    // Holds the given axis for three frames and returns the animator's Walk flag. The axis stays
    // set after the return, so the next call or the final reset has to replace it.
    auto walk = [&](std::optional<float> axis) {
        Input::SetAxisOverride("Horizontal", axis);
        Step(3);
        return anim->GetBool("Walk");
    };
    EXPECT_TRUE(walk(1.0f)) << "walking right in the open";
    EXPECT_FALSE(walk(std::nullopt)) << "standing";
    StandAtTarget();
    EXPECT_TRUE(Target()->inContact);
    EXPECT_FALSE(walk(1.0f)) << "pushing into the target";
    EXPECT_TRUE(Find("Player/PlayerRender")->GetComponent<PlayerAnimation>()->faceRight);
    // The tiny axis value keeps the player in contact while he moves away. The flag must then come
    // from facing and direction together, not from contact alone.
    EXPECT_TRUE(walk(-0.05f)) << "walking away from the target, still touching it";
    EXPECT_TRUE(Target()->inContact);
    Input::SetAxisOverride("Horizontal", std::nullopt);
}

// The space key swings at the air too, scoring nothing; once struck the player swings no more.
TEST_F(ArcadeFixture, AHitAwayFromTheTargetOrAfterBeingStruckScoresNothing) {
    StartRound();
    auto* anim = Find("Player/PlayerRender")->GetComponent<Animator>();
    Hit(1);
    EXPECT_EQ(anim->CurrentStateName(), "Attack");
    Hit(1);
    EXPECT_EQ(Gm()->score, 0) << "not touching the target";
    StandAtTarget();
    // The swing has to run out first. Otherwise the Idle check after the later hits could not tell
    // a refused swing from one still playing.
    StepSeconds(0.5);
    ASSERT_EQ(anim->CurrentStateName(), "Idle");
    // Setting the flag directly leaves out the projectile and its effects, so the missing score
    // and swing can be put down to the flag alone.
    Gm()->playerDied = true;
    Hit(2);
    EXPECT_EQ(Gm()->score, 0) << "struck";
    EXPECT_EQ(anim->CurrentStateName(), "Idle") << "no swing once struck";
}

TEST_F(ArcadeFixture, OnScreenButtonsMoveThePlayerInMobileMode) {
    // The switch has to be on while the round starts. Turning it off afterwards does not undo the
    // choice, as mobileMode is still true below.
    Application::SetTouchControlsOnDesktop(true);
    StartRound();
    Application::SetTouchControlsOnDesktop(false);
    EXPECT_TRUE(Gm()->mobileMode);
    EXPECT_TRUE(Find("_UIManager/HUD/MobileControls")->ActiveSelf());
    float x = Player()->Position().x;
    auto left = UISystem::ElementCentre("_UIManager/HUD/MobileControls/Left");
    auto right = UISystem::ElementCentre("_UIManager/HUD/MobileControls/Right");
    // ElementCentre gives an empty result for an element it cannot place, so both are checked
    // before they are dereferenced.
    ASSERT_TRUE(left && right);
    // A press reaches the player from the frame after it lands; then it walks at the level's speed of 2.
    Input::MouseButtonEvent(true, *left);
    Step(30);
    // Of the 30 frames 29 move the player: 2 * 29 / 60 = 0.967 to the left.
    EXPECT_NEAR(Player()->Position().x, x - 2 * 29 / 60.0f, 1e-3);
    EXPECT_TRUE(Gm()->playerDirLeft);
    Input::MouseButtonEvent(false, *left);
    Step();
    EXPECT_FLOAT_EQ(Controller()->moveDir.x, 0);
    // Read after the frame that handles the release, so that the comparison covers just the frames
    // with no button down.
    x = Player()->Position().x;
    Step(5);
    EXPECT_FLOAT_EQ(Player()->Position().x, x) << "released: no movement";
    Input::MouseButtonEvent(true, *right);
    Step(10);
    EXPECT_NEAR(Player()->Position().x, x + 2 * 9 / 60.0f, 1e-3);
    EXPECT_FLOAT_EQ(Controller()->moveDir.x, 1);
    Input::MouseButtonEvent(false, *right);
    Step();
    // The space key is tried both away from the target and against it, so the score of 0 cannot be
    // blamed on distance. The attack control then scores from the same spot.
    Tap("space");
    StandAtTarget();
    Tap("space");
    EXPECT_EQ(Gm()->score, 0) << "the space key does nothing in mobile mode";
    Press("_UIManager/HUD/MobileControls/Attack");
    EXPECT_EQ(Gm()->score, 1) << "the attack control hits";
}

// Two fingers on the on-screen controls: the second move button turns the player, letting go of
// either stops him, and the attack button hits while a move button is held.
TEST_F(ArcadeFixture, EachFingerWorksItsOwnOnScreenButton) {
    Application::SetTouchControlsOnDesktop(true);
    StartRound();
    Application::SetTouchControlsOnDesktop(false);
    auto at = [](const char* name) {
        return *UISystem::ElementCentre(std::string("_UIManager/HUD/MobileControls/") + name);
    };
    // Sends one touch event and then runs the given frames, one by default, so that successive
    // events land in separate frames.
    auto touch = [&](int finger, TouchPhase phase, Vec2 where, int frames = 1) {
        Input::TouchEvent(finger, phase, where);
        Step(frames);
    };
    touch(1, TouchPhase::Began, at("Left"), 10);
    EXPECT_TRUE(Gm()->playerDirLeft);
    float x = Player()->Position().x;
    touch(2, TouchPhase::Began, at("Right"), 10);
    EXPECT_GT(Player()->Position().x, x) << "the second finger turns him";
    EXPECT_FALSE(Gm()->playerDirLeft);
    // Finger 2 is still down on Right here. Both move buttons share the one buttonMoveActive
    // state, so lifting either finger clears it.
    touch(1, TouchPhase::Ended, at("Left"));
    EXPECT_FALSE(Controller()->buttonMoveActive) << "letting go of either stops him";
    x = Player()->Position().x;
    Step(5);
    EXPECT_FLOAT_EQ(Player()->Position().x, x);
    touch(2, TouchPhase::Ended, at("Right"));

    // 150 frames at speed 2 cover 5 units, more than the 4.8 between the bounds, so the player
    // reaches the target wherever he was.
    touch(3, TouchPhase::Began, at("Right"), 150);
    ASSERT_TRUE(Target()->inContact);
    for (int i = 0; i < 3; ++i) {
        touch(4, TouchPhase::Began, at("Attack"));
        touch(4, TouchPhase::Ended, at("Attack"));
    }
    EXPECT_EQ(Gm()->score, 3) << "the attack button works while Right is held";
    // Lifting the attack finger three times must not clear the hold that belongs to finger 3.
    EXPECT_TRUE(Controller()->buttonMoveActive);
}

// The touch scheme is the store's: a change written there reaches the running player at once, and
// the player of the next load starts with it.
TEST_F(ArcadeFixture, ThePlayerFollowsATouchSchemeChangeMadeInTheStore) {
    Application::SetTouchControlsOnDesktop(true);
    StartRound();
    Application::SetTouchControlsOnDesktop(false);
    ASSERT_EQ(Controller()->mobileCtrlType, GameSettings::onScreenButtons);
    // Leaves a move button held, with buttonMoveActive set, so that the scheme change has
    // something to let go.
    Controller()->ButtonCtrl(false);
    SettingsStore::Main().SetInt(PlayerController::mobileCtrlTypeKey, GameSettings::halvesOfTheScreen);
    // No frame is run between the write and this check: the store tells the controller during
    // SetInt itself.
    EXPECT_EQ(Controller()->mobileCtrlType, GameSettings::halvesOfTheScreen);
    EXPECT_FALSE(Controller()->buttonMoveActive) << "the held button is let go";
    float x = Player()->Position().x;
    Input::MouseButtonEvent(true, {1000, 300});  // the right half of the world
    Step(10);
    Input::MouseButtonEvent(false, {1000, 300});
    EXPECT_GT(Player()->Position().x, x) << "a touch on the right half walks the player right";

    Load(2);
    Step();
    EXPECT_EQ(Controller()->mobileCtrlType, GameSettings::halvesOfTheScreen);
    SettingsStore::Main().SetInt(PlayerController::mobileCtrlTypeKey, GameSettings::onScreenButtons);
    EXPECT_EQ(Controller()->mobileCtrlType, GameSettings::onScreenButtons) << "the new player listens too";
    // Moves away from the default first, since a reset from the default would change nothing that
    // could be seen.
    SettingsStore::Main().SetInt(PlayerController::mobileCtrlTypeKey, GameSettings::halvesOfTheScreen);
    SettingsStore::Main().DeleteAll();
    EXPECT_EQ(Controller()->mobileCtrlType, GameSettings::onScreenButtons) << "a reset goes back to the default";
    Controller()->ButtonCtrl(false);
    // After DeleteAll the scheme in use is the default with nothing stored. Writing that same
    // value must count as no change, although the key is new to the store.
    SettingsStore::Main().SetInt(PlayerController::mobileCtrlTypeKey, GameSettings::onScreenButtons);
    EXPECT_TRUE(Controller()->buttonMoveActive) << "storing the scheme in use lets no held button go";
}

// In the touch-halves scheme a touch walks the player towards the half of the world it is on, at
// the player's speed; a touch on the centre line, or on an on-screen control, walks it nowhere.
TEST_F(ArcadeFixture, ATouchOnAHalfOfTheWorldWalksThePlayerThatWay) {
    // Stored before the round starts, so the player begins with this scheme instead of being
    // switched to it.
    SettingsStore::Main().SetInt(PlayerController::mobileCtrlTypeKey, GameSettings::halvesOfTheScreen);
    Application::SetTouchControlsOnDesktop(true);
    StartRound();
    Application::SetTouchControlsOnDesktop(false);
    Camera* cam = Camera::Main();
    struct Case {
        const char* where;
        Vec2 pixels;
        float direction;
    };
    const Case cases[] = {
        {"the left half", cam->WorldToScreen({-1.0f, 1.2f}), -1},
        {"the right half", cam->WorldToScreen({1.0f, 1.2f}), 1},
        {"the centre line", cam->WorldToScreen({0, 1.2f}), 0},
        {"the attack control", *UISystem::ElementCentre("_UIManager/HUD/MobileControls/Attack"), 0},
    };
    for (const Case& c : cases) {
        float x = Player()->Position().x;
        Input::MouseButtonEvent(true, c.pixels);
        Step(10);
        // All ten frames move the player here, 2 * 10 / 60 = 0.333, whereas a press on an
        // on-screen button loses its first frame.
        EXPECT_NEAR(Player()->Position().x, x + c.direction * 2 * 10 / 60.0f, 1e-3) << c.where;
        if (c.direction != 0) {
            EXPECT_FLOAT_EQ(Controller()->moveDir.x, c.direction) << c.where;
        }
        Input::MouseButtonEvent(false, c.pixels);
        // The release needs a frame to take effect, and the next case must begin with the player
        // at rest.
        Step();
        EXPECT_FLOAT_EQ(Controller()->moveDir.x, 0) << c.where << ", let go";
    }
}

// Pairs a level with the walking speed SetGameSpeed must give it. The samples do not lie on one
// straight line: 0.75 a level from 0 to 2, but 0.5 a level on average from 2 to 10.
struct LevelWalkCase {
    int level;
    float speed;
};

// ArcadeFixture is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class LevelWalkTest : public ArcadeFixture, public ::testing::WithParamInterface<LevelWalkCase> {};

// The player walks at its level's speed, both ways, from standing and after a turn.
TEST_P(LevelWalkTest, ThePlayerWalksAtItsLevelsSpeed) {
    const LevelWalkCase& c = GetParam();
    StartRound();
    Gm()->currentLevel = c.level;
    Gm()->SetGameSpeed();
    // Leaves room for the fastest case: 12 frames at 7.5 cover 1.5 units, from -2.5 to -1.0 and
    // back, so neither bound is passed and no frame is lost to a stop.
    Player()->SetPosition({-2.5f, Player()->Position().y});
    for (float axis : {1.0f, -1.0f}) {
        const float x = Player()->Position().x;
        Input::SetAxisOverride("Horizontal", axis);
        Step(12);
        EXPECT_NEAR(Player()->Position().x, x + axis * c.speed * 12 / 60, 1e-3) << "level " << c.level;
    }
    Input::SetAxisOverride("Horizontal", std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelWalkTest,
                         ::testing::Values(LevelWalkCase{0, 2}, LevelWalkCase{2, 3.5f}, LevelWalkCase{10, 7.5f}));

TEST_F(ArcadeFixture, AProjectileOnTheHitBoxEndsALifeOnceAndStaysWithItsEffect) {
    StartRound();
    GameObject* hitBox = Find("Player/HitBox");
    GameObject* arrowTemplate = Spawner()->projectile.Get();
    // One falling onto the hit box, one far away.
    Vec2 target = hitBox->Position() + Vec2{0.2f, 0.3f};
    GameObject* striking = engine->Instantiate(arrowTemplate, target + Vec2{0.3f, 0.45f});
    GameObject* other = engine->Instantiate(arrowTemplate, Vec2{3.5f, 3.3f});
    // One more reaching the hit box in the same frame as the striking one.
    GameObject* alongside = engine->Instantiate(arrowTemplate, target + Vec2{0.3f, 0.45f});
    // Handles turn false once their object is destroyed, so they can be tested after the strike,
    // when the raw pointers to removed projectiles may no longer be used.
    Handle<GameObject> strikingHandle(striking), otherHandle(other), alongsideHandle(alongside);
    // Stops on the frame of the strike, so that the uneven frames below fall within the waits that
    // follow it.
    for (int i = 0; i < 30 && !Gm()->playerDied; ++i) Step();
    ASSERT_TRUE(Gm()->playerDied);
    EXPECT_TRUE(AudioManager::instance->SoundActive("PlayerHit"));
    // A short frame and then a hitch: the striking one's waits for its effect end together.
    for (double dt : {0.002, 0.05}) {
        Input::BeginFrame();
        engine->Frame(dt);
    }
    StepSeconds(0.5);
    // Two projectiles arrive together, yet one life is gone, not two.
    EXPECT_EQ(Gm()->playerLives, 2);
    EXPECT_FALSE(otherHandle) << "the others are removed";
    EXPECT_FALSE(alongsideHandle) << "only one strikes";
    ASSERT_TRUE(strikingHandle) << "the striking one stays";
    // Without its ProjArrow the projectile no longer flies or gets removed, which is what keeps it
    // in place for the position check at the end.
    EXPECT_EQ(striking->GetComponent<ProjArrow>(), nullptr);
    ASSERT_NE(striking->FindChild("FXspawn"), nullptr);
    EXPECT_EQ(striking->FindChild("FXspawn")->Children().size(), 1u) << "one effect";
    EXPECT_NE(striking->FindChild("FXspawn/HitSpark(Clone)"), nullptr);
    EXPECT_EQ(Find("Player/HitBox")->GetComponent<PlayerHitCtrl>(), nullptr) << "reacts once per load";
    Vec2 stuck = striking->Position();
    // Follows the same course as the first one, and half a second is the same 30 frames that
    // sufficed for that strike.
    engine->Instantiate(arrowTemplate, target + Vec2{0.3f, 0.45f});
    StepSeconds(0.5);
    EXPECT_EQ(Gm()->playerLives, 2) << "a second projectile does nothing";
    EXPECT_EQ(striking->Position(), stuck);
}
