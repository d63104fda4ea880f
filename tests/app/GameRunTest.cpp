/*
 * Runs the program to its end in different ways (its time is up, its data folder is refused, a
 * signal arrives, its output is closed) and judges from the exit status, the streams and the last
 * line of the log whether it ended in order. GameRun gives each test a fresh folder, and
 * StoppedScript adds the signal to send. Where a test must act in the middle of a run, it first
 * waits for a sign from the program: a file it makes, seen through Soon, or a line it prints.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/AppOptions.h"
#include "app/ChildProcess.h"
#include "app/ReadOnlyMount.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty text, so a missing log shows up as a failed
// comparison.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops the newlines at the end first, as the last line would otherwise be empty: "a\nb\n" gives
// "b".
std::string LastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    // With no newline left rfind gives npos, and npos + 1 wraps to 0, so a single line is returned
    // whole.
    return text.substr(text.rfind('\n') + 1);
}

// Waits until the program has got that far, at most the child's own time limit.
bool Soon(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + ChildProcess::TIME_LIMIT;
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asked once more, so that a condition met during the last sleep still counts. It must
    // therefore bear being called repeatedly.
    return condition();
}

// The data folder, scripts and temporary folder of each test lie under dir, which goes with the
// test.
class GameRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("idle-rpg-run-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // Makes the parents too: the name of a test with a parameter contains a slash, which turns
        // it into two levels of folders.
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(GameRun, AHeadlessRunLogsItsStartAndEndToItsOwnFile) {
    fs::path data = dir / "data";
    ChildProcess program(
        {"--headless", "--fast", "--seconds", "2", "--seed", "1", "--data-dir", data.string()});
    ASSERT_EQ(program.Wait(), 0) << program.Err();
    std::string log = ReadAll(data / "idle-rpg-headless.log");
    std::string first = log.substr(0, log.find('\n'));
    // The log's first line repeats the arguments in the order given, then names the data folder in
    // use.
    EXPECT_NE(first.find(std::string("[info] idle-rpg ") + AppOptions::Version() +
                         " started: --headless --fast --seconds 2 --seed 1 --data-dir " + data.string() +
                         "; data folder " + data.string()),
              std::string::npos)
        << first;
    EXPECT_NE(LastLine(log).find("[info] run ended: exit status 0, after the quit handlers"),
              std::string::npos)
        << LastLine(log);
    EXPECT_FALSE(fs::exists(data / "idle-rpg.log")) << "the window's own log is left alone";
}

TEST_F(GameRun, AReadOnlyDataFolderIsRefusedBeforeAnyPlay) {
    fs::path data = dir / "data";
    fs::create_directories(data);
    // Stays empty where the folder's mode is enough, and ChildProcess then calls nothing before
    // the program.
    std::function<void()> inChild;
    // The mount is tried first because permission bits do not hold root back.
    if (ReadOnlyMount::Possible(data)) {
        inChild = [data] {
            if (!ReadOnlyMount::Apply(data)) {
                // Ends the child before the program starts, so a failed mount shows as status 99
                // and not as an answer of the game.
                _exit(99);
            }
        };
    } else if (geteuid() != 0) {
        // Read (4) and execute (1) for owner, group and others make mode 555: the folder can be
        // entered and listed but not written to.
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    } else {
        GTEST_SKIP() << "root writes into a mode-555 folder and this machine allows no read-only mount";
    }
    ChildProcess program({"--headless", "--data-dir", data.string()}, {}, inChild);
    std::string firstLine = program.ErrLine();
    EXPECT_EQ(program.Wait(), AppOptions::EXIT_FAILED) << program.Err();
    // Searching backwards from position 0 can match only at the start. The reason after the colon
    // is left open, since a read-only mount and a missing permission give different errors.
    EXPECT_EQ(firstLine.rfind("idle-rpg: cannot write data folder " + data.string() + ": ", 0), 0u)
        << firstLine;
    EXPECT_TRUE(program.Out().empty()) << "no play: " << program.Out();
}

// A signal that would end the program, and the name the log gives it.
struct StopSignal {
    int number;
    std::string name;
};

// GoogleTest finds this by argument-dependent lookup and shows the signal's name in place of the
// struct's bytes.
void PrintTo(const StopSignal& signal, std::ostream* out) {
    *out << signal.name;
}

// GameRun itself takes no parameter, so the parameter interface is added beside it.
class StoppedScript : public GameRun, public ::testing::WithParamInterface<StopSignal> {};

// Status 128 + N alone would not prove an orderly end, because Wait also reports it for a child
// the signal killed outright. The emptied temporary folder and the log's last line are what tell
// the two apart.
TEST_P(StoppedScript, RunsTheQuitHandlersAndRemovesItsTemporaryFolder) {
    int signal = GetParam().number;
    fs::path script = dir / "long.script";
    // 1e15 seconds are about 32 million years of game time, so the signal finds the script still
    // running.
    std::ofstream(script) << "get Player.playerLevel\nadvance 1e15\n";
    fs::path temp = dir / "temp";
    fs::create_directories(temp);
    // With no --data-dir the script makes a temporary data folder, and TMPDIR moves it to where
    // the test can watch it come and go.
    ChildProcess program({"--script", script.string()}, {{"TMPDIR", temp.string()}});
    ASSERT_TRUE(Soon([&] { return !fs::is_empty(temp); })) << "the script makes its data folder";
    program.Signal(signal);
    EXPECT_EQ(program.Wait(), 128 + signal) << program.Err();
    // The message is evaluated only when the check fails, that is when the folder has an entry for
    // the iterator to point at.
    EXPECT_TRUE(fs::is_empty(temp)) << fs::directory_iterator(temp)->path();

    // The same with a data folder of its own, whose log tells that the quit handlers ran.
    fs::path data = dir / "data";
    ChildProcess kept({"--script", script.string(), "--data-dir", data.string()});
    ASSERT_TRUE(Soon([&] { return fs::exists(data / "idle-rpg-script.log"); }));
    kept.Signal(signal);
    EXPECT_EQ(kept.Wait(), 128 + signal) << kept.Err();
    // For SIGTERM the line must contain "run ended by SIGTERM: exit status 143, after the quit
    // handlers".
    EXPECT_NE(LastLine(ReadAll(data / "idle-rpg-script.log"))
                  .find("run ended by " + GetParam().name + ": exit status " + std::to_string(128 + signal) +
                        ", after the quit handlers"),
              std::string::npos)
        << ReadAll(data / "idle-rpg-script.log");
}

// Every signal whose default is to end the program, but those of the program's own faults (a bad
// address, an abort) and the broken pipe, which the game takes as a failed write.
INSTANTIATE_TEST_SUITE_P(Signals, StoppedScript,
                         ::testing::Values(StopSignal{SIGINT, "SIGINT"}, StopSignal{SIGTERM, "SIGTERM"},
                                           StopSignal{SIGHUP, "SIGHUP"}, StopSignal{SIGQUIT, "SIGQUIT"},
                                           StopSignal{SIGUSR1, "SIGUSR1"}, StopSignal{SIGUSR2, "SIGUSR2"},
                                           StopSignal{SIGALRM, "SIGALRM"}, StopSignal{SIGVTALRM, "SIGVTALRM"},
                                           StopSignal{SIGPROF, "SIGPROF"}, StopSignal{SIGIO, "SIGPOLL"},
                                           StopSignal{SIGPWR, "SIGPWR"}, StopSignal{SIGSTKFLT, "SIGSTKFLT"},
                                           StopSignal{SIGXCPU, "SIGXCPU"}, StopSignal{SIGXFSZ, "SIGXFSZ"},
                                           StopSignal{SIGRTMIN, "SIGRTMIN"},
                                           StopSignal{SIGRTMIN + 3, "SIGRTMIN+3"},
                                           StopSignal{SIGRTMAX, "SIGRTMAX"}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so SIGRTMIN+3 becomes SIGRTMIN_3.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '+', '_');
                             return name;
                         });

TEST_F(GameRun, AClosedOutputEndsAHeadlessRunCleanly) {
    fs::path data = dir / "data";
    // No --seconds is given, so the closed output is what has to end this run.
    ChildProcess program({"--headless", "--data-dir", data.string()});
    EXPECT_FALSE(program.OutLine().empty());
    program.CloseOut();
    EXPECT_EQ(program.Wait(), 0) << program.Err();
    // ErrLine was not called, so Err() still holds everything the program wrote to standard error.
    EXPECT_EQ(program.Err(), "idle-rpg: playing as player (a new local account)\n") << "and nothing else";
    std::string log = ReadAll(data / "idle-rpg-headless.log");
    EXPECT_NE(log.find("[info] standard output closed: the headless run stops\n"), std::string::npos) << log;
    EXPECT_NE(LastLine(log).find("[info] run ended: exit status 0, after the quit handlers"),
              std::string::npos)
        << LastLine(log);
}

}  // namespace
