// Text forms of the values a script reads and writes: BigInt in decimal, floats in
// their shortest form, enumerations and booleans by name.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/BigInt.h"
#include "core/Enums.h"
#include "core/Format.h"

namespace ScriptValue {

inline std::string ToText(const BigInt& v) {
    return v.ToString();
}
inline std::string ToText(float v) {
    return Format("{0}", v);
}
inline std::string ToText(double v) {
    return ShortestDouble(v);
}
inline std::string ToText(bool v) {
    return v ? "true" : "false";
}
inline std::string ToText(const std::string& v) {
    return v;
}
template <std::integral T>
std::string ToText(T v) {
    return std::to_string(v);
}
template <GameEnum E>
std::string ToText(E v) {
    return EnumToString(v);
}

inline bool FromText(std::string_view text, BigInt& v) {
    return BigInt::TryParse(text, v);
}
inline bool FromText(std::string_view text, bool& v) {
    if (text != "true" && text != "false") {
        return false;
    }
    v = text == "true";
    return true;
}
inline bool FromText(std::string_view text, std::string& v) {
    v = text;
    return true;
}
template <class T>
requires std::integral<T> || std::floating_point<T>
bool FromText(std::string_view text, T& v) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}
template <GameEnum E>
bool FromText(std::string_view text, E& v) {
    return TryParseEnum(text, v);
}

}  // namespace ScriptValue
