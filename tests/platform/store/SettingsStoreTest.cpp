/*
 * Checks a store of named int values kept in an SQLite file. The tests change values through the
 * store's own calls and then judge the result from outside: through a second store on the same
 * file, the raw bytes on disk, or the warnings in the log. They go from restarts and a killed
 * process through damaged and unwritable files to two connections sharing one file, and end with
 * listeners that are told of changes. The log is shared by the whole process, so the file tests
 * clear it around each run and can demand exact numbers of warnings.
 */
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/TestBehaviours.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> Warnings() {
    std::vector<std::string> warnings;
    // Searching backwards from position 0 can match only at the very start, so this picks entries
    // by their prefix.
    for (const std::string& entry : Log::Entries())
        if (entry.rfind("warning: ", 0) == 0) warnings.push_back(entry);
    return warnings;
}

// The stream is closed on return, so the bytes have been handed over before the caller opens the
// file as a store.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that can't be opened reads as an empty string, with no failure of its own.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs raw SQL on a file, to build stores the game itself would never write.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, and the database is closed before the
    // last assertion, because a failing ASSERT leaves the function at once.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Fills a store, then overwrites the root page of one of its tables or indexes with garbage.
void FillAndDamage(const fs::path& file, const std::string& object) {
    {
        // This scope ends the store, and with it its connection, before the file's bytes are read
        // and overwritten below.
        SettingsStore store;
        ASSERT_TRUE(store.Open(file.string()));
        for (int i = 0; i < 400; ++i) store.SetInt("a fairly long setting name number " + std::to_string(i), i);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // sqlite_master lists tables and indexes alike, so one query finds the root page of either.
    // The page size is asked of the file, since the byte offset below depends on it.
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE name = ?1",
                       -1, &query, nullptr);
    sqlite3_bind_text(query, 1, object.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    long page = sqlite3_column_int(query, 0);
    long pageSize = sqlite3_column_int(query, 1);
    sqlite3_finalize(query);
    sqlite3_close(db);

    std::string bytes = ReadFile(file);
    ASSERT_GE(static_cast<long>(bytes.size()), page * pageSize);
    // SQLite numbers pages from 1, so with pages of 4096 bytes page 3 starts at byte 8192. Exactly
    // one page is replaced by as many bytes, which leaves the file's length and its other pages as
    // they were.
    bytes.replace(static_cast<size_t>((page - 1) * pageSize), static_cast<size_t>(pageSize),
                  std::string(static_cast<size_t>(pageSize), '\xff'));
    WriteFile(file, bytes);
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters, so it needs a buffer it may
        // change; afterwards pattern holds the real folder.
        std::string pattern = (fs::temp_directory_path() / "harvok-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "settings.db";
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        // The overload with an error code reports trouble through it instead of throwing, so a
        // failed clean-up doesn't fail the test.
        std::error_code error;
        fs::remove_all(dir, error);
        Log::Clear();
    }

    fs::path dir;
    fs::path file;
};
}  // namespace

TEST_F(SettingsStoreTest, ValuesSurviveRestart) {
    // Keys full of SQL syntax must be stored as plain text, and the int extremes must round-trip.
    const std::map<std::string, int> expected = {
        {"music.volume", 80},
        {"", INT_MIN},
        {"it's", INT_MAX},
        {"'); DROP TABLE settings; --", -1},
        {"name \xc3\xb6 with\nnewline", 0},
    };
    // Neither parent folder exists yet, so Open has to create both.
    fs::path nested = dir / "user" / "harvok" / "settings.db";
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(nested.string()));
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("music.volume", 10);  // overwritten below
        for (const auto& [key, value] : expected) store.SetInt(key, value);
        store.Close();
        // Closing empties the memory copy, so whatever the reopened store shows must come from the
        // file.
        EXPECT_TRUE(store.All().empty());
    }
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(nested.string()));
    EXPECT_EQ(reopened.All(), expected);
    EXPECT_EQ(reopened.GetInt("music.volume"), 80);
    EXPECT_TRUE(Warnings().empty());
}

// The child dies by SIGKILL right after SetInt returns, so no destructor or exit handler can
// finish the job: the value must have reached the file within the call itself. This covers the
// death of the process, not a power cut, since the kernel keeps what was already written.
TEST_F(SettingsStoreTest, ReturnedWriteSurvivesProcessBeingKilled) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SettingsStore store;
        // _exit skips the exit handlers and static destructors that the child inherited from the
        // test process. The parent accepts only death by SIGKILL, so this exit, like the one
        // below, shows up as a failure there.
        if (!store.Open(file.string())) _exit(1);
        store.SetInt("level.unlocked", 7);
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child failed to open the store";

    SettingsStore store;
    ASSERT_TRUE(store.Open(file.string()));
    EXPECT_EQ(store.GetInt("level.unlocked"), 7);
}

