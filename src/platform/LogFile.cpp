#include "platform/LogFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
// The battle writes several lines a frame in a fast run: a burst this large goes out at once.
constexpr size_t PENDING_LIMIT = 1 << 16;

// Bytes of data written before the first failure; errno tells why it stopped short.
size_t WriteAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

void Warn(const std::string& text) {
    std::fprintf(stderr, "idle-rpg: %s\n", text.c_str());
}
}  // namespace

LogFile::LogFile(std::string filePath, uint64_t limitBytes) : path(std::move(filePath)), limit(limitBytes) {
    if (!Open()) {
        openError = std::strerror(errno);
    }
    // The flusher takes none of the game's signals: Ctrl-C must reach the thread that stops the run.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    flusher = std::thread([this] { FlushLoop(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    subscription = Log::Subscribe([this](LogLevel level, std::string_view line) { Write(level, line); });
}

LogFile::~LogFile() {
    Log::Unsubscribe(subscription);
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    flusher.join();
    WritePending();
    if (fd >= 0) {
        ::close(fd);
    }
}

bool LogFile::Open() {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    ::fstat(fd, &info);
    size = static_cast<uint64_t>(std::max<off_t>(info.st_size, 0));
    // A run that was killed, or a disk that filled, may have left half a line: start on a new one.
    char last = '\n';
    lineCut = size > 0 && ::pread(fd, &last, 1, static_cast<off_t>(size - 1)) == 1 && last != '\n';
    return true;
}

void LogFile::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex);
    if (heldBack) {
        ++lostLines;
        heldBackLines = true;
        return;
    }
    bool wasEmpty = pending.empty();
    fmt::format_to(std::back_inserter(pending), "{} [{}] {}\n", TimePrefix(), Log::LevelName(level), line);
    if (level != LogLevel::Info || pending.size() >= PENDING_LIMIT) {
        WritePending();
    } else if (wasEmpty) {
        wake.notify_one();
    }
}

void LogFile::HoldBack(bool hold) {
    std::lock_guard lock(mutex);
    if (hold == heldBack) {
        return;
    }
    // The lines that tell how it came to this still go, with the one that says the log stops.
    if (hold) {
        fmt::format_to(
            std::back_inserter(pending),
            "{} [warning] saves fail for want of room on the disk: the log stops here until a save "
            "goes through\n",
            TimePrefix());
        WritePending();
    }
    heldBack = hold;
}

void LogFile::FlushLoop() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        wake.wait(lock, [this] { return stopping || !pending.empty(); });
        // Lines come in bursts: wait a moment so that a burst costs one write.
        wake.wait_for(lock, FLUSH_DELAY, [this] { return stopping; });
        WritePending();
    }
}

void LogFile::WritePending() {
    while (!pending.empty()) {
        if (fd < 0 && !Open()) {
            Lose(pending, errno);
            pending.clear();
            return;
        }
        std::string data = lineCut ? "\n" : "";
        NoteLostLines(data);
        size_t part = FittingPart(data.size());
        if (part == 0 && size > 0) {
            Rotate();
            if (size == 0) {
                continue;
            }
        }
        if (part == 0) {
            // A line longer than the whole limit still goes in, alone.
            part = std::min(pending.find('\n'), pending.size() - 1) + 1;
        }
        size_t body = data.size();
        data.append(pending, 0, part);
        pending.erase(0, part);
        if (!WriteData(data, body)) {
            Lose(pending, errno);
            pending.clear();
        }
    }
}

size_t LogFile::FittingPart(size_t extra) const {
    uint64_t used = size + extra;
    if (used + pending.size() <= limit) {
        return pending.size();
    }
    if (used >= limit) {
        return 0;
    }
    size_t end = pending.rfind('\n', static_cast<size_t>(limit - used) - 1);
    return end == std::string::npos ? 0 : end + 1;
}

bool LogFile::WriteData(std::string_view data, size_t body) {
    size_t written = WriteAll(fd, data);
    int error = errno;
    size += written;
    if (written > 0) {
        lineCut = data[written - 1] != '\n';
    }
    if (written >= body) {
        lostLines = 0;
        heldBackLines = false;
    }
    if (written < data.size()) {
        Lose(data.substr(std::max(written, body)), error);
        errno = error;
        return false;
    }
    writeWarned = false;
    return true;
}

void LogFile::Lose(std::string_view lines, int error) {
    if (!writeWarned) {
        // One warning for the whole outage: the game goes on, and the file notes the gap afterwards.
        Warn(fmt::format("cannot write the log file {}: {}; the game goes on and the log resumes when it can",
                         path, std::strerror(error)));
        writeWarned = true;
    }
    lostLines += std::count(lines.begin(), lines.end(), '\n');
    lostError = error;
}

void LogFile::NoteLostLines(std::string& data) {
    if (lostLines > 0) {
        fmt::format_to(std::back_inserter(data),
                       "{} [warning] {} log line(s) could not be written here: {}\n", TimePrefix(), lostLines,
                       heldBackLines ? "they were left out while saves wanted the room on the disk"
                                     : std::strerror(lostError));
    }
}

void LogFile::Rotate() {
    if (std::chrono::steady_clock::now() >= nextRotation && MoveAside()) {
        ::close(fd);
        fd = -1;
        size = 0;
        Open();
        return;
    }
    // The previous file can't be replaced: this one starts over, so the log still keeps to its size.
    if (::ftruncate(fd, 0) == 0) {
        size = 0;
        lineCut = false;
    }
}

bool LogFile::MoveAside() {
    std::string previous = path + ".1";
    if (std::rename(path.c_str(), previous.c_str()) == 0) {
        rotationWarned = false;
        return true;
    }
    if (!rotationWarned) {
        Warn(fmt::format("cannot move the full log file {} to {}: {}; it starts over instead", path, previous,
                         std::strerror(errno)));
        rotationWarned = true;
    }
    nextRotation = std::chrono::steady_clock::now() + ROTATION_RETRY;
    return false;
}

const std::string& LogFile::TimePrefix() {
    // Lines come in bursts within one second: format the time once a second.
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (now.tv_sec != prefixSecond) {
        prefixSecond = now.tv_sec;
        std::tm local{};
        localtime_r(&now.tv_sec, &local);
        prefix = fmt::format("{:%Y-%m-%d %H:%M:%S}", local);
    }
    return prefix;
}
