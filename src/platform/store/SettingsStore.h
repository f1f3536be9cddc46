#pragma once
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// Integer settings under string keys, kept per user between launches in an SQLite file.
// Reads come from memory; every write is committed to the file before it returns. When the
// file can't be used the store warns once and carries on from memory, so the game never stops
// over its settings.
class SettingsStore {
public:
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
    void DeleteAll();
    const std::map<std::string, int>& All() const;

    // False when running from memory only.
    bool IsPersistent() const;

private:
    enum class OpenResult { Ok, Corrupt, Unwritable };

    OpenResult OpenDatabase(std::string& reason);
    bool MoveAside(std::string& asidePath, std::string& reason) const;
    void ReportUnwritable(const std::string& reason);
    void CloseDatabase();

    std::string path;
    std::map<std::string, int> values;
    sqlite3* db = nullptr;
    sqlite3_stmt* setStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
};
