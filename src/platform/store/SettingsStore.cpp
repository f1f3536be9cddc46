#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/StoredFiles.h"

namespace {
constexpr int maxAsideCopies = 1000;

// A file path as the path of a file: URI, with the characters a URI gives meaning to escaped.
std::string UriPath(const std::string& path) {
    std::string uri;
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xf];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another game holds the file: worth trying again later.
bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Steps a statement that returns no rows, and makes it ready for its next use.
int Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}
}  // namespace

SettingsStore::~SettingsStore() { Close(); }

int SettingsStore::WaitForTheFile(void* self, int attempt) {
    // SQLite's own timeout sleeps ever longer, up to a tenth of a second, and a game that writes on
    // every frame lets go of the file only briefly between its writes: such sleeps miss them all.
    auto* store = static_cast<SettingsStore*>(self);
    auto now = std::chrono::steady_clock::now();
    if (attempt == 0) store->busySince = now;
    if (now - store->busySince >= std::chrono::milliseconds(store->busyWaitMs)) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    return 1;
}

SettingsStore& SettingsStore::Main() {
    static SettingsStore store;
    return store;
}

bool SettingsStore::Open(const std::string& filePath) {
    Close();
    path = filePath;
    if (path.empty()) return true;

    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            ReportUnwritable("can't create folder " + folder.string() + ": " + error.message());
            return false;
        }
    }

    if (OpenBesideBlockedJournal()) return false;
    std::string reason;
    OpenResult result = OpenDatabase(reason);
    if (result == OpenResult::Corrupt) {
        std::string asidePath;
        std::string moveReason;
        if (!MoveAside(asidePath, moveReason)) {
            ReportUnwritable("it is corrupt (" + reason + ") and can't be moved aside: " + moveReason);
            return false;
        }
        Log::Warning("settings store " + path + " is corrupt (" + reason + "); moved it to " + asidePath +
                     " and started a fresh store");
        StoredFiles::Changed();
        result = OpenDatabase(reason);
    }
    if (result != OpenResult::Ok) {
        ReportUnwritable(reason);
        return false;
    }
    StoredFiles::Changed();
    return true;
}

SettingsStore::OpenResult SettingsStore::OpenDatabase(std::string& reason) {
    // The stores hold a few rows: no connection sets aside page cache memory in bulk before it needs
    // it (about 87 KiB each otherwise). Set once, before the library's first use.
    static const bool noBulkCache = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
    (void)noBulkCache;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Closes the half-open file and says whether the failure means the file's contents are bad.
    auto fail = [&](int code, bool malformedTable) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        bool corrupt = IsCorruption(code) || (malformedTable && (code & 0xff) == SQLITE_ERROR);
        CloseDatabase();
        return corrupt ? OpenResult::Corrupt : OpenResult::Unwritable;
    };
    if (rc != SQLITE_OK) return fail(rc, false);
    // Another launch of the game may hold the file briefly; wait for it rather than fail.
    sqlite3_busy_handler(db, WaitForTheFile, this);

    // Rollback journal with synchronous=FULL: every write is its own transaction whose journal and
    // database writes are fsynced before it returns, so a returned write survives the process being
    // killed and even power loss (one put off while another game held the file is kept in memory
    // until a later write saves it). Settings change rarely, so the extra syncs cost nothing that
    // matters, and unlike WAL the store stays a single file (no -wal/-shm to move aside with it).
    rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);
    rc = sqlite3_step(check);
    std::string checkResult;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        checkResult = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc, false);
    if (checkResult != "ok") {
        for (char& c : checkResult)
            if (c == '\n') c = ' ';
        reason = "integrity check: " + checkResult;
        CloseDatabase();
        return OpenResult::Corrupt;
    }

    // A read-only file is still read, so the player keeps their settings for this run.
    bool writable = sqlite3_db_readonly(db, "main") == 0;
    if (writable) {
        rc = sqlite3_exec(db,
                          "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, true);
        // Preparing the upsert also checks that key is the table's primary key.
        rc = sqlite3_prepare_v2(db,
                                "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                -1, &setStatement, nullptr);
        if (rc != SQLITE_OK) return fail(rc, true);
        rc = sqlite3_prepare_v2(db, "DELETE FROM settings", -1, &deleteAllStatement, nullptr);
        if (rc != SQLITE_OK) return fail(rc, true);
        rc = sqlite3_prepare_v2(db, "DELETE FROM settings WHERE key = ?1", -1, &removeStatement, nullptr);
        if (rc != SQLITE_OK) return fail(rc, true);
        rc = sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &getStatement, nullptr);
        if (rc != SQLITE_OK) return fail(rc, true);
    }

    rc = LoadValues();
    if (rc != SQLITE_DONE) return fail(rc, writable);

    if (!writable) {
        reason = "the file is read-only";
        CloseDatabase();
        return OpenResult::Unwritable;
    }
    return OpenResult::Ok;
}

