/*
 * Drives the monster selection panel through its buttons and level field, and checks both the
 * panel's state and the monster the battle ends up with. The usual pattern is that MidFight
 * disturbs the running fight, one edit or click follows, and ExpectFreshMonsterAndNothingElse
 * confirms that the monster was replaced while timers and player health stayed. A second fixture
 * plants a waiting save before the first frame, to compare what the panel and the battle make of
 * its names. The last test builds a bare scene with a panel and no battle.
 */
#include <optional>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "player/Player.h"
#include "save/AutoSaveSystem.h"
#include "save/GameData.h"
#include "screens/CachedMonsterSource.h"
#include "screens/MonsterSelectionUI.h"
#include "support/CaseName.h"

namespace {

class SelectionTest : public ScreensTest {
protected:
    // Looks the panel up at each call and dereferences it unchecked, so the scene must hold a
    // selectionPanel object with this component.
    MonsterSelectionUI& Selection() {
        return *scene.FindObject("selectionPanel")->GetComponent<MonsterSelectionUI>();
    }
    // A monster worn down mid-fight, timers running and a hurt player: a selection replaces the
    // monster and leaves the rest alone.
    void MidFight() {
        // ExpectFreshMonsterAndNothingElse looks for these values afterwards: 0.5, 0.25 and 123
        // must survive, while the health of 1 must give way to the maximum. Both timer values are
        // exact in binary floating point, so EXPECT_EQ can compare them.
        battle->currentMonster->currentHealth = 1;
        battle->playerAttackTimer = 0.5f;
        battle->monsterAttackTimer = 0.25f;
        Player::playerCurrentHealth = 123;
    }
    // Needs MidFight to have run just before the action under test, with no frame ticked in
    // between that could move the timers. The choice is checked on the live monster and on the
    // battle's selectable fields, because a pick has to set both.
    void ExpectFreshMonsterAndNothingElse(MonsterType type, MonsterRank rank, int64_t level) {
        const Monster& monster = *battle->currentMonster;
        EXPECT_EQ(monster.type, type);
        EXPECT_EQ(monster.rank, rank);
        EXPECT_EQ(monster.level, BigInt(static_cast<long long>(level)));
        EXPECT_EQ(monster.currentHealth, monster.maxHealth);
        EXPECT_EQ(battle->selectableMonsterType, type);
        EXPECT_EQ(battle->selectableMonsterRank, rank);
        EXPECT_EQ(battle->selectableMonsterLevel, level);
        EXPECT_EQ(battle->playerAttackTimer, 0.5f);
        EXPECT_EQ(battle->monsterAttackTimer, 0.25f);
        EXPECT_EQ(Player::playerCurrentHealth, 123);
    }
};

// The text in `typed` replaces a 42 already in the field, and `level` is what must be in force
// afterwards.
struct LevelCase {
    const char* what;
    const char* typed;
    int64_t level;
};

class LevelField : public SelectionTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelField, EveryEditReplacesTheMonsterAtTheClampedLevel) {
    const LevelCase& c = GetParam();
    // Starting from 42 tells the outcomes apart: a rejected text leaves 42, while a number that is
    // too low lands on 1, which is also the level the screen starts with.
    Type("levelInputField", "42");
    // Has to come after the first edit, which itself replaces the monster and would undo the
    // health of 1.
    MidFight();
    Type("levelInputField", c.typed);
    EXPECT_EQ(Selection().curMonsterLevel, c.level);
    EXPECT_EQ(TextOf("selectedRankText"), "等级: " + std::to_string(c.level));
    // The field shows the level in force, unless the player just emptied it to type another.
    EXPECT_EQ(WidgetOf<InputField>("levelInputField").GetText(), *c.typed ? std::to_string(c.level) : "");
    ExpectFreshMonsterAndNothingElse(MonsterType::Normal, MonsterRank::Minion, c.level);
}

// Parsing comes first, clamping to 1 through 10000 second. So 9223372036854775807 still parses and
// comes down to 10000, while 9223372036854775808 does not fit, counts as no number and leaves 42.
INSTANTIATE_TEST_SUITE_P(Cases, LevelField,
                         ::testing::Values(LevelCase{"250", "250", 250}, LevelCase{"zero", "0", 1},
                                           LevelCase{"minus seven", "-7", 1}, LevelCase{"one", "1", 1},
                                           LevelCase{"the highest", "10000", 10000},
                                           LevelCase{"past the highest", "99999", 10000},
                                           LevelCase{"blanks around", " 77 ", 77},
                                           // No number keeps the level, and still brings a fresh monster.
                                           LevelCase{"nothing", "", 42},
                                           LevelCase{"letters after", "12abc", 42},
                                           LevelCase{"a decimal", "2.5", 42},
                                           LevelCase{"past 64 bits", "123456789012345678901234567890", 42},
                                           LevelCase{"one past the 64 bit top", "9223372036854775808", 42},
                                           LevelCase{"the 64 bit top", "9223372036854775807", 10000},
                                           LevelCase{"the 64 bit bottom", "-9223372036854775808", 1}),
                         NameFromWhat());

