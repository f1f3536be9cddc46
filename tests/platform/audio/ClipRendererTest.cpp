/*
 * Renders one short sound through the clip renderer, on the worker thread and again on the
 * caller's, and compares the result with a direct ChipSynth rendering. The fixture's Make runs a
 * new renderer until it is idle and hands back its single result, so a second Make can profit from
 * the first only through the stored file. The tests overwrite or damage that file between calls to
 * tell reading from rendering. Two further tests cover the file's name and the order and slicing
 * of queued clips.
 */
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
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// One sound, rendered with a stored file in a fresh folder, by the worker thread or in slices on
// the caller's (as the browser build does).
class ClipRendererTest : public ::testing::TestWithParam<ClipRenderer::Thread> {
protected:
    void SetUp() override {
        // A folder of each test's own: the suite runs its tests in parallel processes.
        dir = UniqueTempPath("harvok_rendered_clips");
        // The folder is not made again here, so storing a clip has to work when its folder does
        // not exist yet.
        fs::remove_all(dir);
        file = (dir / RenderedClipFile::Name(data)).string();
        score = ChipSynth::Read(data, "test");
        // A fatal failure in SetUp also skips the test body, and the next line dereferences the
        // score.
        ASSERT_NE(score, nullptr);
        expected = ChipSynth::Render(*score);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs one whole request from Ask to Collect. If no result came out, the caller gets an empty
    // Result after the failed expectation and can go on.
    ClipRenderer::Result Make() {
        ClipRenderer renderer(GetParam());
        auto clip = std::make_shared<AudioClip>("test", score);  // only has to be alive
        renderer.Ask({clip, score, file});
        // The bound keeps a renderer that never goes idle from hanging the suite. On the caller's
        // thread nothing moves unless RenderFor is called, and a budget of 0 still has to make
        // some progress each time.
        for (int i = 0; i < 2000 && !renderer.Idle(); ++i) {
            if (GetParam() == ClipRenderer::Thread::Caller)
                renderer.RenderFor(0);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        auto results = renderer.Collect();
        // ASSERT_EQ cannot be used in a function that returns a value, so the return below handles
        // the empty case itself.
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

TEST_P(ClipRendererTest, ARenderedClipIsStoredAndReadBackInsteadOfRenderedAgain) {
    auto made = Make();
    EXPECT_EQ(SamplesOf(made), expected);
    EXPECT_NE(made.stored, nullptr) << "once stored, the clip plays from its file";
    // Capacity is checked, not size, because a vector that was only cleared would still hold its
    // memory.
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
    // The file keeps the right number of samples but each one is 7, so a clip that was rendered
    // again would fail the next line.
    ASSERT_TRUE(RenderedClipFile::Write(file, other, error)) << error;
    EXPECT_EQ(SamplesOf(Make()), other);
}

// Each case calls Make three times: the first stores a good file, the second meets the damage,
// reports it and still returns the right samples, and the third finds a good file again and has
// nothing to report.
TEST_P(ClipRendererTest, ADamagedStoredFileIsReportedAndMadeAnew) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& path);
    } cases[] = {
        {"cut short", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) - 3); }},
        {"a changed sample",
         [](const std::string& path) {
             // Opening for both reading and writing keeps the content; for writing alone, the file
             // would be emptied. Its length stays the same, so only the content can give the
             // change away.
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-2, std::ios::end);
             f.put('\x55');
         }},
        {"not a rendered sound", [](const std::string& path) { std::ofstream(path) << "hello"; }},
    };
    for (const auto& c : cases) {
        // Without this, the first Make of a case would start from the file the case before it
        // left.
        fs::remove_all(dir);
        Make();
        c.damage(file);
        auto made = Make();
        EXPECT_EQ(SamplesOf(made), expected) << c.what;
        EXPECT_NE(made.message.find("is damaged"), std::string::npos) << c.what << ": " << made.message;
        EXPECT_EQ(Make().message, "") << c.what << ": the file was written again";
    }
}

