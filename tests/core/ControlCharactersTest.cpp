// Text from outside (a gift-code reply, an imported file, a typed name) that reaches a log line or a
// terminal: its control characters show as escapes, so it can neither forge a log line nor move or
// colour the terminal, and everything else stays as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ControlCharacters.h"
#include "core/Log.h"

namespace {

TEST(ControlCharacters, AreShownAsEscapesAndNothingElseChanges) {
    struct Case {
        std::string text;
        std::string shown;
    };
    for (const auto& [text, shown] : {
             Case{"兑换成功 gold=5", "兑换成功 gold=5"},
             Case{"a\\nb", "a\\nb"},
             Case{"ok\n2026-01-01 00:00:00 [error] forged", "ok\\n2026-01-01 00:00:00 [error] forged"},
             Case{"\r\t", "\\r\\t"},
             Case{"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
             Case{std::string("a\0b", 3), "a\\x00b"},
             Case{"\x7f", "\\x7f"},
             Case{"\xc2\x9b"
                  "31m",
                  "\\u009b31m"},
             Case{"\xc2\x85", "\\u0085"},
             Case{"\xc2\xa0é", "\xc2\xa0é"},
         }) {
        EXPECT_EQ(EscapeControls(text), shown) << text;
    }
}

// Every line of the engine log goes out as one line: the file, standard error with --verbose and the
// login screen's mirror all hear it so.
TEST(ControlCharacters, EveryLogLineReachesItsListenersAsOneLine) {
    std::vector<std::string> heard;
    int id = Log::Subscribe([&](LogLevel, std::string_view line) { heard.emplace_back(line); });
    Log::Info("{\"success\":false}\n[error] forged\x1b[31m");
    Log::Info("plain");
    Log::Unsubscribe(id);
    EXPECT_EQ(heard, (std::vector<std::string>{"{\"success\":false}\\n[error] forged\\x1b[31m", "plain"}));
}

}  // namespace
