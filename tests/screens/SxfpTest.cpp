/*
 * Checks the stat screen, where an amount typed into a field moves points from the unspent pool to
 * strength, vitality or endurance, and a reset gives them back. The tests set the Player counters
 * directly, then act through the widgets or AddStatPoints and read counters, texts, hints and
 * warnings. One follows spent points into the player's attack, and the last runs the component
 * alone in a bare scene. The counters are class-wide, so a test must start from reset state.
 */
#include "ScreensFixture.h"
#include "player/Player.h"
#include "screens/Sxfp.h"
#include "support/CaseName.h"

namespace {

// Counters are kept as text because some cases exceed 64 bits. An empty `warning` means that no
// warning at all may appear.
struct SpendCase {
    const char* what;
    const char* available;
    const char* input;
    // The strength starts at 7 behind the screen's back, so a rewritten text shows it.
    const char* strength;
    const char* availableAfter;
    const char* strengthText;
    const char* warning;
    const char* hint;  // under the field, where the player typed
};

class Spending : public ScreensTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(Spending, TheStrengthButtonSpendsWhatTheFieldSays) {
    const SpendCase& c = GetParam();
    // Parses straight into the player's pool; a case with a malformed number stops here.
    ASSERT_TRUE(BigInt::TryParse(c.available, Player::availableStatPoints));
    Player::strength = 7;
    WarningLog warnings;
    Type("statInputField", c.input);
    Click("strength1");

