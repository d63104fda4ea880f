/*
 * Each round runs Begin, the Add calls, then ShowIn. An Add compares its value with the part kept
 * at the same place and marks it stale if it differs; formatting waits until WriteNow, which joins
 * all parts.
 */
#include "battle/StatusText.h"

#include "core/Format.h"
#include "core/Text.h"

StatusText& StatusText::Begin() {
    used = 0;
    changed = false;
    return *this;
}

StatusText& StatusText::Add(std::string_view lasting) {
    Keep(Kind::Text, lasting, std::monostate{});
    return *this;
}

StatusText& StatusText::AddLarge(std::string_view before, const BigInt& value) {
    Keep(Kind::Large, before, value);
    return *this;
}

// The reference holds only until the next call, which may grow `parts` and move them.
StatusText::Part& StatusText::Next() {
    if (used == parts.size()) {
        parts.emplace_back();
    }
    return parts[used++];
}

void StatusText::ShowIn(Text* text) {
    // With five parts kept and three added, the last two must go, as WriteNow joins all of
    // `parts`; no remaining part need be stale, so `changed` is set here.
    if (used < parts.size()) {
        parts.resize(used);
        changed = true;
    }
    if (!text || text->WritesLater(*this) ||
        (!changed && text == shownIn && text->Version() == shownVersion)) {
        return;
    }
    target = text;
    text->WriteLater(*this);
}

void StatusText::Settle() {
    if (Widget* waiting = WaitingIn()) {
        waiting->Settle();
    }
}

void StatusText::WriteNow() {
    joined.clear();
    for (Part& part : parts) {
        if (part.kind == Kind::Text) {
            joined += part.lasting;
            continue;
        }
        // Begin leaves this flag alone, so a value changed over several unread rounds is formatted
        // once, from its latest state.
        if (part.stale) {
            Format(part);
        }
        joined += part.formatted;
    }
    target->SwapText(joined);
    shownIn = target;
    // Taken after the swap, so that ShowIn does not mistake this write for somebody else's.
    shownVersion = target->Version();
}

void StatusText::Format(Part& part) {
    if (part.kind == Kind::Large) {
        part.formatted.assign(part.lasting);
        part.formatted += FormatLargeNumber(std::get<BigInt>(part.value));
    } else if (const auto* number = std::get_if<BigInt>(&part.value)) {
        // The `::` is needed: inside the class, the member Format hides the free function.
        part.formatted = ::Format(part.lasting, *number);
    } else if (const auto* bits = std::get_if<uint32_t>(&part.value)) {
        part.formatted = ::Format(part.lasting, std::bit_cast<float>(*bits));
    } else {
        part.formatted = ::Format(part.lasting, std::get<int32_t>(part.value));
    }
    part.stale = false;
}
