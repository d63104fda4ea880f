// Builds the settings screen: the 离线战斗 toggle, the gift-code field and its redeem button, the
// save export and import buttons with their status line, the list of backups, and the sign-out button.
#pragma once

class Scene;
class SceneObject;
class SettingPanel;

SettingPanel& BuildSettingsPanel(Scene& scene, SceneObject& parent);
