#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
struct RunResult {
    int status = -1;
    std::string err;
};

// The game in a window on the dummy drivers, on the menu for a few frames with two pictures
// taken, and one of its libraries (or none) replaced by a file that does not exist.
RunResult RunMenu(const fs::path& dir, const std::string& missingVariable) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "script.txt") << "1 capture " << (dir / "a.png").string() << "\n"
                                      << "2 capture " << (dir / "b.png").string() << "\n";
    std::string command =
        "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u HARVOK_MIXER_LIBRARY -u HARVOK_IMAGE_LIBRARY "
        "-u HARVOK_FONT_LIBRARY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
    if (!missingVariable.empty()) command += missingVariable + "=/nonexistent/lib" + missingVariable + ".so ";
    command += std::string("'") + HARVOK_BINARY + "' --frames 6 --scene 1 --data-dir '" + (dir / "data").string() +
               "' --script '" + (dir / "script.txt").string() + "' 2> '" + (dir / "stderr.txt").string() + "'";
    RunResult result;
    result.status = std::system(command.c_str());
    std::ifstream in(dir / "stderr.txt");
    result.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

// The sound, picture and font libraries are opened when first needed. One that cannot be opened
// is named once in the log, its feature is off, and the rest of the game plays on.
TEST(OptionalLibrariesTest, AMissingLibraryTurnsOffItsFeatureWithOneMessage) {
    struct Case {
        const char* variable;
        const char* message;  // empty: none of the messages
        bool picturesSaved;
    } cases[] = {
        {"", "", true},
        {"HARVOK_MIXER_LIBRARY", "sound is off: ", true},
        {"HARVOK_IMAGE_LIBRARY", "pictures cannot be saved or read: ", false},
        {"HARVOK_FONT_LIBRARY", "text is not drawn: ", true},
    };
    const char* messages[] = {"sound is off: ", "pictures cannot be saved or read: ", "text is not drawn: "};
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.variable ? c.variable : "every library there");
        fs::path dir = UniqueTempPath(std::string("harvok-libraries-") + c.variable);
        fs::remove_all(dir);
        RunResult run = RunMenu(dir, c.variable);
        ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.err;
        for (const char* message : messages)
            EXPECT_EQ(Count(run.err, message), std::string(message) == c.message ? 1u : 0u) << message << "\n"
                                                                                            << run.err;
        if (*c.variable) {
            EXPECT_NE(run.err.find("/nonexistent/lib" + std::string(c.variable) + ".so"), std::string::npos);
        }
        EXPECT_EQ(fs::exists(dir / "a.png") && fs::exists(dir / "b.png"), c.picturesSaved) << run.err;
        fs::remove_all(dir);
    }
}
