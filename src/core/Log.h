// The engine log: diagnostic lines at three levels, handed to every subscriber
// (the log file, the login screen's mirror, tests), each as one line: control characters escaped.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel level, std::string_view line)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Subscriptions; the id removes the subscription again.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    // True when some subscriber would see an info line; lets callers skip building it.
    static bool HasListeners() { return !listeners.empty() && !infoMuted; }
    // While muted, info lines reach nobody: the time away fought in a second, a week of the battle's
    // blows, would push everything else out of the log file. Warnings and errors still go out.
    static void MuteInfo(bool muted) { infoMuted = muted; }
    // "info", "warning" or "error".
    static std::string_view LevelName(LogLevel level);

private:
    struct Subscription {
        int id;
        Listener listener;
    };
    static inline std::vector<Subscription> listeners;
    static inline int nextId = 1;
    static inline bool infoMuted = false;
};
