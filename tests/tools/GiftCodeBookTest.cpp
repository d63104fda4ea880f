/*
 * Checks how GiftCodeBook reads a codes file: what a good one yields through Find, and which
 * message a bad one fails with. Good input comes from the example file or from text in the test.
 * Bad input makes Load or Parse throw std::runtime_error, and ParseError turns that into text
 * which the parameterised suite matches against each MistakeCase.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "giftcode-service/GiftCodeBook.h"

using ::testing::HasSubstr;

namespace {

// Gives the message of the exception, or "no error" when Parse accepts the text, so a mistake that
// goes unnoticed fails its case with that phrase shown.
std::string ParseError(const std::string& text) {
    try {
        GiftCodeBook::Parse(text, "codes.toml");
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

TEST(GiftCodeBook, TheExampleFileHasAOnceAndAManyTimesCode) {
    // The expectations below repeat what the example file holds, so a change to these codes or
    // rewards there needs the same change here.
    GiftCodeBook book = GiftCodeBook::Load(GIFTCODE_EXAMPLE_CODES);
    const GiftCode* welcome = book.Find("WELCOME2024");
    // ASSERT ends the test here on a null result, which the next lines would dereference.
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->oncePerCharacter);
    ASSERT_EQ(welcome->rewards.size(), 2u);
    EXPECT_EQ(welcome->rewards[0].name, "金币");
    EXPECT_EQ(welcome->rewards[0].number, 500);
    EXPECT_EQ(welcome->rewards[1].name, "升星石");
    EXPECT_EQ(welcome->rewards[1].number, 3);
    const GiftCode* boost = book.Find("DEVBOOST");
    ASSERT_NE(boost, nullptr);
    EXPECT_FALSE(boost->oncePerCharacter);
    EXPECT_EQ(book.Find("welcome2024"), nullptr) << "codes are case-sensitive";
}

TEST(GiftCodeBook, NumbersSpanTheGamesWholeRangeAndQuotedCodesKeepTheirText) {
    // The code has to be quoted because a bare TOML key can't hold a space or Chinese characters.
    // The two numbers are the ends of the signed 32-bit range.
    GiftCodeBook book = GiftCodeBook::Parse(R"(
["spring-2025 礼包"]
once_per_character = false
rewards = [{ name = "金币", number = 2147483647 }, { name = "金币", number = -2147483648 }]
)",
                                            "codes.toml");
    const GiftCode* code = book.Find("spring-2025 礼包");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->rewards[0].number, 2147483647);
    // Written as a subtraction because 2147483648 doesn't fit an int, so the plain literal would
    // have a wider type.
    EXPECT_EQ(code->rewards[1].number, -2147483647 - 1);
}

TEST(GiftCodeBook, AFileThatCantBeReadSaysWhichAndWhy) {
    try {
        GiftCodeBook::Load("/nonexistent/codes.toml");
        // Reached only when Load didn't throw.
        FAIL() << "loaded a missing file";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("cannot read the codes file /nonexistent/codes.toml: No such file"));
    }
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The message needs to be only a part of the one reported.
struct MistakeCase {
    const char* name;
    const char* text;
    const char* message;
};

class GiftCodeBookMistakeTest : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(GiftCodeBookMistakeTest, IsReportedAtItsLine) {
    EXPECT_THAT(ParseError(GetParam().text), HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Files, GiftCodeBookMistakeTest,
    ::testing::Values(
        MistakeCase{"NotToml", "[A]\nonce_per_character = \n", "codes.toml:2: "},
        MistakeCase{"CodeNotATable", "A = 1\n", "codes.toml:1: gift code \"A\" must be a table"},
        MistakeCase{"MisspeltKey", "[A]\nonce_per_character = true\nreward = []\n",
                    "codes.toml:3: gift code \"A\" has an unknown key \"reward\""},
        MistakeCase{"NoOncePerCharacter", "[A]\nrewards = [{ name = \"金币\", number = 1 }]\n",
                    "codes.toml:1: gift code \"A\" needs once_per_character = true or false"},
        MistakeCase{"OncePerCharacterAsText", "[A]\nonce_per_character = \"yes\"\nrewards = []\n",
                    "codes.toml:2: gift code \"A\" needs once_per_character"},
        MistakeCase{"NoRewards", "[A]\nonce_per_character = true\n",
                    "codes.toml:1: gift code \"A\" needs rewards"},
        MistakeCase{"EmptyRewards", "[A]\nonce_per_character = true\nrewards = []\n",
                    "codes.toml:3: gift code \"A\" needs rewards"},
        MistakeCase{"RewardWithoutNumber",
                    "[A]\nonce_per_character = true\nrewards = [{ name = \"金币\" }]\n",
                    "codes.toml:3: gift code \"A\" has a reward that is not { name"},
        MistakeCase{
            "RewardWithAnExtraKey",
            "[A]\nonce_per_character = true\nrewards = [{ name = \"金币\", number = 1, count = 2 }]\n",
            "codes.toml:3: gift code \"A\" has a reward that is not { name"},
        MistakeCase{"RewardNameEmpty",
                    "[A]\nonce_per_character = true\nrewards = [{ name = \"\", number = 1 }]\n",
                    "gift code \"A\" has a reward whose name is not a text"},
        MistakeCase{
            "NumberBeyond32Bits",
            "[A]\nonce_per_character = true\nrewards = [\n  { name = \"金币\", number = 2147483648 },\n]\n",
            "codes.toml:4: gift code \"A\" has a reward whose number is not a 32-bit whole number"},
        MistakeCase{"NumberWithAFraction",
                    "[A]\nonce_per_character = true\nrewards = [{ name = \"金币\", number = 1.5 }]\n",
                    "has a reward whose number is not a 32-bit whole number"},
        MistakeCase{"NoCodesAtAll", "# nothing yet\n", "codes.toml: no gift codes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
