#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "bonus/Blobproj.h"
#include "bonus/BonusGameManager.h"
#include "bonus/CollisionDetect.h"
#include "bonus/HarvokCtrl.h"
#include "enemies/Boss01.h"
#include "enemies/Boss02.h"
#include "enemies/Boss03.h"
#include "enemies/Enemy01.h"
#include "enemies/HarvokSpan.h"
#include "enemies/SpawnEnemy.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"
#include "support/BonusGameFixture.h"

// The real bonus game (scene 3 on the game's assets): the spawner brings in each boss in turn by
// the kill score, and a scripted mouse swipes at it with the line the way a player does, seeing
// it a reaction time late and dragging no faster than a hand moves a mouse. Each fight must end
// in a fair time, and the first boss must last longer at its top difficulty than at its lowest.
namespace {
struct Fight {
    const char* name;
    int kills;  // the kill score that brings the boss in
    std::function<GameObject*(Engine&)> find;
};

template <class T>
GameObject* FindBoss(Engine& e) {
    T* b = e.FindObjectOfType<T>();
    return b ? &b->Object() : nullptr;
}

class BossFightTest : public BonusGameFixture {
protected:
    static constexpr int reactionFrames = 12;  // 0.2 s between seeing the boss and striking
    static constexpr float dragPixels = 1500;  // a fast mouse drag, pixels a second
    static constexpr float strokeHalf = 1.3f;  // world units either side of the aim
    static constexpr int reaimFrames = 5;      // the hand corrects its aim this often
    static constexpr double fairSeconds = 60;

    HarvokCtrl* Harvok() const { return HarvokCtrl::instance.Get(); }
    void Touch(TouchPhase phase, Vec2 world) { Input::TouchEvent(0, phase, Camera::Main()->WorldToScreen(world)); }

    // Only the fights are measured here: nothing kills Harvok meanwhile (neither the bosses'
    // shots, the waves between the bosses, nor lying down too long), since the boss that is
    // swiped at would otherwise stop taking hits once he is dead.
    void KeepHarvokAlive() {
        HarvokCtrl* h = Harvok();
        h->maxDeathTime = 15;
        if (auto* box = h->Object().GetComponent<BoxCollider>()) box->SetEnabled(false);
        if (GameObject* rag = engine->FindWithTag("Ragdoll")) {
            std::vector<CollisionDetect*> pieces;
            rag->GetComponentsInChildren(pieces, true);
            for (auto* p : pieces) engine->Destroy(p);
        }
    }

    // Left to the bosses: only the death countdown and waking up are held off, so that a Harvok
    // lying passed out lies there for the whole fight and nothing but an enemy can kill him; his
    // drink points stay where a spawner's tick sends no wave.
    void KeepHarvokDown() {
        HarvokCtrl* h = Harvok();
        h->maxDeathTime = 15;
        h->timeScore = 30;
        h->drinkPoints = 40;
    }

    void Frame() {
        if (shielded)
            KeepHarvokAlive();
        else
            KeepHarvokDown();
        Step();
        seen.push_back(Look());
        if (seen.size() > reactionFrames) seen.pop_front();
    }

