#include "platform/LogFile.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <ctime>

LogFile::LogFile(std::string filePath, uint64_t limitBytes) : path(std::move(filePath)), limit(limitBytes) {
    Open();
    subscription = Log::Subscribe([this](LogLevel level, std::string_view line) { Write(level, line); });
}

LogFile::~LogFile() {
    Log::Unsubscribe(subscription);
    if (file) {
        std::fclose(file);
    }
}

void LogFile::Open() {
    file = std::fopen(path.c_str(), "ab");
    if (!file) {
        return;
    }
    // The battle writes several lines a second; a large buffer keeps each one a memcpy.
    std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
    std::fseek(file, 0, SEEK_END);
    long at = std::ftell(file);
    size = at > 0 ? static_cast<uint64_t>(at) : 0;
}

void LogFile::Rotate() {
    std::fclose(file);
    std::string previous = path + ".1";
    std::rename(path.c_str(), previous.c_str());
    Open();
}

const std::string& LogFile::TimePrefix() {
    // Lines come in bursts within one second: format the time once a second.
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (now.tv_sec != prefixSecond) {
        prefixSecond = now.tv_sec;
        std::tm local{};
        localtime_r(&now.tv_sec, &local);
        prefix = fmt::format("{:%Y-%m-%d %H:%M:%S}", local);
    }
    return prefix;
}

void LogFile::Write(LogLevel level, std::string_view line) {
    if (!file) {
        return;
    }
    lineBuffer.clear();
    fmt::format_to(std::back_inserter(lineBuffer), "{} [{}] {}\n", TimePrefix(), Log::LevelName(level), line);
    if (size + lineBuffer.size() > limit && size > 0) {
        Rotate();
        if (!file) {
            return;
        }
    }
    std::fwrite(lineBuffer.data(), 1, lineBuffer.size(), file);
    size += lineBuffer.size();
    if (level != LogLevel::Info) {
        std::fflush(file);
    }
}

void LogFile::Flush() {
    if (file) {
        std::fflush(file);
    }
}
