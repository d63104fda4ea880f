// The game as a child process whose moments of writing the harness can see in /proc: the system
// call its main thread waits in and the file behind that call's descriptor.
#include "hardening/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace {
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

bool WritesFile(long call) {
    return call == SYS_pwrite64 || call == SYS_fsync || call == SYS_fdatasync;
}
}  // namespace

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& outPath, const std::string& errPath) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argvPointers = Pointers(argv);
    // Opened here, so that the files hold nothing of an earlier run once the constructor returns.
    int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (in >= 0 && out >= 0 && err >= 0) {
        pid = ::fork();
    }
    if (pid == 0) {
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execve(argvPointers[0], argvPointers.data(), environ);
        _exit(127);
    }
    for (int fd : {in, out, err}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

GameProcess::~GameProcess() {
    if (pid > 0 && !status) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

bool GameProcess::Running() {
    if (pid <= 0 || status) {
        return false;
    }
    int raw = 0;
    if (::waitpid(pid, &raw, WNOHANG) != pid) {
        return true;
    }
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return false;
}

void GameProcess::Signal(int number) {
    if (pid > 0 && !status) {
        ::kill(pid, number);
    }
}

int GameProcess::Wait(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            status = TIMED_OUT;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return status.value_or(TIMED_OUT);
}

std::string GameProcess::FileBeingWritten() const {
    // "NR ARG1 ..." while the thread waits in a system call, "running" or "-1 ..." otherwise.
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    long call = -1;
    std::string descriptor;
    if (!(syscall >> call >> descriptor) || !WritesFile(call)) {
        return {};
    }
    std::error_code ec;
    std::string fd = std::to_string(std::stol(descriptor, nullptr, 16));
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + fd, ec).string();
}