TEST_F(SettingsStoreTest, MissingKeyReadsZeroWithoutBeingAdded) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file.string()));
    store.SetInt("present", 3);
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetInt("absent"), 0);
    // Asked a second time, because a read that inserted a default, as operator[] of std::map does,
    // would show only now.
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_TRUE(store.HasKey("present"));
    EXPECT_EQ(store.All().size(), 1u);
}

TEST_F(SettingsStoreTest, RemoveAndDeleteAllClearMemoryAndFile) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file.string()));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Remove("a");
    store.Remove("never there");
    // Opening again without a Close reloads the values from the file, so the next check sees what
    // Remove did on disk and not just in memory.
    ASSERT_TRUE(store.Open(file.string()));
    EXPECT_EQ(store.All(), (std::map<std::string, int>{{"b", 2}}));
    store.DeleteAll();
    EXPECT_TRUE(store.All().empty());
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("c", 3);  // the store keeps working after a wipe

    ASSERT_TRUE(store.Open(file.string()));
    EXPECT_EQ(store.All(), (std::map<std::string, int>{{"c", 3}}));
}

TEST_F(SettingsStoreTest, EmptyPathRunsFromMemoryQuietly) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(""));
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("x", 5);
    store.DeleteAll();
    store.SetInt("y", 6);
    // RaiseInt returns the value that stands afterwards: 5 for a missing key, and still 5 when
    // offered 3.
    EXPECT_EQ(store.RaiseInt("best", 5), 5);
    EXPECT_EQ(store.RaiseInt("best", 3), 5);
    EXPECT_TRUE(store.SetIntIfMissing("once", 1));
    EXPECT_FALSE(store.SetIntIfMissing("once", 2));
    // The first round gets no value and stores 10; the second gets 10 and stores 11.
    for (int i = 0; i < 2; ++i) store.UpdateInt("count", [](std::optional<int> n) { return n ? *n + 1 : 10; });
    EXPECT_EQ(store.All(), (std::map<std::string, int>{{"y", 6}, {"best", 5}, {"once", 1}, {"count", 11}}));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SettingsStoreTest, CorruptStoreIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { WriteFile(f, std::string(3000, '\x5a') + "garbage\x01\x02"); }},
        {"table without the value column", [](const fs::path& f) { RunSql(f, "CREATE TABLE settings (name TEXT);"); }},
        {"key is not the primary key",
         [](const fs::path& f) {
             // This is a sound database with a readable row, yet the wrong table layout alone must
             // get it moved aside.
             RunSql(f, "CREATE TABLE settings (key TEXT, value INTEGER); INSERT INTO settings VALUES ('a', 1);");
         }},
        {"damaged table page", [](const fs::path& f) { FillAndDamage(f, "settings"); }},
        // A table scan never reads the key index, so only a full check on open finds this.
        {"damaged key index page", [](const fs::path& f) { FillAndDamage(f, "sqlite_autoindex_settings_1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so its copy always gets number 1.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(file);
        // Taken before Open touches the file, to prove that the copy set aside is identical byte
        // for byte. The log is cleared next, so that only warnings from opening the damaged file
        // are counted.
        std::string original = ReadFile(file);
        Log::Clear();

        SettingsStore store;
        EXPECT_TRUE(store.Open(file.string()));
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.All().empty());
        fs::path aside = file.string() + ".corrupt-1";
        EXPECT_EQ(ReadFile(aside), original);
        std::vector<std::string> warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(aside.string()), std::string::npos) << warnings[0];

        store.SetInt("fresh", 9);
        // The replacement must be a healthy store: it opens with its new value, and the warning
        // count stays at one.
        ASSERT_TRUE(store.Open(file.string()));
        EXPECT_EQ(store.All(), (std::map<std::string, int>{{"fresh", 9}}));
        EXPECT_EQ(Warnings().size(), 1u);
    }
}

// The copy takes the next free number. With .corrupt-1 already there the garbage goes to
// .corrupt-2, and the older copy keeps its content.
TEST_F(SettingsStoreTest, MovingAsideKeepsEarlierCorruptCopies) {
    const std::string garbage = "this is not a database at all, just some text that is long enough";
    WriteFile(file.string() + ".corrupt-1", "older copy");
    WriteFile(file, garbage);
    SettingsStore store;
    EXPECT_TRUE(store.Open(file.string()));
    EXPECT_EQ(ReadFile(file.string() + ".corrupt-1"), "older copy");
    EXPECT_EQ(ReadFile(file.string() + ".corrupt-2"), garbage);
}

