// The exit button: leaving the game runs every quit handler, so what is written on quitting (the
// time the player left) is written also when the player leaves this way.
#pragma once

#include "core/Component.h"

class Button;

class ExitGameScript : public Component {
public:
    ExitGameScript() { receivesUpdates = false; }

    // Engine moments: wires the button.
    void Start() override;

    // Asks the engine to quit the game.
    void ExitGame();

    // Wired by the scene.
    Button* exitButton = nullptr;
};
