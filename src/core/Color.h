// Colour of four floats (red, green, blue, alpha in 0..1) and the rich-text colour markup that text
// elements render: "<color=" + a colour name or "#RRGGBBAA" + ">" + text + "</color>".
#pragma once

#include <string>
#include <string_view>

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;

    // The engine's named colours.
    static const Color black, white, red, green, blue, cyan, magenta, grey;
};

inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};

// Eight upper-case hex digits RRGGBBAA: each component clamped to 0..1, times 255, rounded to
// nearest with ties to even (as the engine's Color32 does), so 0.730062 gives BA.
std::string ColorToHex(const Color& c);

// "<color=" + colour + ">" + text + "</color>"; colour is a name ("red") or "#" and eight hex digits.
std::string WrapColor(std::string_view colour, std::string_view text);
