#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/StoredFiles.h"

namespace {
// Another launch of the game may hold the file briefly; wait for it rather than fail.
constexpr int busyTimeoutMs = 2000;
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
}  // namespace

SettingsStore::~SettingsStore() { CloseDatabase(); }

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
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Closes the half-open file and says whether the failure means the file's contents are bad.
    auto fail = [&](int code, bool malformedTable) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        bool corrupt = IsCorruption(code) || (malformedTable && (code & 0xff) == SQLITE_ERROR);
        CloseDatabase();
        return corrupt ? OpenResult::Corrupt : OpenResult::Unwritable;
    };
    if (rc != SQLITE_OK) return fail(rc, false);
    sqlite3_busy_timeout(db, busyTimeoutMs);

    // Rollback journal with synchronous=FULL: every SetInt is its own transaction whose journal and
    // database writes are fsynced before it returns, so a returned write survives the process being
    // killed and even power loss. Settings change rarely, so the extra syncs cost nothing that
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
    setStatement = nullptr;
    deleteAllStatement = nullptr;
    removeStatement = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
}

void SettingsStore::Close() {
    CloseDatabase();
    values.clear();
    path.clear();
}

bool SettingsStore::HasKey(const std::string& key) const { return values.count(key) > 0; }

int SettingsStore::GetInt(const std::string& key) const {
    auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    auto [slot, added] = values.try_emplace(key, value);
    bool changed = added || slot->second != value;
    slot->second = value;
    Save(key, value);
    if (changed) Notify(key, value);
}

void SettingsStore::Save(const std::string& key, int value) {
    if (!setStatement) return;
    sqlite3_bind_text(setStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(setStatement, 2, value);
    int rc = sqlite3_step(setStatement);
    std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
    sqlite3_reset(setStatement);
    sqlite3_clear_bindings(setStatement);
    if (rc != SQLITE_DONE) ReportUnwritable("saving " + key + " failed: " + error);
    StoredFiles::Changed();
}

void SettingsStore::Remove(const std::string& key) {
    if (values.erase(key) == 0 || !removeStatement) return;
    sqlite3_bind_text(removeStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(removeStatement);
    std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
    sqlite3_reset(removeStatement);
    sqlite3_clear_bindings(removeStatement);
    if (rc != SQLITE_DONE) ReportUnwritable("removing " + key + " failed: " + error);
    StoredFiles::Changed();
}

void SettingsStore::DeleteAll() {
    std::map<std::string, int> removed;
    removed.swap(values);
    if (deleteAllStatement) {
        int rc = sqlite3_step(deleteAllStatement);
        std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
        sqlite3_reset(deleteAllStatement);
        if (rc != SQLITE_DONE) ReportUnwritable("clearing the store failed: " + error);
        StoredFiles::Changed();
    }
    // After the wipe, so that whoever is told reads the store as it now is.
    // A listener told 0 may see the value it had: a removed key can mean another default to it.
    for (const auto& entry : removed) Notify(entry.first, 0);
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
