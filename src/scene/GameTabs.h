// The game's tabs in the order of the tab bar: each one's caption and the builder of its panel. The
// tab bar makes its buttons from this table and the scene its panels, so a new tab is one row.
#pragma once

#include <span>

class AutoSaveSystem;
class BattleSystem;
class EquipmentUI;
class ItemDetailUI;
class OnLineMgr;
class Scene;
class SceneObject;
class SettingPanel;

// What the panels are wired to: the save with its earnings, the battle and the equipment screen
// (which work on every tab, so they sit where no tab hides them), and the settings screen, which
// the scene then wires to the tab bar.
struct GameParts {
    Scene& scene;
    AutoSaveSystem& save;
    OnLineMgr& earnings;
    BattleSystem* battle = nullptr;
    EquipmentUI* equipment = nullptr;
    ItemDetailUI* itemDetail = nullptr;
    SettingPanel* settings = nullptr;
};

struct GameTab {
    const char* label;
    // Wired to the battle or the equipment screen: such a panel is built once they are there, the
    // others before them, so that their screens start before the battle does.
    bool wiredToSystems;
    // Builds the panel of tab number `tab`.
    void (*build)(GameParts& parts, SceneObject& panel, int tab);
};

std::span<const GameTab> GameTabs();
