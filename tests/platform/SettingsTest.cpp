/*
 * Runs Settings::Load and Settings::DefaultPath against real files in a temporary folder and
 * compares the resulting fields, errors and warnings with the exact expected text. The fixture
 * points XDG_CONFIG_HOME into that folder and removes the token variable, so settings of the
 * machine that runs the tests do not leak in. Single tests cover where the file comes from, its
 * size limit, the environment token and unknown keys. Two tables of cases then feed file texts
 * through the same Load: one for good and bad values of known keys, one for broken files that hold
 * a token. Environment changes are scoped objects, so they must be undone in reverse order of
 * their making.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "TempFolder.h"
#include "platform/Settings.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Has the 40 letters and digits that a valid token needs. The malformed-file test searches error
// messages for pieces of four characters, so a token holding an ordinary word of those messages
// would fail it without any leak.
const std::string TOKEN = "Zq8xV3kP9mW2rT7yL4nB6cF1hJ5gD0sAe7Ru2Ni4";
// Also of valid form, so a test can tell by the loaded value which of two acceptable tokens won.
const std::string OTHER_TOKEN = "0000000000aaaaaaaaaaBBBBBBBBBB1111111111";
const std::string GIFT_PATH = Settings::GIFT_CODE_PATH;
constexpr size_t FILE_LIMIT = 4096;

// Sets an environment variable for one test and puts the old value back after it.
class ScopedVariable {
public:
    // Keeps the name pointer without copying the text, so the name must outlive this object. A
    // value of nullopt removes the variable.
    ScopedVariable(const char* variableName, std::optional<std::string> value) : name(variableName) {
        // The old value is copied into a string before Set runs, because setenv or unsetenv may
        // invalidate the text getenv points to.
        if (const char* old = std::getenv(name)) {
            saved = old;
        }
        Set(value);
    }
    // Where several objects change the same variable, the last one made goes first, and each
    // brings back what the one before it had set.
    ~ScopedVariable() { Set(saved); }

private:
    void Set(const std::optional<std::string>& value) {
        // An empty string still sets the variable, to an empty value; only nullopt removes it. The
        // test of an empty token variable depends on that difference.
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }

    const char* name;
    // Stays nullopt when the variable did not exist, so the destructor removes it again instead of
    // leaving it empty.
    std::optional<std::string> saved;
};

class SettingsTest : public ::testing::Test {
protected:
    // Writes the default settings file; its path.
    std::string WriteDefault(const std::string& text) {
        fs::create_directories(folder.Path() / "config" / "idle-rpg");
        std::string path = folder / "config/idle-rpg/config.toml";
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // a test calls Load.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // An empty path stands for the default place. The calls within one test share settings and
    // error, so a second Load has to replace the values the first one left.
    bool Load(const std::string& explicitPath = "") {
        return Settings::Load(explicitPath, FILE_LIMIT, settings, error);
    }

    // Must stay above configHome, whose initialiser uses it. Members are destroyed in reverse, so
    // the variables are also restored before the folder object goes.
    TempFolder folder;
    ScopedVariable configHome{"XDG_CONFIG_HOME", folder / "config"};
    ScopedVariable token{Settings::TOKEN_VARIABLE, std::nullopt};
    Settings settings;
    std::string error;
};

// WriteDefault is not called here, so the default path names a file that does not exist, which
// counts as success and not as an error.
TEST_F(SettingsTest, NoFileInTheDefaultPlaceMeansEveryDefault) {
    ASSERT_TRUE(Load()) << error;
    EXPECT_EQ(settings.clientId, "idlerpgdevclient01");
    EXPECT_EQ(settings.clientToken, "");
    EXPECT_EQ(settings.giftCodeUrl, "") << "no gift-code service";
    EXPECT_TRUE(settings.warnings.empty());
}

// Unlike the default file, a named file that is missing fails the load, and the message carries
// the system's reason.
TEST_F(SettingsTest, AFileGivenOnTheCommandLineMustBeThere) {
    std::string missing = folder / "nowhere.toml";
    EXPECT_FALSE(Load(missing));
    EXPECT_EQ(error, "cannot read settings file " + missing + ": No such file or directory");
    // Linux lets a folder be opened for reading and fails only at the read, so this case expects a
    // reason of its own.
    EXPECT_FALSE(Load(folder.Path().string()));
    EXPECT_EQ(error, "cannot read settings file " + folder.Path().string() + ": it is a folder");
}

// An empty file, in the default place or given, holds no settings: every default. So does a
// device or a pipe that gives nothing (--config /dev/null).
TEST_F(SettingsTest, AnEmptyFileIsAFileWithNoSettings) {
    // The list is built before the loop starts, so the empty default file already exists when the
    // second entry, the empty path, loads it again through the default place.
    for (const std::string& path : {WriteDefault(""), std::string(), std::string("/dev/null")}) {
        ASSERT_TRUE(Load(path)) << path << ": " << error;
        EXPECT_EQ(settings.clientId, "idlerpgdevclient01");
        EXPECT_EQ(settings.giftCodeUrl, "");
        EXPECT_TRUE(settings.warnings.empty());
    }
}

// Read as far as the limit of every file the game reads, and no further: a file that never ends
// (--config /dev/zero) is refused with one line instead of filling the memory.
TEST_F(SettingsTest, AFileLargerThanTheLimitIsRefused) {
    // The hash sign, 4094 filler characters and the newline make exactly 4096 bytes, which still
    // loads. The second file has one more x, 4097 bytes, and is refused, so the limit itself is
    // allowed.
    std::string comment(FILE_LIMIT - 2, 'x');
    std::string justFits = folder / "fits.toml";
    std::ofstream(justFits, std::ios::binary) << "#" << comment << "\n";
    EXPECT_TRUE(Load(justFits)) << error;
    std::string tooLarge = folder / "large.toml";
    std::ofstream(tooLarge, std::ios::binary) << "#" << comment << "x\n";
    for (const std::string& path : {tooLarge, std::string("/dev/zero")}) {
        EXPECT_FALSE(Load(path)) << path;
        EXPECT_EQ(error, "cannot read settings file " + path + ": larger than 4096 bytes");
    }
}

// The fixture's XDG_CONFIG_HOME is in force for the first check and wins although HOME is set too.
TEST_F(SettingsTest, TheDefaultPlaceFollowsXdgThenHome) {
    ScopedVariable home("HOME", "/home/player");
    EXPECT_EQ(Settings::DefaultPath(), folder / "config/idle-rpg/config.toml");
    {
        // Lives only inside this block; at its end the fixture's absolute value is back.
        ScopedVariable relative("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(Settings::DefaultPath(), "/home/player/.config/idle-rpg/config.toml")
            << "relative is ignored";
    }
    ScopedVariable unset("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(Settings::DefaultPath(), "/home/player/.config/idle-rpg/config.toml");
    // With both variables gone there is nothing to build a default path from, and the result is
    // empty.
    ScopedVariable noHome("HOME", std::nullopt);
    EXPECT_EQ(Settings::DefaultPath(), "");
}

// Both files hold a valid 18-character id, so the id that comes back shows which file was read.
// The second Load, without a path, shows that the given file is not remembered.
TEST_F(SettingsTest, AFileGivenOnTheCommandLineIsReadInsteadOfTheDefault) {
    WriteDefault("[platform]\nclient_id = \"defaultfile0000001\"\n");
    std::string given = folder / "given.toml";
    std::ofstream(given) << "[platform]\nclient_id = \"givenfile000000001\"\n";
    ASSERT_TRUE(Load(given)) << error;
    EXPECT_EQ(settings.clientId, "givenfile000000001");
    ASSERT_TRUE(Load()) << error;
    EXPECT_EQ(settings.clientId, "defaultfile0000001");
}

// One row of the value table: a whole file text and either the error it must give or the field and
// value it must load.
struct ValueCase {
    const char* name;
    std::string file;
    std::string error;  // after "<path>:"; empty when the file loads
    // A pointer to member lets one test body check whichever field the row is about. It may stay
    // null only in rows with an error, since the test reads through it when the file loads.
    std::string Settings::*field = nullptr;
    std::string expected = "";
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsValueTest : public SettingsTest, public ::testing::WithParamInterface<ValueCase> {};

// The error is compared whole, so a change in the wording, the line number or the key name fails
// the row. For a bad id the text after the path is ":3: [platform] client_id must be 18 lower-case
// letters and digits".
TEST_P(SettingsValueTest, TakesGoodFormsAndNamesTheFileLineAndKeyOfBadOnes) {
    const ValueCase& value = GetParam();
    std::string path = WriteDefault(value.file);
    if (value.error.empty()) {
        ASSERT_TRUE(Load()) << error;
        EXPECT_EQ(settings.*value.field, value.expected);
    } else {
        EXPECT_FALSE(Load());
        EXPECT_EQ(error, path + ":" + value.error);
    }
}

ValueCase Id(const char* name, std::string value, bool good) {
    return {name, "# the game's client\n[platform]\nclient_id = " + value + "\n",
            good ? "" : "3: [platform] client_id must be 18 lower-case letters and digits",
            &Settings::clientId, good ? value.substr(1, value.size() - 2) : ""};
}

ValueCase Token(const char* name, std::string value, bool good) {
    return {name, "[platform]\nclient_token = " + value + "\n",
            good ? "" : "2: [platform] client_token must be 40 letters and digits", &Settings::clientToken,
            good ? value.substr(1, value.size() - 2) : ""};
}

ValueCase Url(const char* name, const std::string& value, const std::string& problem = "") {
    return {name, "[gift_codes]\n\nurl = \"" + value + "\"\n",
            problem.empty() ? "" : "3: [gift_codes] url " + problem, &Settings::giftCodeUrl, value};
}

// These three must stay below GIFT_PATH: objects at namespace scope in one file are initialised in
// the order they are written, and these join its text.
const std::string NOT_FULL = "must be a full address such as https://example.com" + GIFT_PATH;
const std::string NOT_HTTPS = "must use https (plain http only to 127.0.0.1, ::1 or localhost)";
const std::string NOT_PATH = "must have the path " + GIFT_PATH + " and nothing after it";

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsValueTest,
    ::testing::Values(
        Id("IdLettersAndDigits", "\"abcdefghij01234567\"", true),
        Id("IdDigitsOnly", "\"012345678901234567\"", true), Id("IdTooShort", "\"abcdefghij0123456\"", false),
        Id("IdTooLong", "\"abcdefghij012345678\"", false), Id("IdUpperCase", "\"Abcdefghij01234567\"", false),
        Id("IdDash", "\"abcdefghij-1234567\"", false),
        Id("IdFullWidthDigit", "\"abcdefghij0123456７\"", false), Id("IdNumber", "123456789012345678", false),
        Id("IdEmpty", "\"\"", false), Token("TokenMixedCase", "\"" + TOKEN + "\"", true),
        Token("TokenTooShort", "\"" + TOKEN.substr(1) + "\"", false),
        Token("TokenTooLong", "\"" + TOKEN + "x\"", false),
        Token("TokenSymbol", "\"" + TOKEN.substr(1) + "+\"", false), Token("TokenArray", "[\"a\"]", false),
        Url("Https", "https://gift.example.com" + GIFT_PATH),
        Url("HttpsPort", "https://gift.example.com:8443" + GIFT_PATH),
        Url("HttpsUpperCase", "HTTPS://Gift.Example.COM" + GIFT_PATH),
        Url("HttpLoopback", "http://127.0.0.1:8080" + GIFT_PATH),
        Url("HttpLocalhost", "http://localhost" + GIFT_PATH),
        Url("HttpLoopbackV6", "http://[::1]:9000" + GIFT_PATH),
        Url("HttpElsewhere", "http://gift.example.com" + GIFT_PATH, NOT_HTTPS),
        Url("HttpLoopbackLookalike", "http://127.0.0.1.example.com" + GIFT_PATH, NOT_HTTPS),
        Url("HttpOtherV6", "http://[2001:db8::1]" + GIFT_PATH, NOT_HTTPS),
        Url("OtherScheme", "ftp://gift.example.com" + GIFT_PATH, NOT_HTTPS),
        Url("UserInfo", "http://localhost@gift.example.com" + GIFT_PATH,
            "must not hold a user name or password"),
        Url("OtherPath", "https://gift.example.com/api/v1.0/cdk/game/submit", NOT_PATH),
        Url("NoPath", "https://gift.example.com", NOT_PATH),
        Url("Query", "https://gift.example.com" + GIFT_PATH + "?debug=1", NOT_PATH),
        Url("NoScheme", "gift.example.com" + GIFT_PATH, NOT_FULL),
        Url("NoHost", "https://" + GIFT_PATH, NOT_FULL),
        Url("BadPort", "https://gift.example.com:99999" + GIFT_PATH, NOT_FULL),
        Url("SpaceInHost", "https://gift example.com" + GIFT_PATH, NOT_FULL),
        Url("OpenBracket", "http://[::1" + GIFT_PATH, NOT_FULL),
        Url("EmptyPort", "https://gift.example.com:" + GIFT_PATH, NOT_FULL),
        Url("TextAfterBracket", "http://[::1]x" + GIFT_PATH, NOT_FULL),
        ValueCase{"UrlNumber", "[gift_codes]\nurl = 443\n", "2: [gift_codes] url " + NOT_FULL},
        ValueCase{"PlatformNotATable", "platform = \"x\"\n", "1: [platform] must be a table"},
        ValueCase{"GiftCodesNotATable", "\n\ngift_codes = [1]\n", "3: [gift_codes] must be a table"}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// The file's token is valid throughout, so the variable alone decides the result: a good one
// replaces the file's, an empty one leaves the file's in place, and a bad one fails the load
// instead of falling back.
TEST_F(SettingsTest, TheEnvironmentTokenWinsOverTheFile) {
    WriteDefault("[platform]\nclient_token = \"" + TOKEN + "\"\n");
    ScopedVariable fromEnvironment(Settings::TOKEN_VARIABLE, OTHER_TOKEN);
    ASSERT_TRUE(Load()) << error;
    EXPECT_EQ(settings.clientToken, OTHER_TOKEN);
    {
        ScopedVariable empty(Settings::TOKEN_VARIABLE, "");
        ASSERT_TRUE(Load()) << error;
        EXPECT_EQ(settings.clientToken, TOKEN) << "an empty variable is no token";
    }
    // One character too many, 41, and not a letter or digit. The message names the variable and no
    // file, and does not repeat the value.
    ScopedVariable bad(Settings::TOKEN_VARIABLE, TOKEN + "!");
    EXPECT_FALSE(Load());
    EXPECT_EQ(error, "IDLE_RPG_CLIENT_TOKEN must be 40 letters and digits");
}

// One broken file and the line, counted from 1, that its error must point at.
struct MalformedCase {
    const char* name;
    std::string file;
    int line;
    std::string secret = TOKEN;  // what must not show, in part or whole
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsMalformedTest : public SettingsTest, public ::testing::WithParamInterface<MalformedCase> {};

// The token can sit in a broken file in many ways; the error points at its line and never shows it.
TEST_P(SettingsMalformedTest, IsOneLineWithTheFileAndLineAndNoSecret) {
    std::string path = WriteDefault(GetParam().file);
    EXPECT_FALSE(Load());
    EXPECT_THAT(error, ::testing::StartsWith(path + ":" + std::to_string(GetParam().line) + ": "));
    EXPECT_THAT(error, Not(HasSubstr("\n")));
    const std::string& secret = GetParam().secret;
    // Looks for pieces of four characters, so an error that quotes only part of the line is caught
    // too. A 40-character token gives 37 overlapping pieces, starting at 0 to 36; the assertion
    // stops at the first one found.
    for (size_t at = 0; at + 4 <= secret.size(); ++at) {
        ASSERT_THAT(error, Not(HasSubstr(secret.substr(at, 4)))) << "a piece of the token is shown";
    }
}

// Written without quotes it reads as a number, and 40 digits do not fit a 64-bit integer, which
// holds 19 at most. Its row names it as the secret, because the default one does not occur in that
// file.
const std::string DIGIT_TOKEN = "9081726354908172635490817263549081726354";

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsMalformedTest,
    ::testing::Values(
        MalformedCase{"OpenTableHeader", "[platform]\nclient_id = \"abcdefghij01234567\"\n[gift_codes\n", 3},
        MalformedCase{"TokenUnquoted", "[platform]\n\nclient_token = " + TOKEN + "\n", 3},
        MalformedCase{"TokenUnterminated", "[platform]\nclient_token = \"" + TOKEN + "\n", 2},
        MalformedCase{"TokenBadEscape", "[platform]\nclient_token = \"" + TOKEN + "\\q\"\n", 2},
        MalformedCase{"TokenTrailingText", "[platform]\nclient_token = \"" + TOKEN + "\" x\n", 2},
        MalformedCase{"TokenTwice",
                      "[platform]\nclient_token = \"" + TOKEN + "\"\nclient_token = \"" + TOKEN + "\"\n", 3},
        MalformedCase{"TokenAsHugeNumber", "[platform]\nclient_token = " + DIGIT_TOKEN + "\n", 2,
                      DIGIT_TOKEN},
        MalformedCase{"TokenAsBadNumber", "[platform]\nclient_token = 12" + TOKEN + "\n", 2},
        MalformedCase{"TokenAsBadBoolean", "[platform]\nclient_token = tru" + TOKEN + "\n", 2},
        MalformedCase{"TokenInArray", "[platform]\nclient_token = [\"" + TOKEN + "\" \"x\"]\n", 2},
        MalformedCase{"TokenTooShort", "[platform]\nclient_token = \"" + TOKEN.substr(2) + "\"\n", 2},
        MalformedCase{"NotUtf8", "[platform]\nclient_token = \"" + TOKEN + "\xff\"\n", 2}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, UnknownKeysAreIgnoredWithAWarningNamingThemButNotTheirValues) {
    std::string path =
        WriteDefault("colour = \"blue\"\n[platform]\nclient_id = \"abcdefghij01234567\"\nclienttoken = \"" +
                     TOKEN + "\"\n\n[sound]\nvolume = 3\n");
    ASSERT_TRUE(Load()) << error;
    EXPECT_EQ(settings.clientId, "abcdefghij01234567");
    EXPECT_EQ(settings.clientToken, "") << "a misspelt key is no token";
    EXPECT_THAT(settings.warnings, ElementsAre(path + ":1: unknown key colour is ignored",
                                               path + ":4: unknown key [platform] clienttoken is ignored",
                                               path + ":6: unknown table [sound] is ignored"));
}

}  // namespace
