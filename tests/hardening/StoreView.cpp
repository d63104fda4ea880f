// Reads the store with a connection of its own: SQLite's write-ahead log lets a reader see the
// last commit while the game writes the next one.
#include "hardening/StoreView.h"

#include <sqlite3.h>

namespace {
// The game holds the write lock only while it commits; a reader waits that long at most.
constexpr int BUSY_TIMEOUT_MS = 1000;

std::string ColumnText(sqlite3_stmt* statement) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
}
}  // namespace

StoreView::StoreView(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
}

StoreView::~StoreView() {
    sqlite3_close(db);
}

std::optional<std::string> StoreView::Read(const std::string& key) const {
    sqlite3_stmt* statement = nullptr;
    if (!db || sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) !=
                   SQLITE_OK) {
        return std::nullopt;
    }
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<std::string> value;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        value = ColumnText(statement);
    }
    sqlite3_finalize(statement);
    return value;
}

std::vector<std::string> StoreView::KeysContaining(const std::string& part) const {
    sqlite3_stmt* statement = nullptr;
    std::vector<std::string> keys;
    if (!db || sqlite3_prepare_v2(db, "SELECT key FROM prefs WHERE instr(key, ?1) > 0", -1, &statement,
                                  nullptr) != SQLITE_OK) {
        return keys;
    }
    sqlite3_bind_text(statement, 1, part.data(), static_cast<int>(part.size()), SQLITE_STATIC);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        keys.push_back(ColumnText(statement));
    }
    sqlite3_finalize(statement);
    return keys;
}