    EXPECT_EQ(Player::strength.ToString(), c.strength);
    EXPECT_EQ(Player::availableStatPoints.ToString(), c.availableAfter);
    EXPECT_EQ(TextOf("strengthText"), c.strengthText);
    // The unspent points are shown afresh whatever the input was.
    EXPECT_EQ(TextOf("availableStatPointsText"), std::string("可用点数: ") + c.availableAfter);
    EXPECT_EQ(Player::vitality, 0);
    EXPECT_EQ(Player::endurance, 0);
    std::vector<std::string> expected;
    if (*c.warning) {
        expected.emplace_back(c.warning);
    }
    EXPECT_EQ(warnings.lines, expected);
    EXPECT_EQ(WidgetOf<InputField>("statInputField").GetText(), c.input) << "the field keeps its text";
    EXPECT_EQ(TextOf("statHintText"), c.hint);
}

constexpr const char* THIRTY_DIGITS = "123456789012345678901234567890";
// What the text still reads when a press is refused: strength is 7 by then, but the text was last
// written while it was 0.
constexpr const char* STALE = "攻击属性点：0";
constexpr const char* BAD_NUMBER = "请输入有效的整数点数！";
constexpr const char* NOT_POSITIVE = "请输入大于0的点数";
constexpr const char* ALL_FIVE = "可用点数只有 5，已全部分配";

// A press spends the smaller of the request and the pool. With 8 typed and 5 available, strength
// becomes 7 + 5 = 12 and 0 are left. The sign of the request is checked before the pool, so -2
// against a pool of -5 gets the not-positive hint and not the one about having no points.
INSTANTIATE_TEST_SUITE_P(
    Cases, Spending,
    ::testing::Values(
        SpendCase{"three of five", "5", "3", "10", "2", "攻击属性点：10", "", ""},
        SpendCase{"eight of five spends the five", "5", "8", "12", "0", "攻击属性点：12", "", ALL_FIVE},
        SpendCase{"four of none still rewrites the text", "0", "4", "7", "0", "攻击属性点：7", "",
                  "没有可用点数"},
        SpendCase{"zero", "5", "0", "7", "5", STALE, "", NOT_POSITIVE},
        SpendCase{"minus two", "5", "-2", "7", "5", STALE, "", NOT_POSITIVE},
        SpendCase{"minus two of less than nothing", "-5", "-2", "7", "-5", STALE, "", NOT_POSITIVE},
        // An edited save may hold fewer than no points: they spend nothing and take
        // nothing out of the attribute.
        SpendCase{"four of less than nothing", "-5", "4", "7", "-5", "攻击属性点：7", "", "没有可用点数"},
        SpendCase{"thirty digits of less than nothing", "-5", THIRTY_DIGITS, "7", "-5", "攻击属性点：7", "",
                  "没有可用点数"},
        SpendCase{"letters", "5", "abc", "7", "5", STALE, BAD_NUMBER, BAD_NUMBER},
        SpendCase{"a decimal", "5", "1.5", "7", "5", STALE, BAD_NUMBER, BAD_NUMBER},
        SpendCase{"nothing typed", "5", "", "7", "5", STALE, BAD_NUMBER, BAD_NUMBER},
        SpendCase{"a number and letters", "5", "12abc", "7", "5", STALE, BAD_NUMBER, BAD_NUMBER},
        SpendCase{"blanks and a sign", "5", " +2 ", "9", "3", "攻击属性点：9", "", ""},
        SpendCase{"thirty digits of five", "5", THIRTY_DIGITS, "12", "0", "攻击属性点：12", "", ALL_FIVE},
        SpendCase{"thirty digits of more", "999999999999999999999999999999", THIRTY_DIGITS,
                  "123456789012345678901234567897", "876543210987654321098765432109",
                  "攻击属性点：123456789012345678901234567897", "", ""}),
    NameFromWhat());

TEST_F(ScreensTest, EachAttributeButtonSpendsOnItsOwnCounterAndText) {
    struct Case {
        const char* button;
        const char* label;
        BigInt* counter;
        const char* text;
        const char* shown;
    };
    // Three presses of 2 use up exactly 6. The field keeps its text after a press, so it is typed
    // once.
    Player::availableStatPoints = 6;
    Type("statInputField", "2");
    for (const Case& c : {Case{"strength1", "攻击", &Player::strength, "strengthText", "攻击属性点：2"},
                          Case{"vitality1", "生命", &Player::vitality, "vitalityText", "生命属性点：2"},
                          Case{"endurance1", "防御", &Player::endurance, "enduranceText", "防御属性点：2"}}) {
        EXPECT_EQ(WidgetOf<Button>(c.button).Label(), c.label);
        Click(c.button);
        EXPECT_EQ(*c.counter, 2) << c.button;
        EXPECT_EQ(TextOf(c.text), c.shown);
    }
    EXPECT_EQ(Player::availableStatPoints, 0);
    EXPECT_EQ(TextOf("availableStatPointsText"), "可用点数: 0");
}

TEST_F(ScreensTest, AnUnknownAttributeWarnsAndTouchesNothing) {
    Sxfp& stats = *scene.FindObject("StatPanel")->GetComponent<Sxfp>();
    Player::availableStatPoints = 9;
    Type("statInputField", "3");
    {
        // The braces end this subscription before the second part opens its own log, which has to
        // start out empty.
        WarningLog warnings;
        stats.AddStatPoints("agility");
        EXPECT_EQ(warnings.lines, std::vector<std::string>{"未知的属性名称: agility"});
    }
    EXPECT_EQ(Player::availableStatPoints, 9);
    EXPECT_EQ(Player::strength + Player::vitality + Player::endurance, 0);
    // The pool was set to 9 behind the screen's back, so a 0 here shows that the text was not
    // rewritten.
    EXPECT_EQ(TextOf("availableStatPointsText"), "可用点数: 0") << "nothing is refreshed either";

    // A request of no points never looks for the attribute: no warning, the points shown afresh.
    Type("statInputField", "0");
    WarningLog warnings;
    stats.AddStatPoints("agility");
    EXPECT_TRUE(warnings.lines.empty());
    EXPECT_EQ(TextOf("availableStatPointsText"), "可用点数: 9");
}

TEST_F(ScreensTest, ResetGivesEverySpentPointBack) {
    Player::strength = 3;
    Player::vitality = 4;
    Player::endurance = 2;
    Player::availableStatPoints = 1;
    Click("resetButton");
    // The 3 + 4 + 2 spent points join the 1 unspent; overwriting the pool instead of adding to it
    // would give 9.
    EXPECT_EQ(Player::availableStatPoints, 10);
    EXPECT_EQ(Player::strength + Player::vitality + Player::endurance, 0);
    EXPECT_EQ(TextOf("strengthText"), "攻击属性点：0");
    EXPECT_EQ(TextOf("vitalityText"), "生命属性点：0");
    EXPECT_EQ(TextOf("enduranceText"), "防御属性点：0");
    EXPECT_EQ(TextOf("availableStatPointsText"), "可用点数: 10");
}

// The hint answers the last press only: a press that did what it said clears it, and so does a
// reset that gave points back; a reset with nothing spent says so.
TEST_F(ScreensTest, TheHintUnderTheFieldAnswersTheLastPress) {
    Player::availableStatPoints = 4;
    Type("statInputField", "abc");
    Click("vitality1");
    EXPECT_EQ(TextOf("statHintText"), BAD_NUMBER);
    Type("statInputField", "1");
    Click("vitality1");
    EXPECT_EQ(TextOf("statHintText"), "");
    // One point is spent by now, so this reset has something to return; the next one finds the
    // counters at 0.
    Click("resetButton");
    EXPECT_EQ(TextOf("statHintText"), "");
    Click("resetButton");
    EXPECT_EQ(TextOf("statHintText"), "没有已分配的属性点");
}

TEST_F(ScreensTest, TheAttackFollowsSpentPointsOnlyAtTheNextRecomputation) {
    Player::availableStatPoints = 5;
    Type("statInputField", "3");
    Click("strength1");
    // This frame leaves the attack at 200; spawning a monster recomputes it, and 3 points of
    // strength bring it to 500. The delay also holds after the reset, where 500 stays until Fhff
    // runs.
    scene.Tick(Scene::FRAME_SECONDS);
    EXPECT_EQ(Player::playerAttack, 200);
    battle->CreateNewMonster(MonsterType::Normal, MonsterRank::Minion, 1);
    EXPECT_EQ(Player::playerAttack, 500);

    Click("resetButton");
    EXPECT_EQ(Player::playerAttack, 500);
    battle->Fhff();
    EXPECT_EQ(Player::playerAttack, 200);
}

// A stat screen with none of its widgets wired.
TEST(SxfpAlone, MissingWidgetsWarnAndTheCountersStillChange) {
    ResetGameState();
    Scene scene;
    Sxfp& stats = scene.CreateObject("stats").AddComponent<Sxfp>();
    {
        // Subscribes before the tick, because the component reports its unset buttons during that
        // frame.
        WarningLog warnings;
        scene.Tick(Scene::FRAME_SECONDS);
        EXPECT_EQ(warnings.lines,
                  (std::vector<std::string>{"属性按钮未设置: strength1", "属性按钮未设置: vitality1",
                                            "属性按钮未设置: endurance1", "Reset Button is not assigned!"}));
    }
    Player::availableStatPoints = 4;
    {
        WarningLog warnings;
        // Without an input field there is no amount to read, so the call warns and spends nothing.
        stats.AddStatPoints("vitality");
        EXPECT_EQ(warnings.lines, std::vector<std::string>{"Stat Input Field is not assigned!"});
        EXPECT_EQ(Player::availableStatPoints, 4);
    }
    // Only the field is supplied. The texts are still unset, yet 3 points go to vitality and 4 - 3
    // = 1 remains.
    stats.statInputField = &scene.CreateObject("statInputField").AddComponent<InputField>();
    stats.statInputField->SetText("3");
    stats.AddStatPoints("vitality");
    EXPECT_EQ(Player::vitality, 3);
    EXPECT_EQ(Player::availableStatPoints, 1);
}

}  // namespace
