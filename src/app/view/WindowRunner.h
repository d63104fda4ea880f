// The window runner: plays the game in a desktop window until it is closed, or runs a number of
// frames and saves the window as a picture (the screenshot option).
#pragma once

class GameApp;
struct AppOptions;

// Window mode returns once the window is closed (quit handlers run); screenshot mode once the
// picture is saved. The result is the process's exit status.
int RunWindow(GameApp& app, const AppOptions& options);