TEST_F(SettingsStoreTest, RowsThatArentWholeNumbersAreSkippedWithWarning) {
    // An INTEGER column in SQLite still accepts 'abc' as text and 1.5 as a real, and its integers
    // have 64 bits, so 10000000000 fits the column but not an int. Three of the four rows are
    // therefore unusable.
    RunSql(file,
           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
           "INSERT INTO settings VALUES ('good', 5), ('text', 'abc'), ('real', 1.5), ('huge', 10000000000);");
    SettingsStore store;
    ASSERT_TRUE(store.Open(file.string()));
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.All(), (std::map<std::string, int>{{"good", 5}}));
    std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ignored 3"), std::string::npos) << warnings[0];
    // Bad rows don't count as a corrupt store, so the file stays where it is and the good row is
    // still read.
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
}

TEST_F(SettingsStoreTest, UnwritableStoreWarnsOnceAndKeepsValuesInMemory) {
    struct Case {
        const char* name;
        bool opens;
        std::function<fs::path(const fs::path&)> pathIn;  // where the store goes
        std::function<void(const fs::path&)> afterOpen;   // how it breaks once open
    };
    // Paths under a regular file are refused even to root, unlike read-only folders.
    const Case cases[] = {
        {"folder is a regular file", false,
         [](const fs::path& d) {
             WriteFile(d / "blocker", "x");
             return d / "blocker" / "settings.db";
         },
         [](const fs::path&) {}},
        {"folder under a regular file", false,
         [](const fs::path& d) {
             WriteFile(d / "blocker", "x");
             return d / "blocker" / "sub" / "settings.db";
         },
         [](const fs::path&) {}},
        {"folder removed while running", true, [](const fs::path& d) { return d / "sub" / "settings.db"; },
         [](const fs::path& d) { fs::remove_all(d / "sub"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::Clear();
        // pathIn also puts the obstacle in place, so it must run after the folder is emptied and
        // before Open.
        fs::path storePath = c.pathIn(dir);

        SettingsStore store;
        EXPECT_EQ(store.Open(storePath.string()), c.opens);
        // Only the last case does anything here: its folder vanishes under an open store, so the
        // trouble can first show in a later write.
        c.afterOpen(dir);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.DeleteAll();
        store.SetInt("c", 3);
        store.SetInt("c", 4);

        EXPECT_FALSE(store.IsPersistent());
        // DeleteAll must work on memory even when the file is out of reach: a and b are gone, and
        // c holds its last value. The Open and the five changes together may log just one warning.
        EXPECT_EQ(store.All(), (std::map<std::string, int>{{"c", 4}}));
        std::vector<std::string> warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(storePath.string()), std::string::npos) << warnings[0];
    }
}

TEST_F(SettingsStoreTest, AJournalThatIsAFolderIsNamedAndTheStoredValuesAreStillRead) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(file.string()));
        store.SetInt("kept", 7);
    }
    // SQLite puts its rollback journal beside the database under this name, so a folder there
    // stops it from writing while the stored rows can still be read.
    fs::path journal = file.string() + "-journal";
    fs::create_directory(journal);
    {
        SettingsStore store;
        // False here means that changes can't be saved, not that nothing was loaded: the old value
        // is there and can be changed in memory.
        EXPECT_FALSE(store.Open(file.string()));
        EXPECT_EQ(store.All(), (std::map<std::string, int>{{"kept", 7}}));
        store.SetInt("kept", 8);
        EXPECT_EQ(store.GetInt("kept"), 8);
        std::vector<std::string> warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        for (const std::string& part : {journal.string() + " is a folder", std::string("for this session only")})
            EXPECT_NE(warnings[0].find(part), std::string::npos) << warnings[0];
    }
    // With the folder gone, a new store must show 7 from the file. The 8 lived only in the memory
    // of the blocked session.
    fs::remove(journal);
    SettingsStore store;
    ASSERT_TRUE(store.Open(file.string()));
    EXPECT_EQ(store.GetInt("kept"), 7) << "the change of the blocked session was never written";
}

TEST_F(SettingsStoreTest, AJournalThatBecomesAFolderWhileRunningIsNamed) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file.string()));
    // Open has already succeeded, so the obstacle is first met by SetInt, which must name the
    // cause and still keep the value in memory.
    fs::create_directory(file.string() + "-journal");
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("-journal is a folder"), std::string::npos) << warnings[0];
}

