#include "core/Log.h"

#include <algorithm>
#include <string>

#include "core/ControlCharacters.h"

void Log::Write(LogLevel level, std::string_view line) {
    if (infoMuted && level == LogLevel::Info) {
        return;
    }
    // A line may carry text from outside (a web reply, an imported file): it goes out as one line
    // that moves no terminal, whoever hears it.
    std::string escaped;
    if (HasControls(line)) {
        escaped = EscapeControls(line);
        line = escaped;
    }
    // Index loop: a listener may subscribe or unsubscribe while a line goes out.
    for (size_t i = 0; i < listeners.size(); ++i) {
        Listener listener = listeners[i].listener;
        listener(level, line);
    }
}

int Log::Subscribe(Listener listener) {
    int id = nextId++;
    listeners.push_back({id, std::move(listener)});
    return id;
}

void Log::Unsubscribe(int id) {
    std::erase_if(listeners, [id](const Subscription& s) { return s.id == id; });
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "info";
    }
}
