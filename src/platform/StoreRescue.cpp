#include "platform/StoreRescue.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// More entries than any store of the game holds: a damaged page may claim any row number.
constexpr int64_t MAX_PROBED_ROWS = 1'000'000;

bool IsDamage(int code) {
    code &= 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

std::string Column(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Every row the table's pages still give in order, up to the first damaged one.
void ReadInOrder(sqlite3* db, std::map<std::string, std::string>& entries) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr) == SQLITE_OK) {
        while (sqlite3_step(all) == SQLITE_ROW) {
            entries.emplace(Column(all, 0), Column(all, 1));
        }
    }
    sqlite3_finalize(all);
}

// Then each row by its number, so that a damaged page costs only the rows on it.
void ReadRowByRow(sqlite3* db, std::map<std::string, std::string>& entries) {
    sqlite3_stmt* last = nullptr;
    sqlite3_stmt* row = nullptr;
    int64_t rows = 0;
    if (sqlite3_prepare_v2(db, "SELECT max(rowid) FROM prefs", -1, &last, nullptr) == SQLITE_OK &&
        sqlite3_step(last) == SQLITE_ROW) {
        rows = std::min<int64_t>(sqlite3_column_int64(last, 0), MAX_PROBED_ROWS);
    }
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE rowid = ?1", -1, &row, nullptr) ==
        SQLITE_OK) {
        for (int64_t id = 1; id <= rows; ++id) {
            sqlite3_bind_int64(row, 1, id);
            if (sqlite3_step(row) == SQLITE_ROW) {
                entries.emplace(Column(row, 0), Column(row, 1));
            }
            sqlite3_reset(row);
        }
    }
    sqlite3_finalize(last);
    sqlite3_finalize(row);
}

std::string FreeName(const std::string& path) {
    std::string base = path + ".unreadable." + std::to_string(std::time(nullptr));
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n) {
        name = base + "." + std::to_string(n);
    }
    return name;
}
}  // namespace

bool StoreRescue::IsDamaged(sqlite3* db, std::string& reason) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    std::string answer;
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            answer = Column(check, 0);
        }
    }
    sqlite3_finalize(check);
    if (code == SQLITE_ROW) {
        std::replace(answer.begin(), answer.end(), '\n', ' ');
        reason = answer;
        return answer != "ok";
    }
    reason = sqlite3_errmsg(db);
    return IsDamage(sqlite3_errcode(db));
}

bool StoreRescue::KeepAside(const std::string& path, std::string& aside,
                            std::map<std::string, std::string>& entries, std::string& error) {
    aside = FreeName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = "cannot keep the damaged store aside as " + aside + ": " + ec.message();
        return false;
    }
    // Its log holds its newest commits: it goes with it, under the name SQLite looks for.
    if (fs::exists(path + "-wal", ec)) {
        fs::rename(path + "-wal", aside + "-wal", ec);
    }
    fs::remove(path + "-shm", ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(aside.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        ReadInOrder(db, entries);
        ReadRowByRow(db, entries);
    }
    sqlite3_close(db);
    // Reading made an index of the log, and an empty log where there was none: neither is the file's.
    fs::remove(aside + "-shm", ec);
    if (fs::exists(aside + "-wal", ec) && fs::file_size(aside + "-wal", ec) == 0) {
        fs::remove(aside + "-wal", ec);
    }
    return true;
}