    // What the player sees on the screen this frame.
    struct Sight {
        Vec2 boss;
        bool bossOpen = false;  // it can be struck: dropping, or opaque
        std::vector<std::pair<Handle<GameObject>, Vec2>> chasers;
        std::vector<Vec2> drops;  // the first boss's falling projectiles
        Vec2 harvok;
        HarvokSpan span;      // the street his body covers
        float walkSpeed = 0;  // on his feet he walks about; lying, he stays put
    };
    Sight Look() const {
        Sight s;
        if (GameObject* b = Boss()) {
            s.boss = b->Position();
            auto* body = b->GetComponent<Rigidbody>();
            auto* box = b->GetComponent<BoxCollider>();
            if (b->GetComponent<Boss02>())
                s.bossOpen = body && !body->IsKinematic();
            else if (b->GetComponent<Boss03>())
                s.bossOpen = box && box->IsEnabled();
            else  // the first boss: neither shielded nor reeling
                s.bossOpen = box && box->IsTrigger();
        }
        for (GameObject* root : engine->Roots()) {
            if (root->IsDestroyPending()) continue;
            if (root->tag == "Enemy" && root->GetComponent<Enemy01>())
                s.chasers.emplace_back(Handle<GameObject>(root), root->Position());
            if (root->GetComponent<Blobproj>()) s.drops.push_back(root->Position());
        }
        if (auto span = HarvokSpan::Now()) s.span = *span;
        if (!Harvok()->Ragdoll()) s.walkSpeed = Harvok()->speed;
        GameObject* torso = Harvok()->Ragdoll() ? Harvok()->Ragdoll()->FindChild("torso_ragdoll_Player") : nullptr;
        s.harvok = torso ? torso->Position() : Harvok()->Object().Position() + Vec2{0, 0.5f};
        return s;
    }

    GameObject* Boss() const { return fight ? fight->find(*engine) : nullptr; }
    // Where the player's eye last had the boss: a reaction time ago.
    Vec2 Seen() const { return seen.front().boss; }

    // Where a stroke goes through and which way it runs.
    struct Aim {
        Vec2 at;
        Vec2 dir;
    };
    // Against a boss alone: alternately up and down through where it was seen.
    Aim AimAtBoss(float up) const { return {Seen(), Normalized({0.35f, up})}; }
    static Vec2 Normalized(Vec2 v) {
        float len = std::sqrt(v.x * v.x + v.y * v.y);
        return len > 1e-4f ? v * (1 / len) : Vec2{0, 1};
    }

    float StepWorld() const {
        Camera* cam = Camera::Main();
        float pxPerUnit = cam->WorldToScreen({1, 0}).x - cam->WorldToScreen({0, 0}).x;
        return dragPixels / 60 / std::fabs(pxPerUnit);
    }

    // Sets the kill score, waits for the spawner to bring the boss, then swipes until it is gone.
    // Returns the seconds from its entry to its removal, or -1.
    double Play(const Fight& f) {
        fight = &f;
        for (int i = 0; i < 60 * 5 && Boss(); ++i) Frame();  // the last one is still dying
        BonusGameManager::instance->killScore = f.kills;
        for (int i = 0; i < 60 * 15 && !Boss(); ++i) Frame();
        if (!Boss()) return -1;
        int level = SpawnEnemy::instance->bossLevel;
        seen.assign(reactionFrames, Look());
        double seconds = 0;
        float up = 1;
        while (seconds < fairSeconds + 30 && SpawnEnemy::instance->bossLevel == level) {
            seconds += Stroke(up);
            up = -up;
        }
        fight = nullptr;
        return SpawnEnemy::instance->bossLevel > level ? seconds : -1;
    }

    // One stroke across where the boss was seen, steered towards it every few frames, then the
    // button let go for a moment. Returns its seconds.
    double Stroke(float up) {
        float step = StepWorld();
        Aim first = aimer ? aimer(up) : AimAtBoss(up);
        Vec2 dir = first.dir;
        Vec2 finger = first.at - dir * strokeHalf;
        Touch(TouchPhase::Began, finger);
        Frame();
        int frames = 1;
        float travelled = 0;
        while (travelled < 2 * strokeHalf) {
            if (frames % reaimFrames == 0) {
                Vec2 at = aimer ? aimer(up).at : Seen();
                Vec2 toAim = at + dir * (strokeHalf - travelled) - finger;
                float len = std::sqrt(toAim.x * toAim.x + toAim.y * toAim.y);
                if (len > 0.01f) dir = toAim * (1 / len);
            }
            finger = finger + dir * step;
            travelled += step;
            Touch(TouchPhase::Moved, finger);
            Frame();
            ++frames;
        }
        Touch(TouchPhase::Ended, finger);
        Frame();
        Frame();
        Frame();
        return (frames + 3) / 60.0;
    }

