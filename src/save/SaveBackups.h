// The rolling backups of one account's save: the newest few save documents with the time each was
// kept, under one key beside the save ("<union id>.backups"), newest first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class Prefs;

class SaveBackups {
public:
    static constexpr size_t MAX_KEPT = 5;
    static constexpr const char* KEY_SUFFIX = ".backups";

    struct Backup {
        std::string time;      // local time, ISO 8601 with its offset
        std::string document;  // the save document as it was stored
    };

    static std::string Key(const std::string& unionId);
    // Newest first; none when there are none, or when the list can't be read.
    static std::vector<Backup> List(const Prefs& store, const std::string& unionId);
    // Puts the backup first and lets the oldest beyond MAX_KEPT go; the caller commits, with the save.
    // A list that can't be read is kept under a key of its own and a new one started.
    static void Add(Prefs& store, const std::string& unionId, Backup backup);
    // The newest backup the game can load.
    static std::optional<Backup> NewestReadable(const Prefs& store, const std::string& unionId);
    // A backup's time as the settings panel shows it: "2026-12-30 18:00:00".
    static std::string ShownTime(const std::string& time);

private:
    static bool Parse(const std::string& text, std::vector<Backup>& backups);
    static std::string ToText(const std::vector<Backup>& backups);
};
