// Holds a store's write lock from a connection of its own, as another program looking into the file
// might, until released or gone.
#pragma once

#include <sqlite3.h>

#include <string>

class WriteLockHolder {
public:
    explicit WriteLockHolder(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        locked = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLockHolder() { sqlite3_close(db); }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;
    void Release() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }

    bool locked = false;

private:
    sqlite3* db = nullptr;
};
