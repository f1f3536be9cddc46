/*
 * Steps copies of Enemy01 as straight fallers, zig-zag fallers and chasers, and checks their
 * colours, moves, removal and kills. MakeE1 returns after the copy's first frame, so a position
 * read from it already holds one move, and a random draw has to be seeded before the call. Limits
 * such as the pavement and the side borders are covered by parameter tables with rows on, just
 * inside and just outside them. Most kills come from the fixture's contact helpers; the last test
 * draws the line with a finger instead.
 */
#include <utility>

#include "support/EnemiesFixture.h"

namespace {
class Enemy01Test : public EnemiesFixture {
protected:
    // The base set-up comes first because loading the enemies and reaching the game manager rely
    // on it. The game is set playing because fallers and chasers stand still otherwise.
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadEnemies();
        Gm()->gameIsPlaying = true;
    }
    // A copy of the Enemy01 template with its movement flags, after its first frame.
    Enemy01* MakeE1(Vec2 at, bool fall, bool zigZag, bool target) {
        // The flags are set in the callback, ahead of the first frame, because the starting
        // colour, the speed and the draw for a side depend on them.
        return Make<Enemy01>("TestEnemy01", at, [&](Enemy01& e) {
            e._fall = fall;
            e._zigZag = zigZag;
            e._target = target;
        });
    }
    // Colour channels come in as 0 to 255 and alpha as a fraction: 181 becomes about 0.71, while
    // 0.8 passes through as it is.
    static Color Rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
    Color ColorOf(const Enemy01& e) const { return e.Object().GetComponent<SpriteRenderer>()->color; }
    Vec2 Pos(const Enemy01& e) const { return e.Object().Position(); }
};

// The tolerance of 1e-4 is far below one channel step of 1/255, about 0.0039, so a channel that is
// off by one still fails.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4);
    EXPECT_NEAR(actual.g, expected.g, 1e-4);
    EXPECT_NEAR(actual.b, expected.b, 1e-4);
    EXPECT_NEAR(actual.a, expected.a, 1e-4);
}
}  // namespace

TEST_F(Enemy01Test, EachModeStartsInItsColourAndTheZigZagFallerAtItsOwnSpeed) {
    // The template's alpha of 0.8 is kept through every colour change.
    Enemy01* straight = MakeE1({0, 3}, true, false, false);
    ExpectColor(ColorOf(*straight), Rgb(0, 0, 0, 0.8f));
    EXPECT_FLOAT_EQ(straight->speed, 2);
    Enemy01* zig = MakeE1({0, 3}, true, true, false);
    ExpectColor(ColorOf(*zig), Rgb(181, 28, 150, 0.8f));
    EXPECT_FLOAT_EQ(zig->speed, 1.75f);
    Enemy01* plain = Make<Enemy01>("TestEnemy01", {0, 3}, [](Enemy01& e) {
        e._zigZag = true;
        // With colour changes off, even a zig-zag enemy stays black.
        e.changeColor = false;
    });
    ExpectColor(ColorOf(*plain), Rgb(0, 0, 0, 0.8f));
    // The game is stopped while the chaser is made, so its first frame does not chase and the
    // starting black can be seen before the chase colour replaces it.
    Gm()->gameIsPlaying = false;
    Enemy01* chaser = MakeE1({0, 3}, false, false, true);
    ExpectColor(ColorOf(*chaser), Rgb(0, 0, 0, 0.8f));
    EXPECT_EQ(FieldOf(*chaser, "showChaseMode"), false);
    Gm()->gameIsPlaying = true;
    Step();
    ExpectColor(ColorOf(*chaser), Rgb(210, 51, 36, 0.8f));  // its first chasing frame
    EXPECT_EQ(FieldOf(*chaser, "showChaseMode"), true) << "the state dump tells it shows its chase colour";
    EXPECT_EQ(chaser->Target.Get(), &Harvok()->Object());
}

