/*
 * Tests how command lines become AppOptions. Parse either fills the options and returns no status,
 * which means the program should run, or returns an exit status with text for one of two streams:
 * help and version on the normal output, reasons for a refusal on the error output. The cases
 * cover the run modes and the settings that belong to them, refused input and the layout of the
 * help text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

struct Parsed {
    // Empty when the program should go on; otherwise the status to exit with at once.
    std::optional<int> status;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<const char*> args, AppOptions& options) {
    // Adds the program name, because a real argument list has it at index 0 and the options begin
    // at 1. The vector is a copy, so the caller's list is unchanged.
    args.insert(args.begin(), "idle-rpg");
    std::ostringstream out, err;
    std::optional<int> status =
        AppOptions::Parse(static_cast<int>(args.size()), args.data(), options, out, err);
    return {status, out.str(), err.str()};
}

TEST(AppOptions, RunnersAndTheirSettingsAreRead) {
    AppOptions options;
    Parsed parsed =
        Parse({"--headless", "--seconds", "86400", "--fast", "--seed", "7", "--data-dir", "/tmp/x"}, options);
    ASSERT_FALSE(parsed.status) << parsed.err;
    EXPECT_EQ(options.mode, AppOptions::Mode::Headless);
    EXPECT_EQ(options.seconds, 86400.0);
    EXPECT_TRUE(options.fast);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.dataDir, "/tmp/x");
    // The arguments are kept as one text without the program name, joined by single spaces.
    EXPECT_EQ(options.commandLine, "--headless --seconds 86400 --fast --seed 7 --data-dir /tmp/x");

    AppOptions script;
    ASSERT_FALSE(Parse({"--script", "a.script", "--log-to-stdout"}, script).status);
    EXPECT_EQ(script.mode, AppOptions::Mode::Script);
    EXPECT_EQ(script.scriptPath, "a.script");
    EXPECT_TRUE(script.logToStdout);
    // A script runs without a window unless --window is given too, and its mode stays Script
    // either way.
    EXPECT_FALSE(script.window);

    AppOptions shownScript;
    ASSERT_FALSE(Parse({"--script", "a.script", "--window", "--size", "360x640"}, shownScript).status);
    EXPECT_EQ(shownScript.mode, AppOptions::Mode::Script);
    EXPECT_TRUE(shownScript.window);
    EXPECT_EQ(shownScript.windowSize, std::pair(360, 640));

    AppOptions window;
    ASSERT_FALSE(Parse({"--verbose", "--data-dir", "my data"}, window).status);
    EXPECT_EQ(window.mode, AppOptions::Mode::Window);
    EXPECT_TRUE(window.verbose);
    // An argument with a space is quoted, so that the text can be pasted into a shell and still be
    // split into the same arguments.
    EXPECT_EQ(window.commandLine, "--verbose --data-dir 'my data'");
}

TEST(AppOptions, TheSaveCommandsTakeTheirFileOrHoursWithTheAccountAndFolder) {
    struct Case {
        std::vector<const char*> args;
        AppOptions::Mode mode;
    };
    for (const Case& given : {Case{{"--export-save", "out.json"}, AppOptions::Mode::ExportSave},
                              Case{{"--import-save", "in.json"}, AppOptions::Mode::ImportSave},
                              Case{{"--simulate", "24", "--seed", "3"}, AppOptions::Mode::Simulate}}) {
        AppOptions options;
        // A working copy, as the row is const and the common options are appended to it.
        std::vector<const char*> args = given.args;
        // Account and folder are accepted after each of the three commands, so the shared options
        // do not depend on the mode.
        args.insert(args.end(), {"--account", "玩家", "--data-dir", "/tmp/x"});
        ASSERT_FALSE(Parse(args, options).status) << args[0];
        EXPECT_EQ(options.mode, given.mode);
        EXPECT_EQ(options.account, "玩家");
        EXPECT_EQ(options.dataDir, "/tmp/x");
    }
    AppOptions options;
    ASSERT_FALSE(Parse({"--simulate", "24"}, options).status);
    EXPECT_EQ(options.simulateHours, 24);
    // The same object takes a second command line. The mode left by the first is replaced and does
    // not count as a second mode, unlike two modes in one command line.
    ASSERT_FALSE(Parse({"--import-save", "in.json"}, options).status);
    EXPECT_EQ(options.importPath, "in.json");
}

TEST(AppOptions, TheScreenshotTakesItsFramesTabAndSize) {
    AppOptions options;
    ASSERT_FALSE(
        Parse({"--screenshot", "a.png", "--frames", "30", "--tab", "2", "--size", "540x960"}, options)
            .status);
    EXPECT_EQ(options.mode, AppOptions::Mode::Screenshot);
    EXPECT_EQ(options.screenshotPath, "a.png");
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.tab, 2);
    EXPECT_EQ(options.windowSize, std::pair(540, 960));

    AppOptions window;
    // The × takes more than one byte in UTF-8, so the separator cannot be handled as a single
    // char.
    ASSERT_FALSE(Parse({"--size", "800×600"}, window).status) << "the multiplication sign as well";
    EXPECT_EQ(window.windowSize, std::pair(800, 600));
    // An empty tab means that none was asked for, which differs from tab 0. The window size below
    // works the same way, while frames has a default of 120.
    EXPECT_FALSE(window.tab);

    AppOptions plain;
    ASSERT_FALSE(Parse({}, plain).status);
    EXPECT_FALSE(plain.windowSize);
    EXPECT_EQ(plain.frames, 120);
}

TEST(AppOptions, MalformedCommandLinesAreRefusedWithAReason) {
    // The rows fall into groups: a missing value, values that are not plain decimal numbers or are
    // out of range, sizes without exactly two positive parts, empty file names, two modes at once,
    // settings without the mode they need, and unknown words. The seed 4294967296 is one more than
    // 32 unsigned bits hold. --size with --script is refused here but accepted above, where
    // --window is given as well.
    for (std::vector<const char*> args : {std::vector<const char*>{"--headless", "--seconds"},
                                          {"--headless", "--seconds", "soon"},
                                          {"--headless", "--seconds", "-1"},
                                          {"--headless", "--seconds", "nan"},
                                          {"--headless", "--seconds", "0x10"},
                                          {"--seed", "-3"},
                                          {"--seed", "4294967296"},
                                          {"--screenshot", "a.png", "--frames", "1.5"},
                                          {"--screenshot", "a.png", "--tab", "-1"},
                                          {"--size", "540"},
                                          {"--size", "0x960"},
                                          {"--size", "540x960x2"},
                                          {"--size", "x960"},
                                          {"--screenshot", ""},
                                          {"--simulate", "0"},
                                          {"--simulate", "1.5"},
                                          {"--simulate", "87601"},
                                          {"--simulate", "2", "--headless"},
                                          {"--simulate", "2", "--fast"},
                                          {"--export-save", "a.json", "--import-save", "b.json"},
                                          {"--import-save", "a.json", "--script", "s"},
                                          {"--window"},
                                          {"--screenshot", "a.png", "--window"},
                                          {"--script", "s", "--size", "360x640"},
                                          {"--export-save", ""},
                                          {"--what"},
                                          {"stray"}}) {
        // Fresh options for each row, so that nothing read from an earlier line can influence the
        // result.
        AppOptions options;
        Parsed parsed = Parse(args, options);
        EXPECT_EQ(parsed.status, AppOptions::EXIT_USAGE) << args.back();
        // rfind with position 0 can match at the very start alone, so this demands the program
        // name as prefix of the reason.
        EXPECT_EQ(parsed.err.rfind("idle-rpg: ", 0), 0u) << parsed.err;
        EXPECT_TRUE(parsed.out.empty());
    }
}

TEST(AppOptions, HelpListsEveryOptionAndVersionNamesTheBuild) {
    for (const char* flag : {"--help", "-h"}) {
        AppOptions options;
        Parsed parsed = Parse({flag}, options);
        // Asking for help is a success, so the text goes to the normal output and the error output
        // stays empty.
        EXPECT_EQ(parsed.status, AppOptions::EXIT_OK);
        EXPECT_TRUE(parsed.err.empty());
        // Most entries include the value's placeholder, so an option listed without it fails too.
        for (const char* option : {"--headless", "--seconds S", "--fast", "--script FILE", "--log-to-stdout",
                                   "--window", "--screenshot FILE", "--frames N", "--tab N", "--size WxH",
                                   "--seed N", "--data-dir DIR", "--verbose", "--version", "Exit status"}) {
            EXPECT_NE(parsed.out.find(option), std::string::npos) << option << " missing from\n"
                                                                  << parsed.out;
        }
    }
    AppOptions options;
    Parsed parsed = Parse({"--version"}, options);
    EXPECT_EQ(parsed.status, AppOptions::EXIT_OK);
    // The whole output is one line, which lets a script read the version without searching for it.
    EXPECT_EQ(parsed.out, std::string("idle-rpg ") + AppOptions::Version() + "\n");
}

// Each option line holds its names and value, then its description in the same line: what an
// option needs is part of that description, and nothing crowds in beside the names.
TEST(AppOptions, HelpSaysWhatAnOptionNeedsInItsDescription) {
    AppOptions options;
    std::string help = Parse({"--help"}, options).out;
    EXPECT_EQ(help.find("Excludes"), std::string::npos) << help;
    EXPECT_EQ(help.find("Needs"), std::string::npos) << help;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // Lines that start with two spaces and a dash are the option lines; headings and other
        // text are not held to the layout.
        if (line.starts_with("  -")) {
            // Allows an optional -h, one long name, at most one value word of letters, then spaces
            // and a description that starts with a letter. In --seconds S the value is S and the
            // description begins at with. The whole line must match, and static builds the
            // expression once for all lines.
            static const std::regex layout(R"(  (-h,)?--[a-z-]+( [A-Za-z]+)? +[a-zA-Z].*)");
            EXPECT_TRUE(std::regex_match(line, layout)) << "names, value, then the description: " << line;
        }
    }
    // The spaces count as well: in each of the three the description starts 24 characters after
    // the first dash, for instance 11 for --seconds S and 13 spaces. A changed column width fails
    // here.
    for (const char* described :
         {"--seconds S             with --headless: ", "--frames N              with --screenshot: ",
          "--log-to-stdout         with --script: "}) {
        EXPECT_NE(help.find(described), std::string::npos) << described << " missing from\n" << help;
    }
    EXPECT_NE(help.find("give at most one of them"), std::string::npos) << "the modes exclude each other";
}

}  // namespace
