// Builds the welcome back: a framed box over the whole game, alone to be seen and used while it shows:
// its heading, rows of figures, the bar of a fight of the time away, a line under them, its button.
#pragma once

class AwayPanel;
class Scene;
class SceneObject;

AwayPanel& BuildWelcomeBackPanel(Scene& scene, SceneObject& game);
