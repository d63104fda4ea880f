// Builds the monster selection screen: the current choice, the level field, the thirteen type
// buttons and the seven rank buttons in grids, wired to one MonsterSelectionUI.
#pragma once

class MonsterSelectionUI;
class Scene;
class SceneObject;

MonsterSelectionUI& BuildMonsterSelectionPanel(Scene& scene, SceneObject& parent);
