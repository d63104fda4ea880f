/*
 * Turns argv into an AppOptions by declaring each option to CLI11 with its validator and its ties
 * to other options, so that most refusals happen inside app.parse. Values go straight into the
 * caller's AppOptions, except the window size and the headless flag, which pass through locals of
 * Parse. AddModes has to run first: the option pointers it returns are what AddModeSettings ties
 * its settings to and what ModeOf counts after the parse. The size rule for scripts and the
 * reading of the size text wait until parsing has succeeded.
 */
#include "app/AppOptions.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "app/HelpFormatter.h"
#include "core/Scene.h"

namespace {

constexpr const char* PROGRAM = "idle-rpg";
// Ten years of game time: more than anyone waits for.
constexpr int MAX_SIMULATED_HOURS = 87600;

// The whole text must be the number: "12x" stops at the x and is refused, though value then
// already holds 12, so callers must not read value after a false. from_chars takes no leading
// blank or plus sign, and a number too large for T is an error instead of wrapping.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Each refusal reads "--option: takes ..., not VALUE", one line the player can act on.
CLI::Validator Check(std::string_view takes, std::function<bool(const std::string&)> accepts) {
    // CLI11 takes an empty string from a validator as acceptance and any other as the reason of
    // the refusal. takes is copied into the closure because the view may point at a temporary, as
    // the formatted text of WholeNumber does.
    return CLI::Validator(
        [takes = std::string(takes), accepts](std::string& text) {
            return accepts(text) ? std::string() : fmt::format("takes {}, not \"{}\"", takes, text);
        },
        "");
}

// Both bounds are included. With 1 to 87600, "87601" fails the range test and "99999999999"
// already fails in ParseNumber; the player reads the same message for both.
template <class T>
CLI::Validator WholeNumber(T low, T high) {
    return Check(fmt::format("a whole number from {} to {}", low, high),
                 [low, high](const std::string& text) {
                     T value{};
                     return ParseNumber(text, value) && value >= low && value <= high;
                 });
}

CLI::Validator NotEmpty(std::string_view what) {
    return Check(what, [](const std::string& text) { return !text.empty(); });
}

// A game time the headless runner can count in frames: finite, not negative, not beyond a 64-bit count.
CLI::Validator GameSeconds() {
    // Parsing alone does not settle it, as from_chars also reads "inf" and "nan"; the verdict on
    // the value is left to Scene::FramesFor.
    return Check("a finite number of seconds from 0 to 1.5e17", [](const std::string& text) {
        double seconds = 0;
        return ParseNumber(text, seconds) && Scene::FramesFor(seconds);
    });
}

// WIDTHxHEIGHT in pixels; the multiplication sign as well as the letter, as people write sizes.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    // A separator that is absent, or that leaves a part which is no number, only moves on to the
    // next one. "540x960" splits at position 3 into 540 and 960.
    for (std::string_view times : {"x", "X", "\u00d7"}) {
        size_t at = text.find(times);
        int width = 0;
        int height = 0;
        // The npos test must come first: npos + 1 wraps to 0, so a bare "540" would pass as 540 by
        // 540. The height starts after times.size() bytes, not one, because the multiplication
        // sign takes two in UTF-8.
        if (at != std::string_view::npos && ParseNumber(text.substr(0, at), width) &&
            ParseNumber(text.substr(at + times.size()), height) && width > 0 && height > 0) {
            return std::pair(width, height);
        }
    }
    return std::nullopt;
}

// Only judges the text; Parse reads it again with ParseSize once the command line is accepted.
CLI::Validator WindowSize() {
    return Check("a size in pixels like 540x960",
                 [](const std::string& text) { return ParseSize(text).has_value(); });
}

// The command line as the log records it: each argument as given, quoted when it holds a blank or is empty.
std::string JoinArguments(int argc, const char* const* argv) {
    // Starts at 1 to leave out the program's name. The arguments --data-dir and "my saves" become
    // --data-dir 'my saves'.
    std::string line;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        bool quote = argument.empty() || argument.find_first_of(" \t") != std::string_view::npos;
        if (!line.empty()) {
            line += ' ';
        }
        line += quote ? fmt::format("'{}'", argument) : std::string(argument);
    }
    return line;
}

