/*
 * Gives the engine broken scenes, templates and scene tables, and checks that the bad part is
 * refused with a message while the rest still loads. Each fixture test writes its files into a
 * temporary asset folder, loads them through the engine, then looks at both the log and the
 * objects that came out. The cases cover wrong types, numbers out of range, names that are paths
 * and nesting that is too deep. One separate test checks how invalid UTF-8 is replaced in text,
 * JSON and log lines.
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
        // The process id keeps tests running in parallel processes apart. Tests within one process
        // share the folder name, so it is emptied before each of them.
        dir = fs::temp_directory_path() / ("harvok-bad-data-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "templates");
        engine->SetAssetDir(dir.string());
    }
    void TearDown() override {
        // The base winds down first, in the reverse order of SetUp, while the asset folder is
        // still there.
        EngineFixture::TearDown();
        fs::remove_all(dir);
    }
    // Returns the full path, ready to be loaded. The stream is a temporary, closed at the end of
    // its statement, so the file is complete before the path is handed out. An existing file is
    // replaced, but a missing subfolder is not created.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    fs::path dir;
};
}  // namespace

TEST(Utf8Test, InvalidSequencesBecomeReplacementCharacters) {
    Log::SetEcho(false);
    // U+FFFD, the replacement character, as its three UTF-8 bytes.
    const std::string r = "\xEF\xBF\xBD";
    // In these cases every byte that cannot be part of a valid character gets a replacement of its
    // own: the cut-off E2 82 before "x" gives two, the surrogate ED A0 80 three. The literal with
    // \xFF is split because a hex escape takes in all the hex digits that follow, and "b" is one.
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

    // The library's own dump() throws on invalid UTF-8 by default, so Utf8::Dump has to replace
    // the bad bytes, in keys as well as in values.
    nlohmann::json value = {{"key\xFF", "value\xFE"}};
    EXPECT_EQ(Utf8::Dump(value), "{\"key" + r + "\":\"value" + r + "\"}");
    Log::Warning("a line with \xFF in it");
    EXPECT_EQ(Log::Entries().back(), "warning: a line with " + r + " in it");
}

TEST_F(BadDataTest, BrokenScenesAreLoggedWithTheFileAndTheRestLoads) {
    struct Case {
        const char* text;
        const char* message;
        // False where the whole scene is refused, true where only the bad value is dropped and the
        // object "Fine" must still appear.
        bool loads;
    };
    // A scene without a usable index is refused as a whole; a bad value further down costs only
    // that value. Several numbers sit where a careless conversion would hide the error: 4294967297
    // is 2^32 + 1 and would wrap to 1 in 32 bits, a valid-looking body type. Others fit their type
    // and must fail on the range alone, such as -2147483648 for an int, or 1000001 and -3601, one
    // past their limits. List and vector messages count items from 0, so the 101 in [0, 100, 101]
    // is item 2.
    const Case cases[] = {
        {"9e999", "not valid JSON", false},
        {R"({"index": "7", "objects": []})", "states no scene index", false},
        {R"({"index": 1e10, "objects": []})", "states no scene index", false},
        {R"({"index": 7, "objects": [{"name": 5}, {"name": "Fine"}]})", "'name' should be a string", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "layer": 1e10}]})", "'layer' should be a whole number", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "layer": 9999999999}]})", "'layer' should be", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "rotation": 1e300}]})", "'rotation' should be a number", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "rotation": -3601}]})", "from -3600 to 3600", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "position": [0, -1e300]}]})", "'position' should be", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "position": [1000.5, 0]}]})", "from -1000 to 1000", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "scale": [3e38, 1]}]})", "'scale' should be a list", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "components": [
            {"type": "Rigidbody", "fields": {"bodyType": 4294967297}}]}]})",
         "expected Dynamic, Kinematic or Static", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "components": [
            {"type": "FieldBag", "fields": {"count": 1e20, "speed": -1e308, "point": [1e39, 0]}}]}]})",
         "FieldBag.speed: the number -1e+308 is out of range (from -1000 to 1000)", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "components": [
            {"type": "FieldBag", "fields": {"count": 99999999999}}]}]})",
         "FieldBag.count: the number 99999999999 is out of range (from -1000000 to 1000000)", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "components": [
            {"type": "FieldBag", "fields": {"count": -2147483648}}]}]})",
         "FieldBag.count: the number -2147483648 is out of range (from -1000000 to 1000000)", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "components": [
            {"type": "FieldBag", "fields": {"count": 1000001}}]}]})",
         "FieldBag.count: the number 1000001 is out of range", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "components": [
            {"type": "FieldBag", "fields": {"numbers": [0, 100, 101]}}]}]})",
         "FieldBag.numbers: item 2: the number 101 is out of range (from 0 to 100)", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "components": [
            {"type": "FieldBag", "fields": {"point": [0, -1000.5]}}]}]})",
         "FieldBag.point: item 1: the number -1000.5 is out of range (from -1000 to 1000)", true},
        {R"({"index": 7, "objects": [{"name": "Fine", "components": [
            {"type": "FieldBag", "fields": {"speed": "fast"}}]}]})",
         "FieldBag.speed: expected a number", true},
    };
    for (const auto& c : cases) {
        // Many cases share parts of their messages, so a line left from an earlier case could make
        // this one pass.
        Log::Clear();
        std::string file = Write("scene.json", c.text);
        EXPECT_EQ(engine->LoadSceneFileNow(file), c.loads) << c.text;
        EXPECT_TRUE(Logged("scene.json")) << c.text;
        EXPECT_TRUE(Logged(c.message)) << c.text;
        if (c.loads) {
            EXPECT_NE(engine->FindIncludingInactive("Fine"), nullptr) << c.text;
        }
    }
    auto* bag = engine->Find("Fine")->GetComponent<FieldBag>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->count, 0) << "a number out of range leaves the field as it was";
}

// The limits themselves are allowed: "Ends" uses values exactly on them and must load without a
// message. "Past" goes just beyond, with 1000001, -1000.01, 1001 and 101, and must keep the values
// its fields had before.
TEST_F(BadDataTest, NumbersAtTheEndsOfTheirRangesLoadAndOthersKeepTheField) {
    std::string file = Write("scene.json", R"({"index": 7, "objects": [
        {"name": "Ends", "components": [{"type": "FieldBag", "fields": {
            "count": -1000000, "speed": 1000, "point": [-1000, 1000], "numbers": [0, 100]}}]},
        {"name": "Past", "components": [{"type": "FieldBag", "fields": {
            "count": 1000001, "speed": -1000.01, "point": [5, 1001], "numbers": [7, 101]}}]}]})");
    ASSERT_TRUE(engine->LoadSceneFileNow(file));
    auto* ends = engine->Find("Ends")->GetComponent<FieldBag>();
    EXPECT_EQ(ends->count, -1000000);
    EXPECT_EQ(ends->speed, 1000);
    EXPECT_EQ(ends->point.x, -1000);
    EXPECT_EQ(ends->numbers, (std::vector<int>{0, 100}));
    EXPECT_FALSE(Logged("Ends: FieldBag"));

    auto* past = engine->Find("Past")->GetComponent<FieldBag>();
    EXPECT_EQ(past->count, 0);
    EXPECT_EQ(past->speed, 0);
    // The 5 is in range, but it is not taken over because the 1001 beside it is refused.
    EXPECT_EQ(past->point.x, 0) << "one component out of range refuses the whole vector";
    EXPECT_TRUE(past->numbers.empty()) << "one item out of range refuses the whole list";
    // Each refused field is logged under its own name, so one bad field does not keep the later
    // ones from being checked.
    for (const char* field : {"count", "speed", "point", "numbers"})
        EXPECT_TRUE(Logged(std::string("Past: FieldBag.") + field + ": ")) << field;
}

// Three degrees of damage: a template that cannot be parsed gives no object, one with a bad name
// still loads, and one that contains itself loads without that child.
TEST_F(BadDataTest, BrokenTemplatesAndInstanceFieldsAreLoggedAndSkipped) {
    Write("templates/Huge.json", "9e999");
    Write("templates/Named.json", R"({"object": {"name": 5, "components": [{"type": "FieldBag"}]}})");
    // Following this child would lead back to the same template without end.
    Write("templates/Itself.json", R"({"object": {"name": "Itself", "children": [{"template": "Itself"}]}})");
    EXPECT_EQ(engine->GetTemplate("Huge"), nullptr);
    EXPECT_TRUE(Logged("Huge.json: not valid JSON"));
    ASSERT_NE(engine->GetTemplate("Named"), nullptr);
    EXPECT_TRUE(Logged("Named.json: Named: 'name' should be a string"));

    GameObject* itself = engine->GetTemplate("Itself");
    ASSERT_NE(itself, nullptr);
    EXPECT_TRUE(itself->Children().empty()) << "a template is never copied into itself";
    EXPECT_TRUE(Logged("templates inside templates are not supported"));

    // An instance's fields should be an object for each component type; here FieldBag gets a plain
    // 5. The second entry comes after the bad one and is expected in the scene all the same.
    std::string file = Write("scene.json", R"({"index": 7, "objects": [
        {"template": "Named", "fields": {"FieldBag": 5}}, {"template": "Itself"}]})");
    ASSERT_TRUE(engine->LoadSceneFileNow(file));
    EXPECT_TRUE(Logged("FieldBag: the fields are not an object"));
    EXPECT_NE(engine->Find("Itself"), nullptr);
}

// Names in data name a file inside the asset's own folder; one that is a path could load a file
// from anywhere. A template lies in wait one folder up, where "../Outside" would find it.
TEST_F(BadDataTest, NamesThatArePathsAreRefusedWithAMessage) {
    Write("Outside.json", R"({"object": {"name": "Outside"}})");
    // One bad name for each kind of asset: template, prefab field, sound, sprite and animation
    // controller. The names use both kinds of slash, and "sheet/frame" shows that a path is
    // refused even when it does not climb out of its folder.
    std::string file = Write("scene.json", R"({"index": 7, "objects": [
        {"template": "../Outside"},
        {"name": "Holder", "components": [
            {"type": "FieldBag", "fields": {"prefab": "../Outside"}},
            {"type": "AudioSource", "fields": {"clip": "../Outside"}},
            {"type": "SpriteRenderer", "fields": {"sprite": "sheet/frame"}},
            {"type": "Animator", "fields": {"controller": "..\\Outside"}}]}]})");
    ASSERT_TRUE(engine->LoadSceneFileNow(file));
    // Inactive objects are searched too, so that a template loaded but left inactive would not go
    // unnoticed.
    EXPECT_EQ(engine->FindIncludingInactive("Outside"), nullptr);
    EXPECT_FALSE(engine->Find("Holder")->GetComponent<FieldBag>()->prefab);
    // In the scene's raw string the two backslashes are a JSON escape, and here they are a C++
    // one; both stand for the single backslash in ..\Outside.
    const char* messages[] = {
        "scene.json: the template name '../Outside' is refused: it is a name, not a path",
        "Holder: FieldBag.prefab: the template name '../Outside' is refused",
        "Holder: AudioSource.clip: the sound name '../Outside' is refused",
        "Holder: SpriteRenderer.sprite: the sprite name 'sheet/frame' is refused",
        "Holder: Animator.controller: the animation controller name '..\\Outside' is refused",
    };
    for (const char* message : messages) EXPECT_TRUE(Logged(message)) << message;

    // Write does not create folders, so the one for the scene table has to exist first.
    fs::create_directories(dir / "scenes");
    // Scene 12 starts out in a subfolder, but scenes/bonus/../../Outside ends in the asset folder
    // itself, just as scene 11 does. Only 13 is a plain name.
    Write("scenes/scenes.json", R"({"11": "../Outside", "12": "bonus/../../Outside", "13": "menu"})");
    // Refused entries do not fail the table: it loads, and the good entry stays usable.
    ASSERT_TRUE(engine->LoadSceneTable());
    EXPECT_TRUE(Logged("scenes.json: scene 11: the scene name '../Outside' is refused"));
    EXPECT_TRUE(Logged("scenes.json: scene 12: the scene name 'bonus/../../Outside' is refused"));
    EXPECT_EQ(engine->SceneFile(11), "");
    EXPECT_EQ(engine->SceneFile(12), "");
    // The test writes no menu.json, so the path is built from the name without the file having to
    // exist.
    EXPECT_EQ(engine->SceneFile(13), dir.string() + "/scenes/menu.json");

    // The scene load above logged the same refusal, which would otherwise satisfy the check below.
    Log::Clear();
    EXPECT_EQ(engine->GetTemplate("../Outside"), nullptr) << "nor when the game's code asks";
    EXPECT_TRUE(Logged("the template name '../Outside' is refused"));
    // Two leading dots are enough for a refusal, even without a slash.
    EXPECT_EQ(engine->GetTemplate("..Outside"), nullptr);
    EXPECT_TRUE(Logged("the template name '..Outside' is refused"));
}

// Builds one chain of 50000 nested objects, far past the limit of 100. The scene must still load,
// with the chain cut at the limit, rather than fail or use up the stack by following every level.
TEST_F(BadDataTest, DeepNestingStopsAtTheDepthLimitWithAMessage) {
    std::string text = R"({"index": 7, "objects": [)";
    const int levels = 50000;
    for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
    // Closes each child list and its object, once for every level opened above; the line after the
    // loop closes the scene.
    for (int i = 0; i < levels; ++i) text += "]}";
    text += "]}";
    ASSERT_TRUE(engine->LoadSceneFileNow(Write("deep.json", text)));
    EXPECT_TRUE(Logged("deep.json: "));
    EXPECT_TRUE(Logged("nested deeper than 100 levels are not loaded"));
    const GameObject* object = engine->Find("L");
    // Counts steps down, not objects, so the 100 objects that are kept give 99. All of them are
    // named "L", and the count comes out only if Find returned the outermost one.
    int depth = 0;
    // Walks in a loop instead of recursing, and a missing object leaves the depth at 0, which
    // fails the check below without a crash.
    for (; object && !object->Children().empty(); object = object->Children().front()) ++depth;
    EXPECT_EQ(depth, 99);
}
