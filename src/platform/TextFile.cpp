#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {
std::string Reason(int error) {
    return std::strerror(error);
}

// Pieces small enough that a stop is heeded soon, large enough to cost nothing.
constexpr size_t PIECE_BYTES = 1024 * 1024;
constexpr const char* STOPPED = "stopped before the file was complete";

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written == 0) {
            errno = EIO;
        }
        if (written <= 0) {
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Piece by piece, asking `stop` before each; false with `stopped` set when it said to give up.
bool WritePieces(int fd, std::string_view contents, const std::function<bool()>& stop, bool& stopped) {
    for (size_t at = 0; at < contents.size(); at += PIECE_BYTES) {
        stopped = stop && stop();
        if (stopped || !WriteAll(fd, contents.substr(at, PIECE_BYTES))) {
            return false;
        }
    }
    return true;
}

// Only a regular file, or nothing yet, may be replaced: a link would become a file of its own and
// lose what it pointed at, a pipe or a device would stop being one.
std::string TargetProblem(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? "" : Reason(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return Reason(EISDIR);
    }
    if (S_ISLNK(info.st_mode)) {
        return "a symbolic link, not a regular file";
    }
    return S_ISREG(info.st_mode) ? "" : "not a regular file";
}
}  // namespace

bool TextFile::Read(const std::string& path, size_t maxBytes, std::string& contents, std::string& error,
                    Kind kind) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    struct stat info {};
    bool known = ::fstat(fd, &info) == 0;
    bool taken = kind == Kind::RegularFile ? S_ISREG(info.st_mode) : !S_ISDIR(info.st_mode);
    if (!known || !taken) {
        error = S_ISDIR(info.st_mode) ? Reason(EISDIR) : "not a regular file";
        ::close(fd);
        return false;
    }
    std::string read;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = Reason(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) {
            break;
        }
        if (read.size() + static_cast<size_t>(got) > maxBytes) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return false;
        }
        read.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    contents = std::move(read);
    return true;
}

bool TextFile::Write(const std::string& path, std::string_view contents, std::string& error,
                     const std::function<bool()>& stop) {
    if (std::string problem = TargetProblem(path); !problem.empty()) {
        error = problem;
        return false;
    }
    std::filesystem::path target(path);
    // Built piece by piece: GCC 12 misreads "." + name as an overlapping copy (-Wrestrict).
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".part-XXXXXX";
    std::string temporary = (target.parent_path() / hidden).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    // mkstemp makes the file for its owner alone; an export is an ordinary file of the player's.
    int problem = 0;
    bool stopped = false;
    if (::fchmod(fd, 0644) != 0 || !WritePieces(fd, contents, stop, stopped) || ::fsync(fd) != 0) {
        problem = errno;
    }
    if (::close(fd) != 0 && !problem) {
        problem = errno;
    }
    stopped = stopped || (!problem && stop && stop());
    if (!problem && !stopped && std::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = errno;
    }
    if (!problem && !stopped) {
        return true;
    }
    ::unlink(temporary.c_str());
    error = stopped ? STOPPED : Reason(problem);
    return false;
}
