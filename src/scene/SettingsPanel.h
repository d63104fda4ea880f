// Builds the settings screen: the gift-code field and its redeem button, and the sign-out button.
#pragma once

class Scene;
class SceneObject;
class SettingPanel;

SettingPanel& BuildSettingsPanel(Scene& scene, SceneObject& parent);
