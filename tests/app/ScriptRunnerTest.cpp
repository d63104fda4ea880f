/*
 * Plays short scripts inside the test's own process and checks the exit status, the lines printed
 * and the message for a line that fails. Play resets the static game state, builds a GameApp and a
 * ScriptRunner that writes to string streams, and hands back all three results. Tests that must
 * change the scene before the script runs take the same steps themselves. The reset comes before
 * the app is built, since fields such as the player's are static and would carry over from the
 * script played before.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "battle/BattleSystem.h"
#include "core/InputField.h"
#include "core/StaticFields.h"
#include "monster/Monster.h"
#include "player/Player.h"

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Play(const std::string& script) {
    ResetGameState();
    AppOptions options;
    options.mode = AppOptions::Mode::Script;
    options.account = "测试员";
    // A fixed seed makes the random generator draw the same numbers in each run.
    options.seed = 1;
    GameApp app(options);
    std::ostringstream out, err;
    ScriptRunner runner(app, out, err);
    std::istringstream in(script);
    int status = runner.Run(in);
    // The texts are copied out here, as the app, the runner and the streams end with this
    // function.
    return {status, out.str(), err.str()};
}

TEST(ScriptRunner, ABadLineStopsTheScriptWithItsNumberAndReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each reason is a part of the message, enough to tell which check refused the line. Some
    // values parse as numbers and are refused for their size: 1e39 fits a double but not a float,
    // which ends near 3.4e38, and 1.6e17 seconds at 60 frames a second would be 9.6e18 frames,
    // more than the 9.22e18 a signed 64-bit count can hold. In "crash +-5" the plus is followed by
    // a negative number.
    for (auto [line, reason] : {
             Case{"click uiText_gjsd", "is not a button"},
             Case{"click nothingHere", "no object named nothingHere"},
             Case{"type uiText_gjsd 12", "is not an input field"},
             Case{"toggle increaseAttackSpeedButton maybe", "toggle takes on or off"},
             Case{"get Player.noSuchField", "unknown field"},
             Case{"set currentMonster.attack 5", "read-only"},
             Case{"set Player.playerGold 1.5", "bad value"},
             Case{"set Monster.tzcs 2147483647", "Monster.tzcs takes 0 to 64, not 2147483647"},
             Case{"set Monster.tzcs -1", "Monster.tzcs takes 0 to 64"},
             Case{"frames ten", "frames takes a count"},
             Case{"frames 1 1 1", "frames takes a count"},
             Case{"advance -1", "advance takes a number"},
             Case{"advance inf", "advance takes a number of seconds (finite"},
             Case{"advance nan", "advance takes a number of seconds (finite"},
             Case{"advance 1e300", "advance takes a number of seconds (finite"},
             Case{"advance 1.6e17", "advance takes a number of seconds (finite"},
             Case{"frames 1 inf", "frames takes a count"},
             Case{"frames 1 nan", "frames takes a count"},
             Case{"frames 1 1e39", "frames takes a count"},
             Case{"seed x", "seed takes a whole number"},
             Case{"print disassembleNonSetToggle", "no text element, input field or button"},
             Case{"row 0", "no inventory row 0: the inventory holds 0 item(s)"},
             Case{"row -1", "row takes a row number"},
             Case{"slot Hat", "slot takes a slot type"},
             Case{"active nothingHere", "no object named nothingHere"},
             Case{"set EquipmentUI.rowCount 3", "read-only"},
             Case{"set EquipmentUI.autoDisassembleCommon yes", "bad value"},
             Case{"selected uiText_gjsd", "no button named uiText_gjsd"},
             Case{"screenshot shot.png", "screenshot needs the window (--window)"},
             Case{"screenshot", "screenshot takes the path"},
             Case{"dance", "unknown command dance"},
             Case{"restart soon", "restart takes an ISO 8601 time with its offset"},
             Case{"restart 2026-12-30T18:00:00", "restart takes an ISO 8601 time with its offset"},
             Case{"crash +-5", "crash +S takes a number of seconds from 0 to 1e12"},
             Case{"crash +1e13", "crash +S takes a number of seconds from 0 to 1e12"},
             Case{"restart +1 +2", "restart takes at most one argument"},
         }) {
        // The comment and the empty line count as lines too, so the bad one is the fourth. The get
        // before it proves that the script had started, and the get after it would print if the
        // runner went on.
        Outcome outcome =
            Play(std::string("# a comment\n\nget Player.playerLevel\n") + line + "\nget Player.playerGold\n");
        EXPECT_EQ(outcome.status, ScriptRunner::EXIT_BAD_SCRIPT) << line;
        EXPECT_EQ(outcome.out, "Player.playerLevel=1\n")
            << "lines before the bad one ran, none after: " << line;
        EXPECT_NE(outcome.err.find("line 4: "), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find(reason), std::string::npos) << outcome.err;
    }
}

// Every command counts its words the same way and says what it takes, also for a value it refuses.
TEST(ScriptRunner, ACommandOfTooFewOrTooManyWordsSaysWhatItTakes) {
    // Here the whole message is compared, line break included. The bad line comes first, so its
    // number is 1 and nothing may be printed. "settle forever" and "seed -1" have the right number
    // of words and a bad value, and get the same kind of answer.
    for (auto [line, reason] : {
             std::pair{"click", "line 1: click takes a button's name\n"},
             std::pair{"get Player.playerLevel Player.playerGold", "line 1: get takes a field\n"},
             std::pair{"toggle disassembleCommon", "line 1: toggle takes a toggle's name and on or off\n"},
             std::pair{"quit now", "line 1: quit takes no argument\n"},
             std::pair{"account", "line 1: account takes a player name\n"},
             std::pair{"account-cancel 甲", "line 1: account-cancel takes no argument\n"},
             std::pair{"file-cancel now", "line 1: file-cancel takes no argument\n"},
             std::pair{"settle 1 2", "line 1: settle takes at most one number of seconds, from 0 to 3600\n"},
             std::pair{"settle forever",
                       "line 1: settle takes at most one number of seconds, from 0 to 3600\n"},
             std::pair{"confirm perhaps", "line 1: confirm takes yes or no\n"},
             std::pair{"seed -1", "line 1: seed takes a whole number from 0 to 4294967295\n"},
         }) {
        Outcome outcome = Play(std::string(line) + "\nget Player.playerLevel\n");
        EXPECT_EQ(outcome.status, ScriptRunner::EXIT_BAD_SCRIPT) << line;
        EXPECT_EQ(outcome.out, "") << line;
        EXPECT_EQ(outcome.err, reason);
    }
}

TEST(ScriptRunner, LinesEndAtAnyBreakAndLoseTheirTrailingBlanksButTypeKeepsItsText) {
    ResetGameState();
    AppOptions options;
    options.mode = AppOptions::Mode::Script;
    options.account = "测试员";
    GameApp app(options);
    // The test makes an input field of its own, so that type has a target whose text nothing else
    // sets.
    app.GetScene().CreateObject("nameField").AddComponent<InputField>();
    std::ostringstream out, err;
    ScriptRunner runner(app, out, err);
    std::istringstream in(
        "\xEF\xBB\xBFget Player.playerLevel \r"
        "  \r\n"
        "\t\n"
        "type nameField 勇者  \r"
        "print nameField\n"
        "set Player.playerGold 12 \n"
        "get Player.playerGold\t\n"
        "frames 1 \n"
        "dance \n");
    EXPECT_EQ(runner.Run(in), ScriptRunner::EXIT_BAD_SCRIPT);
    // The two blanks after the typed name are still there, while those after the other commands
    // were dropped, or the field names and numbers would not have been understood.
    EXPECT_EQ(out.str(), "Player.playerLevel=1\nnameField=勇者  \nPlayer.playerGold=12\n");
    EXPECT_EQ(err.str(), "line 9: unknown command dance\n") << "a CR LF is one line end, a lone CR another";
}

TEST(ScriptRunner, InactiveObjectsCannotBeClicked) {
    ResetGameState();
    AppOptions options;
    options.mode = AppOptions::Mode::Script;
    options.account = "测试员";
    GameApp app(options);
    // The row is switched off and not the button itself: a button is inactive as soon as something
    // above it is.
    app.GetScene().FindObject("AttackSpeedRow")->SetActive(false);
    std::ostringstream out, err;
    ScriptRunner runner(app, out, err);
    std::istringstream in("click increaseAttackSpeedButton\n");
    EXPECT_EQ(runner.Run(in), ScriptRunner::EXIT_BAD_SCRIPT);
    EXPECT_NE(err.str().find("is inactive"), std::string::npos);
}

// The time away is counted from the moment the game ended, also on the system's clock: S seconds
// on it pay S seconds. A crash pays from the last save, here the sign-in's first frame.
TEST(ScriptRunner, ARestartOrACrashLetsTimePassWhileTheGameIsClosed) {
    // The first script stays on the system's clock and ends the game with restart. The second sets
    // a clock of its own and crashes right after the frame that saved, so both count the same 630
    // seconds.
    for (const char* script :
         {"frames 1\nrestart +630\n", "clock 2026-12-30T18:00:00+08:00\nframes 1\ncrash +630\n"}) {
        Outcome outcome =
            Play(std::string(script) + "get OnLineMgr.offlineTime\nget UserInfoMgr.displayName\n");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        // The name shows that the same account is signed in again after the game was closed.
        EXPECT_EQ(outcome.out, "OnLineMgr.offlineTime=630\nUserInfoMgr.displayName=测试员\n") << script;
    }
}

// The clock counts nanoseconds in 64 bits, up to the year 2262: a longer time away ends there
// instead of turning the clock back to 1677.
TEST(ScriptRunner, TheScriptClockStopsAtItsLastMoment) {
    // 1e12 is the most that crash takes, some 31700 years. 64 bits of nanoseconds end about 9.22e9
    // seconds after 1970, so a start near 1.8e9 leaves about 7.4e9 seconds away, just over the
    // bound checked below. A clock that wrapped round would give a time far below it.
    Outcome outcome = Play("frames 1\ncrash +1e12\nget OnLineMgr.offlineTime\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::string prefix = "OnLineMgr.offlineTime=";
    ASSERT_TRUE(outcome.out.starts_with(prefix)) << outcome.out;
    EXPECT_GT(std::stod(outcome.out.substr(prefix.size())), 7e9) << outcome.out;
}

TEST(ScriptRunner, ValuesAreEscapedAndFieldsWrittenBackAsRead) {
    // 12.5 and 0.5 have exact binary forms, so they print as they were typed. The gold has 30
    // digits, far past 64 bits, and a minus sign, and must come back digit for digit. The get
    // after quit must print nothing, and the status is still 0.
    Outcome outcome = Play(
        "set Monster.Dlxs 12.5\n"
        "get Monster.Dlxs\n"
        "set Monster.commondl 0.5\n"
        "get Monster.commondl\n"
        "set BattleSystem.selectableMonsterRank God\n"
        "get BattleSystem.selectableMonsterRank\n"
        "set Player.playerGold -123456789012345678901234567890\n"
        "get Player.playerGold\n"
        "frames 1\n"
        "print uiText_gjsd\n"
        "print uiText_AvailableStatPoints\n"
        "quit\n"
        "get Player.playerLevel\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The label with three lines is printed as one, its line breaks written as \n, so that each
    // print gives a single line of output.
    EXPECT_EQ(outcome.out,
              "Monster.Dlxs=12.5\n"
              "Monster.commondl=0.5\n"
              "BattleSystem.selectableMonsterRank=God\n"
              "Player.playerGold=-123456789012345678901234567890\n"
              "uiText_gjsd=攻击速度：X1\n"
              "uiText_AvailableStatPoints=    可分配属性点：0\\n    攻击属性点：0\\n    防御属性点：0\\n    "
              "生命属性点：0\n");
    // The backslash is doubled as well. Otherwise a backslash followed by an n in the text would
    // look the same as an escaped line break.
    EXPECT_EQ(ScriptRunner::Escape("a\\b\nc"), "a\\\\b\\nc");
}

}  // namespace
