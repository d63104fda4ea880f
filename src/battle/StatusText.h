// One text of the battle screen's status display, written from its parts: a part whose value is
// the one of the last time keeps its formatted text, and the text is written again only when a part
// changed or something else wrote to the text meanwhile. A monster attack changes one number.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/BigInt.h"
#include "core/Format.h"

class Text;

class StatusText {
public:
    // The parts, in the order the text shows them, start anew with Begin.
    StatusText& Begin();
    // Text as it stands, that stays as it is for as long as the display lives (a literal): it is
    // shown without being copied or compared.
    StatusText& Add(std::string_view lasting);
    // A number as FormatLargeNumber writes it.
    StatusText& AddLarge(const BigInt& value);
    // One value as Format(templ, value) writes it: BigInt, float or a 32-bit integer; the template
    // lasts like the text of Add.
    template <class T>
    StatusText& AddFormat(std::string_view templ, const T& value);

    // Writes the parts into `text`, unless it still holds them as they were last written there.
    void ShowIn(Text* text);

private:
    // Floats are told apart by their bits: 0 and -0 read differently.
    using Value = std::variant<std::monostate, BigInt, uint32_t, int32_t>;
    struct Part {
        Value value;
        std::string_view lasting;  // the template, or the text of a part without a value
        std::string formatted;
    };

    // The part at this place, and whether it needs writing anew for this template and value (then
    // both are kept for the next time).
    Part& Next();
    template <class K>
    bool Differs(Part& part, std::string_view templ, const K& key);

    std::vector<Part> parts;
    size_t used = 0;
    bool changed = false;
    const Text* shownIn = nullptr;
    uint64_t shownVersion = 0;
    std::string joined;
};

template <class T>
StatusText& StatusText::AddFormat(std::string_view templ, const T& value) {
    Part& part = Next();
    bool differs = false;
    if constexpr (std::is_same_v<T, float>) {
        differs = Differs(part, templ, std::bit_cast<uint32_t>(value));
    } else {
        differs = Differs(part, templ, value);
    }
    if (differs) {
        part.formatted = Format(templ, value);
    }
    return *this;
}

template <class K>
bool StatusText::Differs(Part& part, std::string_view templ, const K& key) {
    const K* held = std::get_if<K>(&part.value);
    if (held && *held == key && part.lasting.data() == templ.data() && part.lasting.size() == templ.size()) {
        return false;
    }
    part.value = key;
    part.lasting = templ;
    changed = true;
    return true;
}
