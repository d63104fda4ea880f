// The game program run as a child whose standard output and error go to files, for the runs that
// a test stops at a moment of its own choosing; it can tell what the child is busy with right now.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class GameProcess {
public:
    // The status Wait gives for a child that had to be killed for running past its time.
    static constexpr int TIMED_OUT = -1;

    // Starts the program with the arguments; standard input reads nothing. A child that could not be
    // started is never running.
    GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& outPath, const std::string& errPath);
    // A child still running is killed: no test leaves a game behind.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Running();
    void Signal(int number);
    // Waits for the end, at most the limit: the exit status, 128 + N after signal N, or TIMED_OUT.
    int Wait(std::chrono::milliseconds limit);

    // The file the child's main thread is writing to (pwrite64, as SQLite writes) or syncing at this
    // moment; empty when it is doing anything else, or when this can't be told.
    std::string FileBeingWritten() const;

private:
    pid_t pid = -1;
    std::optional<int> status;
};
