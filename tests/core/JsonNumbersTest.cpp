// Numbers as the game's reader takes them: every token whole, at any length, exactly as written
// (the writer puts a BigInt of any size in a document), and nothing that is no JSON number.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/JsonValue.h"
#include "support/CaseName.h"

namespace {

struct NumberCase {
    const char* what;
    std::string token;
};

// head followed by count times fill.
std::string Digits(std::string_view head, size_t count, char fill) {
    std::string digits(head);
    digits.append(count, fill);
    return digits;
}

class NumberTokens : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTokens, AreReadAsTheirOwnText) {
    const std::string& token = GetParam().token;
    JsonValue value;
    std::string error;
    ASSERT_TRUE(JsonValue::Parse(R"({"a":[)" + token + R"(, )" + token + R"(],"b":1})", value, error))
        << error;
    const JsonValue& numbers = value.members.at(0).value;
    ASSERT_EQ(numbers.items.size(), 2u);
    for (const JsonValue& number : numbers.items) {
        EXPECT_EQ(number.kind, JsonValue::Kind::Number);
        EXPECT_EQ(number.text, token);
    }
    EXPECT_EQ(value.members.at(1).value.text, "1") << "the numbers after it keep their places";
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberTokens,
                         ::testing::Values(NumberCase{"one digit", "0"}, NumberCase{"a negative", "-7"},
                                           NumberCase{"past 64 bits", "18446744073709551616"},
                                           NumberCase{"308 digits", Digits("", 308, '9')},
                                           NumberCase{"309 digits", Digits("1", 308, '0')},
                                           NumberCase{"400 digits negative", Digits("-", 400, '9')},
                                           NumberCase{"a million digits", Digits("1", 999'999, '0')},
                                           NumberCase{"a fraction of 400 digits",
                                                      "0." + std::string(400, '3')},
                                           NumberCase{"an exponent past a double", "1e400"},
                                           NumberCase{"an exponent past an int", "1.5E+99999999999"},
                                           NumberCase{"a small exponent", "2.5e-400"}),
                         NameFromWhat());

// Only the number grammar: a token that is no JSON number is refused where it stands, as before.
TEST(NumberTokens, WhatIsNoNumberIsRefusedAtItsPlace) {
    for (const char* bad : {"01", "1.", ".5", "+1", "-", "--1", "1e", "1e+", "1.2.3", "1-2", "0x10", "1 2",
                            "Infinity", "NaN", "-Infinity", "1E5.5"}) {
        JsonValue value;
        std::string error;
        EXPECT_FALSE(JsonValue::Parse(std::string(R"({"a":)") + bad + "}", value, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    JsonValue value;
    std::string error;
    ASSERT_FALSE(JsonValue::Parse(R"({"a":)" + std::string(400, '9') + ",}", value, error));
    EXPECT_NE(error.find("offset 406"), std::string::npos)
        << "the place is counted in the text as written: " << error;
}

// Digits inside strings are text, whatever they look like.
TEST(NumberTokens, StringsThatLookLikeNumbersStayStrings) {
    JsonValue value;
    std::string error;
    ASSERT_TRUE(JsonValue::Parse(R"({"1e400":"12\"34","x":"-5"})", value, error)) << error;
    EXPECT_EQ(value.members.at(0).name, "1e400");
    EXPECT_EQ(value.members.at(0).value.kind, JsonValue::Kind::String);
    EXPECT_EQ(value.members.at(0).value.text, "12\"34");
    EXPECT_EQ(value.members.at(1).value.text, "-5");
}

}  // namespace
