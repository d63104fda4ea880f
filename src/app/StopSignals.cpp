#include "app/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace {
volatile std::sig_atomic_t received = 0;

void OnSignal(int number) {
    received = number;
}

// Without SA_RESTART, so that a script waiting for its next line on a terminal or a pipe wakes up too.
void SetAction(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGINT, SIGTERM}) {
        sigaction(number, &action, nullptr);
    }
}
}  // namespace

StopSignals::StopSignals() {
    received = 0;
    SetAction(OnSignal);
}

StopSignals::~StopSignals() {
    SetAction(SIG_DFL);
}

int StopSignals::Received() {
    return received;
}
