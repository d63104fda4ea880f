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
#include "scene/GameTabs.h"
#include "scene/LoginScreen.h"
#include "scene/SceneBuilding.h"
#include "scene/TabBar.h"
#include "scene/WelcomeBackPanel.h"
#include "screens/EquipmentUI.h"
#include "screens/ItemDetailUI.h"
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

// The panels of the tabs that are, or are not, wired to the battle and the equipment screen.
void BuildPanels(GameParts& parts, const std::vector<SceneObject*>& panels, bool wiredToSystems) {
    std::span<const GameTab> tabs = GameTabs();
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].wiredToSystems == wiredToSystems) {
            tabs[i].build(parts, *panels[i], static_cast<int>(i));
        }
    }
}
}  // namespace

void BuildGameScene(Scene& scene) {
    // The save comes first: when the scene is built again after a sign-out, this copy hands the new
    // battle to the save that stayed and removes itself before anyone asks for the save.
    SceneObject& saved = scene.CreateObject("AutoSaveSystem");
    AutoSaveSystem& save = saved.AddComponent<AutoSaveSystem>();
    GameParts parts{scene, save, saved.AddComponent<OnLineMgr>()};

    SceneObject& root = scene.CreateObject("game");
    root.AddComponent<Layout>(Layout::Kind::Vertical);
    root.AddComponent<Player>();
    std::vector<Button*> tabs = BuildTabBar(scene, root);
    std::vector<SceneObject*> panels = AddTabPanels(scene, root, tabs.size());
    BuildPanels(parts, panels, false);

    // What works every frame sits here, where no tab hides it: the fight goes on on every tab.
    // Components start in the order their objects were made, so this object comes after the
    // screens: every screen starts in the first frame, the selection screen reads a waiting save
    // before the battle starts, and only then does the tab bar hide all panels but the first.
    SceneObject& systems = scene.CreateObject("systems", &root);
    parts.battle = &systems.AddComponent<BattleSystem>();
    parts.equipment = &systems.AddComponent<EquipmentUI>();
    parts.itemDetail = &systems.AddComponent<ItemDetailUI>();
    save.battleSystem = parts.battle;
    save.disassemblyFilters = &parts.equipment->filters;
    parts.battle->equipmentUI = parts.equipment;
    BuildPanels(parts, panels, true);
    UIManager1& tabBar = systems.AddComponent<UIManager1>();
    tabBar.buttons = std::move(tabs);
    tabBar.panels = std::move(panels);
    parts.settings->tabBar = &tabBar;
    // Over every tab, the tab bar too: while the time away is fought nothing else can be pressed.
    parts.earnings.awayPanel = &BuildWelcomeBackPanel(scene, root);

    // The game waits behind the login screen until someone signs in.
    root.SetActive(false);
    parts.settings->LoginPanel = &BuildLoginScreen(scene, root);
}
