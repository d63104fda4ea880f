/*
 * Pins the exact text that colours turn into: the eight hex digits from ColorToHex and the
 * rich-text tags WrapColor puts around a message. The comparisons are on whole strings, so a
 * change in rounding, clamping, letter case or channel order fails here.
 */
#include "core/Color.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ColorTest, HexIsRrggbbaaUpperCase) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Color color;
        const char* hex;
    };
    const Case cases[] = {
        {Color::black, "000000FF"},
        {Color::white, "FFFFFFFF"},
        {{0, 1, 0, 1}, "00FF00FF"},
        {{1, 0.730062f, 0, 1}, "FFBA00FF"},   // 186.166 rounds to 186
        {{0.5f, 0.5f, 0.5f, 1}, "808080FF"},  // 127.5, a tie, goes to the even 128
        {{0.1f, 0.2f, 0.4f, 0.6f}, "1A336699"},
        {{0.3f, 0.3f, 0.3f, 1}, "4C4C4CFF"},  // 0.3f * 255 is exactly 76.5 in float: even 76
        {{2, -1, nan, 1}, "FF0000FF"},        // clamped to 0..1; NaN counts as 0
        {Color(), "00000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToHex(c.color), c.hex);
}

TEST(ColorTest, ConstructorDefaultsAlphaToOpaque) {
    constexpr Color orange(1, 0.730062f, 0);
    static_assert(orange.a == 1);
    EXPECT_EQ(orange, Color(1, 0.730062f, 0, 1));
    EXPECT_EQ(Color::grey, Color(0.5f, 0.5f, 0.5f));
}

TEST(ColorTest, WrapColor) {
    // The colour goes into the opening tag as given, a name or a hex value with its #, and empty
    // text still gets both tags.
    EXPECT_EQ(WrapColor("red", "战斗开始！"), "<color=red>战斗开始！</color>");
    EXPECT_EQ(WrapColor("#FFBA00FF", "传说"), "<color=#FFBA00FF>传说</color>");
    EXPECT_EQ(WrapColor("Brown", ""), "<color=Brown></color>");
}

}  // namespace
