// The engine log lines written while a test runs, with their levels, so a test can check
// what the code reported and how often.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"

class LogLines {
public:
    LogLines() {
        subscription = Log::Subscribe(
            [this](LogLevel level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
    }
    ~LogLines() { Log::Unsubscribe(subscription); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    long Count(LogLevel level) const {
        return std::count_if(lines.begin(), lines.end(),
                             [level](const auto& line) { return line.first == level; });
    }

    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    int subscription = 0;
};
