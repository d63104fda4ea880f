/*
 * Forks a program with its standard output and error on two pipes, and lets a test read lines from
 * it, signal it and await its end. The deadline is set once, at construction, and is shared by the
 * line reads and Wait. ReadSome moves bytes from a pipe into that stream's text; Line cuts lines
 * off the front, and Wait drains both pipes so that the text left over is complete.
 */
#include "app/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
// Names in changes are left out of the copy first and added after it, so a changed variable
// appears once; one without a value is simply not added back.
std::vector<std::string> ChangedEnvironment(const ChildProcess::Environment& changes) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        std::string variable = *entry;
        if (!changes.count(variable.substr(0, variable.find('=')))) {
            variables.push_back(variable);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            variables.push_back(name + "=" + *value);
        }
    }
    return variables;
}

// The pointers lead into the strings of texts, which must outlive them unchanged. execve finds the
// end of each list by the closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}
}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const Environment& changes,
                           const std::function<void()>& inChild)
    : ChildProcess(IDLE_RPG_PROGRAM, arguments, changes, inChild) {}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const Environment& changes, const std::function<void()>& inChild)
    : deadline(std::chrono::steady_clock::now() + TIME_LIMIT) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Both lists are built before fork, so the child need not allocate memory for them between
    // fork and execve.
    std::vector<std::string> envp = ChangedEnvironment(changes);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envpPointers = Pointers(envp);
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec keeps the pipe ends themselves out of the new program; the copies dup2 makes
    // on 1 and 2 do not carry the flag and stay open.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        return;
    }
    pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        if (inChild) {
            inChild();
        }
        execve(argvPointers[0], argvPointers.data(), envpPointers.data());
        // Reached when execve fails. _exit skips the exit handlers and buffered output copied from
        // the test process.
        _exit(127);
    }
    // While this process held a write end, the reads would never see the end of the stream.
    close(outPipe[1]);
    close(errPipe[1]);
    out.fd = outPipe[0];
    err.fd = errPipe[0];
}

ChildProcess::~ChildProcess() {
    if (pid > 0 && !status) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    for (int fd : {out.fd, err.fd}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

bool ChildProcess::ReadSome(Stream& stream, std::chrono::milliseconds wait) {
    if (stream.fd < 0) {
        return false;
    }
    pollfd ready{stream.fd, POLLIN, 0};
    // A wait that runs out counts as a stream still open, with nothing added.
    if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) {
        return true;
    }
    char buffer[4096];
    ssize_t n = read(stream.fd, buffer, sizeof buffer);
    if (n <= 0) {
        close(stream.fd);
        // The -1 makes later reads return at once and keeps the destructor from closing the
        // descriptor again.
        stream.fd = -1;
        return false;
    }
    stream.text.append(buffer, static_cast<size_t>(n));
    return true;
}

bool ChildProcess::ReadBoth(std::chrono::milliseconds wait) {
    bool outOpen = ReadSome(out, wait);
    bool errOpen = ReadSome(err, wait);
    return outOpen || errOpen;
}

std::string ChildProcess::Line(Stream& stream) {
    size_t end = stream.text.find('\n');
    while (end == std::string::npos && std::chrono::steady_clock::now() < deadline &&
           ReadSome(stream, std::chrono::milliseconds(100))) {
        end = stream.text.find('\n');
    }
    // Without a newline, end is npos and both calls take the whole text: "ab\ncd" gives "ab", then
    // "cd" once the stream has ended.
    std::string line = stream.text.substr(0, end);
    stream.text.erase(0, end == std::string::npos ? end : end + 1);
    return line;
}

std::string ChildProcess::OutLine() {
    return Line(out);
}

std::string ChildProcess::ErrLine() {
    return Line(err);
}

void ChildProcess::CloseOut() {
    close(out.fd);
    out.fd = -1;
}

void ChildProcess::Signal(int number) {
    kill(pid, number);
}

int ChildProcess::Wait() {
    if (pid <= 0) {
        return TIMED_OUT;
    }
    // Both pipes are read while waiting, so that a child with a lot to say never blocks on a full one.
    while (!status) {
        if (!ReadBoth(std::chrono::milliseconds(10))) {
            // With both streams ended ReadBoth returns at once, so this pause keeps the loop from
            // spinning.
            usleep(10'000);
        }
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) == pid) {
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        } else if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            status = TIMED_OUT;
        }
    }
    // The child may have left output in the pipes when it ended.
    while (ReadBoth(std::chrono::milliseconds(100))) {
    }
    return *status;
}
