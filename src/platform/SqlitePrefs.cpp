#include "platform/SqlitePrefs.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/Log.h"
#include "platform/StoreRescue.h"

namespace {
// Only an outside tool looking into the file can hold the store's lock; a frame must not hang on
// it for long, and a Save that gives up is tried again by the next autosave.
constexpr int BUSY_TIMEOUT_MS = 250;

std::string OpenFailure(sqlite3* db) {
    std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    if (int code = db ? sqlite3_system_errno(db) : 0) {
        reason += fmt::format(" ({})", std::strerror(code));
    }
    return reason;
}

std::filesystem::path FolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder;
}

// SQLite names a file it could not create by the last thing it tried, opening it for reading
// ("No such file"); when the folder is the cause, that is what the player can act on.
std::string CreateFailure(const std::string& path) {
    std::filesystem::path folder = FolderOf(path);
    std::error_code ec;
    if (std::filesystem::exists(path, ec) || !std::filesystem::is_directory(folder, ec) ||
        ::access(folder.c_str(), W_OK) == 0) {
        return "";
    }
    return fmt::format("cannot create it ({})", std::strerror(errno));
}

// A new store's name in its folder must reach the disk too, or a power cut could lose the file
// with every save committed into it.
void SyncFolderOf(const std::string& path) {
    int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// The write-ahead log keeps the last commit whole whatever a crash interrupts; some network
// folders can't hold one, and then the store must not start.
bool UseWriteAheadLog(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    bool wal = sqlite3_step(statement) == SQLITE_ROW &&
               std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal") == 0;
    sqlite3_finalize(statement);
    return wal;
}

// The store's name as an SQLite address with the given parameter: the characters that would
// start a parameter or an escape are escaped themselves.
std::string FileUri(const std::string& path, std::string_view parameter) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(parameter);
}

// Commits that the store's file does not hold yet wait in its write-ahead log.
bool LogHoldsCommits(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path + "-wal", ec);
    return !ec && size > 0;
}

bool NoRoom(sqlite3* db) {
    int error = sqlite3_system_errno(db);
    return sqlite3_errcode(db) == SQLITE_FULL || error == ENOSPC || error == EDQUOT;
}

// What went wrong, in the words the player reads on the battle screen.
std::string PlayerReason(sqlite3* db) {
    int error = sqlite3_system_errno(db);
    switch (sqlite3_errcode(db) & 0xFF) {
        case SQLITE_FULL:
            return "磁盘已满";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "存档文件被其他程序占用";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "存档文件已损坏";
        case SQLITE_READONLY:
            return "存档文件只读";
        default:
            break;
    }
    if (NoRoom(db)) {
        return "磁盘已满";
    }
    if (error == EROFS || error == EACCES || error == EPERM) {
        return "存档文件只读";
    }
    return fmt::format("存档文件读写出错（{}）", sqlite3_errmsg(db));
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path, std::string& error,
                                               Durability durability, IfDamaged ifDamaged) {
    bool damaged = false;
    std::unique_ptr<SqlitePrefs> prefs = OpenFile(path, error, durability, damaged);
    if (prefs || !damaged || ifDamaged == IfDamaged::Refuse) {
        return prefs;
    }
    error.clear();
    return Rescue(path, error, durability);
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::OpenFile(const std::string& path, std::string& error,
                                                   Durability durability, bool& damaged) {
    std::error_code ec;
    bool created = !std::filesystem::exists(path, ec);
    sqlite3* connection = nullptr;
    int opened =
        sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned from here on, so every way out closes the connection.
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(connection));
    std::string reason;
    if (opened == SQLITE_OK && prefs->Prepare(durability, reason)) {
        damaged = StoreRescue::IsDamaged(connection, reason);
        if (!damaged) {
            if (created) {
                SyncFolderOf(path);
            }
            return prefs;
        }
    } else if (opened == SQLITE_OK) {
        int code = sqlite3_errcode(connection) & 0xFF;
        damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    } else {
        reason = CreateFailure(path);
    }
    error = "cannot open the preference store " + path + ": " +
            (reason.empty() ? OpenFailure(connection) : reason);
    return nullptr;
}

// The damaged file stays as it is under a name of its own; the new store takes every entry that could
// be read out of it, in one commit, so that the accounts, saves and backups that survived are there.
std::unique_ptr<SqlitePrefs> SqlitePrefs::Rescue(const std::string& path, std::string& error,
                                                 Durability durability) {
    std::string aside;
    std::map<std::string, std::string> entries;
    if (!StoreRescue::KeepAside(path, aside, entries, error)) {
        return nullptr;
    }
    bool damaged = false;
    std::unique_ptr<SqlitePrefs> prefs = OpenFile(path, error, durability, damaged);
    if (!prefs) {
        return nullptr;
    }
    size_t count = entries.size();
    prefs->pending = std::move(entries);
    if (!prefs->Save()) {
        error = "cannot open the preference store " + path + ": " + prefs->SaveFailure();
        return nullptr;
    }
    prefs->rescueNote =
        fmt::format("存档库已损坏，原文件已另存为 {}；能读出的 {} 条记录已放进新的存档库", aside, count);
    return prefs;
}

SqlitePrefs::~SqlitePrefs() {
    sqlite3_finalize(selectValue);
    sqlite3_finalize(selectKey);
    sqlite3_finalize(upsertValue);
    sqlite3_close_v2(db);
}