namespace {
// Another game's connection to the same file, holding its write lock until it lets go.
class OtherGame {
public:
    explicit OtherGame(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
        // write. Other connections can't write until this transaction ends.
        Run("BEGIN IMMEDIATE");
    }
    ~OtherGame() { sqlite3_close(db); }  // a transaction still open is rolled back
    void Run(const std::string& sql) { EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

private:
    sqlite3* db = nullptr;
};

// Reads through a new store, so the answer comes from the file and not from the memory of a store
// under test.
std::map<std::string, int> StoredIn(const fs::path& file) {
    SettingsStore store;
    EXPECT_TRUE(store.Open(file.string()));
    return store.All();
}
}  // namespace

// Two games on one folder: each store read the file before the other wrote.
TEST_F(SettingsStoreTest, WritesThatDependOnTheStoredValueReadTheFileNotMemory) {
    // Both open while the file is still empty, so early knows nothing of the values that late
    // writes next.
    SettingsStore early, late;
    ASSERT_TRUE(early.Open(file.string()));
    ASSERT_TRUE(late.Open(file.string()));
    late.SetInt("best", 500);
    late.SetInt("count", 3);
    late.SetInt("unlocked", 7);

    // Judged by early's memory, where the key is missing, 300 would win and lower the stored 500.
    // Likewise the count below must go from 3 to 4, where memory alone would give 1.
    EXPECT_EQ(early.RaiseInt("best", 300), 500);
    EXPECT_EQ(early.GetInt("best"), 500) << "memory takes what the file holds";
    EXPECT_EQ(early.RaiseInt("new best", 4), 4);
    EXPECT_FALSE(early.SetIntIfMissing("unlocked", 9));
    EXPECT_EQ(early.GetInt("unlocked"), 7);
    EXPECT_TRUE(early.SetIntIfMissing("fresh", 2));
    EXPECT_EQ(early.UpdateInt("count", [](std::optional<int> n) { return n.value_or(0) + 1; }), 4);
    EXPECT_EQ(late.RaiseInt("best", 700), 700);

    EXPECT_EQ(StoredIn(file),
              (std::map<std::string, int>{{"best", 700}, {"count", 4}, {"unlocked", 7}, {"fresh", 2}, {"new best", 4}}));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SettingsStoreTest, AWriteThatFindsTheFileHeldIsKeptAndSavedWithALaterOne) {
    SettingsStore store;
    // A small wait keeps each write that meets the held file from stalling the test for long.
    store.SetBusyWait(20);
    ASSERT_TRUE(store.Open(file.string()));
    store.SetInt("best", 1);
    {
        OtherGame other(file);
        // Not committed yet, so the store can't see the 9: its raise to 5 starts from the 1 it
        // wrote itself.
        other.Run("UPDATE settings SET value = 9 WHERE key = 'best'");
        store.SetInt("a", 1);
        EXPECT_EQ(store.RaiseInt("best", 5), 5) << "meanwhile memory has it";
        store.UpdateInt("count", [](std::optional<int> n) { return n.value_or(0) + 1; });
        EXPECT_EQ(store.All(), (std::map<std::string, int>{{"best", 5}, {"a", 1}, {"count", 1}}));
        other.Run("INSERT INTO settings VALUES ('count', 40)");
        other.Run("COMMIT");
    }
    // This write finds the lock free and takes the waiting ones along. For best, the other game's
    // 9 beats the put-off 5; count becomes 40 + 1 = 41, where memory had 1.
    store.SetInt("c", 3);
    // The put-off raise and count run again on the other game's values.
    const std::map<std::string, int> expected = {{"best", 9}, {"a", 1}, {"count", 41}, {"c", 3}};
    EXPECT_EQ(store.All(), expected);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(StoredIn(file), expected);
    std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u) << "one warning while the file stays held";
    for (const std::string& part : {file.string(), std::string("another game"), std::string("saving a")})
        EXPECT_NE(warnings[0].find(part), std::string::npos) << warnings[0];

    // Put off again, then saved as the store closes; or lost, with a warning, when still held then.
    {
        // This transaction is rolled back as the scope ends, so the lock is free again before
        // Close makes the last attempt to save d.
        OtherGame other(file);
        store.SetInt("d", 4);
    }
    store.Close();
    EXPECT_EQ(StoredIn(file).count("d"), 1u);
    ASSERT_TRUE(store.Open(file.string()));
    {
        OtherGame other(file);
        store.SetInt("e", 5);
        // Here Close runs while the other connection still holds the lock, so e can't be saved and
        // must be reported as lost.
        store.Close();
    }
    EXPECT_EQ(StoredIn(file).count("e"), 0u);
    warnings = Warnings();
    // The first warning still counts. Holding the file again for d and then for e adds one each,
    // and the loss at Close makes four.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[3].find("are lost"), std::string::npos) << warnings[3];
}

