// Builds the battle panel: both sides' status with their health bars, the attack-speed row, the
// drop chances and bonuses and the battle log, wired to a battle on an object no tab hides, and the
// line where a failed save shows.
#pragma once

class AutoSaveSystem;
class BattleSystem;
class OnLineMgr;
class Scene;
class SceneObject;

// The idle earnings get the per-minute earnings text they write; the save component the line of a
// failed save.
void BuildBattlePanel(Scene& scene, SceneObject& parent, BattleSystem& battle, OnLineMgr& earnings,
                      AutoSaveSystem& save);
