// Builds the welcome back: a framed box over the whole game, closed until a sign-in has time away to
// tell of, with its heading, its rows of figures, the bar of a fight of the time away, a line under
// them and the close button.
#pragma once

class AwayPanel;
class Scene;
class SceneObject;

AwayPanel& BuildWelcomeBackPanel(Scene& scene, SceneObject& game);
