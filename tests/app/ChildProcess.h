// The real program run in a child process, for the tests of what a user sees of it: its exit
// status, what it printed, and what it does with signals and a closed output.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    // Variables to set, or with nothing to remove, in the child's copy of this environment.
    using Environment = std::map<std::string, std::optional<std::string>>;
    static constexpr std::chrono::seconds TIME_LIMIT{30};
    // The status of a child that had to be killed for running past its time.
    static constexpr int TIMED_OUT = -1;

    // Starts the game with the arguments; inChild runs in the child just before the program.
    explicit ChildProcess(const std::vector<std::string>& arguments, const Environment& changes = {},
                          const std::function<void()>& inChild = {});
    // Starts another program (a service the game talks to).
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const Environment& changes = {}, const std::function<void()>& inChild = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output or error without its end; empty once the stream has ended.
    std::string OutLine();
    std::string ErrLine();
    // Closes this end of the program's standard output, as `| head` does when it has enough.
    void CloseOut();
    void Signal(int number);
    // Waits for the end: the exit status, 128 + N after signal N, or TIMED_OUT.
    int Wait();
    // Everything the stream carried after the lines already taken (complete after Wait).
    const std::string& Out() const { return out.text; }
    const std::string& Err() const { return err.text; }

private:
    struct Stream {
        int fd = -1;
        std::string text;
    };
    // Reads what is there within the time; false at the stream's end.
    bool ReadSome(Stream& stream, std::chrono::milliseconds wait);
    // Reads both streams, the second even when the first has ended; false when both have.
    bool ReadBoth(std::chrono::milliseconds wait);
    std::string Line(Stream& stream);

    pid_t pid = -1;
    std::optional<int> status;
    std::chrono::steady_clock::time_point deadline;
    Stream out;
    Stream err;
};
