#include "scene/GameScene.h"

#include "battle/BattleSystem.h"
#include "core/Layout.h"
#include "core/Scene.h"
#include "player/Player.h"
#include "scene/BattlePanel.h"
#include "scene/EquipmentPanel.h"
#include "screens/EquipmentUI.h"

void BuildGameScene(Scene& scene) {
    SceneObject& root = scene.CreateObject("game");
    root.AddComponent<Layout>(Layout::Kind::Vertical);
    root.AddComponent<Player>();
    BattleSystem& battle = BuildBattlePanel(scene, root);
    battle.equipmentUI = &BuildEquipmentPanel(scene, root);
}
