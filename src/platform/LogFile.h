// The engine log on disk: every line with its time and level, kept under a size limit by moving a
// full file to NAME.1. Lines reach the disk within half a second (warnings and errors at once).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/Log.h"

class LogFile {
public:
    static constexpr uint64_t DEFAULT_LIMIT = 8ull * 1024 * 1024;
    // How long an info line may wait in memory: a crash or a kill loses at most this much.
    static constexpr std::chrono::milliseconds FLUSH_DELAY{500};
    // How long a file that could not be moved aside waits before the next try.
    static constexpr std::chrono::minutes ROTATION_RETRY{1};

    // Opens (appending) and subscribes to the engine log; Ok() is false, with the reason in
    // OpenError(), when the file can't be opened.
    explicit LogFile(std::string path, uint64_t limitBytes = DEFAULT_LIMIT);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool Ok() const { return openError.empty(); }
    const std::string& OpenError() const { return openError; }
    void Write(LogLevel level, std::string_view line);
    // While saves fail for want of room, the room that comes free is theirs: the file takes one line
    // saying so and then nothing until this is called with false, when it notes the lines it left out.
    void HoldBack(bool hold);

private:
    // Everything below runs with the mutex held.
    bool Open();
    void WritePending();
    // How much of the waiting lines, in whole lines, fits in the file besides extra bytes.
    size_t FittingPart(size_t extra) const;
    // Writes data whose waiting lines start at body; false, with errno, when it fell short.
    bool WriteData(std::string_view data, size_t body);
    void Rotate();
    bool MoveAside();
    void Lose(std::string_view lines, int error);
    void NoteLostLines(std::string& data);
    const std::string& TimePrefix();
    void FlushLoop();

    std::string path;
    uint64_t limit;
    std::string openError;
    std::mutex mutex;
    std::condition_variable wake;
    std::thread flusher;
    bool stopping = false;
    std::string pending;
    int fd = -1;
    uint64_t size = 0;
    bool lineCut = false;      // the file ends inside a line: the next write starts a new one
    bool writeWarned = false;  // since the last write that went through whole
    uint64_t lostLines = 0;    // noted in the file once writing works again
    int lostError = 0;
    bool rotationWarned = false;
    bool heldBack = false;
    bool heldBackLines = false;  // some of the lost lines were held back, not refused by the disk
    std::chrono::steady_clock::time_point nextRotation{};
    int subscription = 0;
    int64_t prefixSecond = -1;
    std::string prefix;
};
