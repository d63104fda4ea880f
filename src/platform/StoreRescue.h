// A preference store whose file is damaged: kept aside under a name of its own, every entry that can
// still be read out of it handed back, so that a new store in its place starts with them.
#pragma once

#include <map>
#include <string>

struct sqlite3;

class StoreRescue {
public:
    // Whether an open store's file is damaged: SQLite's quick check over every page. A store that
    // could not be checked (another program holds it) is not taken for damaged.
    static bool IsDamaged(sqlite3* db, std::string& reason);
    // Moves the file and its write-ahead log to `path.unreadable.TIME` and reads every entry it can
    // out of that; false with the reason when the file could not be moved.
    static bool KeepAside(const std::string& path, std::string& aside,
                          std::map<std::string, std::string>& entries, std::string& error);
};
