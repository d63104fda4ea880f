#include "battle/StatusText.h"

#include "core/Text.h"

StatusText& StatusText::Begin() {
    used = 0;
    changed = false;
    return *this;
}

StatusText& StatusText::Add(std::string_view text) {
    Part& part = Next();
    if (Differs(part, text, std::monostate{})) {
        part.shown.assign(text);
    }
    return *this;
}

StatusText& StatusText::AddLarge(const BigInt& value) {
    Part& part = Next();
    if (Differs(part, {}, value)) {
        part.shown = FormatLargeNumber(value);
    }
    return *this;
}

StatusText::Part& StatusText::Next() {
    if (used == parts.size()) {
        parts.emplace_back();
    }
    return parts[used++];
}

void StatusText::ShowIn(Text* text) {
    if (used < parts.size()) {
        parts.resize(used);
        changed = true;
    }
    if (!text || (!changed && text == shownIn && text->Version() == shownVersion)) {
        return;
    }
    joined.clear();
    for (const Part& part : parts) {
        joined += part.shown;
    }
    text->SwapText(joined);
    shownIn = text;
    shownVersion = text->Version();
}
