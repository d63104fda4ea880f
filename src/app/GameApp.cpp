/*
 * Brings up one run of the game and takes it down again. The constructor settles the data folder,
 * log file and seed, then StartGame opens the lock, settings, store, accounts and scene, where
 * later steps use what earlier ones opened. A step that fails leaves its reason in error and ends
 * the start, so later members can still be null and the methods called afterwards allow for it.
 * Restart goes through StopGame and StartGame again but keeps the data folder and log file chosen
 * by the constructor.
 */
#include "app/GameApp.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "account/UserInfoMgr.h"
#include "app/StopSignals.h"
#include "core/ControlCharacters.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/StaticFields.h"
#include "platform/CurlHttp.h"
#include "platform/DataFolderLock.h"
#include "platform/LocalAccounts.h"
#include "platform/LogFile.h"
#include "platform/SqlitePrefs.h"
#include "save/AutoSaveSystem.h"
#include "save/SaveExport.h"
#include "scene/ApiClientScene.h"
#include "scene/GameScene.h"

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/idle-rpg; with
// only HOME=/home/me it is /home/me/.local/share/idle-rpg.
std::string GameApp::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "idle-rpg").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "idle-rpg").string();
    }
    std::error_code ec;
    // If the working directory cannot be read, the path comes back empty and the result is the
    // relative name idle-rpg-data.
    return (fs::current_path(ec) / "idle-rpg-data").string();
}

