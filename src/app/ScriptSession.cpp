// The script runner's commands about the game's session: who signs in, the wall clock, the
// preference store, restarts and crashes, waiting for web requests, and the answers to dialogs.
#include <chrono>
#include <thread>

#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "app/ScriptValue.h"
#include "app/ScriptView.h"
#include "app/StopSignals.h"
#include "core/Clock.h"
#include "core/FastForward.h"
#include "core/Http.h"
#include "core/Prefs.h"
#include "idle/OnLineMgr.h"
#include "save/AutoSaveSystem.h"
#include "save/SaveBackups.h"

namespace {
constexpr std::string_view DATA_FOLDER = "@data/";
}

// The scene runs its frame first and the clock moves after it, so everything in one frame reads
// the same time from a clock the script set. The window draws last, when both are up to date.
void ScriptRunner::Tick(float dt) {
    app.Tick(dt);
    if (clockSet) {
        clock.Advance(dt);
    }
    if (view) {
        view->ShowFrame();
    }
}

void ScriptRunner::Play(long long frames, float dt) {
    auto count = static_cast<uint64_t>(frames);
    for (uint64_t played = 0; played < count && !StopSignals::Received();) {
        if (view) {
            // In the window every frame is played and drawn, as in play.
            Tick(dt);
            ++played;
        } else {
            // The count that comes back can be smaller than asked, because the second callback
            // ends the run at a signal or when time away is waiting. With 600 frames asked and a
            // sign-in after 200, the loop plays the time away and then asks for the remaining 400.
            played += FastForward::Play(
                app.GetScene(), count - played, dt,
                [this, dt](uint64_t passed) {
                    // Headless play can jump over many frames at once, so the clock moves by dt
                    // for each of the passed frames, not by one step per call.
                    if (clockSet) {
                        clock.Advance(dt, passed);
                    }
                },
                [this] { return StopSignals::Received() != 0 || app.TimeAwayWaiting(); });
        }
        PlayTimeAway();
    }
}

void ScriptRunner::PlayTimeAway() {
    auto stopped = [] { return StopSignals::Received() != 0; };
    // In the window each call gets one slice of time, so the loop comes back until nothing is
    // waiting. Headless, the limit is the largest duration there is, and in effect only a signal
    // cuts the fight short.
    while (app.TimeAwayWaiting() && !stopped()) {
        app.PlayTimeAway(view ? AwayPlay::WINDOW_SLICE : std::chrono::nanoseconds::max(), stopped);
        if (view) {
            view->ShowFrame();
        }
    }
}

// Answers are used in the order the script queued them, one per sign-in. An empty queue fails the
// sign-in at once, as nobody is there to answer it later.
void ScriptRunner::AnswerSignIns() {
    app.Accounts().SetPrompt([this](std::function<void(SignInAnswer)> answer) {
        if (signInAnswers.empty()) {
            answer({SignInAnswer::Kind::Failed, "the script named no account for this sign-in"});
            return;
        }
        // The answer leaves the queue before it is given, so a further sign-in started from inside
        // the call takes the next one and not this one again.
        SignInAnswer next = signInAnswers.front();
        signInAnswers.pop_front();
        answer(next);
    });
}

bool ScriptRunner::AnswerSignIn(SignInAnswer answer) {
    signInAnswers.push_back(std::move(answer));
    return true;
}

// Only reads the value and leaves the clock alone, so a refused line changes nothing. On success
// either seconds is set (+S) or moment is (ISO), and MoveClock tells them apart by whether seconds
// holds a value.
bool ScriptRunner::ReadClockMove(std::string_view command, std::string_view when, ClockMove& move) {
    if (when.starts_with("+")) {
        double seconds = 0;
        // The range test is written as a negation so that "nan", which parses as a number, is
        // refused too. "+-5" parses as -5 and fails here.
        if (!ScriptValue::FromText(when.substr(1), seconds) || !(seconds >= 0 && seconds <= 1e12)) {
            reason = std::string(command) + " +S takes a number of seconds from 0 to 1e12";
            return false;
        }
        move.seconds = seconds;
        return true;
    }
    LocalTime moment;
    if (!Clock::ParseIso(when, moment)) {
        reason = std::string(command) +
                 " takes an ISO 8601 time with its offset (2026-12-30T18:00:00+08:00) or +S";
        return false;
    }
    move.moment = moment.utc;
    return true;
}

// The system time is read on the first call alone. Later calls keep the time the script's clock
// has reached and just hand it to the game again.
void ScriptRunner::TakeClock() {
    if (!clockSet) {
        clock.Set(std::chrono::system_clock::now());
        clockSet = true;
    }
    app.UseClock(&clock);
}

void ScriptRunner::MoveClock(const ClockMove& move) {
    TakeClock();
    if (move.seconds) {
        clock.Advance(*move.seconds);
    } else {
        clock.Set(move.moment);
    }
}

