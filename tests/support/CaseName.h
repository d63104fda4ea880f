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
    return value < 0 ? "minus" + std::to_string(-static_cast<long long>(value)) : std::to_string(value);
}
template <GameEnum E>
std::string CasePart(E value) {
    return EnumToString(value);
}
}  // namespace detail

template <class... Parts>
std::string CaseName(const Parts&... parts) {
    std::string name;
    ((name += (name.empty() ? "" : "_") + detail::CasePart(parts)), ...);
    return detail::SanitizeCaseName(name);
}

// The name generator of cases that describe themselves in a `what` field.
struct NameFromWhat {
    template <class Info>
    std::string operator()(const Info& info) const {
        return CaseName(std::string_view(info.param.what));
    }
};
