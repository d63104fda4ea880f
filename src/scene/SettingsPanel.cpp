#include "scene/SettingsPanel.h"

#include "scene/SceneBuilding.h"

SceneObject& BuildSettingsPanel(Scene& scene, SceneObject& parent) {
    return AddGroup(scene, "SettingPanel", parent, Layout::Kind::Vertical);
}
