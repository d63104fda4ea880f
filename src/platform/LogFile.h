// The engine log on disk: every line with its time and level, in idle-rpg.log of
// the data folder, kept under a size limit by moving a full file to idle-rpg.log.1.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/Log.h"

class LogFile {
public:
    static constexpr uint64_t DEFAULT_LIMIT = 8ull * 1024 * 1024;

    // Opens (appending) and subscribes to the engine log; Ok() is false when the file can't be opened.
    explicit LogFile(std::string path, uint64_t limitBytes = DEFAULT_LIMIT);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool Ok() const { return file != nullptr; }
    void Write(LogLevel level, std::string_view line);
    void Flush();

private:
    void Open();
    void Rotate();
    const std::string& TimePrefix();

    std::string path;
    uint64_t limit;
    uint64_t size = 0;
    std::FILE* file = nullptr;
    int subscription = 0;
    int64_t prefixSecond = -1;
    std::string prefix;
    std::string lineBuffer;
};