TEST_F(Enemy01Test, AZigZagFallerSetsOffLeftOnADrawOf1AndRightOtherwise) {
    for (auto [draw, left] : {std::pair{1, true}, std::pair{0, false}}) {
        // The predicate repeats the draw the enemy makes, so the seed must be set right before
        // MakeE1; another draw in between would shift the result. The init-capture is there
        // because C++17 lambdas cannot capture a structured binding directly.
        SeedWhere([d = draw] { return Random::Range(0, 2) == d; });
        Enemy01* e = MakeE1({0, 3}, true, true, false);
        EXPECT_EQ(e->_goLeft, left) << "draw " << draw;
        // One frame at the sideways speed of 2 is 2/60, about 0.033. The fall speed of 1.75 plays
        // no part in it.
        EXPECT_NEAR(Pos(*e).x, left ? -2.0f / 60 : 2.0f / 60, 1e-4) << "draw " << draw;
    }
}

TEST_F(Enemy01Test, AFallerFallsAtItsSpeedOnlyWhileTheGameIsPlaying) {
    Enemy01* e = MakeE1({1, 3}, true, false, false);
    // Taken after the first frame's fall, so the second that follows accounts for exactly 2 units.
    Vec2 start = Pos(*e);
    StepSeconds(1);
    EXPECT_NEAR(Pos(*e).y, start.y - 2, 1e-3);
    EXPECT_FLOAT_EQ(Pos(*e).x, start.x);
    Gm()->gameIsPlaying = false;
    Vec2 stopped = Pos(*e);
    Step(10);
    EXPECT_EQ(Pos(*e), stopped);
}

// With a floor the limit is y = 0; without one it is y = -1.2.
struct OffScreenCase {
    float y;
    bool playing;
    bool floor;  // the scene's floor, whose top is the pavement at y = 0
    bool removed;
};

class Enemy01OffScreenTest : public Enemy01Test, public ::testing::WithParamInterface<OffScreenCase> {};

TEST_P(Enemy01OffScreenTest, AtThePavementOrWithoutOneBelowTheViewItGoesWithoutScore) {
    const OffScreenCase& c = GetParam();
    // The ground object stays in the scene but loses its tag, which is enough to bring the lower
    // limit into use.
    if (!c.floor) Find("Ground")->tag = "Untagged";
    Gm()->gameIsPlaying = c.playing;
    // None of the movement flags is set, so the enemy stays at the height under test. The returned
    // pointer is not kept, since the enemy may be removed in these frames.
    MakeE1({0, c.y}, false, false, false);
    Step();
    EXPECT_EQ(Count(e1), c.removed ? 0u : 1u);
    EXPECT_EQ(Gm()->killScore, 0);
}

// The rows at exactly 0 and -1.2 show that an enemy must be below the limit to go. The rows with
// the game stopped show that removal does not wait for play.
INSTANTIATE_TEST_SUITE_P(
    Heights, Enemy01OffScreenTest,
    ::testing::Values(OffScreenCase{0.01f, true, true, false}, OffScreenCase{-0.01f, true, true, true},
                      OffScreenCase{0.01f, false, true, false}, OffScreenCase{-0.01f, false, true, true},
                      OffScreenCase{-1.19f, true, false, false}, OffScreenCase{-1.21f, true, false, true},
                      OffScreenCase{0, true, true, false}, OffScreenCase{-1.2f, true, false, false}));

// Notes where an object stands once the updates of each frame are done, before it is drawn.
class DrawnPlace : public Behaviour {
public:
    // The handle gives null once the object is gone, and seen then keeps the last place noted.
    Handle<GameObject> watched;
    Vec2 seen;
    void Update() override {
        if (GameObject* o = watched.Get()) seen = o->Position();
    }
    static void Describe(Registry<DrawnPlace>&) {}
};
HARVOK_REGISTER(DrawnPlace);

TEST_F(Enemy01Test, OneGoingBelowThePavementIsDrawnWhereItWasFoundThereNotAStepFurther) {
    Enemy01* e = MakeE1({0.5f, 0.01f}, true, false, false);
    auto* probe = engine->CreateObject("Probe")->AddComponent<DrawnPlace>();  // updates after the enemy
    probe->watched = &e->Object();
    // The frame inside MakeE1 has already let it fall from 0.01, so it is put back at a known
    // depth.
    e->Object().SetPosition({0.5f, -0.01f});
    Step();
    EXPECT_EQ(Count(e1), 0u);
    // A fall in that frame would have left it at -0.01 - 2/60, about -0.043.
    EXPECT_EQ(probe->seen, (Vec2{0.5f, -0.01f})) << "its last frame has no fall";
}