bool SqlitePrefs::Prepare(Durability durability, std::string& error) {
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file or its folder is read-only";
        return false;
    }
    if (!UseWriteAheadLog(db)) {
        if (sqlite3_errcode(db) == SQLITE_OK) {
            error = "the folder cannot hold a write-ahead log";
        }
        return false;
    }
    // FULL syncs the log at every commit: a power cut right after Save keeps what it saved. A folder
    // thrown away after the run needs no sync: a crash of the program still keeps every commit.
    return Execute(durability == Durability::Disk ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF") &&
           Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)") &&
           PrepareStatements();
}

bool SqlitePrefs::PrepareStatements() {
    return sqlite3_prepare_v3(db, "SELECT value FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                              &selectValue, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db, "SELECT 1 FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                              &selectKey, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db,
                              "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &upsertValue, nullptr) == SQLITE_OK;
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::OpenToRead(const std::string& path, std::string& error) {
    if (::access(FolderOf(path).c_str(), W_OK) == 0 && ::access(path.c_str(), W_OK) == 0) {
        return Open(path, error);
    }
    return OpenReadOnly(path, error);
}

// A reader of the write-ahead log shares an index of it in the -shm file, which a read-only folder
// cannot hold when the last game closed cleanly and took it away. The whole store is then in its
// file, and it is read as a file nobody changes; a log with commits in it must be read, so without
// its index the store is refused.
std::unique_ptr<SqlitePrefs> SqlitePrefs::OpenReadOnly(const std::string& path, std::string& error) {
    auto connect = [&path](std::string_view parameter) {
        sqlite3* connection = nullptr;
        sqlite3_open_v2(FileUri(path, parameter).c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr);
        if (connection) {
            sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS);
        }
        return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(connection));
    };
    std::unique_ptr<SqlitePrefs> prefs = connect("mode=ro");
    bool ready = prefs->PrepareStatements();
    if (!ready && sqlite3_errcode(prefs->db) == SQLITE_CANTOPEN && !LogHoldsCommits(path)) {
        prefs = connect("immutable=1");
        ready = prefs->PrepareStatements();
    }
    if (!ready) {
        error = "cannot open the preference store " + path + ": " + OpenFailure(prefs->db);
        return nullptr;
    }
    return prefs;
}

bool SqlitePrefs::HasKey(const std::string& key) const {
    return pending.contains(key) || HasCommitted(key);
}

std::string SqlitePrefs::GetString(const std::string& key, const std::string& fallback) const {
    std::optional<std::string> value;
    std::string failure;
    return Lookup(key, value, failure) && value ? *value : fallback;
}

bool SqlitePrefs::Lookup(const std::string& key, std::optional<std::string>& value,
                         std::string& failure) const {
    if (auto waiting = pending.find(key); waiting != pending.end()) {
        value = waiting->second;
        return true;
    }
    return ReadCommitted(key, value, failure);
}

void SqlitePrefs::SetString(const std::string& key, const std::string& value) {
    pending[key] = value;
}

bool SqlitePrefs::Save() {
    if (pending.empty()) {
        return true;
    }
    if (CommitPending()) {
        pending.clear();
        NoteOutcome("", false);
        return true;
    }
    std::string reason = sqlite3_errmsg(db);
    // Told before the line is logged: a log that holds back on a full disk keeps the line's room too.
    NoteOutcome(PlayerReason(db), NoRoom(db));
    if (!sqlite3_get_autocommit(db)) {
        Execute("ROLLBACK");
    }
    Log::Error(fmt::format("存档未能写入磁盘（{}），更改留在内存中，下次保存时再试", reason));
    return false;
}

void SqlitePrefs::NoteOutcome(std::string failure, bool noRoom) {
    bool changed = failure != saveFailure;
    saveFailure = std::move(failure);
    outOfSpace = noRoom;
    if (changed && outcomeChanged) {
        outcomeChanged();
    }
}

bool SqlitePrefs::ReadCommitted(const std::string& key, std::optional<std::string>& value,
                                std::string& failure) const {
    BindText(selectValue, 1, key);
    int step = sqlite3_step(selectValue);
    value.reset();
    if (step == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(selectValue, 0));
        value.emplace(text ? text : "", sqlite3_column_bytes(selectValue, 0));
    } else if (step != SQLITE_DONE) {
        failure = PlayerReason(db);
        Log::Error(fmt::format("读取存档失败（{}）", sqlite3_errmsg(db)));
    }
    sqlite3_reset(selectValue);
    sqlite3_clear_bindings(selectValue);
    return step == SQLITE_ROW || step == SQLITE_DONE;
}

bool SqlitePrefs::HasCommitted(const std::string& key) const {
    BindText(selectKey, 1, key);
    int step = sqlite3_step(selectKey);
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        Log::Error(fmt::format("读取存档失败（{}）", sqlite3_errmsg(db)));
    }
    sqlite3_reset(selectKey);
    sqlite3_clear_bindings(selectKey);
    return step == SQLITE_ROW;
}

bool SqlitePrefs::CommitPending() {
    // IMMEDIATE takes the write lock up front, so a busy store fails here before anything is written.
    if (!Execute("BEGIN IMMEDIATE")) {
        return false;
    }
    for (const auto& [key, value] : pending) {
        BindText(upsertValue, 1, key);
        BindText(upsertValue, 2, value);
        int step = sqlite3_step(upsertValue);
        sqlite3_reset(upsertValue);
        sqlite3_clear_bindings(upsertValue);
        if (step != SQLITE_DONE) {
            return false;
        }
    }
    return Execute("COMMIT");
}

bool SqlitePrefs::Execute(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}
