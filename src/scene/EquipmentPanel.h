// Builds the equipment panel: tabs, the six slots, the total stats, the inventory list with its row
// template, the disassembly filters and the item detail laid over the panel, wired to one EquipmentUI
// and its ItemDetailUI.
#pragma once

class EquipmentUI;
class ItemDetailUI;
class Scene;
class SceneObject;

// The panel goes under parent, wired to a screen that sits where no tab hides it, so that its
// filters keep working while the panel is hidden; the screen and its detail are wired to each other.
void BuildEquipmentPanel(Scene& scene, SceneObject& parent, EquipmentUI& ui, ItemDetailUI& detail);
