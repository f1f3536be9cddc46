/*
 * Checks the command line parser on lists of words: values in both spellings, the window choice,
 * the exact error texts, and the option names that the usage text and the manual page give. One
 * helper lays the words out as main would receive them; the other pulls option names out of a
 * text, so that the two lists can be compared as sets.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

namespace {
// The program name goes in front, so {"--dump"} arrives with a count of 2. The pointers borrow
// from args, which outlives the call, and no null follows the last one as it would in main, so the
// parser has to go by the count.
CommandLine Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"harvok"};
    for (const auto& a : args) argv.push_back(a.c_str());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

// Every --name on the lines of a text that follow a line "after" (any line when it is empty).
std::set<std::string> OptionNames(const std::string& text, const std::string& after = "") {
    // The name ends at the first character that is neither a small letter nor a dash: "--frames=N"
    // gives "--frames". A short form such as "-h" gives nothing.
    const std::regex option(R"((--[a-z][a-z-]*))");
    std::set<std::string> names;
    std::istringstream lines(text);
    std::string previous;
    for (std::string line; std::getline(lines, line); previous = line) {
        // The loop header moves previous on even when a line is skipped here. The match is with
        // the whole line, so ".TP" with anything after it would not count.
        if (!after.empty() && previous != after) continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), option); it != std::sregex_iterator(); ++it)
            names.insert((*it)[1]);
    }
    return names;
}
}  // namespace

// Each option that takes a value, written both ways, and the switches, in any order.
TEST(CommandLineTest, EveryValueReadsTheSameAfterASpaceOrAnEqualsSign) {
    // Each row holds exactly two words, the option and its value, since the joined form is made
    // from them.
    struct Case {
        std::vector<std::string> spaced;
        std::function<bool(const CommandLine&)> read;
    } cases[] = {
        {{"--frames", "12"}, [](const CommandLine& c) { return c.frames == 12; }},
        {{"--fixed-dt", "0.25"}, [](const CommandLine& c) { return c.fixedDt == 0.25; }},
        {{"--seed", "7"}, [](const CommandLine& c) { return c.seed == 7u; }},
        {{"--scene", "3"}, [](const CommandLine& c) { return c.scene == 3; }},
        {{"--scene-file", "a=b.json"}, [](const CommandLine& c) { return c.sceneFile == "a=b.json"; }},
        {{"--script", "s.txt"}, [](const CommandLine& c) { return c.script == "s.txt"; }},
        {{"--dump", "/tmp/d.json"}, [](const CommandLine& c) { return c.dump == "/tmp/d.json"; }},
        {{"--data-dir", "my data"}, [](const CommandLine& c) { return c.dataDir == "my data"; }},
        {{"--assets", "/opt/x"}, [](const CommandLine& c) { return c.assetDir == "/opt/x"; }},
    };
    for (const Case& c : cases) {
        CommandLine spaced = Parse(c.spaced);
        // For the scene file this makes "--scene-file=a=b.json", which must split at the first
        // equals sign only and keep "a=b.json" as the value.
        CommandLine joined = Parse({c.spaced[0] + "=" + c.spaced[1]});
        EXPECT_EQ(spaced.error, "") << c.spaced[0];
        EXPECT_EQ(joined.error, "") << c.spaced[0];
        EXPECT_TRUE(c.read(spaced)) << c.spaced[0];
        EXPECT_TRUE(c.read(joined)) << c.spaced[0] << "=";
    }
    // Mixes both spellings with bare switches, which must not swallow the word after them.
    CommandLine all = Parse({"--headless", "--mobile", "--seed=3", "--frames", "4"});
    EXPECT_TRUE(all.headless && all.mobile && all.seed == 3u && all.frames == 4) << all.error;
}

// The choice has three states: with neither option it stays empty, which differs from a plain
// false, the result of --windowed. An unrelated switch between the two does not disturb the order.
TEST(CommandLineTest, FullscreenAndWindowedAreForThisRunAndTheLastOneWins) {
    struct Case {
        std::vector<std::string> args;
        std::optional<bool> fullscreen;
    } cases[] = {
        {{}, std::nullopt},
        {{"--fullscreen"}, true},
        {{"--windowed"}, false},
        {{"--fullscreen", "--windowed"}, false},
        {{"--windowed", "--headless", "--fullscreen"}, true},
    };
    for (const Case& c : cases) {
        CommandLine cl = Parse(c.args);
        EXPECT_EQ(cl.error, "");
        EXPECT_EQ(cl.fullscreen, c.fullscreen) << ::testing::PrintToString(c.args);
    }
}

// The whole message is compared, so rewording one in the parser means changing it here too.
// "--frames=" has a value, an empty one, and fails as a number, while "--dump" alone has none. An
// unknown long option is named without its "=3", but "-h=1" is quoted whole.
TEST(CommandLineTest, BadFormsAreRefusedWithWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--frames=x"}, "--frames: 'x' is not a valid number"},
        {{"--frames="}, "--frames: '' is not a valid number"},
        {{"--seed=-1"}, "--seed: '-1' is not a valid number"},
        {{"--fixed-dt=2"}, "--fixed-dt must be between 0 and 1 second"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fullscreen=1"}, "--fullscreen takes no value"},
        {{"--nonsense=3"}, "unknown argument '--nonsense'"},
        {{"--dump"}, "--dump needs a value"},
        {{"-h=1"}, "unknown argument '-h=1'"},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << ::testing::PrintToString(c.args);
}

// The help and the manual page name the same options, and each of them is one the game reads.
TEST(CommandLineTest, TheHelpAndTheManualPageListEveryOption) {
    std::set<std::string> inHelp = OptionNames(CommandLine::Usage());
    std::ifstream in(HARVOK_TEST_DIR "/../packaging/harvok.6");
    ASSERT_TRUE(in) << "no manual page";
    std::stringstream page;
    page << in.rdbuf();
    // The manual page heads each option's paragraph (.TP) with it, its dashes escaped.
    std::string text = std::regex_replace(page.str(), std::regex(R"(\\-)"), "-");
    std::set<std::string> inPage = OptionNames(text, ".TP");
    EXPECT_EQ(inHelp, inPage);
    // The help and the page would still agree if both lost the same option; this fixed list
    // catches that. A new option therefore has to be added in all three places.
    const std::set<std::string> expected = {"--headless",   "--frames",     "--fixed-dt", "--seed",     "--scene",
                                            "--scene-file", "--script",     "--dump",     "--data-dir", "--assets",
                                            "--mobile",     "--fullscreen", "--windowed", "--help",     "--version"};
    EXPECT_EQ(inHelp, expected);
    for (const std::string& name : inHelp) {
        // The "1" serves the options that need a value. A switch may well complain about it, so
        // the check looks only for an error that calls the option itself unknown.
        CommandLine cl = Parse({name, "1"});
        EXPECT_EQ(cl.error.find("unknown argument '" + name), std::string::npos) << name << " is not read";
    }
}
