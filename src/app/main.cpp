#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/DisplayProbe.h"
#include "app/GameApp.h"
#include "app/HeadlessRunner.h"
#include "app/SaveTransfer.h"
#include "app/ScriptRunner.h"
#include "app/Simulator.h"
#include "app/StopSignals.h"
#include "app/view/WindowRunner.h"
#include "core/ControlCharacters.h"

namespace {

// Qt ends the program when its platform finds no display, so look before the window starts.
std::optional<int> CheckDisplay(AppOptions& options) {
    bool scriptWindow = options.mode == AppOptions::Mode::Script && options.window;
    if (options.mode != AppOptions::Mode::Window && options.mode != AppOptions::Mode::Screenshot &&
        !scriptWindow) {
        return std::nullopt;
    }
    std::optional<std::string> problem = DisplayProbe::Problem();
    if (!problem) {
        return std::nullopt;
    }
    if (options.mode != AppOptions::Mode::Window) {
        std::cerr << "idle-rpg: no display for the " << (scriptWindow ? "script's window" : "screenshot")
                  << " (" << *problem << "); QT_QPA_PLATFORM=offscreen draws without one\n";
        return AppOptions::EXIT_FAILED;
    }
    // As without any display: the player still plays, in the terminal.
    std::cerr << "idle-rpg: no display (" << *problem << "): playing headless\n";
    options.mode = AppOptions::Mode::Headless;
    return std::nullopt;
}

// Opens the script before anything is built, so that a wrong name costs no data folder.
std::optional<int> OpenScript(const std::string& path, std::ifstream& script) {
    script.open(path);
    int error = script ? 0 : errno;
    std::error_code ec;
    if (script && std::filesystem::is_directory(path, ec)) {
        error = EISDIR;
    }
    if (!error) {
        return std::nullopt;
    }
    std::cerr << "idle-rpg: cannot read script " << path << ": " << std::strerror(error) << '\n';
    return ScriptRunner::EXIT_BAD_SCRIPT;
}

// A script stopped by SIGINT or SIGTERM still runs the quit handlers; its exit status tells the signal.
int RunScript(GameApp& app, const AppOptions& options, std::ifstream& script) {
    auto play = [&](ScriptView* view) {
        ScriptRunner runner(app, std::cout, std::cerr);
        if (options.logToStdout) {
            runner.MirrorLog();
        }
        runner.UseView(view);
        return runner.Run(script);
    };
    int status = options.window
                     ? RunScriptInWindow(app, options, [&](ScriptView& view) { return play(&view); })
                     : play(nullptr);
    if (int signal = StopSignals::Received()) {
        app.Quit();
        status = AppOptions::EXIT_SIGNAL_BASE + signal;
    }
    return status;
}

// The commands that work on an account's save without playing it; nothing for the others.
std::optional<int> RunSaveCommand(const AppOptions& options) {
    switch (options.mode) {
        case AppOptions::Mode::ExportSave: {
            StopSignals stopSignals;
            return SaveTransfer::Export(options, std::cout, std::cerr);
        }
        case AppOptions::Mode::ImportSave:
            return SaveTransfer::Import(options, std::cout, std::cerr);
        case AppOptions::Mode::Simulate: {
            StopSignals stopSignals;
            return Simulator::Run(options, std::cout, std::cerr);
        }
        default:
            return std::nullopt;
    }
}

int Play(const AppOptions& options, std::ifstream& script) {
    if (std::optional<int> status = RunSaveCommand(options)) {
        return *status;
    }
    // Caught from before the game is built, so that even an early Ctrl-C removes a temporary folder.
    // The window catches them on its own, to close itself the ordinary way.
    std::optional<StopSignals> stopSignals;
    if (options.mode == AppOptions::Mode::Script || options.mode == AppOptions::Mode::Headless) {
        stopSignals.emplace();
    }
    GameApp app(options);
    if (!app.Ok()) {
        std::cerr << "idle-rpg: " << EscapeControls(app.Error()) << '\n';
        return AppOptions::EXIT_FAILED;
    }
    int status = 0;
    switch (options.mode) {
        case AppOptions::Mode::Script:
            status = RunScript(app, options, script);
            break;
        case AppOptions::Mode::Headless:
            status = HeadlessRunner::Run(app, options);
            break;
        case AppOptions::Mode::Window:
        case AppOptions::Mode::Screenshot:
            status = RunWindow(app, options);
            break;
        case AppOptions::Mode::ExportSave:
        case AppOptions::Mode::ImportSave:
        case AppOptions::Mode::Simulate:
            break;
    }
    // What was played since the last save that went through is gone: the run did not end well.
    if (std::string failure = app.SaveFailure(); !failure.empty()) {
        std::cerr << "idle-rpg: 最后一次存档失败：" << failure << "，上次存档之后的进度没有保存\n";
        if (status == AppOptions::EXIT_OK) {
            status = AppOptions::EXIT_FAILED;
        }
    }
    app.LogEnd(status);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed output (`| head`) shows as a failed write that the runner handles, not as a kill.
    std::signal(SIGPIPE, SIG_IGN);
    AppOptions options;
    if (std::optional<int> status = AppOptions::Parse(argc, argv, options, std::cout, std::cerr)) {
        return *status;
    }
    if (std::optional<int> status = CheckDisplay(options)) {
        return *status;
    }
    std::ifstream script;
    if (options.mode == AppOptions::Mode::Script) {
        if (std::optional<int> status = OpenScript(options.scriptPath, script)) {
            return *status;
        }
    }
    try {
        return Play(options, script);
    } catch (const std::exception& e) {
        // Reached only after the game's objects are gone, so a temporary data folder is removed too.
        std::cerr << "idle-rpg: stopped by an unexpected error: " << e.what() << '\n';
        return AppOptions::EXIT_FAILED;
    }
}
