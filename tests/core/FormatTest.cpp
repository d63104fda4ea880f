/*
 * Pins down the exact text Format makes from a template and its arguments, for each kind of value
 * the game puts in a message. Placeholders are numbered from zero and may carry a form such as F2
 * after a colon. The last tests cover ShortestDouble and the fmt formatters for BigInt and the
 * enumerations. Comparisons are of whole strings, so a change in rounding, exponent style or brace
 * handling fails here.
 */
#include "core/Format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

namespace {

// Makes values too long for an integer literal. A text that does not parse is reported, but the
// calling test goes on.
BigInt Big(std::string_view text) {
    BigInt value;
    EXPECT_TRUE(BigInt::TryParse(text, value)) << text;
    return value;
}

TEST(FormatTest, BigInt) {
    EXPECT_EQ(Format("{0}", BigInt(123)), "123");
    EXPECT_EQ(Format("{0:F2}", BigInt(123)), "123.00");
    EXPECT_EQ(Format("{0:F2}", BigInt(-50)), "-50.00");
    // 12345 is 1.2345e4, shown with two decimals and an exponent that has neither plus sign nor
    // padding.
    EXPECT_EQ(Format("{0:0.00e0}", BigInt(12345)), "1.23e4");
    EXPECT_EQ(Format("{0}", Big("123456789012345678901234567890")), "123456789012345678901234567890");
}

TEST(FormatTest, Integers) {
    EXPECT_EQ(Format("{0}", 42), "42");
    EXPECT_EQ(Format("{0}", -7LL), "-7");
    // The largest 64-bit value would come out as -1 if it passed through a signed type.
    EXPECT_EQ(Format("{0}", std::numeric_limits<unsigned long long>::max()), "18446744073709551615");
    EXPECT_EQ(Format("{0}", int16_t{-3}), "-3");
    EXPECT_EQ(Format("{0:F2}", 5), "5.00");
    EXPECT_EQ(Format("{0:F2}", -5L), "-5.00");
}

TEST(FormatTest, Text) {
    const std::string text = "金币";
    EXPECT_EQ(Format("{0}", text), "金币");
    EXPECT_EQ(Format("{0}", std::string_view("view")), "view");
    const char* pointer = "pointer";
    EXPECT_EQ(Format("{0}", pointer), "pointer");
    EXPECT_EQ(Format("{0}", "literal"), "literal");
    // Text already formatted by FormatLargeNumberF2 goes in unchanged: the item detail formats the
    // number first, then fills the template with that text.
    EXPECT_EQ(Format("金币:{0:F2}", FormatLargeNumberF2(123456)), "金币:1.23e5");
    // Below the exponent form the helper itself gives two decimals, and the F2 in the template
    // leaves its text alone.
    EXPECT_EQ(Format("金币:{0:F2}", FormatLargeNumberF2(500)), "金币:500.00");
}

TEST(FormatTest, FloatingPointInShortestRoundTripForm) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    const Case cases[] = {
        {Format("{0}", 0.5f), "0.5"},
        {Format("{0}", 8.0f), "8"},
        {Format("{0}", 8.8f), "8.8"},  // formatted as a float, not as the double 8.800000190734863
        {Format("{0}", 0.1f * 3), "0.3"},
        {Format("{0}", 1000.0), "1000"},
        {Format("{0}", 0.1 + 0.2), "0.30000000000000004"},
        {Format("{0}", -2.5), "-2.5"},
        {Format("{0}", 1e-5), "1e-05"},
        {Format("{0:F2}", 2.0f / 3), "0.67"},
        {Format("{0:F2}", 1000.0), "1000.00"},
        {Format("{0:F2}", -0.5), "-0.50"},
        {Format("{0:F2}", 0.125), "0.12"},  // an exact tie, to even
        {Format("{0:F2}", 1.005), "1.00"},  // really 1.00499999999999989...
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatTest, Bool) {
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
}

TEST(FormatTest, Enumerations) {
    EXPECT_EQ(Format("{0}", MonsterType::Gold), "Gold");
    EXPECT_EQ(Format("{0}", LogType::LevelUp), "LevelUp");
    // A value with no enumerator of its own is shown as its number.
    EXPECT_EQ(Format("{0}", static_cast<EquipmentRarity>(42)), "42");
    EXPECT_EQ(Format("{0:F2}", MonsterRank::God), "God");
}

TEST(FormatTest, GameTemplatesByteForByte) {
    EXPECT_EQ(Format("玩家对怪物造成了 <color=red>{0:F2}</color> 点伤害，怪物剩余生命: {1:F2}", BigInt(35),
                     BigInt(965)),
              "玩家对怪物造成了 <color=red>35.00</color> 点伤害，怪物剩余生命: 965.00");
    EXPECT_EQ(Format("出现了一个等级 {0} 的 <color=purple>{1}{2}</color> ！", BigInt(12), "战士", "金币怪"),
              "出现了一个等级 12 的 <color=purple>战士金币怪</color> ！");
    // The product is the float 50, whose shortest form has no decimal point.
    EXPECT_EQ(Format("<color=#{0}>传说：{1}%</color>\n", "FFBA00FF", 0.5f * 100),
              "<color=#FFBA00FF>传说：50%</color>\n");
}

TEST(FormatTest, PlaceholdersInAnyOrderAndRepeated) {
    EXPECT_EQ(Format("{1}-{0}-{1}", 1, 2), "2-1-2");
    EXPECT_EQ(Format("{0}", 1, "unused"), "1");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    // Doubled braces stand for a single literal one, so only the last {0} is filled.
    EXPECT_EQ(Format("{{0}} {0}", 5), "{0} 5");
}

TEST(FormatTest, MalformedTemplateComesBackUnchanged) {
    // With the single argument 7, {1} asks for a second one that is not there. The others break
    // the syntax: an unclosed or stray brace, or an index that is no plain number.
    const char* templates[] = {"{1}", "{0", "{0}}", "{x}", "}", "{0:F2", "{-1}"};
    for (const char* templ : templates)
        EXPECT_EQ(Format(templ, 7), templ);
    EXPECT_EQ(Format("{0} {1}"), "{0} {1}");
}

TEST(FormatTest, ShortestDouble) {
    struct Case {
        double value;
        const char* expected;
    };
    // Whole numbers stay in plain digits up to 1e15, and 1e16 is the first here to take an
    // exponent, written with its sign.
    const Case cases[] = {
        {10.0, "10"},
        {10000000.0, "10000000"},
        {0.5, "0.5"},
        {0.0, "0"},
        {-3.25, "-3.25"},
        {0.1, "0.1"},
        {1e15, "1000000000000000"},
        {1e16, "1e+16"},
        {123456789.125, "123456789.125"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortestDouble(c.value), c.expected);
}

TEST(FormatTest, FmtFormattersForBigIntAndEnumerations) {
    EXPECT_EQ(fmt::format("{}", BigInt(-12)), "-12");
    EXPECT_EQ(fmt::format("{:F2}", BigInt(123)), "123.00");
    EXPECT_EQ(fmt::format("{:0.00e0}", BigInt(1000000)), "1.00e6");
    EXPECT_EQ(fmt::format("{}", EquipmentType::Boots), "Boots");
    // Width and alignment apply to the name: Boots has five letters, so three blanks fill it to
    // eight.
    EXPECT_EQ(fmt::format("{:>8}", EquipmentType::Boots), "   Boots");
    EXPECT_EQ(fmt::format("{}", static_cast<EquipmentType>(9)), "9");
}

}  // namespace
