/*
 * Guards the names under which the bonus behaviours register their fields, since the state dump
 * shows them and scene data refers to them by these strings. Each case finds an object by its path
 * in the loaded scene, dumps it and looks for the listed names under the given type. A renamed or
 * unregistered field therefore fails here by name.
 */
#include <set>

#include "support/BonusFixture.h"

namespace {
// The fields a behaviour shows in the state dump (and that scene data can set), by name.
std::set<std::string> DumpedFields(const nlohmann::json& object, const std::string& type) {
    // Collects over every behaviour of that type on the object. If there is none the set stays
    // empty, and each expected field is then reported as missing.
    std::set<std::string> names;
    for (const auto& b : object["behaviours"])
        if (b["type"] == type)
            for (const auto& [name, value] : b["fields"].items()) names.insert(name);
    return names;
}
}  // namespace

// The type is also used as the name of the test case, so each may appear only once in the list and
// must consist of characters that GoogleTest accepts in a name.
struct FieldsCase {
    const char* path;
    const char* type;
    std::vector<std::string> fields;
};

class FieldNamesTest : public BonusFixture, public ::testing::WithParamInterface<FieldsCase> {};

TEST_P(FieldNamesTest, EveryFieldIsRegisteredUnderItsOwnName) {
    const FieldsCase& c = GetParam();
    LoadBonus();
    // Needed for the ragdoll's path below, which exists only once he has passed out.
    LieDown();
    GameObject* object = Find(c.path);
    ASSERT_NE(object, nullptr) << c.path;
    std::set<std::string> dumped = DumpedFields(engine->DumpObject(*object), c.type);
    // Checks one way only: a field that is dumped but not listed passes unnoticed.
    for (const auto& field : c.fields) EXPECT_TRUE(dumped.contains(field)) << c.type << "." << field;
}

// The names are compared exactly, with their underscores and mixed capitals, as in _passOut,
// TimerIsActive and timeScore. Tidying one in the behaviour means changing it here and in any
// scene data that sets it.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, FieldNamesTest,
    ::testing::Values(
        FieldsCase{"BonusGameManager",
                   "BonusGameManager",
                   {"_UI", "_backGround", "bgColorChange", "playerLine", "killScore", "gameIsPlaying"}},
        FieldsCase{"Harvok",
                   "HarvokCtrl",
                   {"harvokRender",  "ragDoll",          "newRag",       "hitBox",    "blood",       "passOutBar",
                    "speed",         "moveDir",          "setMoveDir",   "goLeft",    "rightBorder", "drink",
                    "_patrol",       "_passOut",         "_isDead",      "dead",      "drinkForRag", "callTimer",
                    "TimerIsActive", "timeScore",        "standUpScore", "timeStep",  "timerPause",  "neglectTrigger",
                    "neglectActive", "deathTimerActive", "maxDeathTime", "nearDeath", "drinkTime",   "_passOutTimer",
                    "drinkPoints",   "drinkAmount"}},
        FieldsCase{
            "Harvok/HarvokRender", "HarvokAnim", {"anim", "sRenderer", "prevPos", "_moveDir", "isMoving", "faceLeft"}},
        FieldsCase{"PassOutBar",
                   "PassOutBar",
                   {"_harvok", "wakeUpEffect", "ragActive", "_rag", "thisCanvas", "fill", "fill2", "posY", "warningOn",
                    "warningTrigger"}},
        FieldsCase{
            "PlayerLine", "Line", {"rb", "trail", "newTrail", "_tr", "_eCol", "_cCol", "speed", "prevPos", "lineDown"}},
        FieldsCase{"Harvok/Bonus_Ragdoll(Clone)/torso_ragdoll_Player",
                   "BoundaryBlock",
                   {"rb", "head", "floorCol", "forceMultiplier", "isClipping"}},
        FieldsCase{
            "_UIManagerB",
            "UIManagerB",
            {"scoreDisplay", "InstructionDisplay", "inGameDisplay", "gameOverDisplay", "CongratsDisplay", "GoodEnd",
             "BadEnd", "drinkScore", "killScore", "infoText", "DrinkResult", "textBlink", "bad", "continueButton"}},
        FieldsCase{"Spawner",
                   "SpawnEnemy",
                   {"spawnPoints", "Enemies", "setSpeed", "setZigZag", "bossMode", "bossLevel", "spawnRepeat",
                    "spawnSpeedMode", "usedPoints", "automateLevel", "nextLevelCounter", "drinkTracker", "autoRepeat",
                    "badEnding"}}),
    [](const auto& info) { return std::string(info.param.type); });

TEST_F(BonusFixture, TheBlobsFieldsAreRegistered) {
    LoadBonus();
    // Made from its template here, so this test needs no path and no ragdoll.
    GameObject* blob = engine->Instantiate(engine->GetTemplate("BonusBlob"), Vec2{0, 2});
    std::set<std::string> dumped = DumpedFields(engine->DumpObject(*blob), "Blobproj");
    // Compares the whole set, so unlike the list above it also fails when a field is added.
    EXPECT_EQ(dumped, (std::set<std::string>{"spark", "moveSpeed"}));
}
