/*
 * Checks the started game scene as a whole: which tab opens which panel, that the fight goes on
 * behind them, and that hidden screens are ready before they are first shown. The tests find
 * widgets by scene name, press them, and compare active panels, texts and gold. Tabs and panels
 * are paired by index, so buttons[i] must show panels[i].
 */
#include "ScreensFixture.h"
#include "player/Player.h"
#include "scene/TabBar.h"
#include "screens/MonsterSelectionUI.h"
#include "screens/Sxfp.h"

namespace {

constexpr int TAB_COUNT = 5;

// Builds the scene's name for an array element: "buttons" and 3 give "buttons[3]".
std::string Indexed(const char* array, int index) {
    return std::string(array) + "[" + std::to_string(index) + "]";
}

TEST_F(ScreensTest, TheTabBarPairsFiveTabsWithTheFivePanelsAndShowsTheBattleFirst) {
    const char* labels[TAB_COUNT] = {"战斗", "装备", "属性", "怪物", "设置"};
    const char* screens[TAB_COUNT] = {"BattlePanel", "EquipmentPanel", "StatPanel", "selectionPanel",
                                      "SettingPanel"};
    for (int i = 0; i < TAB_COUNT; ++i) {
        EXPECT_EQ(WidgetOf<Button>(Indexed("buttons", i)).Label(), labels[i]);
        // Compares addresses: the lookup must return the very button in the scene.
        EXPECT_EQ(FindTabButton(scene, i), &WidgetOf<Button>(Indexed("buttons", i)));
        SceneObject* panel = scene.FindObject(Indexed("panels", i));
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->FindChild(screens[i]), nullptr) << screens[i];
        EXPECT_EQ(panel->ActiveSelf(), i == 0) << i;
    }
    // Indices just outside 0 to 4 give null.
    EXPECT_EQ(FindTabButton(scene, TAB_COUNT), nullptr);
    EXPECT_EQ(FindTabButton(scene, -1), nullptr);
    EXPECT_EQ(WidgetOf<Button>("exitButton").Label(), "退出游戏");
}

TEST_F(ScreensTest, EveryTabShowsItsPanelAloneWithTheTabBarAndTheFightStillOn) {
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        Click(Indexed("buttons", tab));
        // Looks at all five panels per tab, so one left open by the previous tab is caught.
        for (int i = 0; i < TAB_COUNT; ++i) {
            EXPECT_EQ(Active(Indexed("panels", i)), i == tab) << "tab " << tab << ", panel " << i;
        }
        EXPECT_TRUE(Active("exitButton"));
        EXPECT_TRUE(Active("buttons[0]"));
        // A Minion falls to ten hits and pays 10 gold, whichever panel is shown.
        BigInt gold = Player::playerGold;
        Seconds(10);
        EXPECT_EQ(Player::playerGold, gold + 10) << "tab " << tab;
    }
    EXPECT_EQ(scene.FindObject("systems")->GetComponent<BattleSystem>(), battle);
}

TEST_F(ScreensTest, EveryScreenHasStartedInTheFirstFrameThoughItsPanelIsHidden) {
    EXPECT_FALSE(Active("StatPanel"));
    // The text is filled in although its panel has not been shown.
    EXPECT_EQ(TextOf("availableStatPointsText"), "可用点数: 0");
    EXPECT_EQ(TextOf("strengthText"), "攻击属性点：0");
    EXPECT_FALSE(Active("selectionPanel"));
    EXPECT_EQ(TextOf("selectedTypeText"), "类型: 奴仆级 普通怪");
    // Wired too: the first press after showing the tab works.
    Click("buttons[3]");
    Click("goldButton");
    EXPECT_EQ(battle->currentMonster->type, MonsterType::Gold);
}

TEST_F(ScreensTest, TheExitButtonQuitsTheGame) {
    Click("buttons[2]");
    Click("exitButton");
    EXPECT_TRUE(scene.QuitRequested());
}

}  // namespace
