// The numbers a script line carries (frame counts, seconds, seeds): the whole word must be
// the number.
#pragma once

#include <charconv>
#include <concepts>
#include <string_view>

namespace ScriptValue {

template <class T>
requires std::integral<T> || std::floating_point<T>
bool FromText(std::string_view text, T& v) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace ScriptValue
