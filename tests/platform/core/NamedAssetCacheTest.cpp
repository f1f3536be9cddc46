/*
 * Runs NamedAssetCache on a tiny note type to check what is kept, what is logged and how often the
 * loader is called. The cache turns a name into a path below the engine's asset folder and calls
 * ReadNote, which counts its calls in reads. The tests then compare that count, the returned
 * pointers and the logged warnings. Failures are kept just like notes, so asking again for a
 * missing name does not touch the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/NamedAssetCache.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// A tiny asset: notes/NAME.json holding {"text": ...}.
struct Note {
    std::string name;
    std::string text;
    const std::string& Name() const { return name; }
};
using NoteCache = NamedAssetCache<Note>;

// Shared by every cache in this file, and set back to 0 in SetUp so that a test counts its own
// reads.
int reads = 0;

// Returns null with the reason in error. The base is a path without its ending, so the ".json" is
// added here. ParseJson fills in the error itself and answers broken text with a discarded value,
// which has to be caught before the fields are read.
std::shared_ptr<Note> ReadNote(const std::string& name, const std::string& base, std::string& error) {
    ++reads;
    std::ifstream in(base + ".json");
    if (!in) {
        error = "no note named '" + name + "'";
        return nullptr;
    }
    nlohmann::json data = NoteCache::ParseJson(in, base + ".json", error);
    if (data.is_discarded()) return nullptr;
    return std::make_shared<Note>(Note{name, data.value("text", "")});
}

// A notes/ folder with one good note and one broken one, as the engine's asset folder.
class NamedAssetCacheTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = UniqueTempPath("harvok-notes");
        fs::remove_all(dir);
        fs::create_directories(dir / "notes");
        std::ofstream(dir / "notes" / "Hello.json") << R"({"text": "hi"})";
        std::ofstream(dir / "notes" / "Broken.json") << "{ not json";
        engine->SetAssetDir(dir.string());
        reads = 0;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(dir);
    }
    // Searching backwards from position 0 can match nowhere but at the start, so this counts
    // entries that begin with "warning: " and contain the part. Each entry adds 0 or 1.
    static int WarningsAbout(const std::string& part) {
        int n = 0;
        for (const auto& entry : Log::Entries())
            n += entry.rfind("warning: ", 0) == 0 && entry.find(part) != std::string::npos;
        return n;
    }
    fs::path dir;
};
}  // namespace

TEST_F(NamedAssetCacheTest, EachNameIsReadOnceAndKeptBrokenOrNot) {
    NoteCache cache("notes", "note", ReadNote, NoteCache::Repeat::Quiet);
    auto hello = cache.Load("Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text, "hi");
    EXPECT_EQ(cache.Load("Hello"), hello);
    EXPECT_EQ(cache.Load("Broken"), nullptr);
    EXPECT_EQ(cache.Load("Broken"), nullptr);
    // Four loads cost two reads: the null for the broken note is kept as well.
    EXPECT_EQ(reads, 2) << "one read for each name";
    EXPECT_TRUE(Logged("Broken.json: not valid JSON"));

    cache.Clear();
    // The old note is still held by hello, so a newly read one cannot have the same address by
    // chance.
    EXPECT_NE(cache.Load("Hello"), hello) << "read anew after Clear";
    EXPECT_EQ(reads, 3);
}

struct RepeatCase {
    NoteCache::Repeat repeat;
    // The first failure is logged either way, so Quiet gives 1 and Warn gives 2.
    int warnings;  // after asking twice without an error
};

class NamedAssetRepeatTest : public NamedAssetCacheTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(NamedAssetRepeatTest, AMissingAssetIsReportedWhereTheCallerWants) {
    NoteCache cache("notes", "note", ReadNote, GetParam().repeat);
    EXPECT_EQ(cache.Load("Missing"), nullptr);
    EXPECT_EQ(cache.Load("Missing"), nullptr);
    EXPECT_EQ(WarningsAbout("'Missing'"), GetParam().warnings);
    EXPECT_TRUE(Logged("no note named 'Missing'"));

    std::string error;
    // This third request is answered from the kept failure, so the text is the cache's "no usable
    // note" and not the loader's "no note named", and reads stays at 1.
    EXPECT_EQ(cache.Load("Missing", &error), nullptr);
    EXPECT_EQ(error, "no usable note named 'Missing'");
    EXPECT_EQ(WarningsAbout("'Missing'"), GetParam().warnings) << "an error given is not logged";
    EXPECT_EQ(reads, 1);
}

INSTANTIATE_TEST_SUITE_P(Repeats, NamedAssetRepeatTest,
                         ::testing::Values(RepeatCase{NoteCache::Repeat::Warn, 2},
                                           RepeatCase{NoteCache::Repeat::Quiet, 1}),
                         [](const auto& info) {
                             // The word returned becomes the end of the test's name, so a failure
                             // tells which setting it ran with.
                             return info.param.repeat == NoteCache::Repeat::Warn ? "Warn" : "Quiet";
                         });

TEST_F(NamedAssetCacheTest, AFieldNamesAnAssetOrNone) {
    NoteCache cache("notes", "note", ReadNote, NoteCache::Repeat::Quiet);
    struct FieldCase {
        nlohmann::json value;
        std::string error;
        std::string holds;  // the name of the note the field holds after reading, "" for none
    };
    const FieldCase cases[] = {
        {nullptr, "", ""},
        {"", "", ""},
        {5, "expected a note name or null", "Old"},  // left as it was
        {"Hello", "", "Hello"},
        {"Missing", "no note named 'Missing'", ""},
    };
    for (const auto& c : cases) {
        // The field starts out holding "Old", which tells a field left alone, as with the 5, from
        // one that was emptied, as with null or a missing note.
        auto note = std::make_shared<Note>(Note{"Old", ""});
        EXPECT_EQ(cache.ReadField(c.value, note, "expected a note name or null"), c.error) << c.value;
        // Writing gives the name back, or null for an empty field, so the result shows what the
        // field holds.
        EXPECT_EQ(NoteCache::WriteField(note), c.holds.empty() ? nlohmann::json(nullptr) : nlohmann::json(c.holds))
            << c.value;
    }
    // ReadField returned the message for the missing note to its caller, and logging it here too
    // would report it twice.
    EXPECT_EQ(WarningsAbout("'Missing'"), 0) << "the loader reports field errors";
}
