/*
 * Feeds malformed text, scenes and templates to the engine and checks that the damage is logged
 * while the usable rest still loads. The Utf8 test stands alone, without an engine. The
 * BadDataTest cases write JSON into a temporary asset folder, load it through the engine and then
 * look at both the log and the objects that came out of it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Utf8.h"
#include "support/EngineFixture.h"
#include "support/TestBehaviours.h"

namespace fs = std::filesystem;

namespace {
// An engine on a fresh asset folder that each test fills with the files it needs.
class BadDataTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps parallel test processes apart. Tests within one process share the
        // path, so the folder is emptied before it is filled.
        dir = fs::temp_directory_path() / ("harvok-bad-data-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "templates");
        // The base SetUp has to run first, since the engine is used here.
        engine->SetAssetDir(dir.string());
    }
    void TearDown() override {
        // The engine goes before the folder it was pointed at.
        EngineFixture::TearDown();
        fs::remove_all(dir);
    }
    // The name may include a subfolder, but an ofstream creates no folders, so that subfolder has
    // to exist already, as "templates" does after SetUp.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    fs::path dir;
};
}  // namespace

TEST(Utf8Test, InvalidSequencesBecomeReplacementCharacters) {
    Log::SetEcho(false);
    const std::string r = "\xEF\xBF\xBD";
    // A literal is split after \xFF or \x82 where a letter such as b could be read as a further
    // hex digit. Every byte that fits no valid sequence gets a replacement of its own: E2 82
    // before an x gives two, and the three bytes of a surrogate give three.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"a\xFF"
         "b",
         "a" + r + "b"},
        {"\x80", r},  // a continuation byte alone
        {"\xC3", r},  // cut short at the end
        {"\xE2\x82"
         "x",
         r + r + "x"},                        // cut short before a plain byte
        {"\xC0\xAF", r + r},                  // overlong
        {"\xED\xA0\x80", r + r + r},          // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Utf8::Valid(text), expected) << text;

    // By default the dump of nlohmann::json throws on invalid UTF-8, so the bad bytes are put in a
    // key as well as in a value.
    nlohmann::json value = {{"key\xFF", "value\xFE"}};
    EXPECT_EQ(Utf8::Dump(value), "{\"key" + r + "\":\"value" + r + "\"}");
    Log::Warning("a line with \xFF in it");
    EXPECT_EQ(Log::Entries().back(), "warning: a line with " + r + " in it");
}

TEST_F(BadDataTest, BrokenScenesAreLoggedWithTheFileAndTheRestLoads) {
    struct Case {
        const char* text;
        const char* message;
        bool loads;
    };
    // Numbers are picked to fail at different limits. 9e999 is too large even for a double, so the
    // parser refuses the whole text. 1e300 and 1e39 are fine as doubles but too large for a float.
    // 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits. A scene with a bad
    // index fails as a whole, while a bad field costs just that field.
    const Case cases[] = {
        {"9e999", "not valid JSON", false},
        {R"({"index": "7", "objects": []})", "states no scene index", false},
        {R"({"index": 1e10, "objects": []})", "states no scene index", false},
        {R"({"index": 7, "objects": [{"name": 5}, {"name": "Fine"}]})", "'name' should be a string", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "layer": 1e10}]})", "'layer' should be a whole number", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "layer": 9999999999}]})", "'layer' should be", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "rotation": 1e300}]})", "'rotation' should be a finite", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "position": [0, -1e300]}]})", "'position' should be", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "components": [
            {"type": "Rigidbody", "fields": {"bodyType": 4294967297}}]}]})",
         "expected Dynamic, Kinematic or Static", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "components": [
            {"type": "FieldBag", "fields": {"count": 1e20, "speed": -1e308, "point": [1e39, 0]}}]}]})",
         "FieldBag.speed: expected a finite number", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "components": [
            {"type": "FieldBag", "fields": {"count": 99999999999}}]}]})",
         "FieldBag.count: the number is out of range", true},
    };
    for (const auto& c : cases) {
        // With the log emptied, the messages found below must come from this row.
        Log::Clear();
        std::string file = Write("scene.json", c.text);
        EXPECT_EQ(engine->LoadSceneFileNow(file), c.loads) << c.text;
        EXPECT_TRUE(Logged("scene.json")) << c.text;
        EXPECT_TRUE(Logged(c.message)) << c.text;
        if (c.loads) {
            EXPECT_NE(engine->FindIncludingInactive("Fine"), nullptr) << c.text;
        }
    }
    // This looks at the scene the last row left loaded, so that row must keep an object "Fine"
    // with a FieldBag whose count is out of range.
    auto* bag = engine->Find("Fine")->GetComponent<FieldBag>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->count, 0) << "a number out of range leaves the field as it was";
}

TEST_F(BadDataTest, BrokenTemplatesAndInstanceFieldsAreLoggedAndSkipped) {
    Write("templates/Huge.json", "9e999");
    // The bad name does not sink the template: it still loads, with a message.
    Write("templates/Named.json", R"({"object": {"name": 5, "components": [{"type": "FieldBag"}]}})");
    Write("templates/Itself.json", R"({"object": {"name": "Itself", "children": [{"template": "Itself"}]}})");
    EXPECT_EQ(engine->GetTemplate("Huge"), nullptr);
    EXPECT_TRUE(Logged("Huge.json: not valid JSON"));
    ASSERT_NE(engine->GetTemplate("Named"), nullptr);
    EXPECT_TRUE(Logged("Named.json: Named: 'name' should be a string"));

    GameObject* itself = engine->GetTemplate("Itself");
    ASSERT_NE(itself, nullptr);
    EXPECT_TRUE(itself->Children().empty()) << "a template is never copied into itself";
    EXPECT_TRUE(Logged("templates inside templates are not supported"));

    // "fields" should map component names to objects of fields; here FieldBag maps to a plain 5.
    // The scene loads all the same, and the template that named itself can still be placed.
    std::string file = Write("scene.json", R"({"index": 7, "objects": [
        {"template": "Named", "fields": {"FieldBag": 5}}, {"template": "Itself"}]})");
    ASSERT_TRUE(engine->LoadSceneFileNow(file));
    EXPECT_TRUE(Logged("FieldBag: the fields are not an object"));
    EXPECT_NE(engine->Find("Itself"), nullptr);
}

TEST_F(BadDataTest, DeepNestingStopsAtTheDepthLimitWithAMessage) {
    std::string text = R"({"index": 7, "objects": [)";
    const int levels = 50000;
    for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
    // Every "]}" closes one children list and its object; the last one, added after the loop,
    // closes the object list and the scene.
    for (int i = 0; i < levels; ++i) text += "]}";
    text += "]}";
    ASSERT_TRUE(engine->LoadSceneFileNow(Write("deep.json", text)));
    EXPECT_TRUE(Logged("deep.json: "));
    EXPECT_TRUE(Logged("nested deeper than 100 levels are not loaded"));
    const GameObject* object = engine->Find("L");
    int depth = 0;
    // Walks down the first children and counts the steps, not the objects: 100 loaded levels make
    // 99 steps. All the objects are named "L", so the count also relies on Find giving the topmost
    // one.
    for (; object && !object->Children().empty(); object = object->Children().front()) ++depth;
    EXPECT_EQ(depth, 99);
}
