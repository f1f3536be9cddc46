#pragma once
#include <functional>
#include <string>
#include <vector>

#include "enemies/Boss01.h"
#include "enemies/Boss02.h"
#include "enemies/Boss03.h"
#include "enemies/BossDeath.h"
#include "enemies/Enemy01.h"
#include "enemies/Enemy02.h"
#include "enemies/Explode.h"
#include "enemies/Robo01.h"
#include "enemies/Shield.h"
#include "support/BonusFixture.h"

// The bonus fixture with the enemies' templates of tests/enemies/assets given to its spawner in
// the game's order; the bosses' slots stay empty unless a test fills them.
class EnemiesFixture : public BonusFixture {
protected:
    static constexpr const char* enemiesDir = HARVOK_TEST_DIR "/enemies/assets";
    static constexpr const char* e1 = "TestEnemy01(Clone)";
    static constexpr const char* e2 = "TestEnemy02(Clone)";
    static constexpr const char* robo = "TestRobo01(Clone)";

    void SetUp() override {
        BonusFixture::SetUp();
        engine->SetAssetDir(enemiesDir);
        for (const char* name :
             {"TestEnemy01", "TestEnemy02", "TestRobo01", "TestEnemyRemains", "TestRoboRemains", "TestEnemyHit",
              "TestBoss01", "TestBoss02", "TestBoss03", "TestBossDeath", "TestBossFx", "TestBossSparks",
              "TestBossBlood", "TestBossWreck", "TestBossProjectile"})
            ASSERT_NE(engine->GetTemplate(name), nullptr) << name;
        engine->SetAssetDir(HARVOK_ASSET_DIR);
    }

    // The bonus scene with the enemy templates on its spawner and the Enemy01 template back to a
    // straight faller.
    void LoadEnemies() {
        LoadBonus();
        Spawner()->Enemies = {Templ("TestEnemy01"), {}, Templ("TestEnemy02"), {}, Templ("TestRobo01"), {}, {}};
        Enemy01* t = Enemy01Template();
        t->_fall = true;
        t->_zigZag = false;
        t->_target = false;
        t->speed = 2;
        t->zigZagSpeed = 2;
    }
    // The bosses and the pursuer.
    void FillBossSlots() {
        Spawner()->Enemies[1] = Templ("TestBoss01");
        Spawner()->Enemies[3] = Templ("TestBoss02");
        Spawner()->Enemies[5] = Templ("TestBoss03");
        Spawner()->Enemies[6] = Templ("TestBossDeath");
    }

    TemplateRef Templ(const std::string& name) { return TemplateRef{engine->GetTemplate(name)}; }
    Enemy01* Enemy01Template() { return engine->GetTemplate("TestEnemy01")->GetComponent<Enemy01>(); }

    // Seeds the shared generator with the first seed under which the draws come out as wanted:
    // the predicate makes the draws in the order the code under test will.
    void SeedWhere(const std::function<bool()>& draws) {
        for (uint32_t seed = 1; seed < 5000000; ++seed) {
            Random::Seed(seed);
            if (!draws()) continue;
            Random::Seed(seed);
            return;
        }
        FAIL() << "no seed gives these draws";
    }

    // The live copies with that name at the top of the scene.
    std::vector<GameObject*> Copies(const std::string& name) const {
        std::vector<GameObject*> found;
        for (GameObject* root : engine->Roots())
            if (root->name == name && !root->IsDestroyPending()) found.push_back(root);
        return found;
    }
    // Removes every enemy the spawner placed, so that none can reach Harvok in a long test.
    void ClearEnemies() {
        for (GameObject* root : engine->Roots())
            if (root->tag == "Enemy") engine->Destroy(root);
    }
    size_t Count(const std::string& name) const { return Copies(name).size(); }
    GameObject* Only(const std::string& name) const {
        auto found = Copies(name);
        return found.size() == 1 ? found[0] : nullptr;
    }

    // A tick of the spawner at these drink points and this kill score.
    void Tick(int drinkPoints, int kills = 0) {
        Harvok()->drinkPoints = drinkPoints;
        Gm()->killScore = kills;
        Spawner()->Spawn();
    }

    Vec2 Point(int index) const { return Spawner()->spawnPoints[static_cast<size_t>(index)]->Position(); }

    // A copy of an enemy template at a place, its fields set before its first frame, then that frame.
    template <class T>
    T* Make(const char* templ, Vec2 at, const std::function<void(T&)>& set = {}) {
        GameObject* copy = engine->Instantiate(engine->GetTemplate(templ), at);
        T* enemy = copy->GetComponent<T>();
        if (set) set(*enemy);
        Step();
        return enemy;
    }

    // Tells the enemy that a collider of the object with this tag began to touch it.
    void Touch(GameObject& enemy, const std::string& tag) {
        GameObject* other = engine->CreateObject("Toucher");
        other->tag = tag;
        Contact contact;
        contact.otherObject = other;
        engine->DispatchContact(&enemy, contact, true, true);
    }
    void Strike(GameObject& enemy) { Touch(enemy, "Ecol"); }
    // A solid collision with an object of this tag standing at a place.
    void Bump(GameObject& enemy, const std::string& tag, Vec2 at) {
        GameObject* other = engine->CreateObject("Bumper");
        other->tag = tag;
        other->SetPosition(at);
        Contact contact;
        contact.otherObject = other;
        engine->DispatchContact(&enemy, contact, false, true);
    }

    bool KillSoundPlaying() const { return Playing("Ehit01") || Playing("Ehit02") || Playing("Ehit03"); }
};
