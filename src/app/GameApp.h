// One running game: the data folder, the engine log file, the platform services
// and the scene with the game built in it. Every runner (window, headless,
// script) starts from one.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AwayPlay.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Services.h"
#include "platform/Settings.h"
#include "platform/SystemClock.h"

class CurlHttp;
class DataFolderLock;
class LocalAccounts;
class LogFile;
class PlayerDialogs;
class SqlitePrefs;

class GameApp {
public:
    // Builds the game scene on the desktop's services; false from Ok() with Error() when the data
    // folder or the log can't be written, another game plays on the folder, the settings are
    // malformed or the store can't be opened. The log's first line records the version, the command
    // line and the data folder.
    explicit GameApp(const AppOptions& options);
    ~GameApp();

    // Ends the game, with its quit handlers or (a crash) without, and starts it again in this process
    // on the same data folder with every class-wide value back at its start; whileStopped runs in
    // between, when the game is gone and the next has not signed in (time passing away from it).
    bool Restart(bool runQuitHandlers, const std::function<void()>& whileStopped = {});
    // The account service, for the runners that answer its name question.
    LocalAccounts& Accounts() { return *accounts; }
    // The wall clock the game reads from now on (a script's own); nullptr: the system clock.
    void UseClock(ClockSource* source) { services.clock = source ? source : &clock; }
    // Who answers the game's file and yes-or-no questions: the window's dialogs or a script.
    void UseDialogs(PlayerDialogs* dialogs) { services.dialogs = dialogs; }
    // $XDG_DATA_HOME/idle-rpg, else ~/.local/share/idle-rpg: where the data lives without --data-dir.
    static std::string DefaultDataDir();

    // The engine log lines of the first start, from the settings to the built scene: kept with
    // --log-to-stdout, for the script that mirrors the log from before its first command.
    struct LogLine {
        LogLevel level;
        std::string text;
    };
    const std::vector<LogLine>& StartLines() const { return startLines; }

    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }
    Scene& GetScene() { return *scene; }
    // The platform services the game was given.
    const Services& GetServices() const { return services; }
    const std::string& DataDir() const { return dataDir; }
    // One frame of the game.
    void Tick(float dt) { scene->Tick(dt); }
    // The time away a sign-in left to be fought (离线战斗) waits to be played between frames, before
    // the game goes on. PlayTimeAway plays it on for about `budget` of the machine's time or until
    // `stop`; true once none is left, played to its end and saved.
    bool TimeAwayWaiting() const { return awayPlay && awayPlay->Waiting(); }
    bool PlayTimeAway(std::chrono::nanoseconds budget, const FastForward::Stop& stop = {});
    // Runs every quit handler (closing the window, Ctrl-C, the script's quit).
    void Quit() { scene->Quit(); }
    // The run's last line in the log: how it ended.
    void LogEnd(int status);
    // Why the game's last save failed, in the player's words; empty when it went through. A run
    // that ends so has lost what it played since the last save that did.
    std::string SaveFailure() const;
    // When the store was found damaged at the start: where it was kept and what came back of it.
    std::string RescueNote() const;

private:
    // Everything a game needs from its data folder on: the lock, the settings, the store, the account
    // service, web requests, then the scene. StopGame takes it down in the reverse order.
    bool StartGame();
    void StopGame();
    bool SignInForTheRun();
    // Failed saves: the log leaves the disk's room to the saves while they want it, and a run
    // without a window says on standard error when saves start to fail and when they work again.
    void WatchSaves();

    AppOptions options;
    std::string error;
    std::string dataDir;
    bool temporaryDataDir = false;
    std::unique_ptr<LogFile> logFile;
    int stderrSubscription = 0;
    SystemClock clock;
    Settings settings;
    std::unique_ptr<DataFolderLock> lock;
    std::unique_ptr<SqlitePrefs> prefs;
    std::unique_ptr<LocalAccounts> accounts;
    std::unique_ptr<CurlHttp> http;
    Services services;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AwayPlay> awayPlay;
    std::vector<LogLine> startLines;
};
