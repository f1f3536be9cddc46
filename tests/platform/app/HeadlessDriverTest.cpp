/*
 * Plays short runs of the game on the test fixtures and judges each by what it leaves behind: the
 * JSON dump, the log lines stored in that dump, the exit code or the text on stderr. A typical
 * test writes an event script, calls Run, which builds a command line and hands it to App inside
 * this process, and then reads the dump back. The check on a first scene that does not load starts
 * the built binary through the shell instead, because it needs a real exit status and stderr.
 * SetUp gives each test an empty temporary folder for its script, data and dumps, and TearDown
 * removes it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/Device.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Runs the game's own driver in this process on the test fixtures.
class HeadlessDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        dir = UniqueTempPath("harvok-driver");
        // Anything left at this path would mix old dumps and saved data into the new run.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the text is on disk before Run
    // has the driver read it.
    void WriteScript(const std::string& text) { std::ofstream(dir / "script.txt") << text; }

    // Returns the driver's exit code. The test's own arguments follow the common ones, and
    // dumpName lets one test keep the dumps of two runs side by side.
    int Run(std::vector<std::string> extra, const std::string& dumpName = "dump.json") {
        std::vector<std::string> args = {"harvok",     "--headless",
                                         "--assets",   HARVOK_TEST_DIR "/fixtures",
                                         "--data-dir", (dir / "data").string(),
                                         "--dump",     (dir / dumpName).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // These pointers refer to the strings in args, so they are taken after the last insert;
        // growing args later could leave them dangling.
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        App app;
        return app.Run(CommandLine::Parse(static_cast<int>(argv.size()), argv.data()));
    }

    // The parse throws on a missing or empty file, so a run that wrote no dump fails its test
    // here.
    nlohmann::json ReadDump(const std::string& name = "dump.json") {
        std::ifstream in(dir / name);
        return nlohmann::json::parse(in);
    }

    // Looks at root objects alone and takes the first behaviour of the match; a child such as
    // Panel/Knob has to be reached through its parent's "children". An unknown name gives a null
    // value, not an error.
    static nlohmann::json Fields(const nlohmann::json& dump, const std::string& rootName) {
        for (const auto& o : dump["objects"])
            if (o["name"] == rootName) return o["behaviours"][0]["fields"];
        return {};
    }

    fs::path dir;
};
}  // namespace

TEST_F(HeadlessDriverTest, AScriptedRunProducesTheDumpItShould) {
    WriteScript(
        "# input of every kind\n"
        "2 key space down\n"
        "3 key space up\n"
        "4 key space down   # a second press\n"
        "5 axis Horizontal -0.5\n"
        "6 pointer down 0.5 0.5\n"
        "7 pointer up 0.5 0.5\n"
        "8 touch 0 began 0.2 0.8\n"
        "9 touch 0 ended 0.2 0.8\n"
        "10 call Probe DriverProbe Poke\n"
        "11 call Panel/Knob DriverProbe PokeWith 3\n"
        "12 dump " +
        (dir / "mid.json").string() +
        "\n"
        "14 bogus event\n");
    ASSERT_EQ(Run({"--scene-file", HARVOK_TEST_DIR "/fixtures/scenes/driver.json", "--script",
                   (dir / "script.txt").string()}),
              0);

    nlohmann::json dump = ReadDump();
    // The dump counts finished frames: the last event that is understood is on frame 12, and
    // frames 0 to 12 make 13. The bogus event on frame 14 does not lengthen the run.
    EXPECT_EQ(dump["frame"], 13) << "stops after the last scripted event";
    EXPECT_EQ(dump["scene"]["index"], 4);
    auto probe = Fields(dump, "Probe");
    EXPECT_EQ(probe["spaceDowns"], 2);
    EXPECT_EQ(probe["lastAxis"], -0.5);
    EXPECT_EQ(probe["pointerDowns"], 2) << "the mouse press counts once; the touch counts as a press too";
    // The script holds one touch, so the second count comes from the mouse press, which is seen as
    // a touch as well.
    EXPECT_EQ(probe["touchBegan"], 2);
    // Poke went to Probe and PokeWith to Panel/Knob, so each object must count its own calls.
    EXPECT_EQ(probe["calls"], 1);
    EXPECT_EQ(dump["objects"][1]["children"][0]["path"], "Panel/Knob");
    EXPECT_EQ(dump["objects"][1]["children"][0]["behaviours"][0]["fields"]["lastArg"], 3.0);
    EXPECT_EQ(dump["settings"]["Poked"], 3);
    bool warned = false;
    for (const auto& line : dump["log"])
        warned |= line.get<std::string>().find("script.txt:13: unknown event 'bogus'") != std::string::npos;
    EXPECT_TRUE(warned) << dump["log"].dump();

    nlohmann::json mid = ReadDump("mid.json");
    EXPECT_EQ(mid["frame"], 13) << "written at the end of frame 12";
}

// One set that works, then three refusals with different causes: an unknown field, a JSON string
// for a number, and text that is not JSON. A refused line leaves the field as it was, and the run
// still exits with 0.
TEST_F(HeadlessDriverTest, ASetEventWritesAPlainFieldAndWarnsAboutWhatItCannotSet) {
    WriteScript(
        "1 set Panel/Knob DriverProbe lastArg 2.5\n"
        "2 set Probe DriverProbe nosuchfield 1\n"
        "3 set Probe DriverProbe calls \"many\"\n"
        "4 set Probe DriverProbe calls {broken\n");
    ASSERT_EQ(Run({"--scene-file", HARVOK_TEST_DIR "/fixtures/scenes/driver.json", "--script",
                   (dir / "script.txt").string()}),
              0);
    nlohmann::json dump = ReadDump();
    EXPECT_EQ(dump["objects"][1]["children"][0]["behaviours"][0]["fields"]["lastArg"], 2.5);
    EXPECT_EQ(Fields(dump, "Probe")["calls"], 0);
    // Searching the whole array as text works because the expected messages hold no double quotes
    // or backslashes, which dump() would escape.
    std::string log = dump["log"].dump();
    for (const char* expected : {"script.txt:2: no field 'nosuchfield'", "script.txt:3: DriverProbe.calls",
                                 "script.txt:4: the value is not JSON"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected << " in " << log;
}

TEST_F(HeadlessDriverTest, TextThatIsNotUtf8ReachesTheDumpsAsReplacementCharacters) {
    // A scene file whose name is not UTF-8: its path goes into the dump and the log.
    fs::path scene = dir / "sc\xFF.json";
    // The byte 0xFF cannot occur in valid UTF-8, and the JSON library by default throws when asked
    // to write such a string. The expected name has the three bytes of U+FFFD in its place.
    fs::copy_file(HARVOK_TEST_DIR "/fixtures/scenes/driver.json", scene);
    WriteScript("1 dump " + (dir / "mid.json").string() + "\n2 nosuchevent\n3 quit\n");
    ASSERT_EQ(Run({"--scene-file", scene.string(), "--script", (dir / "script.txt").string()}), 0);
    for (const char* name : {"mid.json", "dump.json"})
        EXPECT_EQ(ReadDump(name)["scene"]["file"], (dir / "sc\xEF\xBF\xBD.json").string()) << name;
}

TEST_F(HeadlessDriverTest, FramesAndFixedDtSetTheLengthOfARun) {
    ASSERT_EQ(
        Run({"--scene-file", HARVOK_TEST_DIR "/fixtures/scenes/driver.json", "--frames", "30", "--fixed-dt", "0.05"}),
        0);
    nlohmann::json dump = ReadDump();
    EXPECT_EQ(dump["frame"], 30);
    // The first frame is at time 0, so 30 frames cover 29 steps: 29 * 0.05 = 1.45 s.
    EXPECT_NEAR(dump["time"].get<double>(), 29 * 0.05, 1e-6);
}

TEST_F(HeadlessDriverTest, RunsWithTheSameArgumentsWriteIdenticalDumps) {
    WriteScript("3 key space down\n20 quit\n");
    std::vector<std::string> args = {"--scene-file", HARVOK_TEST_DIR "/fixtures/scenes/driver.json",
                                     "--script",     (dir / "script.txt").string(),
                                     "--seed",       "7",
                                     "--frames",     "60"};
    ASSERT_EQ(Run(args, "a.json"), 0);
    // Both runs use the same data folder; without this the second would start from what the first
    // had saved there.
    fs::remove_all(dir / "data");
    ASSERT_EQ(Run(args, "b.json"), 0);
    auto a = ReadDump("a.json"), b = ReadDump("b.json");
    EXPECT_EQ(a, b);
    // Frames 0 to 20 make 21, well short of the 60 that --frames allows.
    EXPECT_EQ(a["frame"], 21) << "quit ends the run after its frame";
    // This field is part of the dumps compared above, so it must not differ between the runs; here
    // it only has to be present and not negative.
    EXPECT_GE(Fields(a, "Probe")["millisecond"].get<int>(), 0);
}

// A value that is not a number, a step of zero, an unknown flag and a flag without its value.
// Parse reports each through its error text, and a run given such arguments returns 2, unlike the
// 1 of a first scene that cannot be loaded.
TEST_F(HeadlessDriverTest, BadArgumentsAreRefused) {
    for (std::vector<std::string> bad :
         {std::vector<std::string>{"--frames", "x"}, {"--fixed-dt", "0"}, {"--nonsense"}, {"--scene"}}) {
        std::vector<const char*> argv = {"harvok"};
        for (auto& a : bad) argv.push_back(a.c_str());
        EXPECT_FALSE(CommandLine::Parse(static_cast<int>(argv.size()), argv.data()).error.empty()) << bad[0];
    }
    EXPECT_EQ(Run({"--nonsense"}), 2);
}

TEST_F(HeadlessDriverTest, SceneIndexArgumentUsesTheSceneTable) {
    ASSERT_EQ(Run({"--scene", "1", "--frames", "2"}), 0);
    EXPECT_EQ(ReadDump()["scene"]["index"], 1);
}

TEST_F(HeadlessDriverTest, ARelativeSceneFileIsReadFromTheWorkingFolder) {
    fs::copy_file(HARVOK_TEST_DIR "/fixtures/scenes/driver.json", dir / "mine.json");
    fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before the first ASSERT,
    // which could otherwise leave the test with it changed.
    fs::current_path(dir);
    int code = Run({"--scene-file", "mine.json", "--frames", "2"});
    fs::current_path(before);
    ASSERT_EQ(code, 0);
    nlohmann::json dump = ReadDump();
    EXPECT_EQ(dump["scene"]["index"], 4);
    // The dump holds the full path although the argument was relative.
    EXPECT_EQ(dump["scene"]["file"], (dir / "mine.json").string());
    EXPECT_FALSE(Fields(dump, "Probe").is_null()) << dump["log"].dump();
}

// 1e39 is a valid JSON number but lies above the largest float, about 3.4e38, while 0.5 fits. The
// count of 1 shows that the refused call never reached the method and that the script went on to
// its next line.
TEST_F(HeadlessDriverTest, ACallWhoseArgumentTheMethodCannotHoldIsRefusedWithItsLine) {
    WriteScript("1 call Probe DriverProbe PokeWith 1e39\n2 call Probe DriverProbe PokeWith 0.5\n");
    ASSERT_EQ(Run({"--scene-file", HARVOK_TEST_DIR "/fixtures/scenes/driver.json", "--script",
                   (dir / "script.txt").string()}),
              0);
    nlohmann::json dump = ReadDump();
    EXPECT_EQ(Fields(dump, "Probe")["calls"], 1);
    std::string log = dump["log"].dump();
    EXPECT_NE(
        log.find("script.txt:1: DriverProbe.PokeWith on Probe was not called: the argument 1e+39 is out of range"),
        std::string::npos)
        << log;
}

// The game binary itself: a run whose first scene does not load has nothing to play. It ends at
// once with a message and a failing exit status, instead of playing an empty world.
TEST_F(HeadlessDriverTest, ARunWhoseFirstSceneDoesNotLoadEndsWithAMessageAndFails) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--scene -1", "the first scene, scene -1, could not be loaded"},
        {"--scene 42", "no scene has index 42"},
        {"--scene 5", "scene 5 was not loaded"},  // broken.json: not valid JSON
        {"--scene 6", "cannot open"},             // missing.json
        {"--scene-file /nonexistent/scene.json", "the first scene, the scene file /nonexistent/scene.json, could not"},
    };
    for (const auto& c : cases) {
        // Paths are quoted for the shell, but the case's arguments are not, so that "--scene 42"
        // splits into two words.
        std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + HARVOK_BINARY +
                              "' --headless --frames 30 --assets '" HARVOK_TEST_DIR "/fixtures' --data-dir '" +
                              (dir / "data").string() + "' " + c.args + " 2> '" + (dir / "stderr.txt").string() + "'";
        // This is a wait status, not an exit code, so WIFEXITED has to hold before WEXITSTATUS
        // means anything.
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.args;
        std::ifstream in(dir / "stderr.txt");
        std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(err.find(c.message), std::string::npos) << c.args << "\n" << err;
        EXPECT_NE(err.find("there is nothing to play, so the run ends"), std::string::npos) << c.args << "\n" << err;
    }
    // The counterpart to the failures above: nearly the same command with a scene that loads exits
    // with 0, so the status 1 came from the scene and not from the setup.
    std::string good = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + HARVOK_BINARY +
                       "' --headless --frames 3 --assets '" HARVOK_TEST_DIR "/fixtures' --data-dir '" +
                       (dir / "data").string() + "' --scene 0 2> /dev/null";
    int status = std::system(good.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a scene that loads plays";
}

// What the game can make again goes to the user's cache folder; --data-dir keeps it all together.
TEST_F(HeadlessDriverTest, TheCacheFolderIsTheUsersUnlessTheDataDirIsGiven) {
    // A null pointer means that the flag is not given or the variable is not set. The rows follow
    // the order of choice: the data folder, an absolute XDG_CACHE_HOME, HOME, and last the
    // fallback folder passed in. A relative XDG_CACHE_HOME counts as not set.
    struct Case {
        const char* dataDirFlag;
        const char* xdgCacheHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/d", "/xdg", "/home/p", "/d/cache"},
        {nullptr, "/xdg", "/home/p", "/xdg/Harvok/Harvok2020"},
        {nullptr, nullptr, "/home/p", "/home/p/.cache/Harvok/Harvok2020"},
        {nullptr, "relative", "/home/p", "/home/p/.cache/Harvok/Harvok2020"},
        {nullptr, nullptr, nullptr, "/pref/cache"},
    };
    const char* savedHome = std::getenv("HOME");
    // Copied because the setenv calls below may invalidate the pointer that getenv returned.
    std::string home = savedHome ? savedHome : "";
    for (const Case& c : cases) {
        CommandLine cl;
        if (c.dataDirFlag) cl.dataDir = c.dataDirFlag;
        for (auto [name, value] : {std::pair{"XDG_CACHE_HOME", c.xdgCacheHome}, std::pair{"HOME", c.home}}) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        EXPECT_EQ(App::CacheDir(cl, c.dataDirFlag ? c.dataDirFlag : "/pref"), c.expected);
    }
    // If HOME was not set at the start, the last case has already left it unset.
    if (savedHome) setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CACHE_HOME");

    // Run passes --data-dir, so the driver must hand Device the cache folder inside it.
    ASSERT_EQ(Run({"--frames", "1"}), 0);
    EXPECT_EQ(fs::path(Device::CacheDir()), dir / "data" / "cache");
}

// The flags reach the window's state for the run, and a run without them holds nothing.
TEST_F(HeadlessDriverTest, TheFullscreenFlagsHoldTheWindowsStateForTheirRunOnly) {
    for (auto [flag, fullscreen] : {std::pair{"--fullscreen", true}, std::pair{"--windowed", false}}) {
        ASSERT_EQ(Run({flag, "--frames=1"}), 0) << flag;
        // Read after the run's App is gone, since this state is static and outlives it.
        EXPECT_TRUE(Application::FullscreenHeld()) << flag;
        EXPECT_EQ(Application::Fullscreen(), fullscreen) << flag;
    }
    // Comes after the flagged runs in the same process on purpose: the hold they left must be
    // cleared by a run without the flags.
    ASSERT_EQ(Run({"--frames=1"}), 0);
    EXPECT_FALSE(Application::FullscreenHeld());
}
