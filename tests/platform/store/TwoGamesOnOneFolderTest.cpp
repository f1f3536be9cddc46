// Two launches of the real game on one data folder, as when a player starts the game twice: what
// either stores must reach the files, and a stored best must never fall.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/TempDir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;
// Only a guard against a hung game: each run here takes a fraction of a second.
constexpr auto hangGuard = std::chrono::seconds(60);

const char* const highScores = "_HighScoreManager HighScoreManager";
const char* const ads = "_AdsManager AdsManager";
const char* const settingsScreen = "PauseMenu/SettingsScreen SettingsScreen";

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, int> StoredValues(const fs::path& file) {
    SettingsStore store;
    EXPECT_TRUE(store.Open(file.string()));
    return store.All();
}

class TwoGamesOnOneFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = UniqueTempPath("harvok-two-games");
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        for (pid_t pid : running) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::error_code error;
        fs::remove_all(dir, error);
        Log::Clear();
    }

    // Starts the game headless on the main menu with the shared data folder, playing the script
    // at scriptPath; its standard error goes to NAME.err.
    pid_t Start(const std::string& name, const fs::path& scriptPath) {
        std::string data = (dir / "data").string();
        std::string script = scriptPath.string();
        std::string err = (dir / (name + ".err")).string();
        std::vector<std::string> args = {HARVOK_BINARY, "--headless", "--scene", "1", "--seed", "1",
                                         "--data-dir",  data,          "--script", script};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, HARVOK_BINARY, &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        EXPECT_EQ(rc, 0) << "can't start " << HARVOK_BINARY;
        if (rc == 0) running.push_back(pid);
        return pid;
    }

    // Waits for a game to end; true when it exited with 0.
    bool Finish(pid_t pid) {
        auto deadline = Clock::now() + hangGuard;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                ADD_FAILURE() << "a game did not end";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::erase(running, pid);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Reads a pipe to its end; the number of bytes read.
    size_t Drain(int fd) {
        size_t total = 0;
        char buffer[4096];
        for (pollfd ready{fd, POLLIN, 0};
             poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(hangGuard).count())) == 1;) {
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            total += static_cast<size_t>(n);
        }
        return total;
    }

    fs::path WriteScript(const std::string& name, const std::string& text) {
        fs::path file = dir / (name + ".script");
        std::ofstream(file) << text;
        return file;
    }

    // What a game said about the stores: every warning of theirs names the store first.
    std::string StoreWarnings(const std::string& name) {
        std::istringstream err(ReadFile(dir / (name + ".err")));
        std::string found;
        for (std::string line; std::getline(err, line);)
            if (line.find("settings store") != std::string::npos) found += line + "\n";
        return found;
    }

    std::map<std::string, int> Settings() { return StoredValues(dir / "data" / "settings.sqlite"); }
    std::map<std::string, int> Services() { return StoredValues(dir / "data" / "gameservices.sqlite"); }

    fs::path dir;
    std::vector<pid_t> running;
};
}  // namespace

