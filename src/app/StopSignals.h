// Ctrl-C and kill's default signal, caught while the game runs without a window: the runner sees
// the request between frames, runs the quit handlers and removes its temporary data folder.
#pragma once

class StopSignals {
public:
    // Catches SIGINT and SIGTERM for the object's life, then puts the default actions back.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop, or 0 while none did.
    static int Received();
};
