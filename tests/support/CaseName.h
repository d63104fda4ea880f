// Readable, stable names for parameterised cases, so that ctest -R and --rerun-failed can pick
// one: the parts a case varies, joined by "_", with anything but letters and digits as "_".
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "core/Enums.h"

namespace detail {
std::string SanitizeCaseName(std::string_view name);

inline std::string CasePart(std::string_view text) {
    return std::string(text);
}
template <class T>
requires std::is_integral_v<T> std::string CasePart(T value) {
    std::string digits = std::to_string(value);
    if (value < 0) {
        digits.replace(0, 1, "minus");
    }
    return digits;
}
template <GameEnum E>
std::string CasePart(E value) {
    return EnumToString(value);
}
}  // namespace detail

template <class... Parts>
std::string CaseName(const Parts&... parts) {
    std::string name;
    auto add = [&name](const std::string& part) {
        if (!name.empty()) {
            name += '_';
        }
        name += part;
    };
    (add(detail::CasePart(parts)), ...);
    return detail::SanitizeCaseName(name);
}

// The name generator of cases that describe themselves in a `what` field.
struct NameFromWhat {
    template <class Info>
    std::string operator()(const Info& info) const {
        return CaseName(std::string_view(info.param.what));
    }
};
