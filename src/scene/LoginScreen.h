// Builds the login screen beside the game root: the login button and the mirror of the engine log,
// wired to the game it shows after sign-in.
#pragma once

class LoginPanel;
class Scene;
class SceneObject;

LoginPanel& BuildLoginScreen(Scene& scene, SceneObject& game);
