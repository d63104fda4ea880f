// One text of the battle screen's status display, written from its parts: a part whose value is
// the one of the last time keeps its formatted text, and the text is written again only when a part
// changed or something else wrote to the text meanwhile, and only once somebody reads it: a monster
// attack changes one number, and nobody may be looking.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/BigInt.h"
#include "core/Widget.h"

class Text;

class StatusText : private Widget::Writer {
public:
    // The parts, in the order the text shows them, start anew with Begin. Their texts and templates
    // stay as they are for as long as the display lives (literals): they are kept by reference and
    // told apart by their address.
    StatusText& Begin();
    // Text as it stands.
    StatusText& Add(std::string_view lasting);
    // Text, then a number as FormatLargeNumber writes it.
    StatusText& AddLarge(std::string_view before, const BigInt& value);
    // One value as Format(templ, value) writes it: BigInt, float or a 32-bit integer.
    template <class T>
    StatusText& AddFormat(std::string_view templ, const T& value);

    // Shows the parts in `text`, unless it still holds them as they were last shown there; the text
    // is written when it is next read.
    void ShowIn(Text* text);
    // Makes a write held back now (the display goes while its texts may stay).
    void Settle();

private:
    enum class Kind { Text, Large, Format };
    // Floats are kept by their bits: 0 and -0 read differently.
    using Value = std::variant<std::monostate, BigInt, uint32_t, int32_t>;
    struct Part {
        Kind kind = Kind::Text;
        std::string_view lasting;  // the text, or the text before the number, or the template
        Value value;
        std::string formatted;  // what a part with a value shows, once it is written
        bool stale = false;     // the value changed since `formatted` was made
    };

    // The part at this place, and whether it needs writing anew for this kind, text and value (then
    // they are kept for the next time).
    Part& Next();
    template <class K>
    void Keep(Kind kind, std::string_view lasting, const K& key);
    void WriteNow() override;
    static void Format(Part& part);

    std::vector<Part> parts;
    size_t used = 0;
    bool changed = false;
    Text* target = nullptr;  // where the parts were last shown, or wait to be
    const Text* shownIn = nullptr;
    uint64_t shownVersion = 0;
    std::string joined;
};

template <class T>
StatusText& StatusText::AddFormat(std::string_view templ, const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        Keep(Kind::Format, templ, std::bit_cast<uint32_t>(value));
    } else {
        Keep(Kind::Format, templ, value);
    }
    return *this;
}

template <class K>
void StatusText::Keep(Kind kind, std::string_view lasting, const K& key) {
    Part& part = Next();
    const K* held = std::get_if<K>(&part.value);
    if (held && *held == key && part.kind == kind && part.lasting.data() == lasting.data() &&
        part.lasting.size() == lasting.size()) {
        return;
    }
    part.kind = kind;
    part.lasting = lasting;
    part.value = key;
    part.stale = true;
    changed = true;
}
