#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptRunner.h"
#include "app/view/WindowRunner.h"

namespace {
int RunScript(GameApp& app, const AppOptions& options) {
    std::ifstream script(options.scriptPath);
    if (!script) {
        std::cerr << "cannot read script " << options.scriptPath << '\n';
        return ScriptRunner::EXIT_BAD_SCRIPT;
    }
    ScriptRunner runner(app, std::cout, std::cerr);
    if (options.logToStdout) {
        runner.MirrorLog();
    }
    return runner.Run(script);
}
}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(argc, argv, options, error)) {
        std::cerr << "idle-rpg: " << error << '\n' << AppOptions::Usage();
        return 2;
    }
    GameApp app(options);
    if (!app.Ok()) {
        std::cerr << "idle-rpg: " << app.Error() << '\n';
        return 1;
    }
    switch (options.mode) {
        case AppOptions::Mode::Script:
            return RunScript(app, options);
        case AppOptions::Mode::Headless:
            return HeadlessRunner::Run(app, options);
        case AppOptions::Mode::Window:
        case AppOptions::Mode::Screenshot:
            return RunWindow(app, options);
    }
    return 2;
}