int SettingsStore::LoadValues() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::map<std::string, int> loaded;
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        sqlite3_int64 value = sqlite3_column_int64(select, 1);
        if (sqlite3_column_type(select, 0) == SQLITE_NULL || sqlite3_column_type(select, 1) != SQLITE_INTEGER ||
            value < INT_MIN || value > INT_MAX) {
            ++skipped;
            continue;
        }
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        loaded[std::string(key, static_cast<size_t>(sqlite3_column_bytes(select, 0)))] = static_cast<int>(value);
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return rc;
    if (skipped > 0) {
        Log::Warning("settings store " + path + ": ignored " + std::to_string(skipped) +
                     " entries that aren't whole numbers");
    }
    values = std::move(loaded);
    return rc;
}

bool SettingsStore::JournalIsFolder() const {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::symlink_status(path + "-journal", error));
}

bool SettingsStore::OpenBesideBlockedJournal() {
    if (!JournalIsFolder()) return false;
    std::string journal = path + "-journal";
    // Read as a file nothing else writes: the folder in the journal's place is then never looked at.
    int rc = sqlite3_open_v2(("file:" + UriPath(path) + "?immutable=1").c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) rc = LoadValues();
    bool read = rc == SQLITE_DONE;
    std::string why = read ? "" : std::string(" (") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")";
    CloseDatabase();
    Log::Warning("settings store " + path + " can't be written: its journal " + journal +
                 " is a folder, not a file; remove that folder to save settings again. " +
                 (read ? "The stored settings were read; " : "The stored settings could not be read" + why + "; ") +
                 "changes are kept for this session only");
    return true;
}

bool SettingsStore::MoveAside(std::string& asidePath, std::string& reason) const {
    std::error_code error;
    for (int n = 1;; ++n) {
        if (n > maxAsideCopies) {
            reason = "too many earlier corrupt copies";
            return false;
        }
        asidePath = path + ".corrupt-" + std::to_string(n);
        bool taken = std::filesystem::exists(std::filesystem::symlink_status(asidePath, error));
        if (error && error != std::errc::no_such_file_or_directory) {
            reason = error.message();
            return false;
        }
        if (!taken) break;
    }
    std::filesystem::rename(path, asidePath, error);
    if (error) {
        reason = error.message();
        return false;
    }
    return true;
}

void SettingsStore::ReportUnwritable(const std::string& reason) {
    // Dropping the file here is what keeps this to one warning: later writes stay in memory.
    CloseDatabase();
    std::string blocked = JournalIsFolder() ? "; its journal " + path + "-journal is a folder, not a file" : "";
    Log::Warning("settings store " + path + " can't be written (" + reason + blocked +
                 "); settings changed now will be lost when the game closes");
}

void SettingsStore::CloseDatabase() {
    sqlite3_finalize(setStatement);
    sqlite3_finalize(deleteAllStatement);
    sqlite3_finalize(removeStatement);
    sqlite3_finalize(getStatement);
    setStatement = nullptr;
    deleteAllStatement = nullptr;
    removeStatement = nullptr;
    getStatement = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
}

void SettingsStore::Close() {
    if (db && !unsaved.empty()) {
        std::vector<std::optional<int>> results;
        if (!SaveUnsaved(results) && db) {
            Log::Warning("settings store " + path + " is still held by another game as this one closes; " +
                         std::to_string(unsaved.size()) + " changes (" + unsaved.front().what + " first) are lost");
        }
    }
    unsaved.clear();
    warnedBusy = false;
    CloseDatabase();
    values.clear();
    path.clear();
}

bool SettingsStore::HasKey(const std::string& key) const { return values.count(key) > 0; }

int SettingsStore::GetInt(const std::string& key) const {
    auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
}

std::optional<int> SettingsStore::Cached(const std::string& key) const {
    auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional<int>(found->second);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Write({key, [value](std::optional<int>) { return value; }, false, true, "saving " + key});
}

int SettingsStore::RaiseInt(const std::string& key, int value) {
    // A key that is only ever raised holds at least what memory holds, in the file too.
    if (auto cached = Cached(key); cached && *cached >= value) return *cached;
    auto raise = [value](std::optional<int> stored) { return stored ? std::max(*stored, value) : value; };
    return Write({key, raise, false, true, "saving " + key}).value_or(value);
}

bool SettingsStore::SetIntIfMissing(const std::string& key, int value) {
    if (HasKey(key)) return false;
    // Shared: a change put off runs again after this call has returned.
    auto added = std::make_shared<bool>(false);
    auto addIfMissing = [value, added](std::optional<int> stored) {
        *added = !stored;
        return stored ? *stored : value;
    };
    Write({key, addIfMissing, false, true, "saving " + key});
    return *added;
}

int SettingsStore::UpdateInt(const std::string& key, std::function<int(std::optional<int>)> change) {
    auto rule = [change = std::move(change)](std::optional<int> stored) -> std::optional<int> { return change(stored); };
    return Write({key, rule, false, true, "saving " + key}).value_or(0);
}

void SettingsStore::Remove(const std::string& key) {
    if (!HasKey(key)) return;
    Write({key, [](std::optional<int>) { return std::optional<int>(); }, false, false, "removing " + key});
}

