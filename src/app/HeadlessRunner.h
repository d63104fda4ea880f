// Runs the game without a window: every battle-log message goes to standard output
// as it is added, at 60 frames a second or as fast as the machine allows.
#pragma once

#include <optional>

#include "app/AppOptions.h"
#include "core/Scene.h"

class GameApp;

class HeadlessRunner {
public:
    // Runs until the given game time has passed, a closed standard output, or Ctrl-C or SIGTERM
    // while the caller catches them (StopSignals); the quit handlers run in every case. Returns the
    // exit status.
    static int Run(GameApp& app, const AppOptions& options);
    // Frames of Scene::FRAME_SECONDS that make up the given game time (counted, not summed,
    // so that 10 s are exactly 600 frames); nothing for a time that is negative, not a number,
    // or longer than a 64-bit count of frames.
    static std::optional<long long> FramesFor(double seconds);
};
