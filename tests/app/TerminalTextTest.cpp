/*
 * Checks that colour markup turns into terminal colour codes, or goes away when colours are off.
 */
#include <gtest/gtest.h>

#include "app/TerminalText.h"

namespace {

TEST(TerminalText, MarkupBecomesAnsiColoursOrIsRemoved) {
    struct Case {
        const char* markup;
        const char* plain;
        const char* ansi;
    };
    // A closing tag returns to the outer colour, not to the default: after the blue 5 comes red
    // again. Colours still open are reset at the end, and a tag without its ">" stays as text.
    const Case cases[] = {
        {"战斗开始！", "战斗开始！", "战斗开始！"},
        {"<color=white>战斗开始！</color>", "战斗开始！", "\x1b[39m战斗开始！\x1b[0m"},
        {"<color=red>造成了 <color=blue>5</color> 点</color>", "造成了 5 点",
         "\x1b[31m造成了 \x1b[34m5\x1b[31m 点\x1b[0m"},
        {"<color=Brown>获得</color>", "获得", "\x1b[38;5;130m获得\x1b[0m"},
        {"<color=#FFBA00FF>传说：3%</color>", "传说：3%", "\x1b[38;2;255;186;0m传说：3%\x1b[0m"},
        {"<color=gold>unclosed", "unclosed", "\x1b[38;5;220munclosed\x1b[0m"},
        {"a < b <color", "a < b <color", "a < b <color"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TerminalText::FromMarkup(c.markup, false), c.plain) << c.markup;
        EXPECT_EQ(TerminalText::FromMarkup(c.markup, true), c.ansi) << c.markup;
    }
}

}  // namespace
