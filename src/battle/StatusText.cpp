#include "battle/StatusText.h"

#include "core/Text.h"

StatusText& StatusText::Begin() {
    used = 0;
    changed = false;
    return *this;
}

StatusText& StatusText::Add(std::string_view lasting) {
    Part& part = Next();
    if (!std::holds_alternative<std::monostate>(part.value) || part.lasting.data() != lasting.data() ||
        part.lasting.size() != lasting.size()) {
        part.value = std::monostate{};
        part.lasting = lasting;
        changed = true;
    }
    return *this;
}

StatusText& StatusText::AddLarge(const BigInt& value) {
    Part& part = Next();
    if (Differs(part, {}, value)) {
        part.formatted = FormatLargeNumber(value);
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
        joined += std::holds_alternative<std::monostate>(part.value) ? part.lasting : part.formatted;
    }
    text->SwapText(joined);
    shownIn = text;
    shownVersion = text->Version();
}
