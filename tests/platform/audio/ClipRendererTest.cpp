#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ChipSynth.h"
#include "platform/audio/ClipRenderer.h"
#include "platform/audio/RenderedClipFile.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// One sound, rendered by the worker with a stored file in a fresh folder.
class ClipRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of each test's own: the suite runs its tests in parallel processes.
        dir = fs::path(::testing::TempDir()) /
              (std::string("harvok_rendered_clips_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = (dir / RenderedClipFile::Name(data)).string();
        score = ChipSynth::Read(data, "test");
        ASSERT_NE(score, nullptr);
        expected = ChipSynth::Render(*score);
    }
    void TearDown() override { fs::remove_all(dir); }

    ClipRenderer::Result Make() {
        ClipRenderer renderer;
        auto clip = std::make_shared<AudioClip>("test", score);  // only has to be alive
        renderer.Ask({clip, score, file});
        for (int i = 0; i < 2000 && !renderer.Idle(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto results = renderer.Collect();
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? ClipRenderer::Result{} : std::move(results[0]);
    }

    // What the clip gets: the made samples, or those of the stored file it is given instead.
    static std::vector<int16_t> SamplesOf(const ClipRenderer::Result& made) {
        if (!made.stored) return made.samples;
        return {made.stored->Data(), made.stored->Data() + made.stored->Count()};
    }

    json data = json::parse(R"({"voices": [{"wave": "noise", "sweep": {"from": 900, "to": 300, "seconds": 0.05}}]})");
    std::shared_ptr<const ChipSynth::Score> score;
    std::vector<int16_t> expected;
    fs::path dir;
    std::string file;
};
}  // namespace

TEST_F(ClipRendererTest, ARenderedClipIsStoredAndReadBackInsteadOfRenderedAgain) {
    auto made = Make();
    EXPECT_EQ(SamplesOf(made), expected);
    EXPECT_NE(made.stored, nullptr) << "once stored, the clip plays from its file";
    EXPECT_EQ(made.samples.capacity(), 0u) << "and holds no copy of its own";
    EXPECT_EQ(made.message, "");
    std::string error;
    auto stored = RenderedClipFile::Map(file, ChipSynth::FrameCount(*score), error);
    ASSERT_NE(stored, nullptr) << error;
    EXPECT_EQ(std::vector<int16_t>(stored->Data(), stored->Data() + stored->Count()), expected);
    stored->DropResident();
    EXPECT_EQ(std::vector<int16_t>(stored->Data(), stored->Data() + stored->Count()), expected)
        << "what was given back is read in again";

    // A good stored file is what the clip gets, whatever rendering would give.
    std::vector<int16_t> other(expected.size(), 7);
    ASSERT_TRUE(RenderedClipFile::Write(file, other, error)) << error;
    EXPECT_EQ(SamplesOf(Make()), other);
}

TEST_F(ClipRendererTest, ADamagedStoredFileIsReportedAndMadeAnew) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& path);
    } cases[] = {
        {"cut short", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) - 3); }},
        {"a changed sample",
         [](const std::string& path) {
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-2, std::ios::end);
             f.put('\x55');
         }},
        {"not a rendered sound", [](const std::string& path) { std::ofstream(path) << "hello"; }},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        Make();
        c.damage(file);
        auto made = Make();
        EXPECT_EQ(SamplesOf(made), expected) << c.what;
        EXPECT_NE(made.message.find("is damaged"), std::string::npos) << c.what << ": " << made.message;
        EXPECT_EQ(Make().message, "") << c.what << ": the file was written again";
    }
}

TEST_F(ClipRendererTest, TheStoredNameFollowsTheSoundData) {
    json reordered =
        json::parse(R"({"voices": [{"sweep": {"seconds": 0.05, "to": 300, "from": 900}, "wave": "noise"}]})");
    EXPECT_EQ(RenderedClipFile::Name(reordered), RenderedClipFile::Name(data));
    json changed = data;
    changed["voices"][0]["sweep"]["to"] = 301;
    EXPECT_NE(RenderedClipFile::Name(changed), RenderedClipFile::Name(data));
}