// Game B reads the stores and waits while game A plays a whole launch on the same folder; then B
// goes on from what it read before A stored anything: it hands in a lower kill score, no arcade
// score (so the menu posts B's own, lower, arcade best to the board), and counts two advertisement
// requests of its own. B waits either before its first frame, having read the settings (the game
// reads its script after them, and B's script is a pipe the test has not written yet), or on its
// second frame with the game services read too, while it writes its state dump into a full pipe.
TEST_F(TwoGamesOnOneFolderTest, AGameThatReadTheStoresEarlierLowersNothingAndLosesNoCount) {
    std::ostringstream a, b;
    // The menu posts the bests to the boards once signed in, well before frame 300.
    a << "1 set " << ads << " adPlayCount 100\n"
      << "1 call " << highScores << " HighKillScore 500\n"
      << "1 call " << highScores << " UpdateHighScore 69\n"  // unlocks achievement_69
      << "2 call " << settingsScreen << " MusicVolumeStep -30\n";
    for (int frame = 2; frame < 5; ++frame) a << frame << " call " << ads << " ShowAd\n";
    a << "300 quit\n";
    b << "2 set " << ads << " adPlayCount 100\n"
      << "2 call " << highScores << " HighKillScore 300\n"
      << "2 call " << highScores << " HighDrinkScore 250\n"  // unlocks achievement_drink_250
      << "3 call " << settingsScreen << " ToggleVibration\n";
    for (int frame = 3; frame < 5; ++frame) b << frame << " call " << ads << " ShowAd\n";
    b << "300 quit\n";

    for (bool beforeFirstFrame : {true, false}) {
        SCOPED_TRACE(beforeFirstFrame ? "B waits before its first frame" : "B waits on its second frame");
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        fs::path pipe = dir / "b-pipe";
        fs::remove(pipe);
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        pid_t gameB = -1;
        int toB = -1, fromB = -1;
        auto deadline = Clock::now() + hangGuard;
        if (beforeFirstFrame) {
            gameB = Start("b", pipe);
            while (toB < 0 && Clock::now() < deadline) {
                toB = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);  // fails until B opens the pipe
                if (toB < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ASSERT_GE(toB, 0) << "game B never read its script";
        } else {
            fromB = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(fromB, 0);
            ASSERT_GT(fcntl(fromB, F_SETPIPE_SZ, 4096), 0);
            gameB = Start("b", WriteScript("b", "1 dump " + pipe.string() + "\n" + b.str()));
            pollfd dumping{fromB, POLLIN, 0};
            ASSERT_EQ(poll(&dumping, 1, static_cast<int>(std::chrono::milliseconds(hangGuard).count())), 1)
                << "game B never reached its dump";
        }

        EXPECT_TRUE(Finish(Start("a", WriteScript("a", a.str()))));
        if (beforeFirstFrame) {
            std::string script = b.str();
            ASSERT_EQ(write(toB, script.data(), script.size()), static_cast<ssize_t>(script.size()));
            close(toB);
        } else {
            ASSERT_GT(Drain(fromB), 4096u) << "game B's dump fitted in the pipe, so B never waited for A";
            close(fromB);
        }
        EXPECT_TRUE(Finish(gameB));

        std::map<std::string, int> settings = Settings();
        EXPECT_EQ(settings["KillHighScore"], 500);
        EXPECT_EQ(settings["HighScore"], 69);
        EXPECT_EQ(settings["DrinkHighScore"], 250);
        EXPECT_EQ(settings["AdCount"], 5) << "three requests of A and two of B";
        EXPECT_EQ(settings["MusicVolume"], 50);
        EXPECT_EQ(settings["Vibration"], 0);
        std::map<std::string, int> services = Services();
        EXPECT_EQ(services["board/leaderboard_kill_score/best"], 500);
        EXPECT_EQ(services["board/leaderboard_high_score/best"], 69);
        EXPECT_EQ(services["board/leaderboard_drink_score/best"], 250);
        EXPECT_EQ(services.count("achievement/achievement_69"), 1u);
        EXPECT_EQ(services.count("achievement/achievement_drink_250"), 1u);
        EXPECT_EQ(StoreWarnings("a"), "");
        EXPECT_EQ(StoreWarnings("b"), "");
    }
}

// Both games hand in their scores on every frame at the same time; each has the higher score of
// one kind, and each counts advertisement requests.
TEST_F(TwoGamesOnOneFolderTest, TwoGamesHandingInScoresEveryFrameBothKeepSaving) {
    std::ostringstream a, b;
    a << "1 set " << ads << " adPlayCount 100\n";
    b << "1 set " << ads << " adPlayCount 100\n";
    for (int frame = 1; frame <= 350; ++frame) {
        a << frame << " call " << highScores << " HighKillScore " << 2 * frame << "\n"  // 666 on the way
          << frame << " call " << highScores << " HighDrinkScore " << frame << "\n";   // 250 on the way
        if (frame % 10 == 0) a << frame << " call " << ads << " ShowAd\n";
    }
    for (int frame = 1; frame <= 500; ++frame) {
        b << frame << " call " << highScores << " HighKillScore " << frame << "\n"
          << frame << " call " << highScores << " HighDrinkScore " << 2 * frame << "\n";  // 250 and 500
        if (frame % 10 == 0) b << frame << " call " << ads << " ShowAd\n";
    }
    pid_t gameA = Start("a", WriteScript("a", a.str()));
    pid_t gameB = Start("b", WriteScript("b", b.str()));
    EXPECT_TRUE(Finish(gameA));
    EXPECT_TRUE(Finish(gameB));

    std::map<std::string, int> settings = Settings();
    EXPECT_EQ(settings["KillHighScore"], 700);
    EXPECT_EQ(settings["DrinkHighScore"], 1000);
    EXPECT_EQ(settings["AdCount"], 35 + 50);
    std::map<std::string, int> services = Services();
    for (const char* id : {"achievement_666", "achievement_drink_250", "achievement_drink_500"})
        EXPECT_EQ(services.count(std::string("achievement/") + id), 1u) << id;
    EXPECT_EQ(StoreWarnings("a"), "");
    EXPECT_EQ(StoreWarnings("b"), "");
}