bool ScriptRunner::SetClock(std::string_view when) {
    ClockMove move;
    if (!ReadClockMove("clock", when, move)) {
        return false;
    }
    MoveClock(move);
    return true;
}

bool ScriptRunner::Restart(bool runQuitHandlers, std::optional<std::string_view> when) {
    ClockMove move;
    // The time is checked before the game is ended, so a bad value leaves the running game
    // untouched.
    if (when && !ReadClockMove(runQuitHandlers ? "restart" : "crash", *when, move)) {
        return false;
    }
    // Time away is counted from the moment the game ends, so the clock stands still while it quits.
    if (when && move.seconds) {
        // An ISO time needs no such step, since it replaces whatever the clock shows. With +3600
        // the move adds to the time held here, so the game is closed for exactly an hour.
        TakeClock();
    }
    auto timeAway = [&] {
        if (when) {
            MoveClock(move);
        }
    };
    if (!app.Restart(runQuitHandlers, timeAway)) {
        reason = "the game could not start again: " + app.Error();
        return false;
    }
    // The prompt is installed again for the restarted game. The queue belongs to the runner, so
    // answers not used before the restart still serve the sign-ins after it.
    AnswerSignIns();
    if (view) {
        view->ShowScene(app.GetScene());
    }
    return true;
}

// The names are looked up on every call because they live on objects of the current scene and can
// differ after a sign-in or restart. Without the object the default key is used, and other keys
// pass through unchanged.
std::string ScriptRunner::StoreKey(std::string_view key) {
    Scene& scene = app.GetScene();
    if (key == "@save") {
        AutoSaveSystem* save = scene.FindObjectOfType<AutoSaveSystem>();
        return save ? save->GameDataName : AutoSaveSystem::DEFAULT_KEY;
    }
    if (key == "@backups") {
        AutoSaveSystem* save = scene.FindObjectOfType<AutoSaveSystem>();
        return (save ? save->GameDataName : AutoSaveSystem::DEFAULT_KEY) + SaveBackups::KEY_SUFFIX;
    }
    if (key == "@time") {
        OnLineMgr* earnings = scene.FindObjectOfType<OnLineMgr>();
        return earnings ? earnings->GameTimeKey : OnLineMgr::KEY_PREFIX;
    }
    return std::string(key);
}

bool ScriptRunner::Prefs(std::string_view key) {
    ::Prefs* store = app.GetServices().prefs;
    std::string stored = StoreKey(key);
    // A missing key prints as the bare key and an empty value as "key=", so a test can tell the
    // two apart. The key is printed as the script wrote it, such as @save, not as the store's own
    // name.
    if (!store->HasKey(stored)) {
        out << key << '\n';
        return true;
    }
    out << key << '=' << Escape(store->GetString(stored)) << '\n';
    return true;
}

bool ScriptRunner::PrefsSet(std::string_view key, std::string_view value) {
    ::Prefs* store = app.GetServices().prefs;
    store->SetString(StoreKey(key), std::string(value));
    if (!store->Save()) {
        reason = "the store could not commit " + std::string(key);
        return false;
    }
    return true;
}

// Plays frames at real speed while web requests are under way, since replies take real time.
// Reaching the limit or a signal still counts as success; a limit of 0 plays no frame.
bool ScriptRunner::Settle(const Line& line) {
    double limit = 10;
    // The command itself is the first word, so two words mean a limit was given. Returning false
    // without a reason makes the usage text the reason.
    if (line.words.size() == 2 &&
        (!ScriptValue::FromText(line.words[1], limit) || !(limit >= 0 && limit <= 3600))) {
        return false;
    }
    using Steady = std::chrono::steady_clock;
    auto frame =
        std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(Scene::FRAME_SECONDS));
    auto giveUp =
        Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(limit));
    const Http* http = app.GetServices().http;
    for (auto next = Steady::now();
         http && http->Busy() && Steady::now() < giveUp && !StopSignals::Received();) {
        Tick(static_cast<float>(Scene::FRAME_SECONDS));
        next += frame;
        // Sleeping until a fixed moment, not for a fixed span, keeps the time a frame takes from
        // adding to the pace.
        std::this_thread::sleep_until(next);
    }
    return true;
}

bool ScriptRunner::PickFile(std::optional<std::string_view> path) {
    if (!path) {
        // An empty answer is queued as well, so it keeps its place among the answers to file
        // questions.
        dialogs.QueueFile(std::nullopt);
        return true;
    }
    // @data/ stands for the game's data folder (a script's own temporary one).
    std::string picked(*path);
    if (picked.starts_with(DATA_FOLDER)) {
        // "@data/saves/a.json" becomes the data folder followed by "/saves/a.json".
        picked = app.DataDir() + "/" + picked.substr(DATA_FOLDER.size());
    }
    dialogs.QueueFile(picked);
    return true;
}

bool ScriptRunner::Confirm(std::string_view answer) {
    if (answer != "yes" && answer != "no") {
        return false;
    }
    dialogs.QueueConfirm(answer == "yes");
    return true;
}
