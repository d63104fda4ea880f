// The preference store on disk: one SQLite file in the data folder holding the saves and
// every other kept text, each Save committed in one transaction that survives a power cut.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePrefs : public Prefs {
public:
    // How far a commit goes before Save returns: to the disk (a power cut keeps it), or only to the
    // system (a folder that is thrown away after the run: a script's or a screenshot's).
    enum class Durability { Disk, Throwaway };

    // Opens (creating) the store; nullptr with the reason when it can't.
    static std::unique_ptr<SqlitePrefs> Open(const std::string& path, std::string& error,
                                             Durability durability = Durability::Disk);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    // Reads see every write, saved or not.
    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    // Writes wait in memory until Save commits them all at once; closing without Save drops them.
    void SetString(const std::string& key, const std::string& value) override;
    // A failed commit logs one error line and keeps the writes for the next Save.
    bool Save() override;

private:
    explicit SqlitePrefs(sqlite3* connection) : db(connection) {}
    bool Prepare(Durability durability, std::string& error);
    std::optional<std::string> ReadCommitted(const std::string& key) const;
    // Whether the key is committed, without reading its value (a save is 30 KB).
    bool HasCommitted(const std::string& key) const;
    bool CommitPending();
    bool Execute(const char* sql);

    sqlite3* db;
    sqlite3_stmt* selectValue = nullptr;
    sqlite3_stmt* selectKey = nullptr;
    sqlite3_stmt* upsertValue = nullptr;
    std::map<std::string, std::string> pending;
};
