/*
 * Follows the flying boss through its patrol and swoops, its answer to strikes, its death and the
 * ending panel that comes after. Its timing is random, so tests first seek a seed whose draws suit
 * them, then make the boss, and the predicates must draw in the same order as the boss does. A
 * strike that counts disables the collider for a while, so repeated strikes have to wait for it to
 * come back. The spawner stays in boss mode from the setup until the panel's continue button is
 * pressed, and the ending tests rely on that.
 */
#include "frontend/AchievementManager.h"
#include "frontend/GPGSIds.h"
#include "platform/phone/LocalGameServices.h"
#include "support/EnemiesFixture.h"

namespace {
constexpr const char* pursuer = "TestBossDeath(Clone)";

class Boss03Test : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        LoadEnemies();
        FillBossSlots();
        Spawner()->bossMode = true;
        Spawner()->bossLevel = 5;
    }
    // The boss with its first swoop change drawn by the predicate.
    Boss03* MakeBoss(const std::function<bool()>& firstWait = [] { return true; }) {
        // Seeding has to come before the boss is made, so that its first draw is the one the
        // predicate accepted. The default predicate takes any seed.
        SeedWhere(firstWait);
        return Make<Boss03>("TestBoss03", {0, 2.55f});
    }
    static bool Untouchable(Boss03& b) { return !b.Object().GetComponent<BoxCollider>()->IsEnabled(); }
    // The field is named by a string, so renaming it in the boss needs the same change here.
    static float Speed(Boss03& b) { return FieldOf(b, "speed").get<float>(); }
    // Use this only before the big explosion of the death, which removes the child that is looked
    // up here.
    static Color SpriteColor(Boss03& b) {
        return b.Object().FindChild("UFORender")->GetComponent<SpriteRenderer>()->color;
    }
    std::vector<GameObject*> Minions() const { return Copies(e1); }
    void ClearMinions() {
        // Minions() returns its own list of pointers, so destroying the objects does not disturb
        // the loop.
        for (GameObject* m : Minions()) engine->Destroy(m);
    }
    // Strikes until the boss is dead, waiting out each untouchable time; the minions each hit
    // released.
    std::vector<size_t> StrikeToDeath(Boss03& b) {
        std::vector<size_t> released;
        // The boss starts with 5 lives and dies on the sixth hit, so the cap of 10 only ends the
        // loop if it fails to die.
        while (!FieldOf(b, "_dead").get<bool>() && released.size() < 10) {
            // 5.1 s is just over the longest untouchable time, 5 s. EXPECT is used because ASSERT
            // cannot be used in a function that returns a value.
            EXPECT_GE(StepUntil([&] { return !Untouchable(b); }, 5.1), 0);
            Strike(b.Object());
            released.push_back(Minions().size());
            ClearMinions();
        }
        return released;
    }
    Boss03* KillBoss() {
        Boss03* b = MakeBoss();
        StrikeToDeath(*b);
        return b;
    }
};
}  // namespace