// A json object keeps its keys sorted, so the order they were written in does not reach the name.
// A changed value does, even 300 to 301, so an edited sound does not pick up the file of its older
// form.
TEST(ClipRendererFiles, TheStoredNameFollowsTheSoundData) {
    json reordered =
        json::parse(R"({"voices": [{"sweep": {"seconds": 0.05, "to": 300, "from": 900}, "wave": "noise"}]})");
    json data = json::parse(R"({"voices": [{"wave": "noise", "sweep": {"from": 900, "to": 300, "seconds": 0.05}}]})");
    EXPECT_EQ(RenderedClipFile::Name(reordered), RenderedClipFile::Name(data));
    json changed = data;
    changed["voices"][0]["sweep"]["to"] = 301;
    EXPECT_NE(RenderedClipFile::Name(changed), RenderedClipFile::Name(data));
}

INSTANTIATE_TEST_SUITE_P(Threads, ClipRendererTest,
                         ::testing::Values(ClipRenderer::Thread::Worker, ClipRenderer::Thread::Caller),
                         [](const auto& info) {
                             // Becomes the end of the test's name, as in
                             // Threads/ClipRendererTest.<test>/Worker, where only letters, digits
                             // and underscores are allowed.
                             return info.param == ClipRenderer::Thread::Worker ? "Worker" : "Caller";
                         });

// On the caller's thread a clip is made over several slices, never in one go, and a clip wanted
// now goes ahead of those queued before it; each comes out as a whole rendering would.
TEST(ClipRendererOnCaller, MakesClipsInSlicesWantedOnesFirst) {
    json notes = json::parse(R"({"tempo": 240, "voices": [
        {"wave": "square", "notes": [["C4", 1], ["D4", 1], ["E4", 1], ["F4", 1], ["G4", 1], ["A4", 1], ["B4", 1], ["C5", 1]]},
        {"wave": "triangle", "notes": [["C3", 2], ["G3", 2], ["C3", 2], ["G3", 2]]}]})");
    ClipRenderer renderer(ClipRenderer::Thread::Caller);
    std::vector<std::shared_ptr<AudioClip>> clips;
    std::vector<std::shared_ptr<const ChipSynth::Score>> scores;
    // All three clips use the same notes, so one direct rendering of scores[0] serves as the
    // reference for each.
    for (int i = 0; i < 3; ++i) {
        scores.push_back(ChipSynth::Read(notes, "test"));
        ASSERT_NE(scores.back(), nullptr);
        clips.push_back(std::make_shared<AudioClip>("clip" + std::to_string(i), scores.back()));
    }
    renderer.Ask({clips[0], scores[0], ""});
    renderer.Ask({clips[1], scores[1], ""});
    // The last argument marks the clip as wanted now, so the order becomes 2, 0, 1.
    renderer.Ask({clips[2], scores[2], ""}, true);

    std::vector<std::shared_ptr<AudioClip>> order;
    int slices = 0;
    for (; slices < 1000 && !renderer.Idle(); ++slices) {
        renderer.RenderFor(0);
        // Collecting after every slice makes the order of results the order in which clips were
        // finished.
        for (auto& result : renderer.Collect()) {
            EXPECT_EQ(result.samples, ChipSynth::Render(*scores[0]));
            // The result holds only a weak reference; the clips vector keeps the clip alive, so
            // lock() finds it.
            order.push_back(result.clip.lock());
        }
    }
    EXPECT_EQ(order, (std::vector<std::shared_ptr<AudioClip>>{clips[2], clips[0], clips[1]}));
    // The first voice has 8 notes and the second 4, so a clip takes at least 12 + 2 = 14 slices
    // and the three together 42.
    EXPECT_GE(slices, 3 * 14) << "each clip takes a slice for each of its 12 notes and 2 voices";
}