// The list of modes and the exit statuses repeat what AddModes and the EXIT_ constants define, so
// a change there needs one here.
constexpr const char* FOOTER =
    "--headless, --script, --screenshot, --export-save, --import-save and --simulate each choose how\n"
    "the game runs: give at most one of them.\n"
    "\n"
    "Data lives in $XDG_DATA_HOME/idle-rpg (by default ~/.local/share/idle-rpg) unless --data-dir says\n"
    "otherwise; a script or a screenshot without --data-dir uses a temporary folder, removed at exit.\n"
    "\n"
    "Exit status: 0 when the run ends normally, 1 when the game cannot run (data folder, display,\n"
    "output), 2 for a malformed command line or script line, 128+N when a script is stopped by signal N.";

// The options a runner reads, each naming the mode it belongs to; CLI11 refuses the others.
struct Modes {
    // The App owns the options, so these pointers are good only as long as the App in Parse lives.
    CLI::Option* headless;
    CLI::Option* script;
    CLI::Option* screenshot;
    CLI::Option* exportSave;
    CLI::Option* importSave;
    CLI::Option* simulate;
};

// The initializers fill Modes by position, and all fields have the same type: a new mode must
// stand at the same place in both, or the compiler accepts a mix-up. It also belongs in the array
// below and in ModeOf.
Modes AddModes(CLI::App& app, AppOptions& options, bool& headless) {
    Modes modes{
        app.add_flag("--headless", headless, "play without a window, printing every battle-log message"),
        app.add_option("--script", options.scriptPath,
                       "play a script of player actions (see tests/scenarios)")
            ->type_name("FILE")
            ->check(NotEmpty("a file name")),
        app.add_option("--screenshot", options.screenshotPath,
                       "run the window for some frames, save it as a PNG")
            ->type_name("FILE")
            ->check(NotEmpty("a file name")),
        app.add_option("--export-save", options.exportPath, "write the account's save to FILE and exit")
            ->type_name("FILE")
            ->check(NotEmpty("a file name")),
        app.add_option("--import-save", options.importPath,
                       "check FILE, make it the account's save (the old one kept as a backup) and exit")
            ->type_name("FILE")
            ->check(NotEmpty("a file name")),
        app.add_option("--simulate", options.simulateHours,
                       "play a copy of the account's game for HOURS of game time, printing each hour")
            ->type_name("HOURS")
            ->check(WholeNumber(1, MAX_SIMULATED_HOURS)),
    };
    CLI::Option* all[] = {modes.headless,   modes.script,     modes.screenshot,
                          modes.exportSave, modes.importSave, modes.simulate};
    // Every mode refuses the five others. The test for itself is needed because CLI11 throws when
    // an option is told to exclude itself.
    for (CLI::Option* mode : all) {
        for (CLI::Option* other : all) {
            if (other != mode) {
                mode->excludes(other);
            }
        }
    }
    return modes;
}

// CLI11 checks needs and excludes after reading all arguments, so --seconds 60 --headless works in
// either order.
void AddModeSettings(CLI::App& app, AppOptions& options, const Modes& modes, std::string& sizeText) {
    app.add_option("--seconds", options.seconds, "stop after S seconds of game time")
        ->type_name("S")
        ->check(GameSeconds())
        ->needs(modes.headless);
    app.add_flag("--fast", options.fast, "run as fast as possible instead of 60 frames a second")
        ->needs(modes.headless);
    app.add_flag("--log-to-stdout", options.logToStdout, "print engine log lines too")->needs(modes.script);
    app.add_flag("--window", options.window, "play the script in the game's window (its screenshot command)")
        ->needs(modes.script);
    app.add_option("--frames", options.frames, "frames before the picture is taken (default 120)")
        ->type_name("N")
        ->check(WholeNumber(0, std::numeric_limits<int>::max()))
        ->needs(modes.screenshot);
    app.add_option("--tab", options.tab, "the tab the picture shows, counted from 0")
        ->type_name("N")
        ->check(WholeNumber(0, std::numeric_limits<int>::max()))
        ->needs(modes.screenshot);
    // The size serves several modes, while needs would demand one particular option; the condition
    // for scripts is therefore checked in Parse.
    app.add_option(
           "--size", sizeText,
           "the window's size in pixels (WxH or W×H), for the window, --screenshot or --script --window")
        ->type_name("WxH")
        ->check(WindowSize())
        ->excludes(modes.headless);
}