// The buttons of the choice in force are drawn chosen, one type and one rank, from the start on;
// the level field starts at the level in force.
TEST_F(SelectionTest, TheChosenTypeAndRankButtonsAreDrawnSelected) {
    // Collects the names of the selected buttons, types first and then ranks, each in table order,
    // so an expected list must keep that order. The entries hold member pointers, so a button
    // added to either table is covered without a change here.
    auto chosen = [this] {
        std::vector<std::string> names;
        for (const auto& entry : MonsterSelectionUI::TypeButtons()) {
            if ((Selection().*entry.field)->Selected()) {
                names.emplace_back(entry.fieldName);
            }
        }
        for (const auto& entry : MonsterSelectionUI::RankButtons()) {
            if ((Selection().*entry.field)->Selected()) {
                names.emplace_back(entry.fieldName);
            }
        }
        return names;
    };
    EXPECT_EQ(chosen(), (std::vector<std::string>{"normalButton", "minionButton"}));
    EXPECT_EQ(WidgetOf<InputField>("levelInputField").GetText(), "1");
    Click("fogButton");
    Click("godButton");
    EXPECT_EQ(chosen(), (std::vector<std::string>{"fogButton", "godButton"}));
    Click("godButton");
    EXPECT_EQ(chosen(), (std::vector<std::string>{"fogButton", "godButton"}))
        << "a second press keeps it chosen";
}

TEST_F(SelectionTest, EachButtonPicksItsTypeOrRankUnderThisScreensNames) {
    struct TypeCase {
        const char* button;
        const char* label;
        MonsterType type;
    };
    struct RankCase {
        const char* button;
        const char* label;
        MonsterRank rank;
    };
    // Picks accumulate in the one scene: the rank stays Minion through this loop because no rank
    // button is pressed, and the last entry leaves Sky chosen, which the rank loop below expects
    // in its text and monster.
    for (const TypeCase& c : {
             TypeCase{"normalButton", "普通怪", MonsterType::Normal},
             TypeCase{"goldButton", "金币怪", MonsterType::Gold},
             TypeCase{"expButton", "经验怪", MonsterType::Exp},
             TypeCase{"damageButton", "伤害怪", MonsterType::Damage},
             TypeCase{"defenseButton", "防御怪", MonsterType::Defense},
             TypeCase{"healthButton", "生命怪", MonsterType::Health},
             TypeCase{"windButton", "岚", MonsterType::Wind},
             TypeCase{"rainButton", "雨", MonsterType::Rain},
             TypeCase{"thunderButton", "雷", MonsterType::Thunder},
             TypeCase{"cloudButton", "雲", MonsterType::Cloud},
             TypeCase{"fogButton", "霧", MonsterType::Fog},
             TypeCase{"sunnyButton", "晴", MonsterType::Sunny},
             TypeCase{"skyButton", "大空", MonsterType::Sky},
         }) {
        EXPECT_EQ(WidgetOf<Button>(c.button).Label(), c.label);
        // Repeated for each button, since the previous pick has already restored the health. The
        // first button picks the type already in force and must still bring a new monster.
        MidFight();
        Click(c.button);
        EXPECT_EQ(Selection().curMonsterType, c.type) << c.button;
        EXPECT_EQ(TextOf("selectedTypeText"), std::string("类型: 奴仆级 ") + c.label);
        ExpectFreshMonsterAndNothingElse(c.type, MonsterRank::Minion, 1);
    }
    for (const RankCase& c : {
             RankCase{"minionButton", "奴仆级", MonsterRank::Minion},
             RankCase{"warriorButton", "战将级", MonsterRank::Warrior},
             RankCase{"commanderButton", "统领级", MonsterRank::Commander},
             RankCase{"monarchButton", "君主级", MonsterRank::Monarch},
             RankCase{"emperorButton", "帝王级", MonsterRank::Emperor},
             RankCase{"godButton", "神级级", MonsterRank::God},
             RankCase{"supergodButton", "超神级", MonsterRank::Supergod},
         }) {
        EXPECT_EQ(WidgetOf<Button>(c.button).Label(), c.label);
        MidFight();
        Click(c.button);
        EXPECT_EQ(Selection().curMonsterRank, c.rank) << c.button;
        EXPECT_EQ(TextOf("selectedTypeText"), std::string("类型: ") + c.label + " 大空");
        ExpectFreshMonsterAndNothingElse(MonsterType::Sky, c.rank, 1);
    }
}

// The panel writes this rank as 神级级 and the battle log as 神级. Both spellings are pinned, so making
// them agree in either place fails this test.
TEST_F(SelectionTest, TheGodRankReadsAsEachScreenNamesIt) {
    EXPECT_EQ(TextOf("selectedTypeText"), "类型: 奴仆级 普通怪");
    EXPECT_EQ(TextOf("selectedRankText"), "等级: 1");
    Click("godButton");
    EXPECT_EQ(TextOf("selectedTypeText"), "类型: 神级级 普通怪");
    // The next monster after a kill is announced with the battle's own name.
    battle->CreateNewMonster(battle->selectableMonsterType, battle->selectableMonsterRank, 1);
    EXPECT_NE(battle->BattleLogs().front().find("<color=purple>神级普通怪</color>"), std::string::npos)
        << battle->BattleLogs().front();
}