void SettingsStore::DeleteAll() { Write({"", nullptr, true, true, "clearing the store"}); }

std::optional<int> SettingsStore::Write(Change change) {
    // What listeners may hear of, as memory holds it before: a change put off earlier is written
    // now too, and the file may answer it otherwise than memory did.
    std::map<std::string, std::optional<int>> before;
    auto remember = [&](const Change& c) {
        if (c.wipe) {
            for (const auto& [key, value] : values) before.try_emplace(key, value);
        } else if (c.heard) {
            before.try_emplace(c.key, Cached(c.key));
        }
    };
    for (const Change& c : unsaved) remember(c);
    remember(change);
    std::string key = change.key;
    unsaved.push_back(std::move(change));

    std::vector<std::optional<int>> results;
    if (db && SaveUnsaved(results)) {
        for (size_t i = 0; i < unsaved.size(); ++i) Apply(unsaved[i], results[i]);
        unsaved.clear();
    } else {
        const Change& latest = unsaved.back();
        Apply(latest, latest.wipe ? std::nullopt : latest.rule(Cached(latest.key)));
        // From memory only there is no file to try again.
        if (!db) unsaved.clear();
    }
    // After every change is in, so that whoever is told reads the store as it now is.
    for (const auto& [told, old] : before) {
        std::optional<int> now = Cached(told);
        if (now != old) Notify(told, now.value_or(0));
    }
    return Cached(key);
}

void SettingsStore::Apply(const Change& change, std::optional<int> result) {
    if (change.wipe) {
        values.clear();
    } else if (result) {
        values[change.key] = *result;
    } else {
        values.erase(change.key);
    }
}

bool SettingsStore::SaveUnsaved(std::vector<std::optional<int>>& results) {
    // The write lock at the start: SQLite fails a transaction that has read and then asks for the
    // lock while another game holds it at once, without waiting for it.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < unsaved.size(); ++i) {
        const Change& c = unsaved[i];
        std::optional<int> result;
        if (c.wipe) {
            rc = Run(deleteAllStatement);
        } else {
            std::optional<int> stored;
            rc = ReadStored(c.key, stored);
            if (rc != SQLITE_OK) break;
            result = c.rule(stored);
            sqlite3_stmt* statement = result ? setStatement : removeStatement;
            BindKey(statement, c.key);
            if (result) sqlite3_bind_int(statement, 2, *result);
            rc = Run(statement);
        }
        results.push_back(result);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    std::string error = rc == SQLITE_OK ? "" : sqlite3_errmsg(db);
    // A failed statement or commit leaves the transaction open.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    StoredFiles::Changed();
    if (rc == SQLITE_OK) {
        if (warnedBusy) Log::Message("settings store " + path + " is free again; the changes put off are saved");
        warnedBusy = false;
        return true;
    }
    results.clear();
    const std::string& what = unsaved.back().what;
    if (IsBusy(rc)) {
        if (!warnedBusy) {
            Log::Warning("settings store " + path + " is held by another game (" + error + "); " + what +
                         " is kept and saved with the next change");
        }
        warnedBusy = true;
        return false;
    }
    ReportUnwritable(what + " failed: " + error);
    return false;
}

int SettingsStore::ReadStored(const std::string& key, std::optional<int>& value) {
    BindKey(getStatement, key);
    int rc = sqlite3_step(getStatement);
    value.reset();
    // As on loading, a value that isn't a whole number of int's range counts as missing.
    if (rc == SQLITE_ROW && sqlite3_column_type(getStatement, 0) == SQLITE_INTEGER) {
        sqlite3_int64 stored = sqlite3_column_int64(getStatement, 0);
        if (stored >= INT_MIN && stored <= INT_MAX) value = static_cast<int>(stored);
    }
    sqlite3_reset(getStatement);
    sqlite3_clear_bindings(getStatement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

const std::map<std::string, int>& SettingsStore::All() const { return values; }

bool SettingsStore::IsPersistent() const { return db != nullptr; }

SettingsStore::ListenerId SettingsStore::Subscribe(const std::string& key, Entity* owner,
                                                   std::function<void(int)> onChange) {
    listeners.push_back({++lastListener, key, owner, std::move(onChange)});
    return lastListener;
}

void SettingsStore::Unsubscribe(ListenerId id) {
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

void SettingsStore::Notify(const std::string& key, int value) {
    std::erase_if(listeners, [](const Listener& l) { return !l.owner; });
    // By id, looked up again before each call: a listener may subscribe or unsubscribe others while it runs.
    std::vector<ListenerId> due;
    for (const Listener& l : listeners)
        if (l.key == key) due.push_back(l.id);
    for (ListenerId id : due) {
        auto it = std::find_if(listeners.begin(), listeners.end(), [id](const Listener& l) { return l.id == id; });
        if (it == listeners.end() || !it->owner) continue;
        auto onChange = it->onChange;  // a copy, since the call may change the list
        onChange(value);
    }
}
