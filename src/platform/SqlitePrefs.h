// The preference store on disk: one SQLite file in the data folder holding the saves and
// every other kept text, each Save committed in one transaction that survives a power cut.
#pragma once

#include <functional>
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
    // What opening does with a file that is no store, or whose pages are damaged: refuse it, or
    // keep it aside and start a new store with every entry that could be read out of it.
    enum class IfDamaged { Refuse, KeepAside };

    // Opens (creating) the store; nullptr with the reason when it can't.
    static std::unique_ptr<SqlitePrefs> Open(const std::string& path, std::string& error,
                                             Durability durability = Durability::Disk,
                                             IfDamaged ifDamaged = IfDamaged::Refuse);
    // Opens an existing store only to look into it (an export, a simulation): as Open where its
    // folder can be written, else read-only, so that a read-only disk or folder serves too and
    // nothing is made there. Its Save fails.
    static std::unique_ptr<SqlitePrefs> OpenToRead(const std::string& path, std::string& error);
    // After a damaged file was kept aside: where, and how much of it came back, for the player.
    const std::string& RescueNote() const { return rescueNote; }
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    // Reads see every write, saved or not; a read that fails logs one error line.
    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    bool Lookup(const std::string& key, std::optional<std::string>& value,
                std::string& failure) const override;
    // Writes wait in memory until Save commits them all at once; closing without Save drops them.
    void SetString(const std::string& key, const std::string& value) override;
    // A failed commit logs one error line and keeps the writes for the next Save.
    bool Save() override;
    std::string SaveFailure() const override { return saveFailure; }
    // Whether the last Save failed for want of room on the disk.
    bool OutOfSpace() const { return outOfSpace; }
    // Told whenever saving starts to fail, fails for another reason, or works again.
    void OnSaveOutcomeChanged(std::function<void()> listener) { outcomeChanged = std::move(listener); }

private:
    explicit SqlitePrefs(sqlite3* connection) : db(connection) {}
    static std::unique_ptr<SqlitePrefs> OpenFile(const std::string& path, std::string& error,
                                                 Durability durability, bool& damaged);
    static std::unique_ptr<SqlitePrefs> Rescue(const std::string& path, std::string& error,
                                               Durability durability);
    bool Prepare(Durability durability, std::string& error);
    bool PrepareStatements();
    static std::unique_ptr<SqlitePrefs> OpenReadOnly(const std::string& path, std::string& error);
    bool ReadCommitted(const std::string& key, std::optional<std::string>& value, std::string& failure) const;
    // Whether the key is committed, without reading its value (a save is 30 KB).
    bool HasCommitted(const std::string& key) const;
    bool CommitPending();
    bool Execute(const char* sql);
    void NoteOutcome(std::string failure, bool noRoom);

    sqlite3* db;
    sqlite3_stmt* selectValue = nullptr;
    sqlite3_stmt* selectKey = nullptr;
    sqlite3_stmt* upsertValue = nullptr;
    std::map<std::string, std::string> pending;
    std::string saveFailure;
    bool outOfSpace = false;
    std::function<void()> outcomeChanged;
    std::string rescueNote;
};
