/*
 * Copies the text in one pass, taking out colour tags and keeping a stack of the terminal codes
 * still open. A closing tag pops the stack and writes the code beneath again, because the terminal
 * itself remembers no earlier colour.
 */
#include "app/TerminalText.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

namespace {
constexpr std::string_view OPEN = "<color=";
constexpr std::string_view CLOSE = "</color>";
constexpr std::string_view RESET = "\x1b[0m";

// "white" is the terminal's own text colour, so plain lines stay readable on light terminals too.
std::string NamedColour(std::string_view name) {
    struct Entry {
        std::string_view name;
        std::string_view code;
    };
    static constexpr Entry entries[] = {
        {"red", "31"},  {"green", "32"}, {"yellow", "33"},      {"blue", "34"},       {"purple", "35"},
        {"cyan", "36"}, {"white", "39"}, {"Brown", "38;5;130"}, {"gold", "38;5;220"}, {"orange", "38;5;208"},
    };
    // Names match by exact case, and an unknown one gives the reset code.
    for (const Entry& entry : entries) {
        if (entry.name == name) {
            return fmt::format("\x1b[{}m", entry.code);
        }
    }
    return std::string(RESET);
}

// Reads two characters, so the caller must make sure they exist. Both must be hex digits: "80"
// gives 128, while "1g" stops after one digit and gives 255.
int HexByte(std::string_view digits) {
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
    return ec == std::errc() && end == digits.data() + 2 ? value : 255;
}

std::string Escape(std::string_view colour) {
    // "#ff8000" becomes 38;2;255;128;0. Anything after the six digits, such as an alpha pair, is
    // ignored.
    if (colour.size() >= 7 && colour[0] == '#') {
        return fmt::format("\x1b[38;2;{};{};{}m", HexByte(colour.substr(1)), HexByte(colour.substr(3)),
                           HexByte(colour.substr(5)));
    }
    return NamedColour(colour);
}
}  // namespace

std::string TerminalText::FromMarkup(std::string_view markup, bool ansi) {
    std::string out;
    out.reserve(markup.size());
    std::vector<std::string> open;
    size_t i = 0;
    while (i < markup.size()) {
        if (markup.substr(i, OPEN.size()) == OPEN) {
            size_t end = markup.find('>', i + OPEN.size());
            if (end != std::string_view::npos) {
                // Pushed even for an unknown colour, so that its closing tag pops its own entry
                // and not the enclosing one.
                open.push_back(Escape(markup.substr(i + OPEN.size(), end - i - OPEN.size())));
                if (ansi) {
                    out += open.back();
                }
                i = end + 1;
                continue;
            }
        }
        if (markup.substr(i, CLOSE.size()) == CLOSE) {
            if (!open.empty()) {
                open.pop_back();
            }
            if (ansi) {
                // In "<color=red>a<color=blue>b</color>c</color>" the first close writes red again
                // for c and the second writes the reset. A close with nothing open leaves no text
                // either.
                out += open.empty() ? std::string(RESET) : open.back();
            }
            i += CLOSE.size();
            continue;
        }
        // A tag opening with no '>' after it also lands here and is kept as plain text.
        out += markup[i++];
    }
    // Tags left open must not colour what the terminal prints next.
    if (ansi && !open.empty()) {
        out += RESET;
    }
    return out;
}
