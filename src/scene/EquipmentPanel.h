// Builds the equipment panel: tabs, the six slots, the total stats, the inventory list with its row
// template, the disassembly filters and the item detail laid over the panel, wired to one EquipmentUI.
#pragma once

class EquipmentUI;
class Scene;
class SceneObject;

// The panel goes under root; the EquipmentUI goes on root itself, so that its filters keep
// working while the panel is hidden.
EquipmentUI& BuildEquipmentPanel(Scene& scene, SceneObject& root);
