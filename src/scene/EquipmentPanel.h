// Builds the equipment panel: tabs, the six slots, the total stats, the inventory list with its row
// template, the disassembly filters and the item detail laid over the panel, wired to one EquipmentUI.
#pragma once

class EquipmentUI;
class Scene;
class SceneObject;

// The panel goes under parent, wired to a screen that sits where no tab hides it, so that its
// filters keep working while the panel is hidden.
void BuildEquipmentPanel(Scene& scene, SceneObject& parent, EquipmentUI& ui);
