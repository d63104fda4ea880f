// Plays a script of player actions against the game without a window and prints
// what it asks to see: the driver of the end-to-end tests.
#pragma once

#include <deque>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptClock.h"
#include "app/ScriptDialogs.h"
#include "app/ScriptFields.h"
#include "platform/LocalAccounts.h"

class Button;
class GameApp;
class ScriptView;

class ScriptRunner {
public:
    static constexpr int EXIT_BAD_SCRIPT = 2;

    ScriptRunner(GameApp& app, std::ostream& out, std::ostream& err);
    // Runs every line; 0 at the end or at a quit (the quit command or one from inside the game, such
    // as the exit button), EXIT_BAD_SCRIPT at the first bad line.
    int Run(std::istream& script);
    // Writes engine log lines into the output too, in order with the printed lines, beginning with
    // those of the game's start.
    void MirrorLog();
    // Plays in the game's window: every frame is shown there, and the screenshot command works.
    void UseView(ScriptView* shown) { view = shown; }
    ~ScriptRunner();

    // Escapes a value for one output line: \ as \\ and line breaks as \n.
    static std::string Escape(std::string_view text);

private:
    // One line of the script as its command sees it: the words (the command first), and the text
    // after the first n words as it stands.
    struct Line {
        std::vector<std::string_view> words;
        std::string_view text;
        std::string_view Rest(size_t n) const;
    };
    // A command of the script: its name, how many words may follow it, what carries it out, and
    // what it takes, which is the reason given for a wrong count of words or for a value the
    // command refuses without a reason of its own.
    struct Command {
        std::string_view name;
        size_t fewest;
        size_t most;
        bool (*run)(ScriptRunner& runner, const Line& line);
        std::string_view usage;
    };
    static std::span<const Command> Commands();

    // Carries out one line; false with the reason when it can't be.
    bool Execute(const Line& line);
    bool Frames(const Line& line);
    bool Advance(std::string_view seconds);
    bool Click(std::string_view name);
    bool Type(std::string_view name, std::string_view text);
    bool SetToggle(std::string_view name, std::string_view state);
    bool Print(std::string_view name);
    bool Active(std::string_view name);
    bool Get(std::string_view field);
    bool Set(std::string_view field, std::string_view value);
    bool Seed(std::string_view value);
    bool Row(std::string_view index);
    bool Slot(std::string_view type);
    bool Selected(std::string_view name);
    bool Screenshot(std::string_view path);
    // Presses the button of an equipment-screen row or slot, named `what` in a refusal.
    bool Press(Button* button, const std::string& what);
    // The game's sign-in, clock, store and restarts (ScriptSession.cpp).
    bool AnswerSignIn(SignInAnswer answer);
    bool SetClock(std::string_view when);
    // Ends the game (a crash: without its quit handlers) and starts it again; `when` (+S or an ISO
    // time), when given, moves the clock in between, as time passing while the game is closed.
    bool Restart(bool runQuitHandlers, std::optional<std::string_view> when);
    bool Prefs(std::string_view key);
    bool PrefsSet(std::string_view key, std::string_view value);
    bool Settle(const Line& line);
    // The answers to the game's next file and yes-or-no questions; nothing picks no file.
    bool PickFile(std::optional<std::string_view> path);
    bool Confirm(std::string_view answer);
    // @save, @time and @backups stand for the save's, the exit record's and the backups' keys of the moment.
    std::string StoreKey(std::string_view key);
    // Answers the account service's name question from the script's account commands.
    void AnswerSignIns();
    // One frame of the game; a clock the script set moves on with it.
    void Tick(float dt);
    // A move of the wall clock as a line gives it: +S seconds on, or to an ISO time with its offset.
    struct ClockMove {
        std::optional<double> seconds;
        TimePoint moment;
    };
    bool ReadClockMove(std::string_view command, std::string_view when, ClockMove& move);
    void MoveClock(const ClockMove& move);
    // From now on the game reads the script's clock, standing at the system's time until moved.
    void TakeClock();
    // That many frames until a signal stops them: headless, jumping over those in which nothing
    // happens; in the window, each played and drawn. A sign-in among them has its time away fought
    // before the next frame.
    void Play(long long frames, float dt);
    // The time away a sign-in left to be fought (离线战斗), played to its end before the script goes
    // on; in the window a slice at a time, each drawn.
    void PlayTimeAway();

    // The widget of kind W on the active object NAME, or nothing with the reason.
    template <class W>
    W* LiveWidget(std::string_view name, std::string_view kind);

    GameApp& app;
    std::ostream& out;
    std::ostream& err;
    ScriptFields fields;
    std::string reason;
    int logSubscription = 0;
    std::deque<SignInAnswer> signInAnswers;
    ScriptClock clock;
    bool clockSet = false;
    ScriptDialogs dialogs;
    ScriptView* view = nullptr;
};
