#include <set>

#include "support/EnemiesFixture.h"

namespace {
struct EnemyFields {
    const char* templ;
    const char* type;
    std::set<std::string> fields;
};

class EnemyFieldNamesTest : public EnemiesFixture, public ::testing::WithParamInterface<EnemyFields> {};
}  // namespace

TEST_P(EnemyFieldNamesTest, EveryFieldIsRegisteredUnderItsOwnName) {
    const EnemyFields& c = GetParam();
    LoadEnemies();
    GameObject* copy = engine->Instantiate(engine->GetTemplate(c.templ), Vec2{0, 2});
    std::set<std::string> dumped;
    const nlohmann::json dump = engine->DumpObject(*copy);
    for (const auto& b : dump["behaviours"])
        if (b["type"] == std::string(c.type))
            for (const auto& [name, value] : b["fields"].items()) dumped.insert(name);
    EXPECT_EQ(dumped, c.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Enemies, EnemyFieldNamesTest,
    ::testing::Values(EnemyFields{"TestEnemy01",
                                  "Enemy01",
                                  {"_dead", "_hitFx", "Target", "changeColor", "_fall", "_zigZag", "_target", "speed",
                                   "zigZagSpeed", "borderL", "borderR", "_goLeft", "showChaseMode", "moveDir"}},
                      EnemyFields{"TestEnemy02",
                                  "Enemy02",
                                  {"unitType", "anim", "newColor", "hitFx", "target", "tSpot", "targetPassOut",
                                   "spotted", "spotCount", "isAttacking", "attackCounter", "isRecovering", "limitY",
                                   "speedY", "speedX", "moveY", "moveX", "_goLeft"}},
                      EnemyFields{"TestRobo01",
                                  "Robo01",
                                  {"deadspawn", "hitFx", "anim", "sRender", "col2d", "speed", "moveOn", "left"}},
                      EnemyFields{"TestRoboRemains", "Explode", {"rigidParts"}}),
    [](const auto& info) { return std::string(info.param.type); });
