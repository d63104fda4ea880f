#include "battle/StatusText.h"

#include "core/Text.h"

StatusText& StatusText::Begin() {
    used = 0;
    changed = false;
    return *this;
}

StatusText& StatusText::Add(std::string_view lasting) {
    Differs(Next(), Kind::Text, lasting, std::monostate{});
    return *this;
}

StatusText& StatusText::AddLarge(std::string_view before, const BigInt& value) {
    Part& part = Next();
    if (Differs(part, Kind::Large, before, value)) {
        part.formatted.assign(before);
        part.formatted += FormatLargeNumber(value);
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
        joined += part.kind == Kind::Text ? part.lasting : std::string_view(part.formatted);
    }
    text->SwapText(joined);
    shownIn = text;
    shownVersion = text->Version();
}
