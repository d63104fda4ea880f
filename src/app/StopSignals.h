// The signals that would end the game, caught while it runs without a window: the runner sees the
// request between frames, runs the quit handlers and removes its temporary data folder.
#pragma once

#include <string>

class StopSignals {
public:
    // Catches, for the object's life, every signal whose default is to end the program (Ctrl-C,
    // SIGTERM, a closed terminal's SIGHUP, SIGUSR1, SIGALRM, the real-time ones...), then puts the
    // default actions back. Not the program's own faults (a bad address, an abort), nor the broken
    // pipe, which the game takes as a failed write.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop, or 0 while none did.
    static int Received();
    // "SIGTERM", "SIGRTMIN+3": the name a log line gives the signal.
    static std::string Name(int signal);
};
