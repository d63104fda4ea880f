// The window runner: plays the game in a desktop window until it is closed, runs a number of
// frames and saves the window as a picture (the screenshot option), or shows a script's play.
#pragma once

#include <functional>

class GameApp;
class ScriptView;
struct AppOptions;

// Window mode returns once the window is closed (quit handlers run); screenshot mode once the
// picture is saved. The result is the process's exit status.
int RunWindow(GameApp& app, const AppOptions& options);

// A script played in the game's window (--script --window): `play` runs the script with the window
// as its view and returns the exit status. The script answers the game's dialogs and sign-ins itself.
int RunScriptInWindow(GameApp& app, const AppOptions& options, const std::function<int(ScriptView&)>& play);