struct BorderCase {
    float x;
    bool goLeft;
    float dx;  // sideways move in the frame
    bool goLeftAfter;
};

class Enemy01BorderTest : public Enemy01Test, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(Enemy01BorderTest, AtABorderTheZigZagTurnsWithoutASidewaysMoveAndStillFalls) {
    const BorderCase& c = GetParam();
    Enemy01* e = MakeE1({c.x, 3}, true, true, false);
    // The first frame has moved the enemy and its heading came from a random draw, so both are set
    // again here.
    e->Object().SetPosition({c.x, 3});
    e->_goLeft = c.goLeft;
    Step();
    EXPECT_NEAR(Pos(*e).x, c.x + c.dx, 1e-4);
    // The fall of 1.75/60, about 0.029, is expected in every row, the turning ones included.
    EXPECT_NEAR(Pos(*e).y, 3 - 1.75f / 60, 1e-4);
    EXPECT_EQ(e->_goLeft, c.goLeftAfter);
}

// A turn needs a place at or past 2.8 and a heading outwards. At 2.79 heading right it still
// moves, to about 2.823; at -2.9 heading right it is already on its way back, so it keeps its
// heading.
INSTANTIATE_TEST_SUITE_P(Borders, Enemy01BorderTest,
                         ::testing::Values(BorderCase{-2.8f, true, 0, false},
                                           BorderCase{-2.79f, true, -2.0f / 60, true}, BorderCase{2.8f, false, 0, true},
                                           BorderCase{2.79f, false, 2.0f / 60, false},
                                           BorderCase{-2.9f, false, 2.0f / 60, false}));

TEST_F(Enemy01Test, AChaserGoesForHarvokAndForHisRagdollsTorsoWhileHeLiesPassedOut) {
    Enemy01* e = MakeE1({1, 2}, false, false, true);
    Vec2 before = Pos(*e);
    Step();
    Vec2 toHarvok = (Harvok()->Object().Position() - before).Normalized();
    Vec2 moved = Pos(*e) - before;
    EXPECT_NEAR(moved.Length(), 2.0f / 60, 1e-4);
    // The dot product of two unit vectors is 1 only when they point the same way, so this checks
    // direction apart from the distance checked above.
    EXPECT_NEAR(Vec2::Dot(moved.Normalized(), toHarvok), 1, 1e-4);
    LieDown();
    // The torso's place is read after the step, so the ragdoll must hold still across it.
    Freeze();
    before = Pos(*e);
    Step();
    Vec2 toTorso = (Piece("torso_ragdoll_Player")->Position() - before).Normalized();
    EXPECT_NEAR(Vec2::Dot((Pos(*e) - before).Normalized(), toTorso), 1, 1e-3);
}

TEST_F(Enemy01Test, AChaserStandsStillWhileHeLiesWithoutARagdollAndKeepsItsHeadingAfterHisDeath) {
    Enemy01* e = MakeE1({1, 2}, false, false, true);
    Step();
    // Only the flag is set, so he counts as lying while there is no torso to aim for.
    Harvok()->_passOut = true;  // no ragdoll in the scene
    Vec2 still = Pos(*e);
    Step(5);
    EXPECT_EQ(Pos(*e), still);
    Harvok()->_passOut = false;
    // One chasing frame gives it a heading to keep, and gives the test one to compare with.
    Step();
    Vec2 heading = (Pos(*e) - still).Normalized();
    Harvok()->dead = true;
    // He is moved up and to the left after his death, so a chaser still aiming at him would bend
    // away from its old heading.
    Harvok()->Object().SetPosition({-2.5f, 3});
    Vec2 before = Pos(*e);
    // Thirty frames at 2/60 cover one unit, which from a height near 2 cannot reach the pavement.
    Step(30);
    EXPECT_NEAR(Vec2::Dot((Pos(*e) - before).Normalized(), heading), 1, 1e-4) << "a straight line";
}

