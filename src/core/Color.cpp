/*
 * Turns colour components into hex digits and wraps text in colour markup, inserting both strings
 * unchanged.
 */
#include "core/Color.h"

#include <cmath>

namespace {

int ToByte(float component) {
    // Every comparison with NaN is false, so the negated test sends it to 0 before the cast to
    // int.
    if (!(component > 0))  // also NaN
        return 0;
    if (component >= 1)
        return 255;
    // In the default rounding mode 0.5 gives 127.5, a tie, and so 128, written "80".
    return static_cast<int>(std::nearbyint(component * 255.0f));
}

}  // namespace

std::string ColorToHex(const Color& c) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(8);
    for (float component : {c.r, c.g, c.b, c.a}) {
        int byte = ToByte(component);
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 15];
    }
    return hex;
}

std::string WrapColor(std::string_view colour, std::string_view text) {
    constexpr std::string_view OPEN = "<color=", CLOSE = "</color>";
    std::string wrapped;
    wrapped.reserve(OPEN.size() + colour.size() + 1 + text.size() + CLOSE.size());
    wrapped.append(OPEN).append(colour).append(">").append(text).append(CLOSE);
    return wrapped;
}