    const Fight* fight = nullptr;
    std::deque<Sight> seen;
    bool shielded = true;
    // Chooses each stroke's aim (and is asked again while it runs); the boss alone when empty.
    std::function<Aim(float up)> aimer;
};
}  // namespace

TEST_F(BossFightTest, EachBossFallsToMouseSwipesInAFairTimeAndTheFirstHardensWithItsDifficulty) {
    PlayTheOpening();
    const Fight fights[] = {
        {"Boss01, difficulty 0", 50, FindBoss<Boss01>},
        {"Boss01, difficulty 1", 150, FindBoss<Boss01>},
        {"Boss02", 250, FindBoss<Boss02>},
        {"Boss01, difficulty 2", 350, FindBoss<Boss01>},
        {"Boss03", 500, FindBoss<Boss03>},
    };
    std::vector<double> seconds;
    std::string table = "\n| fight | seconds from entry to death |\n|---|---|\n";
    for (const Fight& f : fights) {
        double s = Play(f);
        seconds.push_back(s);
        char row[96];
        std::snprintf(row, sizeof row, "| %s | %.1f |\n", f.name, s);
        table += row;
        RecordProperty(f.name, std::to_string(s));
        EXPECT_GT(s, 0) << f.name << " not beaten";
        EXPECT_LT(s, fairSeconds) << f.name;
    }
    std::printf("%s", table.c_str());
    EXPECT_GT(seconds[3], seconds[0]) << "difficulty 2 against difficulty 0";
    // Its one-second entrance, then three strikes at least 0.3 s apart.
    EXPECT_GE(seconds[2], 1.6) << "the blob was struck before it moved";
    EXPECT_FALSE(Harvok()->dead);
}

// ---- Every boss against a Harvok open to it ----
//
// The same player, now on a Harvok open to every enemy, either lying where he fell or woken up and
// walking to his drink and pacing there: his hit box and the ragdoll's contact rules are on, the
// death countdown and waking up are held off, and no ordinary wave comes, but nothing keeps the
// boss, its projectiles or its chasers off him. The player swipes at whatever is nearest to him (a
// chaser, a projectile falling where he is or walks, or the boss when it can be struck), seen a
// reaction time late, each stroke running across it and away from Harvok.
namespace {
struct LyingFight {
    const char* name;
    int kills;
    int bossLevel;
    std::function<GameObject*(Engine&)> find;
    bool onHisFeetToo = true;  // fought against a Harvok on his feet as well as lying
};

struct LyingResult {
    bool beaten = false;
    bool survived = false;
    double seconds = 0;
};

class LyingHarvokFightTest : public BossFightTest {
protected:
    static constexpr int seeds = 8;
    static constexpr int mustWin = 6;
    static constexpr double afterSeconds = 4;  // the chasers left over, the wreck coming to rest
    static constexpr float dropMargin = 0.4f;  // beyond his body, a falling projectile still counts
    static constexpr float dropSpeed = 1.5f;   // how fast the first boss's projectiles fall
    // Where he lies in each seed: under the entrance first, and across his walk.
    static constexpr float spots[seeds] = {0, 0.4f, -0.6f, 1.2f, -1.4f, 2.1f, -2.3f, 0};

    void ClearWaves() {
        for (GameObject* root : engine->Roots())
            if (root->tag == "Enemy" && !Boss()) engine->Destroy(root);
    }

    Aim AimAtNearestThreat() const {
        const Sight& s = seen.front();
        Vec2 at = s.boss;
        float best = 1e9f;
        auto consider = [&](Vec2 p) {
            Vec2 d = p - s.harvok;
            float dist = d.x * d.x + d.y * d.y;
            if (dist < best) {
                best = dist;
                at = p;
            }
        };
        if (s.bossOpen) consider(s.boss);
        for (const auto& c : s.chasers) consider(c.second);
        // A projectile threatens him when it falls onto the street his body covers, or could by the
        // time it lands if he walks towards it.
        for (Vec2 d : s.drops) {
            float reach = dropMargin + s.walkSpeed * std::max(0.0f, d.y) / dropSpeed;
            if (d.x > s.span.left - reach && d.x < s.span.right + reach) consider(d);
        }
        // Across it, running away from Harvok and a little upwards: the stroke does not start on
        // him, so it neither drags him into the threat nor knocks the blob onto him.
        return {at, Normalized({at.x >= s.harvok.x ? 1.0f : -1.0f, 0.35f})};
    }

