// The game's window as a script plays in it (--script --window): each frame the script runs is
// shown as in play, offscreen or on a display, and the window's picture is saved when it asks.
#pragma once

#include <string>

#include "app/ScriptView.h"

class GameWindow;

class ScriptWindow : public ScriptView {
public:
    // `window` is shown already and outlives this.
    explicit ScriptWindow(GameWindow& window) : window(window) {}

    void ShowFrame() override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    void ShowScene(Scene& scene) override;

private:
    GameWindow& window;
};
