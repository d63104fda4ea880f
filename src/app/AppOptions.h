// What the command line asks of the game: which runner, for how long, with which seed and data
// folder; reading it also answers --help and --version and refuses a malformed command line.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

struct AppOptions {
    enum class Mode { Window, Headless, Script, Screenshot, ExportSave, ImportSave, Simulate };

    // Exit statuses of the program.
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAILED = 1;         // the game could not run: data folder, display, output
    static constexpr int EXIT_USAGE = 2;          // a malformed command line (or script line)
    static constexpr int EXIT_SIGNAL_BASE = 128;  // + N: stopped by signal N

    // Reads argv into options. Nothing when the game should run; otherwise the exit status after
    // the usage or the version went to out (EXIT_OK) or the reason of a refusal to err (EXIT_USAGE).
    static std::optional<int> Parse(int argc, const char* const* argv, AppOptions& options, std::ostream& out,
                                    std::ostream& err);
    // The version of this build.
    static const char* Version();

    Mode mode = Mode::Window;
    std::string scriptPath;                         // --script FILE
    std::string screenshotPath;                     // --screenshot FILE
    std::string exportPath;                         // --export-save FILE
    std::string importPath;                         // --import-save FILE
    int simulateHours = 0;                          // --simulate HOURS
    int frames = 120;                               // --frames N (screenshot)
    std::optional<int> tab;                         // --tab N (screenshot)
    std::optional<std::pair<int, int>> windowSize;  // --size WxH (window or screenshot)
    std::optional<double> seconds;                  // --seconds S (headless)
    bool fast = false;                              // --fast (headless)
    std::optional<uint32_t> seed;                   // --seed N
    std::string dataDir;                            // --data-dir DIR; empty: the default folder
    std::string configPath;                         // --config FILE; empty: the default place
    std::string account;                            // --account NAME: signed in on this machine
    bool apiClient = false;                         // --api-client: the gift-code test client
    bool logToStdout = false;                       // --log-to-stdout (script)
    bool window = false;                            // --window (script): in the game's window
    bool verbose = false;                           // --verbose: engine log on standard error too
    std::string commandLine;                        // the arguments as given, for the log
};