void AddGameSettings(CLI::App& app, AppOptions& options) {
    // The type is spelled out because 0 alone would be an int and clash with the upper bound. The
    // seed is optional, so --seed 0 still differs from no seed.
    app.add_option("--seed", options.seed, "seed the game's random generator")
        ->type_name("N")
        ->check(WholeNumber<uint32_t>(0, std::numeric_limits<uint32_t>::max()));
    app.add_option("--data-dir", options.dataDir, "keep the game's data in DIR")
        ->type_name("DIR")
        ->check(NotEmpty("a folder"));
    app.add_flag("--verbose", options.verbose, "copy engine log lines to standard error");
    app.add_option("--config", options.configPath,
                   "read the settings from FILE instead of $XDG_CONFIG_HOME/idle-rpg/config.toml")
        ->type_name("FILE")
        ->check(NotEmpty("a file name"));
    app.add_option("--account", options.account, "sign in as the local account NAME (made at first use)")
        ->type_name("NAME")
        ->check(NotEmpty("a player name"));
    app.add_flag("--api-client", options.apiClient,
                 "open the gift-code service's test client instead of the game");
}

// The mutual exclusion in AddModes leaves at most one count above zero, so the order of these
// tests does not matter. With none given the game opens its window.
AppOptions::Mode ModeOf(const Modes& modes) {
    if (modes.exportSave->count()) {
        return AppOptions::Mode::ExportSave;
    }
    if (modes.importSave->count()) {
        return AppOptions::Mode::ImportSave;
    }
    if (modes.simulate->count()) {
        return AppOptions::Mode::Simulate;
    }
    if (modes.headless->count()) {
        return AppOptions::Mode::Headless;
    }
    if (modes.script->count()) {
        return AppOptions::Mode::Script;
    }
    return modes.screenshot->count() ? AppOptions::Mode::Screenshot : AppOptions::Mode::Window;
}

}  // namespace

const char* AppOptions::Version() {
    return IDLE_RPG_VERSION;
}

// After a refusal, options can already hold some of the values and should not be used.
std::optional<int> AppOptions::Parse(int argc, const char* const* argv, AppOptions& options,
                                     std::ostream& out, std::ostream& err) {
    CLI::App app("A single-player idle RPG. Without options it opens the game window.", PROGRAM);
    app.footer(FOOTER);
    app.formatter(std::make_shared<HelpFormatter>());
    // Must follow the call that installs HelpFormatter, or the width would be set on the formatter
    // being replaced.
    app.get_formatter()->column_width(26);
    app.set_version_flag("--version", fmt::format("{} {}", PROGRAM, Version()));
    // Both locals are bound by reference and must outlive app.parse. The flag's value is not read
    // afterwards, since ModeOf counts the option itself.
    bool headless = false;
    std::string sizeText;
    Modes modes = AddModes(app, options, headless);
    AddModeSettings(app, options, modes, sizeText);
    AddGameSettings(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version as exceptions too, with the success code; app.exit
        // then prints the text to out.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(e, out, err);
            return EXIT_OK;
        }
        // CLI11 has a code for each kind of refusal; here they all become EXIT_USAGE.
        err << PROGRAM << ": " << e.what() << '\n' << "Run '" << PROGRAM << " --help' for the options.\n";
        return EXIT_USAGE;
    }
    options.mode = ModeOf(modes);
    // A script has a window to size only when it plays in one.
    if (options.mode == AppOptions::Mode::Script && !sizeText.empty() && !options.window) {
        err << PROGRAM << ": --size: with --script it needs --window\n"
            << "Run '" << PROGRAM << " --help' for the options.\n";
        return EXIT_USAGE;
    }
    // Without --size the text is empty and windowSize stays unset; a given size has already passed
    // the same ParseSize in the validator.
    options.windowSize = ParseSize(sizeText);
    options.commandLine = JoinArguments(argc, argv);
    return std::nullopt;
}