// An empty `waiting` stands for no save at all. The other expectations describe the panel; the
// battle's monster can differ from them when one name is unknown.
struct SaveCase {
    const char* what;
    std::optional<CachedMonsterSource::CachedMonster> waiting;
    MonsterType type;
    MonsterRank rank;
    const char* typeText;
};

class StartWithSave : public SelectionTest, public ::testing::WithParamInterface<SaveCase> {
protected:
    // A save loaded before the battle started still waits with its monster.
    void BeforeFirstFrame() override {
        // SetUp calls this between building the scene and its first frame, so the data is in place
        // when the panel and the battle start.
        AutoSaveSystem* save = scene.FindObjectOfType<AutoSaveSystem>();
        ASSERT_NE(save, nullptr);
        if (const auto& waiting = GetParam().waiting) {
            GameData data;
            data.monsterType = waiting->monsterType;
            data.monsterRank = waiting->monsterRank;
            save->cachedGameData = data;
        }
    }
};

TEST_P(StartWithSave, TheScreenStartsOnTheWaitingSavesMonsterAtLevelOne) {
    const SaveCase& c = GetParam();
    EXPECT_EQ(Selection().curMonsterType, c.type);
    EXPECT_EQ(Selection().curMonsterRank, c.rank);
    EXPECT_EQ(Selection().curMonsterLevel, 1);
    EXPECT_EQ(TextOf("selectedTypeText"), c.typeText);
    EXPECT_EQ(TextOf("selectedRankText"), "等级: 1");
    // The battle takes the waiting save's monster from the save itself, or a Normal Minion when one
    // of its names is not a monster's; the screen tells it nothing.
    bool named = c.waiting && c.type != MonsterType::Normal && c.rank != MonsterRank::Minion;
    // The screen falls back name by name, the battle for both at once. With "Boss" and "Emperor"
    // the screen shows Normal and Emperor; that Normal makes `named` false, so the battle is
    // expected on a Normal Minion. This works while no case waits with a genuine Normal or Minion
    // name, which would look like a fallback.
    EXPECT_EQ(battle->currentMonster->type, named ? c.type : MonsterType::Normal);
    EXPECT_EQ(battle->currentMonster->rank, named ? c.rank : MonsterRank::Minion);
}

using Cached = CachedMonsterSource::CachedMonster;
INSTANTIATE_TEST_SUITE_P(
    Cases, StartWithSave,
    ::testing::Values(SaveCase{"Wind Emperor", Cached{"Wind", "Emperor"}, MonsterType::Wind,
                               MonsterRank::Emperor, "类型: 帝王级 岚"},
                      SaveCase{"no type of that name", Cached{"Boss", "Emperor"}, MonsterType::Normal,
                               MonsterRank::Emperor, "类型: 帝王级 普通怪"},
                      SaveCase{"no rank of that name", Cached{"Wind", "Boss"}, MonsterType::Wind,
                               MonsterRank::Minion, "类型: 奴仆级 岚"},
                      SaveCase{"names in the wrong case", Cached{"wind", "emperor"}, MonsterType::Normal,
                               MonsterRank::Minion, "类型: 奴仆级 普通怪"},
                      SaveCase{"no save waiting", std::nullopt, MonsterType::Normal, MonsterRank::Minion,
                               "类型: 奴仆级 普通怪"}),
    NameFromWhat());

// Does without the game scene fixture, so the panel gets just one text and one button.
// ResetGameState comes first because class-wide state outlives a test.
TEST(SelectionWithoutBattle, APickIsShownAndTheMissingBattleReported) {
    ResetGameState();
    Scene scene;
    SceneObject& panel = scene.CreateObject("selectionPanel");
    MonsterSelectionUI& selection = panel.AddComponent<MonsterSelectionUI>();
    selection.selectedTypeText = &scene.CreateObject("selectedTypeText", &panel).AddComponent<Text>();
    selection.godButton = &scene.CreateObject("godButton", &panel).AddComponent<Button>();
    scene.Tick(Scene::FRAME_SECONDS);
    ASSERT_EQ(BattleSystem::instance, nullptr);
    // Subscribed after the tick, so the list holds what the click reports and nothing from the
    // first frame.
    WarningLog warnings;
    selection.godButton->Click();
    EXPECT_EQ(selection.curMonsterRank, MonsterRank::God);
    EXPECT_EQ(selection.selectedTypeText->GetText(), "类型: 神级级 普通怪");
    EXPECT_EQ(warnings.lines, std::vector<std::string>{"未找到战斗系统，怪物选择暂未生效"});
}

}  // namespace
