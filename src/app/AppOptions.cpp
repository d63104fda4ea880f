#include "app/AppOptions.h"

#include <charconv>
#include <string_view>

namespace {
constexpr int MAX_SIDE = 16384;

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "540x960", also with "X" or the multiplication sign "×" between the two.
bool ParseSize(std::string_view text, AppOptions::Size& size) {
    for (std::string_view times : {"x", "X", "×"}) {
        size_t at = text.find(times);
        if (at != std::string_view::npos) {
            return ParseNumber(text.substr(0, at), size.width) &&
                   ParseNumber(text.substr(at + times.size()), size.height) && size.width > 0 &&
                   size.height > 0 && size.width <= MAX_SIDE && size.height <= MAX_SIDE;
        }
    }
    return false;
}
}  // namespace

const char* AppOptions::Usage() {
    return "usage: idle-rpg [--size WxH] [--data-dir DIR] [--seed N] [--verbose]\n"
           "       idle-rpg --headless [--seconds S] [--fast] [--seed N] [--data-dir DIR]\n"
           "       idle-rpg --script FILE [--seed N] [--data-dir DIR] [--log-to-stdout]\n"
           "       idle-rpg --screenshot FILE [--frames N] [--size WxH] [--seed N]\n";
}

bool AppOptions::Parse(int argc, char** argv, AppOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto next = [&](std::string_view& value) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        std::string_view value;
        if (arg == "--headless") {
            options.mode = Mode::Headless;
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--log-to-stdout") {
            options.logToStdout = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--script") {
            if (!next(value))
                return false;
            options.mode = Mode::Script;
            options.scriptPath = value;
        } else if (arg == "--screenshot") {
            if (!next(value))
                return false;
            options.mode = Mode::Screenshot;
            options.screenshotPath = value;
        } else if (arg == "--data-dir") {
            if (!next(value))
                return false;
            options.dataDir = value;
        } else if (arg == "--seconds") {
            double seconds = 0;
            if (!next(value))
                return false;
            if (!ParseNumber(value, seconds) || !(seconds >= 0)) {
                error = "--seconds takes a number of seconds, not " + std::string(value);
                return false;
            }
            options.seconds = seconds;
        } else if (arg == "--frames") {
            if (!next(value))
                return false;
            if (!ParseNumber(value, options.frames) || options.frames < 0) {
                error = "--frames takes a whole number, not " + std::string(value);
                return false;
            }
        } else if (arg == "--size") {
            AppOptions::Size size;
            if (!next(value))
                return false;
            if (!ParseSize(value, size)) {
                error =
                    "--size takes a width and a height in pixels such as 540x960, not " + std::string(value);
                return false;
            }
            options.size = size;
        } else if (arg == "--seed") {
            uint32_t seed = 0;
            if (!next(value))
                return false;
            if (!ParseNumber(value, seed)) {
                error = "--seed takes a whole number from 0 to 4294967295, not " + std::string(value);
                return false;
            }
            options.seed = seed;
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    return true;
}
