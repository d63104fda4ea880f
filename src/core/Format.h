// Composite message formatting: the game's templates with numbered placeholders {0}, {1} and
// {0:F2}, kept byte for byte, filled in on fmt. Also fmt formatters for BigInt and the enumerations.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "core/BigInt.h"
#include "core/Enums.h"

// The shortest text that reads back as the same double: no exponent below 1e16 ("10", "10000000",
// "0.5", no trailing ".0"), above that fmt's exponent form ("1e+16"); also "nan", "inf", "-inf".
std::string ShortestDouble(double v);

namespace detail {

// The format pattern between ':' and '}', taken as it is.
constexpr fmt::format_parse_context::iterator ParsePattern(fmt::format_parse_context& ctx,
                                                           std::string_view& pattern) {
    auto end = ctx.begin();
    while (end != ctx.end() && *end != '}')
        ++end;
    pattern = std::string_view(ctx.begin(), end - ctx.begin());
    return end;
}

// One argument of Format, written the way the game's templates expect it.
template <class T>
struct FormatArg {
    const T& value;
};

}  // namespace detail

// Fills templ with args. Values: BigInt, integers, bool ("True"/"False"), float and double (shortest
// round-trip text, floats as floats), text, enumerations (by EnumToString). The pattern "F2" gives two
// fixed decimals on numbers ("0.00e0" also works on BigInt); on float and double it rounds the exact
// binary value, ties to even (0.125 gives 0.12). Other patterns, and any pattern on text and enumerations,
// are ignored. A malformed template or a missing argument gives templ unchanged: game code throws
// nothing, and an unfilled message still shows what went wrong.
template <class... Args>
std::string Format(std::string_view templ, const Args&... args) {
    try {
        return fmt::vformat(templ, fmt::make_format_args(detail::FormatArg<Args>{args}...));
    } catch (const fmt::format_error&) {
        return std::string(templ);
    }
}

// {} plain decimal, {:F2} two fixed decimals, {:0.00e0} scientific; other patterns plain decimal.
template <>
struct fmt::formatter<BigInt> {
    std::string_view pattern;

    constexpr auto parse(format_parse_context& ctx) { return ::detail::ParsePattern(ctx, pattern); }
    auto format(const BigInt& v, format_context& ctx) const {
        std::string text = v.ToString(pattern);
        return std::copy(text.begin(), text.end(), ctx.out());
    }
};

// The value's name, or its number when it is outside the enumeration; string patterns apply ({:>10}).
template <GameEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
    auto format(E v, format_context& ctx) const {
        std::string_view name = EnumName(v);
        if (name.empty())
            return fmt::format_to(ctx.out(), "{}", static_cast<int32_t>(v));
        return fmt::formatter<std::string_view>::format(name, ctx);
    }
};

template <class T>
struct fmt::formatter<::detail::FormatArg<T>> {
    std::string_view pattern;

    constexpr auto parse(format_parse_context& ctx) { return ::detail::ParsePattern(ctx, pattern); }
    auto format(const ::detail::FormatArg<T>& arg, format_context& ctx) const {
        const T& v = arg.value;
        bool fixed2 = pattern == "F2";
        if constexpr (std::is_same_v<T, BigInt>)
            return fmt::formatter<BigInt>{pattern}.format(v, ctx);
        else if constexpr (GameEnum<T>)
            return fmt::format_to(ctx.out(), "{}", v);
        else if constexpr (std::is_same_v<T, bool>)
            return fmt::format_to(ctx.out(), "{}", v ? "True" : "False");
        else if constexpr (std::is_integral_v<T>)
            return fixed2 ? fmt::format_to(ctx.out(), "{}.00", v) : fmt::format_to(ctx.out(), "{}", v);
        else if constexpr (std::is_floating_point_v<T>)
            return fixed2 ? fmt::format_to(ctx.out(), "{:.2f}", v) : fmt::format_to(ctx.out(), "{}", v);
        else
            return fmt::format_to(ctx.out(), "{}", v);
    }
};
