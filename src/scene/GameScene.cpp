#include "scene/GameScene.h"

#include "core/Layout.h"
#include "core/Scene.h"
#include "player/Player.h"
#include "scene/BattlePanel.h"

void BuildGameScene(Scene& scene) {
    SceneObject& root = scene.CreateObject("game");
    root.AddComponent<Layout>(Layout::Kind::Vertical);
    root.AddComponent<Player>();
    BuildBattlePanel(scene, root);
}
