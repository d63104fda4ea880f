// One running game: the data folder, the engine log file, the platform services
// and the scene with the game built in it. Every runner (window, headless,
// script) starts from one.
#pragma once

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "core/Scene.h"
#include "core/Services.h"
#include "platform/SystemClock.h"

class LogFile;

class GameApp {
public:
    // Builds the game scene; false from Ok() with Error() when the data folder or the log can't be
    // written. The log's first line records the version, the command line and the data folder.
    explicit GameApp(const AppOptions& options);
    ~GameApp();

    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }
    Scene& GetScene() { return *scene; }
    // The platform services the game was given.
    const Services& GetServices() const { return services; }
    const std::string& DataDir() const { return dataDir; }
    // One frame of the game.
    void Tick(float dt) { scene->Tick(dt); }
    // Runs every quit handler (closing the window, Ctrl-C, the script's quit).
    void Quit() { scene->Quit(); }
    // The run's last line in the log: how it ended.
    void LogEnd(int status);

private:
    std::string error;
    std::string dataDir;
    bool temporaryDataDir = false;
    std::unique_ptr<LogFile> logFile;
    int stderrSubscription = 0;
    SystemClock clock;
    Services services;
    std::unique_ptr<Scene> scene;
};
