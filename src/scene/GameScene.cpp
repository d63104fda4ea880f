#include "scene/GameScene.h"

#include <string>
#include <vector>

#include "account/LoginPanel.h"
#include "account/SettingPanel.h"
#include "battle/BattleSystem.h"
#include "core/Layout.h"
#include "core/Scene.h"
#include "idle/OnLineMgr.h"
#include "player/Player.h"
#include "save/AutoSaveSystem.h"
#include "scene/BattlePanel.h"
#include "scene/EquipmentPanel.h"
#include "scene/LoginScreen.h"
#include "scene/MonsterSelectionPanel.h"
#include "scene/SceneBuilding.h"
#include "scene/SettingsPanel.h"
#include "scene/StatsPanel.h"
#include "scene/TabBar.h"
#include "scene/WelcomeBackPanel.h"
#include "screens/EquipmentUI.h"
#include "screens/UIManager1.h"

namespace {
// One panel per tab, panels[0] ... in the order of the tab buttons; the tab bar shows one at a time.
std::vector<SceneObject*> AddTabPanels(Scene& scene, SceneObject& root, size_t count) {
    std::vector<SceneObject*> panels;
    for (size_t i = 0; i < count; ++i) {
        std::string name = "panels[" + std::to_string(i) + "]";
        panels.push_back(&AddGroup(scene, name.c_str(), root, Layout::Kind::Vertical, 1));
    }
    return panels;
}
}  // namespace

void BuildGameScene(Scene& scene) {
    // The save comes first: when the scene is built again after a sign-out, this copy hands the new
    // battle to the save that stayed and removes itself before anyone asks for the save.
    SceneObject& saved = scene.CreateObject("AutoSaveSystem");
    AutoSaveSystem& save = saved.AddComponent<AutoSaveSystem>();
    OnLineMgr& earnings = saved.AddComponent<OnLineMgr>();

    SceneObject& root = scene.CreateObject("game");
    root.AddComponent<Layout>(Layout::Kind::Vertical);
    root.AddComponent<Player>();
    std::vector<Button*> tabs = BuildTabBar(scene, root);
    std::vector<SceneObject*> panels = AddTabPanels(scene, root, tabs.size());
    BuildStatsPanel(scene, *panels[2]);
    BuildMonsterSelectionPanel(scene, *panels[3]);
    constexpr int SETTINGS_TAB = 4;
    SettingPanel& settings = BuildSettingsPanel(scene, *panels[SETTINGS_TAB]);

    // What works every frame sits here, where no tab hides it: the fight goes on on every tab.
    // Components start in the order their objects were made, so this object comes after the
    // screens: every screen starts in the first frame, the selection screen reads a waiting save
    // before the battle starts, and only then does the tab bar hide all panels but the first.
    SceneObject& systems = scene.CreateObject("systems", &root);
    BattleSystem& battle = systems.AddComponent<BattleSystem>();
    BuildBattlePanel(scene, *panels[0], battle, earnings, save);
    save.battleSystem = &battle;
    EquipmentUI& equipment = systems.AddComponent<EquipmentUI>();
    BuildEquipmentPanel(scene, *panels[1], equipment);
    battle.equipmentUI = &equipment;
    UIManager1& tabBar = systems.AddComponent<UIManager1>();
    tabBar.buttons = std::move(tabs);
    tabBar.panels = std::move(panels);
    settings.tabBar = &tabBar;
    settings.tabIndex = SETTINGS_TAB;
    // Over every tab, the tab bar too: while the time away is fought nothing else can be pressed.
    earnings.awayPanel = &BuildWelcomeBackPanel(scene, root);

    // The game waits behind the login screen until someone signs in.
    root.SetActive(false);
    settings.LoginPanel = &BuildLoginScreen(scene, root);
}