TEST_F(Boss03Test, ItSwoopsDownAfterItsFirstWaitPullsUpAtTheNextAndAStrikePullsItUpAtOnce) {
    // The first wait short, the second (the swoop's length) under two seconds.
    float second = 0;
    // Both values are drawn before either is tested, so second is always set from the draw that
    // follows the first wait.
    Boss03* b = MakeBoss([&] {
        bool first = Random::Range(1.5f, 5.0f) < 1.55f;
        second = Random::Range(1.5f, 5.0f);
        return first && second < 2;
    });
    // The first wait lies between 1.5 and 1.55 s, so 1.45 s is still before the swoop and 1.55 s
    // is after its start.
    StepSeconds(1.45);
    EXPECT_FALSE(b->goDown);
    StepSeconds(0.1);
    EXPECT_TRUE(b->goDown);
    float y = b->Object().Position().y;
    Step();
    EXPECT_NEAR(b->Object().Position().y, y - 1.0f / 60, 1e-5) << "down at its speed";
    // The swoop is up to about 0.07 s old here. Stepping second - 0.1 therefore stops at least
    // 0.03 s before its end, and the next 0.1 s carries the boss past it.
    StepSeconds(second - 0.1);
    EXPECT_TRUE(b->goDown);
    StepSeconds(0.1);
    EXPECT_FALSE(b->goDown) << "the next change ends the swoop on its own";
    y = b->Object().Position().y;
    Step();
    EXPECT_NEAR(b->Object().Position().y, y + 1.0f / 60, 1e-5) << "and it climbs back";
    // The next swoop, ended by a strike.
    ASSERT_GE(StepUntil([&] { return b->goDown; }, 5.1), 0);
    StepSeconds(0.2);
    ASSERT_TRUE(b->goDown);
    Strike(b->Object());
    EXPECT_FALSE(b->goDown);
    y = b->Object().Position().y;
    Step();
    EXPECT_NEAR(b->Object().Position().y, y + 2.0f / 60, 1e-5) << "and up, one faster";
}

TEST_F(Boss03Test, ItSwoopsNoLowerThanHalfAUnitAndClimbsNoHigherThanItsFlightHeight) {
    Boss03* b = MakeBoss();
    // Setting the direction by hand is enough: the first wait is at least 1.5 s, so no random
    // change falls within these few frames.
    b->goDown = true;
    b->Object().SetPosition({0, 0.49f});
    Step();
    EXPECT_FLOAT_EQ(b->Object().Position().y, 0.49f);
    // The limit is tested before the move, not after it, so one frame may carry the boss past it:
    // 0.51 becomes about 0.493. At the top, 2.55 becomes about 2.567 in the same way.
    b->Object().SetPosition({0, 0.51f});
    Step();
    EXPECT_NEAR(b->Object().Position().y, 0.51f - 1.0f / 60, 1e-5) << "still above half a unit, it goes on down";
    b->goDown = false;
    b->Object().SetPosition({0, 2.56f});
    Step();
    EXPECT_FLOAT_EQ(b->Object().Position().y, 2.56f);
    b->Object().SetPosition({0, 2.55f});
    Step();
    EXPECT_NEAR(b->Object().Position().y, 2.55f + 1.0f / 60, 1e-5) << "at its flight height, where it enters, one more";
}