    // A fresh game with Harvok passed out at x, or woken up there and off to his drink, then the
    // boss brought in and fought.
    LyingResult Play(const LyingFight& f, uint32_t seed, float x, bool standing) {
        fight = nullptr;
        shielded = false;
        aimer = [this](float) { return AimAtNearestThreat(); };
        PlayTheOpening();
        Random::Seed(seed);
        HarvokCtrl* h = Harvok();
        h->drinkPoints = 40;  // a tick at 40 sends no wave
        h->Object().SetPosition({x, 0});
        if (standing)
            h->WakeUpDone();
        else
            h->PassOut();
        for (int i = 0; i < 60 * 2; ++i) {
            ClearWaves();
            Frame();
        }
        ClearWaves();
        SpawnEnemy::instance->bossLevel = f.bossLevel;
        BonusGameManager::instance->killScore = f.kills;
            Fight asFight{f.name, f.kills, f.find};
        fight = &asFight;
        for (int i = 0; i < 60 * 5 && !Boss(); ++i) Frame();
        LyingResult r;
        if (!Boss()) return r;
        seen.assign(reactionFrames, Look());
        float up = 1;
        while (r.seconds < fairSeconds + 30 && SpawnEnemy::instance->bossLevel == f.bossLevel && !h->dead) {
            r.seconds += Stroke(up);
            up = -up;
        }
        r.beaten = SpawnEnemy::instance->bossLevel > f.bossLevel;
        for (double after = 0; after < afterSeconds && !h->dead;) after += Stroke(up);
        r.survived = !h->dead;
        fight = nullptr;
        return r;
    }
};
}  // namespace

TEST_F(LyingHarvokFightTest, EveryBossCanBeBeatenWithHarvokOpenToItLyingOrOnHisFeetInMostSeeds) {
    const LyingFight fights[] = {
        {"Boss01, difficulty 0", 50, 1, FindBoss<Boss01>},
        {"Boss01, difficulty 1", 150, 2, FindBoss<Boss01>},
        // The blob's speed limit guards this one: a swipe that meets it again within the 0.3 s after
        // a strike would otherwise bat it away at the finger's speed, and a blob flung that fast
        // comes down on a Harvok walking about before anyone can follow it.
        {"Boss02", 250, 3, FindBoss<Boss02>},
        {"Boss01, difficulty 2", 350, 4, FindBoss<Boss01>},
        {"Boss03", 500, 5, FindBoss<Boss03>},
    };
    std::string table =
        "\n| boss | Harvok | seed | at x | beaten | Harvok alive | seconds |\n|---|---|---|---|---|---|---|\n";
    for (const LyingFight& f : fights) {
        for (bool standing : {false, true}) {
            if (standing && !f.onHisFeetToo) continue;
            const char* state = standing ? "on his feet" : "lying";
            int wins = 0;
            for (int i = 0; i < seeds; ++i) {
                LyingResult r = Play(f, static_cast<uint32_t>(i + 1), spots[i], standing);
                wins += r.beaten && r.survived;
                char row[160];
                std::snprintf(row, sizeof row, "| %s | %s | %d | %.1f | %s | %s | %.1f |\n", f.name, state, i + 1,
                              spots[i], r.beaten ? "yes" : "no", r.survived ? "yes" : "no", r.seconds);
                table += row;
            }
            EXPECT_GE(wins, mustWin) << f.name << ", Harvok " << state << ": beaten with Harvok alive in " << wins
                                     << " of " << seeds;
        }
    }
    std::printf("%s", table.c_str());
}
