// Turns the game's colour markup into terminal colours, or removes it for output
// that is not a terminal.
#pragma once

#include <string>
#include <string_view>

class TerminalText {
public:
    // With ansi, each <color=...> becomes its ANSI colour and </color> restores the
    // enclosing one; without, the tags are dropped and the text is kept.
    static std::string FromMarkup(std::string_view markup, bool ansi);
};
