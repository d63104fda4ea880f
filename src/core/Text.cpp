/*
 * Both edits make a held-back write first, so they work on the current text.
 */
#include "core/Text.h"

#include <algorithm>

void Text::SwapText(std::string& value) {
    Settle();
    if (value != text) {
        text.swap(value);
        Changed();
    }
}

void Text::EditEnds(std::string_view front, size_t backLength) {
    Settle();
    // Keeps the subtraction below from wrapping when more bytes are asked for than the text has.
    backLength = std::min(backLength, text.size());
    if (front.empty() && backLength == 0) {
        return;
    }
    text.erase(text.size() - backLength);
    text.insert(0, front);
    Changed();
}