// Before each swoop it holds for its tell, flashing; then it shows as it was: plain, or see-through
// while untouchable.
TEST_F(Boss03Test, AfterItsSwoopsHoldItIsPlainWhiteUnlessAStrikeLeftItSeeThrough) {
    struct Case {
        const char* what;
        int lives;
        bool struck;
        Color after;
    } cases[] = {
        {"left alone", 5, false, {1, 1, 1, 1}},
        {"struck while lit", 5, true, Color32{255, 255, 255, 75}.ToColor()},
        {"struck dead while lit", 0, true, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second draw keeps the swoop going for over 2 s, so no other change falls within the
        // half second or so that is checked.
        SeedWhere([] { return Random::Range(1.5f, 5.0f) < 1.55f && Random::Range(1.5f, 5.0f) > 2; });
        Boss03* b = Make<Boss03>("TestBoss03", {0, 2.55f}, [&](Boss03& boss) {
            boss.swoopTell = 0.35f;
            // With 0 lives the next strike kills, which is how the last case gets its death from a
            // single strike.
            boss.lives = c.lives;
        });
        ASSERT_GE(StepUntil([&] { return b->goDown; }, 1.6), 0);
        Step(2);
        ASSERT_NE(SpriteColor(*b), (Color{1, 1, 1, 1})) << "lit";
        if (c.struck) Strike(b->Object());
        // Two frames and this half second outlast the 0.35 s tell, but not the untouchable time of
        // at least 1.5 s, so a struck boss must still be see-through.
        StepSeconds(0.5);
        EXPECT_EQ(SpriteColor(*b), c.after);
        engine->Destroy(&b->Object());
        Step();
    }
}

// The saucer patrols between -2.75 and 2.75, heading right first; the mark shows on the pavement
// where it will be at the bottom of the swoop, turns at a border included.
TEST_F(Boss03Test, ItsSwoopMarkLiesOnThePavementWhereTheSwoopBottomsOut) {
    // Patrolling goes on during the hold; only the descent waits. From -2.5, 1.5 s of patrol and
    // 2.07 s of descent end at 1.07, and a hold of 0.35 s moves that to 1.42. From 0 the path
    // would reach 3.57, so it turns at 2.75 and comes back 0.82, to 1.93.
    struct Case {
        const char* what;
        float from;
        bool left;
        float tell, landing;
    } cases[] = {
        // About 1.5 s of patrol, the hold, then 2.07 s down from 2.57 to 0.5 at a speed of 1.
        {"heading right", -2.5f, false, 0, 1.07f},
        {"heading right past the border", 0, false, 0, 1.93f},
        {"heading left", 2.5f, true, 0, -1.07f},
        {"heading left past the border", 0, true, 0, -1.93f},
        {"heading right, holding first", -2.5f, false, 0.35f, 1.42f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A first wait of about 1.5 s, then a swoop long enough to reach the bottom.
        SeedWhere([] { return Random::Range(1.5f, 5.0f) < 1.51f && Random::Range(1.5f, 5.0f) > 4; });
        GameObject* mark = engine->CreateObject("Mark");
        // Hidden at first, so that finding it active later proves the boss showed it.
        mark->SetActive(false);
        Boss03* b = Make<Boss03>("TestBoss03", {c.from, 2.55f}, [&](Boss03& boss) {
            boss.swoopTell = c.tell;
            boss.swoopMark = mark;
            if (c.left) boss.goLeft = true;
        });
        // Both start outside the patrol range, so the first sample replaces them. The two
        // predicates below sample x as they wait, which covers the patrol and the descent alike.
        float lowest = 10, highest = -10;
        ASSERT_GE(StepUntil(
                      [&] {
                          lowest = std::min(lowest, b->Object().Position().x);
                          highest = std::max(highest, b->Object().Position().x);
                          return b->goDown;
                      },
                      1.6),
                  0);
        ASSERT_TRUE(mark->ActiveSelf()) << "the mark shows with the swoop";
        // Kept from the swoop's first frame, so that the mark can be checked both then and at the
        // landing.
        Vec2 markAt = mark->Position();
        ASSERT_GE(StepUntil(
                      [&] {
                          lowest = std::min(lowest, b->Object().Position().x);
                          highest = std::max(highest, b->Object().Position().x);
                          // This height is reached because the last downward move starts above 0.5
                          // and ends below it.
                          return b->Object().Position().y < 0.5f;
                      },
                      3),
                  0);
        float landing = b->Object().Position().x;
        EXPECT_NEAR(landing, c.landing, 0.05f);
        EXPECT_NEAR(markAt.x, landing, 0.05f) << "the mark from the swoop's first frame";
        EXPECT_NEAR(mark->Position().x, landing, 0.05f);
        EXPECT_FLOAT_EQ(markAt.y, 0.02f) << "on the pavement";
        // The margin allows for the part of a frame's move that may pass the border before the
        // boss turns.
        EXPECT_GE(lowest, -2.75f - 0.05f);
        EXPECT_LE(highest, 2.75f + 0.05f);
        engine->Destroy(&b->Object());
        engine->Destroy(mark);
        Step();
    }
}

TEST_F(Boss03Test, AStrikeLeavesItTranslucentAndUntouchableAndASwoopChangeThenStartsNoSwoop) {
    // The first swoop change falls due before 1.55 s. The strike comes at 0.1 s, and the
    // untouchable time after it covers that moment.
    Boss03* b = MakeBoss([] { return Random::Range(1.5f, 5.0f) < 1.55f; });
    StepSeconds(0.1);
    ASSERT_FALSE(KillSoundPlaying());
    Harvok()->dead = true;
    // This strike must not make the boss untouchable either, since the next one follows with no
    // time between and has to count.
    Strike(b->Object());
    EXPECT_EQ(b->lives, 5) << "once Harvok is dead a strike costs nothing";
    Harvok()->dead = false;
    // The strike's sound, then its untouchable time, near the short end of its range.
    float untouchableDraw = 0;
    SeedWhere([&] {
        // The result is not needed, but the draw is: without it the untouchable time would be read
        // from the wrong place in the sequence.
        Random::Range(0, 5);
        untouchableDraw = Random::Range(1.5f, 5.0f);
        return untouchableDraw < 1.6f;
    });
    Strike(b->Object());
    EXPECT_TRUE(KillSoundPlaying());
    EXPECT_EQ(b->lives, 4);
    EXPECT_FLOAT_EQ(Speed(*b), 2);
    EXPECT_FLOAT_EQ(b->maxRng, 4.5f);
    EXPECT_TRUE(b->gotHit);
    EXPECT_TRUE(Untouchable(*b));
    EXPECT_EQ(SpriteColor(*b), (Color32{255, 255, 255, 75}.ToColor()));
    Strike(b->Object());
    EXPECT_EQ(b->lives, 4) << "untouchable";
    // Brings the time since the boss was made to 1.55 s, past the swoop change, while the
    // untouchable time of at least 1.5 s still runs.
    StepSeconds(1.45);
    EXPECT_TRUE(b->gotHit);
    EXPECT_FALSE(b->goDown) << "the swoop change came while it was untouchable";
    // StepUntil gives the seconds it waited, so the 1.45 s already stepped are added. The end is
    // seen only at a frame, hence the tolerance of one frame.
    double untouchable = StepUntil([&] { return !b->gotHit; }, 3.5) + 1.45;
    EXPECT_NEAR(untouchable, untouchableDraw, 1.0 / 60 + 1e-4) << "for a draw between 1.5 and 5 seconds";
    EXPECT_FALSE(Untouchable(*b));
    EXPECT_EQ(SpriteColor(*b), (Color{1, 1, 1, 1}));
}

TEST_F(Boss03Test, EveryHitButTheLastReleasesTwoChasersAndEachMakesItFasterAndSwoopSooner) {
    Boss03* b = MakeBoss();
    // The chasers are set whatever preset the waves last left on the template.
    Enemy01Template()->_zigZag = true;
    // Neither this speed nor the zigzag matches what is expected of the chasers, so a plain copy
    // of the template would fail the checks below.
    Enemy01Template()->speed = 3.5f;
    std::vector<float> speeds;
    std::vector<float> bounds;
    std::vector<size_t> released;
    // Repeats the loop of StrikeToDeath in order to read the speed and the bound after each hit.
    while (!FieldOf(*b, "_dead").get<bool>() && released.size() < 10) {
        ASSERT_GE(StepUntil([&] { return !Untouchable(*b); }, 5.1), 0);
        Strike(b->Object());
        speeds.push_back(Speed(*b));
        bounds.push_back(b->maxRng);
        auto minions = Minions();
        released.push_back(minions.size());
        if (minions.size() == 2) {
            EXPECT_EQ(minions[0]->Position(), (Vec2{2.61f, 3.2f}));
            EXPECT_EQ(minions[1]->Position(), (Vec2{-2.61f, 3.2f}));
            for (GameObject* m : minions) {
                auto* e = m->GetComponent<Enemy01>();
                EXPECT_TRUE(e->_target);
                EXPECT_FALSE(e->_fall);
                EXPECT_FALSE(e->_zigZag);
                EXPECT_FLOAT_EQ(e->speed, 2);
            }
        }
        ClearMinions();
    }
    EXPECT_EQ(released, (std::vector<size_t>{2, 2, 2, 2, 2, 0})) << "the sixth hit kills and releases none";
    // The speed starts at 1 and gains 1 with each of the five hits survived; the bound starts at 5
    // and loses 0.5 each time, ending at 2.5. The fatal hit changes neither.
    EXPECT_EQ(speeds, (std::vector<float>{2, 3, 4, 5, 6, 6}));
    EXPECT_EQ(bounds, (std::vector<float>{4.5f, 4, 3.5f, 3, 2.5f, 2.5f}));
}

TEST_F(Boss03Test, ItsDeathRunsItsExplosionsAndOpensTheEndingPanelAbout3Point8SecondsLater) {
    Gm()->killScore = 520;
    engine->CreateObject("Achievements")->AddComponent<AchievementManager>();
    Boss03* b = MakeBoss();
    b->lives = 0;
    // Moved off its centre, so that the return to (0, 2.55) can be seen as an effect of the death.
    b->Object().SetPosition({1, 1});
    // The first small explosion's shifts, near the low ends of their ranges.
    float dy = 0, dx = 0;
    // The vertical shift is drawn before the horizontal one, and this order has to match the
    // boss's. Values near the low ends also keep the first explosion clearly away from the centre.
    SeedWhere([&] {
        dy = Random::Range(-0.2f, 0.25f);
        dx = Random::Range(-0.3f, 0.3f);
        return dy < -0.15f && dx < -0.25f;
    });
    Strike(b->Object());
    EXPECT_EQ(b->Object().Position(), (Vec2{0, 2.55f}));
    EXPECT_TRUE(Untouchable(*b));
    EXPECT_TRUE(b->Object().FindChild("UFORender")->GetComponent<Animator>()->GetBool("Dead"));
    EXPECT_EQ(Spawner()->bossLevel, 6);
    EXPECT_EQ(Gm()->killScore, 521);
    EXPECT_TRUE(Spawner()->bossMode) << "the panel's continue button lets the waves back";
    EXPECT_EQ(systems->GameServices().ReportCount(GPGSIds::achievement_kill_all_bosses), 1);
    EXPECT_FALSE(KillSoundPlaying());
    Step(2);
    EXPECT_EQ(b->Object().Position(), (Vec2{0, 2.55f})) << "it flies no more";
    ASSERT_EQ(Count("TestBossFx(Clone)"), 1u);
    Vec2 first = Copies("TestBossFx(Clone)")[0]->Position();
    EXPECT_NEAR(first.x, dx, 1e-4) << "shifted from its centre";
    EXPECT_NEAR(first.y, 2.55f + dy, 1e-4);
    EXPECT_TRUE(KillSoundPlaying()) << "each small explosion sounds";
    // Time since the fatal strike runs from here to about 0.73 s with two explosions, 1.23 s with
    // three and 1.83 s with the big one. The panel is still closed at about 3.78 s and open at
    // 3.88 s.
    StepSeconds(0.7);
    EXPECT_EQ(Count("TestBossFx(Clone)"), 2u);
    StepSeconds(0.5);
    EXPECT_EQ(Count("TestBossFx(Clone)"), 3u);
    EXPECT_FALSE(Playing("PlayerHit"));
    StepSeconds(0.6);
    EXPECT_EQ(Count("TestBossFx(Clone)"), 4u);
    EXPECT_TRUE(Playing("PlayerHit")) << "the big one";
    EXPECT_EQ(Count("TestBossWreck(Clone)"), 1u);
    EXPECT_EQ(b->Object().FindChild("UFORender"), nullptr);
    std::vector<GameObject*> fxs = Copies("TestBossFx(Clone)");
    for (GameObject* fx : fxs) {
        EXPECT_LE(std::abs(fx->Position().x), 0.9f) << "three shifts of at most 0.3";
        // Three upward shifts of at most 0.25 give 0.75, which also covers three downward ones of
        // at most 0.2.
        EXPECT_NEAR(fx->Position().y, 2.55f, 0.75f);
    }
    // Each small explosion wanders on from the one before; the big one is at the centre.
    for (size_t i = 1; i < 3; ++i) {
        Vec2 d = fxs[i]->Position() - fxs[i - 1]->Position();
        EXPECT_NE(d, (Vec2{0, 0})) << "explosion " << i + 1 << " where the one before was";
        EXPECT_LE(std::abs(d.x), 0.3f + 1e-5f);
        EXPECT_GE(d.y, -0.2f - 1e-5f);
        EXPECT_LE(d.y, 0.25f + 1e-5f);
    }
    EXPECT_EQ(fxs[3]->Position(), (Vec2{0, 2.55f}));
    EXPECT_FALSE(Find("_UIManagerB/Congrats")->ActiveSelf());
    StepSeconds(1.95);
    EXPECT_FALSE(Find("_UIManagerB/Congrats")->ActiveSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(Find("_UIManagerB/Congrats")->ActiveSelf());
    EXPECT_EQ(Get<UIText>("_UIManagerB/Congrats/DrinkResult")->text, std::to_string(Harvok()->drinkPoints));
}

// ---- The ending ----

struct LastBossEndingCase {
    int drinkPoints;
    bool good;
};

class Boss03EndingTest : public Boss03Test, public ::testing::WithParamInterface<LastBossEndingCase> {};

TEST_P(Boss03EndingTest, FiveHundredDrinkPointsGiveTheGoodEndingAndABadOneSendsAPursuerEveryTick) {
    const LastBossEndingCase& c = GetParam();
    Harvok()->drinkPoints = c.drinkPoints;
    KillBoss();
    // The panel opens about 3.8 s after the last hit, so 4 s is enough.
    ASSERT_GE(StepUntil([&] { return Find("_UIManagerB/Congrats")->ActiveSelf(); }, 4), 0);
    StepSeconds(1.55);
    EXPECT_EQ(Find("_UIManagerB/Congrats/GoodEnd")->ActiveSelf(), c.good);
    EXPECT_EQ(Find("_UIManagerB/Congrats/BadEnd")->ActiveSelf(), !c.good);
    ASSERT_TRUE(Find("_UIManagerB/Congrats/Continue")->ActiveSelf());
    // The boss is dead, but boss mode is still on until the button is pressed, and that holds the
    // waves back.
    Tick(c.drinkPoints, Gm()->killScore);
    EXPECT_EQ(Count(e1) + Count(pursuer), 0u) << "nothing comes while the panel shows";
    Press("_UIManagerB/Congrats/Continue");
    EXPECT_FALSE(Find("_UIManagerB/Congrats")->ActiveSelf());
    EXPECT_FALSE(Spawner()->bossMode);
    EXPECT_EQ(Spawner()->badEnding, !c.good);
    for (int tick = 1; tick <= 3; ++tick) {
        // These ticks pass 10 points in both cases, so what comes depends on the verdict already
        // reached and not on the current points. Nothing is cleared between ticks, so the counts
        // grow by one each time.
        Tick(10, Gm()->killScore);
        EXPECT_EQ(Count(pursuer), c.good ? 0u : static_cast<size_t>(tick));
        EXPECT_EQ(Count(e1), c.good ? static_cast<size_t>(tick) : 0u) << "after a good ending the waves go on";
    }
    if (!c.good) {
        // Boss mode holds back ordinary waves, so a fourth pursuer shows that the bad ending takes
        // precedence over it.
        Spawner()->bossMode = true;
        Tick(10, Gm()->killScore);
        EXPECT_EQ(Count(pursuer), 4u) << "also in a boss fight";
    }
}

// 499 and 500 sit on either side of the threshold, and the last argument gives each case a
// readable name.
INSTANTIATE_TEST_SUITE_P(Verdicts, Boss03EndingTest,
                         ::testing::Values(LastBossEndingCase{499, false}, LastBossEndingCase{500, true}),
                         [](const auto& info) { return info.param.good ? "Good500" : "Bad499"; });
