// The command line on any arguments (the input split at NUL bytes): it is read, answered with help
// or the version, or refused with the program's name and the reason on standard error, never an
// escaping exception; what it reads keeps each option to its mode and range.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/AppOptions.h"
#include "core/Scene.h"

namespace {
// The program's name comes first, so the vector is never empty and the input begins at argument 1.
// Two NULs in a row give an empty argument, while one at the very end adds none: a, NUL, NUL, b,
// NUL becomes "a", "" and "b".
std::vector<std::string> Arguments(std::string_view input) {
    std::vector<std::string> arguments{"idle-rpg"};
    while (!input.empty()) {
        size_t end = input.find('\0');
        arguments.emplace_back(input.substr(0, end));
        // npos + 1 would wrap to 0 and remove nothing, so the last piece, with no NUL after it,
        // takes the whole rest to end the loop.
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return arguments;
}

void OptionsHold(const AppOptions& options) {
    using Mode = AppOptions::Mode;
    // Each equality checks both directions: the mode without its path fails, and so does a path
    // left set in another mode.
    Require((options.mode == Mode::Script) == !options.scriptPath.empty() &&
                (options.mode == Mode::Screenshot) == !options.screenshotPath.empty(),
            "the mode is the one whose option was given");
    Require((!options.seconds || options.mode == Mode::Headless) &&
                (!options.fast || options.mode == Mode::Headless),
            "--seconds and --fast only for a headless run");
    Require(!options.seconds || Scene::FramesFor(*options.seconds), "the seconds count in frames");
    Require(!options.logToStdout || options.mode == Mode::Script, "--log-to-stdout only for a script");
    Require(!options.tab || (options.mode == Mode::Screenshot && *options.tab >= 0),
            "--tab only for a screenshot");
    // 120 passes in every mode; any other count needs Screenshot, so 0 passes there while 60 in a
    // headless run aborts.
    Require(options.frames >= 0 && (options.frames == 120 || options.mode == Mode::Screenshot),
            "--frames only for a screenshot, never below zero");
    Require(!options.windowSize || (options.mode != Mode::Headless && options.mode != Mode::Script &&
                                    options.windowSize->first > 0 && options.windowSize->second > 0),
            "--size only for a window, in pixels");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments =
        Arguments(std::string_view(reinterpret_cast<const char*>(data), size));
    // The pointers borrow from the strings in arguments, which must stay unchanged until Parse
    // returns. No null pointer closes the array, so the count is its only bound.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    AppOptions options;
    std::ostringstream out, err;
    std::optional<int> status =
        AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, out, err);
    // An empty status means the command line was read, the one outcome after which the options are
    // checked.
    if (!status) {
        Require(out.str().empty() && err.str().empty(), "a command line read is no answer");
        OptionsHold(options);
    } else if (*status == AppOptions::EXIT_OK) {
        Require(!out.str().empty() && err.str().empty(), "help and the version go to standard output");
    } else {
        Require(*status == AppOptions::EXIT_USAGE, "a refusal exits with 2", std::to_string(*status));
        Require(out.str().empty() && err.str().starts_with("idle-rpg: "),
                "a refusal starts with the program's name on standard error", err.str());
    }
    return 0;
}
