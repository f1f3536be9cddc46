#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "bonus/BonusGameManager.h"
#include "bonus/CollisionDetect.h"
#include "bonus/HarvokCtrl.h"
#include "enemies/Boss01.h"
#include "enemies/Boss02.h"
#include "enemies/Boss03.h"
#include "enemies/SpawnEnemy.h"
#include "platform/physics/BoxCollider.h"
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

    void Frame() {
        KeepHarvokAlive();
        Step();
        Vec2 at = Boss() ? Boss()->Position() : Vec2{0, 0};
        seen.push_back(at);
        if (seen.size() > reactionFrames) seen.pop_front();
    }

    GameObject* Boss() const { return fight ? fight->find(*engine) : nullptr; }
    // Where the player's eye last had the boss: a reaction time ago.
    Vec2 Seen() const { return seen.front(); }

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
        seen.assign(reactionFrames, Boss()->Position());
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
        Vec2 aim = Seen();
        Vec2 dir = Vec2{0.35f, up};
        dir = dir * (1 / std::sqrt(dir.x * dir.x + dir.y * dir.y));
        Vec2 finger = aim - dir * strokeHalf;
        Touch(TouchPhase::Began, finger);
        Frame();
        int frames = 1;
        float travelled = 0;
        while (travelled < 2 * strokeHalf) {
            if (frames % reaimFrames == 0) {
                Vec2 toAim = Seen() + dir * (strokeHalf - travelled) - finger;
                aim = Seen();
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
    std::deque<Vec2> seen;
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
