// Builds the battle panel: both sides' status with their health bars, the attack-speed row, the
// drop chances and bonuses and the battle log, wired to a battle on an object no tab hides; and
// the line where a failed save shows.
#pragma once

class AutoSaveSystem;
class BattleSystem;
class Scene;
class SceneObject;
class Text;

// Returns the panel's per-minute earnings text, which the idle earnings write.
Text& BuildBattlePanel(Scene& scene, SceneObject& parent, BattleSystem& battle, AutoSaveSystem& save);
