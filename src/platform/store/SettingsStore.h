#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Handle.h"

struct sqlite3;
struct sqlite3_stmt;

// Integer settings under string keys, kept per user between launches in an SQLite file.
// Reads come from memory; every write is committed to the file before it returns. When the
// file can't be used the store warns once and carries on from memory, so the game never stops
// over its settings. Whoever must follow a setting subscribes to its key and is told of changes.
//
// A player may start the game twice on one folder, so another game may write the file at any
// time. Each write takes the file's write lock at its start and waits its turn; a write that
// depends on the stored value (raising a best, counting) reads it in the same transaction, and
// the value the file ends with is what memory then holds. A write that still finds the file busy
// is kept, and tried again with the next write and when the store closes.
class SettingsStore {
public:
    using ListenerId = uint64_t;
    // How long a write waits for another game to let go of the file before it is put off.
    static constexpr int defaultBusyWaitMs = 2000;
    SettingsStore() = default;
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The store the game itself uses.
    static SettingsStore& Main();

    // Opens (or creates) the store at filePath and loads its values; an empty path keeps the
    // store in memory only. A corrupt file is moved aside and replaced by a fresh store.
    // Returns false when the file can't be used and the store fell back to memory.
    bool Open(const std::string& filePath);
    // Closes the file and forgets all values.
    void Close();

    bool HasKey(const std::string& key) const;
    // A missing key reads 0.
    int GetInt(const std::string& key) const;
    // The last writer wins.
    void SetInt(const std::string& key, int value);
    // Keeps the higher of the stored value and value (a missing key takes value), compared in the
    // file, so a higher value another game stored is never lowered; returns what is now stored.
    // A value that memory already holds or passes writes nothing.
    int RaiseInt(const std::string& key, int value);
    // Stores value only under a key the file does not hold yet; true when this call added it.
    // A key memory already holds writes nothing.
    bool SetIntIfMissing(const std::string& key, int value);
    // Stores change(stored value, or none for a missing key), read and written in one transaction
    // so that no other game writes in between; returns the new value. When the file is busy the
    // change runs on memory's value now and again on the file's with a later write, so it must own
    // everything it uses.
    int UpdateInt(const std::string& key, std::function<int(std::optional<int>)> change);
    // Forgets one key, in memory and in the file; tells no one.
    void Remove(const std::string& key);
    void DeleteAll();
    const std::map<std::string, int>& All() const;

    // False when running from memory only.
    bool IsPersistent() const;
    // How long each write waits for another game, defaultBusyWaitMs unless set.
    void SetBusyWait(int milliseconds) { busyWaitMs = milliseconds; }

    // Calls onChange with the new value whenever a write leaves the key with a value it did not hold
    // (a new key, or another value, also one that another game stored and the write read back),
    // and with 0 (what a missing key reads) for each key DeleteAll removes; loading and Close tell
    // no one. The listener lasts until it
    // is unsubscribed or its owner is removed: a removed owner is never called.
    ListenerId Subscribe(const std::string& key, Entity* owner, std::function<void(int)> onChange);
    void Unsubscribe(ListenerId id);

private:
    enum class OpenResult { Ok, Corrupt, Unwritable };
    // One write, kept until the file holds it: the key's new value from its stored one (none:
    // missing; a none result removes the key), or the wipe of every key.
    struct Change {
        std::string key;
        std::function<std::optional<int>(std::optional<int>)> rule;
        bool wipe = false;
        bool heard = true;      // listeners are told of the change
        std::string what;       // for the warning: "saving KEY"
    };
    struct Listener {
        ListenerId id;
        std::string key;
        Handle<Entity> owner;
        std::function<void(int)> onChange;
    };

    // SQLite's busy handler: waits in short steps for another game's write, up to busyWaitMs.
    static int WaitForTheFile(void* self, int attempt);
    OpenResult OpenDatabase(std::string& reason);
    // Reads the file's values into memory; SQLITE_DONE when all were read.
    int LoadValues();
    // A folder where the journal goes blocks every write and even reads: the values are read
    // without it, the store stays in memory, and the player is told. False when there is none.
    bool OpenBesideBlockedJournal();
    bool JournalIsFolder() const;
    bool MoveAside(std::string& asidePath, std::string& reason) const;
    void ReportUnwritable(const std::string& reason);
    void CloseDatabase();
    // Writes change (after the ones put off) and brings memory to what the file now holds; the
    // key's value afterwards.
    std::optional<int> Write(Change change);
    // Every unsaved change in one write transaction; the value each left its key with. False when
    // the file was busy (the changes stay unsaved) or failed (the store went to memory only).
    bool SaveUnsaved(std::vector<std::optional<int>>& results);
    int ReadStored(const std::string& key, std::optional<int>& value);
    void Apply(const Change& change, std::optional<int> result);
    std::optional<int> Cached(const std::string& key) const;
    void Notify(const std::string& key, int value);

    std::string path;
    std::map<std::string, int> values;
    sqlite3* db = nullptr;
    sqlite3_stmt* setStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    sqlite3_stmt* removeStatement = nullptr;
    sqlite3_stmt* getStatement = nullptr;
    std::vector<Change> unsaved;
    bool warnedBusy = false;  // once for each time the file stays busy
    int busyWaitMs = defaultBusyWaitMs;
    std::chrono::steady_clock::time_point busySince;
    std::vector<Listener> listeners;
    ListenerId lastListener = 0;
};
