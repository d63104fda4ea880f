// Builds the battle panel: both sides' status with their health bars, the attack-speed row, the
// drop chances and bonuses and the battle log, wired to a battle on an object no tab hides, and the
// welcome back that lies over it.
#pragma once

class BattleSystem;
class OnLineMgr;
class Scene;
class SceneObject;

// The idle earnings get the per-minute earnings text and the welcome back they write.
void BuildBattlePanel(Scene& scene, SceneObject& parent, BattleSystem& battle, OnLineMgr& earnings);
