// Runs the game without a window: every battle-log message goes to standard output
// as it is added, at 60 frames a second or as fast as the machine allows.
#pragma once

#include "app/AppOptions.h"

class GameApp;

class HeadlessRunner {
public:
    // Runs until the given game time has passed, a closed standard output, or Ctrl-C or SIGTERM
    // while the caller catches them (StopSignals); the quit handlers run in every case. Returns the
    // exit status.
    static int Run(GameApp& app, const AppOptions& options);
};