namespace {
// Listeners owned by scene objects, on a store in memory.
class SettingsListenerTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the engine is needed below to create the
        // owner.
        EngineFixture::SetUp();
        store.Open("");
        owner = engine->CreateObject("Owner");
    }
    // Subscribes on behalf of `by`, writing each value it is told into `heard`.
    SettingsStore::ListenerId Listen(const std::string& key, Entity* by, std::vector<int>& heard) {
        // The listener keeps a reference to the vector, so the vector must outlive every change
        // that can still reach this subscription.
        return store.Subscribe(key, by, [&heard](int value) { heard.push_back(value); });
    }

    SettingsStore store;
    GameObject* owner = nullptr;
    std::vector<int> heard;
};
}  // namespace

TEST_F(SettingsListenerTest, ToldOfEachNewValueOfItsKeyOnly) {
    Listen("Scheme", owner, heard);
    store.SetInt("Scheme", 0);  // a new key is a change, even to the value a missing key reads
    store.SetInt("Scheme", 0);
    store.SetInt("Other", 7);
    store.SetInt("Scheme", 1);
    store.DeleteAll();          // the key now reads 0
    store.DeleteAll();          // nothing left to remove
    store.SetInt("Scheme", 1);  // after DeleteAll the key is new again
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(store.GetInt("Scheme"), 1) << "the listener is told after the value is stored";
}

TEST_F(SettingsListenerTest, ToldOfWhatAnotherGameStoredWhenAWriteReadsItBack) {
    fs::path file = UniqueTempPath("harvok-listened.sqlite");
    fs::remove(file);
    SettingsStore early, late;
    ASSERT_TRUE(early.Open(file.string()));
    ASSERT_TRUE(late.Open(file.string()));
    early.Subscribe("best", owner, [this](int value) { heard.push_back(value); });
    late.SetInt("best", 500);
    // The raise finds 500 in the file, so memory goes from no value to 500 and the listener hears
    // 500, not the 300 offered. The second raise changes nothing in memory and stays silent.
    early.RaiseInt("best", 300);
    early.RaiseInt("best", 300);
    early.Close();
    late.Close();
    fs::remove(file);
    EXPECT_EQ(heard, (std::vector<int>{500}));
}

TEST_F(SettingsListenerTest, NotToldOnceUnsubscribed) {
    std::vector<int> other;
    SettingsStore::ListenerId first = Listen("Scheme", owner, heard);
    Listen("Scheme", owner, other);
    store.SetInt("Scheme", 1);
    // Both listeners share key and owner, so only the id tells them apart: the other one must go
    // on hearing changes.
    store.Unsubscribe(first);
    store.SetInt("Scheme", 0);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_EQ(other, (std::vector<int>{1, 0}));
}

TEST_F(SettingsListenerTest, NeverCallsAnOwnerThatWasRemoved) {
    GameObject* holder = engine->CreateObject("Holder");
    auto* listener = holder->AddComponent<Recorder>();
    std::vector<int> byBehaviour;
    Listen("Scheme", owner, heard);
    Listen("Scheme", listener, byBehaviour);
    store.SetInt("Scheme", 1);
    engine->Destroy(owner);
    listener->DestroySelf();
    // One owner is a whole object, the other a single component, and neither listener is
    // unsubscribed by hand. The step lets both removals take effect before the next change.
    Step();
    store.SetInt("Scheme", 0);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_EQ(byBehaviour, (std::vector<int>{1}));
}

TEST_F(SettingsListenerTest, AListenerMayUnsubscribeAnotherWhileBeingTold) {
    std::vector<int> later;
    SettingsStore::ListenerId second = 0;
    // second is captured by reference because its id is known only after the next subscription.
    // This listener was added first and is told first, so the one it drops is still waiting for
    // the same change and must be passed over.
    store.Subscribe("Scheme", owner, [&](int value) {
        heard.push_back(value);
        store.Unsubscribe(second);
        Listen("Scheme", owner, later);  // joins for the next change, not this one
    });
    std::vector<int> dropped;
    second = Listen("Scheme", owner, dropped);
    store.SetInt("Scheme", 1);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_TRUE(dropped.empty());
    EXPECT_TRUE(later.empty());
}
