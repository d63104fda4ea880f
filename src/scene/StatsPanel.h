// Builds the stat screen: the unspent points, the field for how many to spend, a row per attribute
// with its points and its button, and the reset button, wired to one Sxfp.
#pragma once

class Scene;
class SceneObject;
class Sxfp;

Sxfp& BuildStatsPanel(Scene& scene, SceneObject& parent);
