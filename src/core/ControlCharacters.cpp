/*
 * Finds and escapes control characters byte by byte; both functions share the same two tests, so
 * they agree on what counts as a control.
 */
#include "core/ControlCharacters.h"

#include <fmt/format.h>

namespace {
bool IsC0(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// U+0080 to U+009F in UTF-8: C2 followed by 80 to 9F.
bool IsC1At(std::string_view text, size_t at) {
    // The length check comes before the next byte is read, so a C2 that ends the text is no
    // control and is copied as it is.
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}
}  // namespace

bool HasControls(std::string_view text) {
    for (size_t at = 0; at < text.size(); ++at) {
        if (IsC0(static_cast<unsigned char>(text[at])) || IsC1At(text, at)) {
            return true;
        }
    }
    return false;
}

std::string EscapeControls(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        auto c = static_cast<unsigned char>(text[at]);
        if (IsC1At(text, at)) {
            shown += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[++at]));
        } else if (!IsC0(c)) {
            shown += text[at];
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            shown += fmt::format("\\x{:02x}", c);
        }
    }
    return shown;
}
