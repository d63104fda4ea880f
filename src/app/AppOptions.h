// What the command line asks of the game: which runner, for how long, with which
// seed and data folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    enum class Mode { Window, Headless, Script, Screenshot };
    struct Size {
        int width = 0, height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };

    Mode mode = Mode::Window;
    std::string scriptPath;         // --script FILE
    std::string screenshotPath;     // --screenshot FILE
    int frames = 120;               // --frames N (screenshot)
    std::optional<Size> size;       // --size WxH (window, screenshot); none: the default size
    std::optional<double> seconds;  // --seconds S (headless)
    bool fast = false;              // --fast (headless)
    std::optional<uint32_t> seed;   // --seed N
    std::string dataDir;            // --data-dir DIR; empty: the default folder
    bool logToStdout = false;       // --log-to-stdout (script)
    bool verbose = false;           // --verbose: engine log on standard error too

    // Fills options from argv; false with a message on a malformed command line.
    static bool Parse(int argc, char** argv, AppOptions& options, std::string& error);
    static const char* Usage();
};
