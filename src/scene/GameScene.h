// Builds the game scene: the game root holding every screen's panel, each built by its own
// builder file, every widget on an object named after the field that refers to it.
#pragma once

class Scene;

// Scene index of the game.
constexpr int GAME_SCENE = 0;

void BuildGameScene(Scene& scene);
