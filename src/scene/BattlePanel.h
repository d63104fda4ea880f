// Builds the battle panel: the player's and the monster's status with their health bars, the
// attack-speed row, the drop chances and bonuses, and the battle log, wired to one BattleSystem.
#pragma once

class BattleSystem;
class Scene;
class SceneObject;

BattleSystem& BuildBattlePanel(Scene& scene, SceneObject& root);
