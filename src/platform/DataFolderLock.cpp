#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {
// The holder writes its process id into the file, so the game turned away can say who holds it.
void WriteOwner(int fd) {
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

std::string ReadOwner(int fd) {
    char text[32] = {};
    ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    std::string_view owner(text, got > 0 ? static_cast<size_t>(got) : 0);
    owner = owner.substr(0, owner.find('\n'));
    bool digits = !owner.empty() && owner.find_first_not_of("0123456789") == std::string_view::npos;
    return digits ? " (process " + std::string(owner) + ")" : "";
}
}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& dataDir, std::string& error) {
    std::string path = (std::filesystem::path(dataDir) / FILE_NAME).string();
    // Close-on-exec: a program the game starts must not keep the folder locked after the game ends.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot lock the data folder " + dataDir + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int reason = errno;
        error = reason == EWOULDBLOCK
                    ? "another idle-rpg" + ReadOwner(fd) + " is already playing on the data folder " + dataDir
                    : "cannot lock the data folder " + dataDir + ": " + std::strerror(reason);
        ::close(fd);
        return nullptr;
    }
    WriteOwner(fd);
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// The file stays: removing it would let a game that opened it a moment earlier lock a file that
// is no longer there while a third one creates and locks a new one.
DataFolderLock::~DataFolderLock() {
    ::close(fd);
}
