/*
 * Runs the real program once for each row of CASES and checks its exit status, its first line on
 * standard error and, where the row names it, its whole standard output. The fixture makes a fresh
 * folder with the row's script, Expand puts the real paths into the arguments and the expected
 * line, and ChildProcess runs the program with the row's environment. Rows with a stop signal are
 * for runs that go on until told to end.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AppOptions.h"
#include "app/ChildProcess.h"
#include "support/CaseName.h"

namespace fs = std::filesystem;

namespace {

// What a user tries on the command line and what the program must answer. In the arguments and
// the answer, {dir} stands for a fresh folder of the case and {script} for a file in it holding
// the case's script.
struct Case {
    // Also goes through CaseName into the name of the case's folder.
    const char* what;
    std::vector<std::string> arguments;
    int status;
    // Without placeholders filled in. An empty one is met by a child that ends without writing to
    // standard error.
    std::string firstErrorLine;
    // Null still leaves an empty case.script in the folder, so {script} names an existing file in
    // every row.
    const char* script = nullptr;
    // Null leaves the output unchecked, while "" demands that nothing was printed.
    const char* output = nullptr;  // the whole standard output, when the case names it
    ChildProcess::Environment environment = {};
    // 0 sends nothing, and the child has to end by itself.
    int stopWith = 0;  // sent once the game has printed its first line
};

// Removing the variables, rather than leaving them alone, makes the answer the same on a desktop
// and on a machine without one. QT_QPA_PLATFORM goes too, because a value such as offscreen would
// let the program draw with no display at all.
const ChildProcess::Environment NO_DISPLAY{
    {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}};

// Displays that are named but do not answer: no X server listens at :1999, and nothing in the
// case's own folder is a Wayland compositor.
const ChildProcess::Environment NO_X{
    {"DISPLAY", ":1999"}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}};
// A plain Wayland name is looked up in XDG_RUNTIME_DIR, so that folder is pointed away from the
// tester's real session as well.
const ChildProcess::Environment NO_WAYLAND{{"DISPLAY", std::nullopt},
                                           {"WAYLAND_DISPLAY", "idle-rpg-no-compositor"},
                                           {"XDG_RUNTIME_DIR", "/nonexistent"},
                                           {"QT_QPA_PLATFORM", std::nullopt}};
// An absolute WAYLAND_DISPLAY is used as the socket's path without XDG_RUNTIME_DIR, which can
// therefore stay as it is.
const ChildProcess::Environment NEITHER{
    {"DISPLAY", ":1999"}, {"WAYLAND_DISPLAY", "/nonexistent/wayland-0"}, {"QT_QPA_PLATFORM", std::nullopt}};
// Both displays are named and neither answers, but xcb confines Qt to X, so the expected message
// blames DISPLAY alone.
const ChildProcess::Environment X_ONLY_ASKED{
    {"DISPLAY", ":1999"}, {"WAYLAND_DISPLAY", "idle-rpg-no-compositor"}, {"QT_QPA_PLATFORM", "xcb"}};

// The statuses follow one scheme: 2 for a command line or script that is refused, 1 for a run that
// cannot go on (an unusable data folder, settings file or display), 0 for a proper end. The window
// rows fall back to headless play without --seconds, so they carry SIGTERM, and they expect 0
// after it where a stopped script gives 128 + 15 = 143. Fields left off the end of a row take the
// defaults of Case.
const Case CASES[] = {
    {"help", {"--help"}, 0, ""},
    {"short help", {"-h"}, 0, ""},
    {"version", {"--version"}, 0, "", nullptr, nullptr},
    {"unknown option", {"--what"}, 2, "idle-rpg: The following argument was not expected: --what"},
    {"a word that is no option", {"play"}, 2, "idle-rpg: The following argument was not expected: play"},
    {"a value missing", {"--seed"}, 2, "idle-rpg: --seed: 1 required N missing"},
    {"seconds without headless", {"--seconds", "5"}, 2, "idle-rpg: --seconds requires --headless"},
    {"fast without headless", {"--fast"}, 2, "idle-rpg: --fast requires --headless"},
    {"frames without screenshot", {"--frames", "3"}, 2, "idle-rpg: --frames requires --screenshot"},
    {"tab without screenshot", {"--tab", "1"}, 2, "idle-rpg: --tab requires --screenshot"},
    {"log to stdout without script", {"--log-to-stdout"}, 2, "idle-rpg: --log-to-stdout requires --script"},
    {"size with headless", {"--headless", "--size", "540x960"}, 2, "idle-rpg: --headless excludes --size"},
    {"script and headless",
     {"--script", "{script}", "--headless"},
     2,
     "idle-rpg: --headless excludes --script",
     ""},
    {"screenshot and script",
     {"--screenshot", "a.png", "--script", "{script}"},
     2,
     "idle-rpg: --script excludes --screenshot",
     ""},
    {"infinite seconds",
     {"--headless", "--seconds", "inf"},
     2,
     R"(idle-rpg: --seconds: takes a finite number of seconds from 0 to 1.5e17, not "inf")"},
    {"seconds beyond a frame count",
     {"--headless", "--seconds", "1e300"},
     2,
     R"(idle-rpg: --seconds: takes a finite number of seconds from 0 to 1.5e17, not "1e300")"},
    {"seconds not a number",
     {"--headless", "--seconds", "nan"},
     2,
     R"(idle-rpg: --seconds: takes a finite number of seconds from 0 to 1.5e17, not "nan")"},
    {"negative seed",
     {"--seed", "-3"},
     2,
     R"(idle-rpg: --seed: takes a whole number from 0 to 4294967295, not "-3")"},
    {"empty data folder", {"--data-dir", ""}, 2, R"(idle-rpg: --data-dir: takes a folder, not "")"},
    {"data folder is a file",
     {"--headless", "--seconds", "0", "--data-dir", "{script}"},
     1,
     "idle-rpg: cannot write data folder {script}: Not a directory",
     ""},
    {"empty settings file",
     {"--headless", "--fast", "--seconds", "0", "--config", "{script}", "--data-dir", "{dir}/data"},
     0,
     "idle-rpg: playing as player (a new local account)",
     ""},
    {"settings file without end",
     {"--headless", "--seconds", "0", "--config", "/dev/zero", "--data-dir", "{dir}/data"},
     1,
     "idle-rpg: cannot read settings file /dev/zero: larger than 67108864 bytes"},
    {"script is a folder", {"--script", "{dir}"}, 2, "idle-rpg: cannot read script {dir}: Is a directory"},
    {"script is missing",
     {"--script", "{dir}/missing"},
     2,
     "idle-rpg: cannot read script {dir}/missing: No such file or directory"},
    {"short headless run",
     {"--headless", "--fast", "--seconds", "1", "--data-dir", "{dir}/data"},
     0,
     "idle-rpg: playing as player (a new local account)"},
    {"line of spaces",
     {"--script", "{script}"},
     0,
     "",
     "get Player.playerLevel\n   \nget Player.playerLevel\n",
     "Player.playerLevel=1\nPlayer.playerLevel=1\n"},
    {"byte order mark",
     {"--script", "{script}"},
     0,
     "",
     "\xEF\xBB\xBFget Player.playerLevel\n",
     "Player.playerLevel=1\n"},
    {"lone CR line ends",
     {"--script", "{script}"},
     0,
     "",
     "get Player.playerLevel\r# note\rget Player.playerGold\r",
     "Player.playerLevel=1\nPlayer.playerGold=0\n"},
    {"CR LF line ends",
     {"--script", "{script}"},
     0,
     "",
     "get Player.playerLevel\r\n\r\nget Player.playerGold\r\n",
     "Player.playerLevel=1\nPlayer.playerGold=0\n"},
    {"trailing blanks",
     {"--script", "{script}"},
     0,
     "",
     "get Player.playerLevel  \nframes 1 \nquit \n",
     "Player.playerLevel=1\n"},
    {"advance forever",
     {"--script", "{script}"},
     2,
     "line 2: advance takes a number of seconds (finite, from 0 to 1.5e17)",
     "frames 1\nadvance inf\n",
     ""},
    {"frames of infinite seconds",
     {"--script", "{script}"},
     2,
     "line 1: frames takes a count and optionally the seconds of each frame (a finite number)",
     "frames 2 inf\n",
     ""},
    {"window without display",
     {"--data-dir", "{dir}/data"},
     0,
     "idle-rpg: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): playing headless",
     nullptr,
     nullptr,
     NO_DISPLAY,
     SIGTERM},
    {"window with a display that does not answer",
     {"--data-dir", "{dir}/data"},
     0,
     "idle-rpg: no display (DISPLAY names none that answers): playing headless",
     nullptr,
     nullptr,
     NO_X,
     SIGTERM},
    {"window with a Wayland display that does not answer",
     {"--data-dir", "{dir}/data"},
     0,
     "idle-rpg: no display (WAYLAND_DISPLAY names none that answers): playing headless",
     nullptr,
     nullptr,
     NO_WAYLAND,
     SIGTERM},
    {"window where neither display answers",
     {"--data-dir", "{dir}/data"},
     0,
     "idle-rpg: no display (neither DISPLAY nor WAYLAND_DISPLAY names one that answers): playing headless",
     nullptr,
     nullptr,
     NEITHER,
     SIGTERM},
    {"window on X alone where X does not answer",
     {"--data-dir", "{dir}/data"},
     0,
     "idle-rpg: no display (DISPLAY names none that answers): playing headless",
     nullptr,
     nullptr,
     X_ONLY_ASKED,
     SIGTERM},
    {"screenshot with a display that does not answer",
     {"--screenshot", "{dir}/a.png"},
     1,
     "idle-rpg: no display for the screenshot (DISPLAY names none that answers); "
     "QT_QPA_PLATFORM=offscreen draws without one",
     nullptr,
     nullptr,
     NO_X},
    {"screenshot without display",
     {"--screenshot", "{dir}/a.png"},
     1,
     "idle-rpg: no display for the screenshot (neither DISPLAY nor WAYLAND_DISPLAY is set); "
     "QT_QPA_PLATFORM=offscreen draws without one",
     nullptr,
     nullptr,
     NO_DISPLAY},
};

// Replaces each placeholder wherever it occurs: with the folder /tmp/x, "{dir}/data" becomes
// "/tmp/x/data" and "{script}" becomes "/tmp/x/case.script". The search starts again from the
// front after each replacement, so a path must not contain its own placeholder, or the loop would
// not end.
std::string Expand(std::string text, const fs::path& dir) {
    for (auto [name, value] :
         {std::pair{"{script}", (dir / "case.script").string()}, {"{dir}", dir.string()}}) {
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
            text.replace(at, std::string_view(name).size(), value);
        }
    }
    return text;
}

// Gives each row a folder of its own, made before the program starts and removed after the checks,
// so that no row finds the data another has left.
class CommandLine : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart, and the case's name
        // keeps the rows within one process apart.
        dir = fs::temp_directory_path() / ("idle-rpg-cmdline-" + std::to_string(getpid()) + "-" +
                                           CaseName(std::string_view(GetParam().what)));
        // A run that was killed may have left a folder under the same process id.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Binary mode keeps the line ends as the row spells them, which the CR and CR LF rows
        // depend on. The temporary stream is closed at the end of the statement, so the file is
        // complete before the child can open it.
        std::ofstream(dir / "case.script", std::ios::binary) << (GetParam().script ? GetParam().script : "");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// The order matters here: the first error line is taken, then the signal is sent if there is one,
// then the end is awaited, and the output is compared last.
TEST_P(CommandLine, AnswersWithItsStatusAndFirstErrorLine) {
    const Case& row = GetParam();
    std::vector<std::string> arguments;
    for (const std::string& argument : row.arguments) {
        arguments.push_back(Expand(argument, dir));
    }
    ChildProcess program(arguments, row.environment);
    // Returns at the first newline or at the end of the stream, so rows that expect no error wait
    // here until the child closes it. The line is taken out of Err(), which afterwards holds just
    // the rest for the failure messages.
    std::string firstLine = program.ErrLine();
    if (row.stopWith) {
        // A line on standard output shows that the game has got as far as playing. A signal sent
        // too early could end the child by its default action, and Wait would report 143 instead
        // of 0.
        EXPECT_FALSE(program.OutLine().empty());
        program.Signal(row.stopWith);
    }
    int status = program.Wait();
    // Out() and Err() are complete only after Wait has drained the pipes, so the checks come below
    // it.
    EXPECT_EQ(status, row.status) << firstLine << '\n' << program.Err();
    EXPECT_EQ(firstLine, Expand(row.firstErrorLine, dir)) << program.Err();
    // Tests for null, not for emptiness: an expected "" is compared too.
    if (row.output) {
        EXPECT_EQ(program.Out(), row.output);
    }
}

// Each row becomes a test of its own, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Rows, CommandLine, ::testing::ValuesIn(CASES), NameFromWhat());

}  // namespace
