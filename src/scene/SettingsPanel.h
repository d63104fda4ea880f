// Builds the settings screen's panel; the sign-out and the gift codes will live on it.
#pragma once

class Scene;
class SceneObject;

SceneObject& BuildSettingsPanel(Scene& scene, SceneObject& parent);
