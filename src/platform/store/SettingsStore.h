#pragma once
#include <cstdint>
#include <functional>
#include <map>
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
class SettingsStore {
public:
    using ListenerId = uint64_t;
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
    void SetInt(const std::string& key, int value);
    // Forgets one key, in memory and in the file; tells no one.
    void Remove(const std::string& key);
    void DeleteAll();
    const std::map<std::string, int>& All() const;

    // False when running from memory only.
    bool IsPersistent() const;

    // Calls onChange with the new value whenever SetInt stores a value the key did not hold (a new
    // key, or another value), and with 0 (what a missing key reads) for each key DeleteAll
    // removes; loading and Close tell no one. The listener lasts until it
    // is unsubscribed or its owner is removed: a removed owner is never called.
    ListenerId Subscribe(const std::string& key, Entity* owner, std::function<void(int)> onChange);
    void Unsubscribe(ListenerId id);

private:
    enum class OpenResult { Ok, Corrupt, Unwritable };
    struct Listener {
        ListenerId id;
        std::string key;
        Handle<Entity> owner;
        std::function<void(int)> onChange;
    };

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
    void Save(const std::string& key, int value);
    void Notify(const std::string& key, int value);

    std::string path;
    std::map<std::string, int> values;
    sqlite3* db = nullptr;
    sqlite3_stmt* setStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    sqlite3_stmt* removeStatement = nullptr;
    std::vector<Listener> listeners;
    ListenerId lastListener = 0;
};
