/*
 * Instantiates an enemy template, dumps the copy to JSON and compares the field names found for
 * one behaviour type with an exact expected set. The rows at the bottom each pair a template with
 * a type, and the single parameterised test body runs once per row. Because sets are compared, an
 * extra name fails just as an absent one does, while order plays no part.
 */
#include <functional>
#include <set>

#include "support/EnemiesFixture.h"

namespace {
struct EnemyFields {
    const char* templ;
    const char* type;
    // Names are gathered into a set too, so a name met on two objects of the same type counts
    // once.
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
    // The behaviour may sit on a child (the first boss's shield).
    std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& object) {
        // Just the behaviours of the wanted type add names. TestBoss01 therefore serves two rows,
        // Boss01 and Shield, without the fields of one leaking into the other.
        for (const auto& b : object["behaviours"])
            if (b["type"] == std::string(c.type))
                for (const auto& [name, value] : b["fields"].items()) dumped.insert(name);
        // The key is looked for first because object is const: reading an absent key with [] on a
        // const json is undefined behaviour rather than an empty result.
        if (object.contains("children"))
            for (const auto& child : object["children"]) collect(child);
    };
    // If nothing in the tree has the wanted type, dumped stays empty and the comparison fails,
    // since each row names at least one field.
    collect(dump);
    EXPECT_EQ(dumped, c.fields);
}

// The test's name is taken from the type alone, so two rows with the same type would give
// duplicate names, which GoogleTest rejects.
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
                      EnemyFields{"TestRoboRemains", "Explode", {"rigidParts"}},
                      EnemyFields{"TestBoss01",
                                  "Boss01",
                                  {"anim", "hitBox", "newColor", "shield", "fx", "fxSparks", "projectile1",
                                   "difficultyLvl", "lives", "speed", "shieldOn", "_move", "goLeft", "_dead", "gotHit",
                                   "agressiveBegin", "_load", "isAttacking", "attType"}},
                      EnemyFields{"TestBoss01", "Shield", {"_color", "_newColor", "setTime", "_timer", "_switch"}},
                      EnemyFields{"TestBoss02",
                                  "Boss02",
                                  {"hitBox", "blood", "anim", "rb", "lives", "gotHit", "outOfBounds", "receiveForse",
                                   "bornIntro", "shadow", "keepInView"}},
                      EnemyFields{"TestBoss03",
                                  "Boss03",
                                  {"sRender", "anim", "minion", "hitFx", "deadObj", "lives", "speed", "moveActive",
                                   "goLeft", "goDown", "gotHit", "_dead", "maxRng", "swoopTell", "swoopMark"}},
                      EnemyFields{"TestBossDeath", "BossDeath", {"speed", "Target", "moveDir"}}),
    [](const auto& info) { return std::string(info.param.type); });
