/*
 * Turns an ending signal into a number the run can poll: the constructor installs one handler for
 * a list of signals, the handler stores what arrived, and the destructor restores the default
 * actions. The number is shared by the whole process and is not cleared at destruction, so two
 * objects must not overlap.
 */
#include "app/StopSignals.h"

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace {
volatile std::sig_atomic_t received = 0;

void OnSignal(int number) {
    received = number;
}

std::vector<int> EndingSignals() {
    std::vector<int> numbers = {SIGHUP,    SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM,
                                SIGSTKFLT, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGXCPU, SIGXFSZ};
    // The C library may settle this range at run time, so it is walked here.
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
        numbers.push_back(number);
    }
    return numbers;
}

// Without SA_RESTART, so that a script waiting for its next line on a terminal or a pipe wakes up too.
void SetAction(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int number : EndingSignals()) {
        sigaction(number, &action, nullptr);
    }
}
}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handler goes in, or a signal arriving between the two steps would be
    // lost.
    received = 0;
    SetAction(OnSignal);
}

StopSignals::~StopSignals() {
    SetAction(SIG_DFL);
}

int StopSignals::Received() {
    return received;
}

std::string StopSignals::Name(int signal) {
    if (const char* name = sigabbrev_np(signal)) {
        return std::string("SIG") + name;
    }
    // Real-time signals have no abbreviation, so they get this far.
    if (signal == SIGRTMAX) {
        return "SIGRTMAX";
    }
    if (signal >= SIGRTMIN && signal < SIGRTMAX) {
        return signal == SIGRTMIN ? "SIGRTMIN" : "SIGRTMIN+" + std::to_string(signal - SIGRTMIN);
    }
    return "signal " + std::to_string(signal);
}
