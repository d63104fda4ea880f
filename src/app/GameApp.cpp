#include "app/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/Log.h"
#include "core/Random.h"
#include "platform/LogFile.h"
#include "scene/GameScene.h"

namespace fs = std::filesystem;

namespace {
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "idle-rpg").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "idle-rpg").string();
    }
    return (fs::current_path() / "idle-rpg-data").string();
}

// A script or a screenshot must never touch the player's own saves: each gets a folder of its own.
std::string MakeTemporaryDir() {
    std::string pattern = (fs::temp_directory_path() / "idle-rpg-script-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

GameApp::GameApp(const AppOptions& options) {
    if (!options.dataDir.empty()) {
        dataDir = options.dataDir;
    } else if (options.mode == AppOptions::Mode::Script || options.mode == AppOptions::Mode::Screenshot) {
        dataDir = MakeTemporaryDir();
        temporaryDataDir = !dataDir.empty();
        if (dataDir.empty()) {
            error = "cannot make a temporary data folder";
            return;
        }
    } else {
        dataDir = DefaultDataDir();
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        error = "cannot use data folder " + dataDir + ": " + ec.message();
        return;
    }
    logFile = std::make_unique<LogFile>((fs::path(dataDir) / "idle-rpg.log").string());
    if (options.verbose) {
        stderrSubscription = Log::Subscribe([](LogLevel level, std::string_view line) {
            std::string_view name = Log::LevelName(level);
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                         static_cast<int>(line.size()), line.data());
        });
    }
    if (options.seed) {
        Random::InitState(*options.seed);
    }
    services.clock = &clock;
    scene = std::make_unique<Scene>(services);
    scene->AddScene(GAME_SCENE, BuildGameScene);
    scene->LoadSceneNow(GAME_SCENE);
}

GameApp::~GameApp() {
    // The scene goes first: its components may still write to the log as they go.
    scene.reset();
    if (stderrSubscription) {
        Log::Unsubscribe(stderrSubscription);
    }
    logFile.reset();
    if (temporaryDataDir) {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
}
