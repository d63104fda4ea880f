// Builds the game scene: the game root with the battle panel, every widget on an
// object named after the field that refers to it, wired to the battle.
#pragma once

class Scene;

// Scene index of the game.
constexpr int GAME_SCENE = 0;

void BuildGameScene(Scene& scene);
