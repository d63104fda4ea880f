/*
 * Holds the table that the tab bar and BuildGameScene both walk, so a row's position is at once
 * the index of its button and of its panel. The builders are captureless lambdas, which convert to
 * the plain function pointer in GameTab, so all they need must come in through GameParts.
 */
#include "scene/GameTabs.h"

#include "account/SettingPanel.h"
#include "scene/BattlePanel.h"
#include "scene/EquipmentPanel.h"
#include "scene/MonsterSelectionPanel.h"
#include "scene/SettingsPanel.h"
#include "scene/StatsPanel.h"

std::span<const GameTab> GameTabs() {
    static constexpr GameTab tabs[] = {
        {"战斗", true,
         [](GameParts& parts, SceneObject& panel, int) {
             // battle is null until BuildGameScene has made the systems object; the true in this
             // row keeps the builder out of the earlier pass.
             BuildBattlePanel(parts.scene, panel, *parts.battle, parts.earnings, parts.save);
         }},
        {"装备", true,
         [](GameParts& parts, SceneObject& panel, int) {
             BuildEquipmentPanel(parts.scene, panel, *parts.equipment, *parts.itemDetail);
         }},
        {"属性", false,
         [](GameParts& parts, SceneObject& panel, int) { BuildStatsPanel(parts.scene, panel); }},
        {"怪物", false,
         [](GameParts& parts, SceneObject& panel, int) { BuildMonsterSelectionPanel(parts.scene, panel); }},
        // After an import or a restored backup the game opens again on this tab.
        {"设置", false,
         [](GameParts& parts, SceneObject& panel, int tab) {
             // BuildGameScene dereferences settings once both passes are done, so some row has to
             // set it.
             parts.settings = &BuildSettingsPanel(parts.scene, panel);
             parts.settings->tabIndex = tab;
         }},
    };
    return tabs;
}
