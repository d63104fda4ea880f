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

bool TextFile::Write(const std::string& path, std::string_view contents, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = Reason(EISDIR);
        return false;
    }
    std::filesystem::path target(path);
    std::string temporary =
        (target.parent_path() / ("." + target.filename().string() + ".part-XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    // mkstemp makes the file for its owner alone; an export is an ordinary file of the player's.
    int problem = 0;
    if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, contents) || ::fsync(fd) != 0) {
        problem = errno;
    }
    if (::close(fd) != 0 && !problem) {
        problem = errno;
    }
    if (!problem && std::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = errno;
    }
    if (!problem) {
        return true;
    }
    ::unlink(temporary.c_str());
    error = Reason(problem);
    return false;
}