namespace {

// A script or a screenshot must never touch the player's own saves: each gets a folder of its own.
// Empty, with the reason in error, when none can be made.
std::string MakeTemporaryDir(std::string& error) {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    std::string pattern = (temp / "idle-rpg-script-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern itself becomes the folder's real name. ec is
    // tested first so that nothing is created when no temporary place was found.
    if (ec || !mkdtemp(pattern.data())) {
        error = "cannot make a temporary data folder: " + (ec ? ec.message() : std::strerror(errno));
        return {};
    }
    return pattern;
}

// Permission bits say nothing to root or on a read-only mount: only writing a file in it tells.
std::string WriteProblem(const std::string& dir) {
    std::error_code ec;
    // Makes missing parents as well; a folder that already exists is no error.
    fs::create_directories(dir, ec);
    if (ec) {
        return ec.message();
    }
    // This runs before StartGame takes the lock, so another process may be using the folder:
    // mkstemp picks an unused name and never opens an existing file.
    std::string probe = (fs::path(dir) / ".write-check-XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) {
        return std::strerror(errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// Each way of running keeps a log of its own, so that a long headless or scripted run never pushes
// the player's window sessions out of idle-rpg.log.
const char* LogName(AppOptions::Mode mode) {
    // Without a default case, a compiler that checks switches can point out a mode added later.
    // Export, import and simulation share the window's log.
    switch (mode) {
        case AppOptions::Mode::Headless:
            return "idle-rpg-headless.log";
        case AppOptions::Mode::Script:
            return "idle-rpg-script.log";
        case AppOptions::Mode::Screenshot:
            return "idle-rpg-screenshot.log";
        case AppOptions::Mode::Window:
        case AppOptions::Mode::ExportSave:
        case AppOptions::Mode::ImportSave:
        case AppOptions::Mode::Simulate:
            break;
    }
    return "idle-rpg.log";
}

}  // namespace

GameApp::GameApp(const AppOptions& given) : options(given) {
    // A folder named by the player wins in every mode, so a script given --data-dir plays there
    // and its data stays.
    if (!options.dataDir.empty()) {
        dataDir = options.dataDir;
    } else if (options.mode == AppOptions::Mode::Script || options.mode == AppOptions::Mode::Screenshot) {
        dataDir = MakeTemporaryDir(error);
        // This flag later allows the destructor to delete the whole folder, so it may be true only
        // for a folder made here.
        temporaryDataDir = !dataDir.empty();
        if (!temporaryDataDir) {
            return;
        }
    } else {
        dataDir = DefaultDataDir();
    }
    // Checked before the log is opened, because the log file lies in this folder.
    if (std::string problem = WriteProblem(dataDir); !problem.empty()) {
        error = "cannot write data folder " + dataDir + ": " + problem;
        return;
    }
    std::string logPath = (fs::path(dataDir) / LogName(options.mode)).string();
    logFile = std::make_unique<LogFile>(logPath);
    if (!logFile->Ok()) {
        error = "cannot open the log file " + logPath + ": " + logFile->OpenError();
        return;
    }
    Log::Info(fmt::format("idle-rpg {} started: {}; data folder {}", AppOptions::Version(),
                          options.commandLine.empty() ? "no options" : options.commandLine, dataDir));
    if (options.verbose) {
        // The views need not end in a null character, hence the printed lengths, which printf
        // wants as int.
        stderrSubscription = Log::Subscribe([](LogLevel level, std::string_view line) {
            std::string_view name = Log::LevelName(level);
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                         static_cast<int>(line.size()), line.data());
        });
    }
    // Seeded before StartGame, so that random numbers drawn while the scene is built already
    // follow the seed.
    if (options.seed) {
        Random::InitState(*options.seed);
    }
    // Points at a member, so it stays valid across Restart and StopGame need not clear it.
    services.clock = &clock;
    int keeping = 0;
    if (options.logToStdout) {
        // Keeps the lines logged while the game starts, copied because a view need not outlast the
        // call. The subscription ends right after StartGame; 0 in keeping means there was none.
        keeping = Log::Subscribe([this](LogLevel level, std::string_view line) {
            startLines.push_back({level, std::string(line)});
        });
    }
    StartGame();
    if (keeping) {
        Log::Unsubscribe(keeping);
    }
}

// On false, error holds the reason and whatever was already opened stays so until StopGame.
bool GameApp::StartGame() {
    // Taken before the store is opened and released by StopGame after the store is closed, so the
    // store is open only under the lock.
    lock = DataFolderLock::Acquire(dataDir, error);
    if (!lock) {
        return false;
    }
    if (!Settings::Load(options.configPath, SaveExport::MAX_FILE_SIZE, settings, error)) {
        return false;
    }
    for (const std::string& warning : settings.warnings) {
        Log::Warning(warning);
        std::fprintf(stderr, "idle-rpg: %s\n", EscapeControls(warning).c_str());
    }
    // A temporary folder goes with the run, so its commits need not wait for the disk. A damaged
    // store is kept aside and what can be read of it goes on, never silently replaced.
    prefs = SqlitePrefs::Open(
        (fs::path(dataDir) / "prefs.sqlite3").string(), error,
        temporaryDataDir ? SqlitePrefs::Durability::Throwaway : SqlitePrefs::Durability::Disk,
        SqlitePrefs::IfDamaged::KeepAside);
    if (!prefs) {
        return false;
    }
    if (!prefs->RescueNote().empty()) {
        Log::Error(prefs->RescueNote());
        std::fprintf(stderr, "idle-rpg: %s\n", prefs->RescueNote().c_str());
    }
    // Works on the store by reference, so it must be destroyed before prefs.
    accounts = std::make_unique<LocalAccounts>(*prefs, nullptr);
    http = std::make_unique<CurlHttp>();
    // services only borrows these objects. The pointers have to be set before the Scene is made
    // with them.
    services.prefs = prefs.get();
    services.http = http.get();
    services.accounts = accounts.get();
    services.settings = &settings;
    // Needs the accounts and settings above, and comes before the scene so that the game is built
    // with the account already signed in.
    if (!SignInForTheRun()) {
        return false;
    }
    scene = std::make_unique<Scene>(services);
    scene->AddScene(GAME_SCENE, BuildGameScene);
    scene->AddScene(API_CLIENT_SCENE, BuildApiClientScene);
    scene->LoadSceneNow(options.apiClient ? API_CLIENT_SCENE : GAME_SCENE);
    // AwayPlay looks up OnLineMgr in its constructor, so the scene must be loaded by now;
    // otherwise it would keep a null and never find time away to play.
    awayPlay = std::make_unique<AwayPlay>(*scene, services);
    WatchSaves();
    return true;
}

// True without a game as well, so that a caller repeating until true does not wait for a fight
// that cannot come.
bool GameApp::PlayTimeAway(std::chrono::nanoseconds budget, const FastForward::Stop& stop) {
    return !awayPlay || awayPlay->Play(budget, stop);
}

void GameApp::WatchSaves() {
    // Registered on every start because each one opens a new store. The handler uses logFile,
    // which the destructor therefore releases only after the store.
    prefs->OnSaveOutcomeChanged([this] { logFile->HoldBack(prefs->OutOfSpace()); });
    bool windowless = options.mode == AppOptions::Mode::Headless || options.mode == AppOptions::Mode::Script;
    AutoSaveSystem* save = scene->FindObjectOfType<AutoSaveSystem>();
    if (!windowless || !save) {
        return;
    }
    // An empty failure text announces that saving works again.
    auto tell = [](const std::string& failure) {
        if (failure.empty()) {
            std::fprintf(stderr, "idle-rpg: 存档恢复正常\n");
        } else {
            std::fprintf(stderr, "idle-rpg: 存档失败：%s\n", failure.c_str());
        }
    };
    save->saveFailureChanged.AddListener(tell);
    // The sign-in as the scene was built may have failed already.
    if (!save->SaveFailure().empty()) {
        tell(save->SaveFailure());
    }
}

std::string GameApp::RescueNote() const {
    return prefs ? prefs->RescueNote() : std::string();
}

// A failure of the store itself comes before one noted by the save system. Empty means no known
// failure, or no game.
std::string GameApp::SaveFailure() const {
    if (prefs && !prefs->SaveFailure().empty()) {
        return prefs->SaveFailure();
    }
    AutoSaveSystem* save = scene ? scene->FindObjectOfType<AutoSaveSystem>() : nullptr;
    return save ? save->SaveFailure() : std::string();
}

// --account NAME makes NAME the account already signed in here. A headless run or a screenshot
// always has one, so that it shows the game at once: the one last used on this machine, else a new
// "player".
bool GameApp::SignInForTheRun() {
    std::string name = options.account;
    bool headless = options.mode == AppOptions::Mode::Headless;
    bool screenshot = options.mode == AppOptions::Mode::Screenshot;
    // Having nobody to sign in here is not a failure: these modes go on without an account chosen
    // in advance.
    if (name.empty() && !headless && !screenshot) {
        return true;
    }
    AccountSdkOptions sdk{settings.clientId, settings.clientToken, 0, "zh-Hans", true};
    accounts->Init(sdk);
    std::string how = "the account given with --account";
    if (name.empty()) {
        std::shared_ptr<AccountTask> current = accounts->GetCurrentAccount();
        // The task's result is read at once, without waiting, so GetCurrentAccount has to have
        // finished by the time it returns.
        if (current->account) {
            name = current->account->name;
            how = "the account last used on this machine";
        } else {
            name = "player";
            how = "a new local account";
        }
    }
    std::string problem;
    std::optional<Account> account = accounts->SignInAs(name, problem);
    if (!account) {
        error = "cannot sign in as " + name + ": " + problem;
        return false;
    }
    if (headless) {
        std::fprintf(stderr, "idle-rpg: playing as %s (%s)\n", EscapeControls(account->name).c_str(),
                     how.c_str());
    }
    return true;
}

// Users go before what they use: awayPlay refers to the scene, accounts to the store, and the lock
// goes last. Resetting an empty pointer does nothing, so this also works after a failed start or a
// second time.
void GameApp::StopGame() {
    awayPlay.reset();
    scene.reset();
    services.prefs = nullptr;
    services.http = nullptr;
    services.accounts = nullptr;
    http.reset();
    accounts.reset();
    prefs.reset();
    lock.reset();
}

// The quit handlers need the living scene, so they run first. Shared state is reset only after the
// scene is gone, since its components may still use it while being destroyed. whileStopped runs
// with the store closed and the lock released.
bool GameApp::Restart(bool runQuitHandlers, const std::function<void()>& whileStopped) {
    if (runQuitHandlers && scene) {
        scene->Quit();
    }
    StopGame();
    ResetGameState();
    // The account record is a singleton that outlives the scene, so the old sign-in would
    // otherwise carry over.
    UserInfoMgr::Instance().zeltoAccount.reset();
    error.clear();
    if (whileStopped) {
        whileStopped();
    }
    return StartGame();
}

// Call it while the scene still exists, as the last part asks it about quitting. A plain end reads
// "run ended: exit status 0".
void GameApp::LogEnd(int status) {
    int signal = StopSignals::Received();
    Log::Info(fmt::format("run ended{}{}: exit status {}{}", signal ? " by " : "",
                          signal ? StopSignals::Name(signal) : "", status,
                          scene && scene->QuitRequested() ? ", after the quit handlers" : ""));
}

GameApp::~GameApp() {
    // The scene goes first: its components may still write to the log as they go.
    StopGame();
    if (stderrSubscription) {
        Log::Unsubscribe(stderrSubscription);
    }
    // Closed before the folder that contains it is removed.
    logFile.reset();
    if (temporaryDataDir) {
        // The error code keeps a failed removal from throwing out of the destructor; the folder is
        // then left behind.
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
}