TEST_F(Enemy01Test, TheLinesStrikeLeavesRemainsInItsColourAHitEffectAKillAndASound) {
    Enemy01* e = MakeE1({0.5f, 2}, true, true, false);
    // Place and colour are copied before the strike, because the enemy must not be read once it
    // has been removed.
    Vec2 at = Pos(*e);
    Color c = ColorOf(*e);
    Strike(e->Object());
    EXPECT_EQ(Count(e1), 0u) << "removed at once";
    EXPECT_EQ(Gm()->killScore, 1);
    EXPECT_TRUE(KillSoundPlaying());
    GameObject* remains = Only("TestEnemyRemains(Clone)");
    ASSERT_NE(remains, nullptr);
    EXPECT_EQ(remains->Position(), at);
    for (const char* part : {"breakL", "breakR"})
        ExpectColor(remains->FindChild(part)->GetComponent<SpriteRenderer>()->color, c);
    ASSERT_NE(Only("TestEnemyHit(Clone)"), nullptr);
    EXPECT_EQ(Only("TestEnemyHit(Clone)")->Position(), at);
    // One more frame shows that the same kill is not counted again.
    Step();
    EXPECT_EQ(Gm()->killScore, 1);
}

TEST_F(Enemy01Test, OneWithoutASpriteLeavesItsRemainsInTheirOwnColours) {
    GameObject* bare = engine->CreateObject("Bare");
    bare->SetPosition({0.5f, 2});
    // Built by hand with only the remains template set. With no sprite to take a colour from, both
    // halves must stay white.
    bare->AddComponent<Enemy01>()->_dead = Templ("TestEnemyRemains");
    Step();
    Strike(*bare);
    EXPECT_EQ(Gm()->killScore, 1);
    GameObject* remains = Only("TestEnemyRemains(Clone)");
    ASSERT_NE(remains, nullptr);
    for (const char* part : {"breakL", "breakR"})
        ExpectColor(remains->FindChild(part)->GetComponent<SpriteRenderer>()->color, Color{1, 1, 1, 1});
}

struct KillRuleCase {
    const char* tag;
    bool harvokDead;
    bool kills;
};

class Enemy01KillRuleTest : public Enemy01Test, public ::testing::WithParamInterface<KillRuleCase> {};

TEST_P(Enemy01KillRuleTest, OnlyTheLinesStrikeKillsAndOnlyWhileHarvokLives) {
    const KillRuleCase& c = GetParam();
    Enemy01* e = MakeE1({0.5f, 2}, true, false, false);
    Harvok()->dead = c.harvokDead;
    Touch(e->Object(), c.tag);
    EXPECT_EQ(Gm()->killScore, c.kills ? 1 : 0);
    EXPECT_EQ(Count(e1), c.kills ? 0u : 1u);
    EXPECT_EQ(Count("TestEnemyRemains(Clone)"), c.kills ? 1u : 0u);
}

// Ccol and Player touch it while Harvok lives, so only the tag can spare it there. The second Ecol
// row differs from the first only in his death.
INSTANTIATE_TEST_SUITE_P(Contacts, Enemy01KillRuleTest,
                         ::testing::Values(KillRuleCase{"Ecol", false, true}, KillRuleCase{"Ecol", true, false},
                                           KillRuleCase{"Ccol", false, false}, KillRuleCase{"Player", false, false}));

TEST_F(Enemy01Test, TheDrawnLineStrikesItThroughThePhysics) {
    Enemy01* e = MakeE1({0.5f, 2}, false, false, false);
    StartTheLine();
    // Touches are given in screen coordinates, so world points are converted first. The finger
    // lands one unit to the left of the enemy, so the kill has to come from the stroke.
    Vec2 from = Screen({-0.5f, 2});
    Finger(0, TouchPhase::Began, from);
    Step();
    // The finger moves 0.2 a frame: it is level with the enemy at x 0.5 on the fifth move and
    // would end at 1.5 on the tenth. The loop stops early once the enemy is gone.
    for (int i = 1; i <= 10 && Count(e1) > 0; ++i) {
        Finger(0, TouchPhase::Moved, Screen({-0.5f + 0.2f * static_cast<float>(i), 2}));
        Step();
    }
    EXPECT_EQ(Count(e1), 0u);
    EXPECT_EQ(Gm()->killScore, 1);
    (void)e;
}
