// Wall-clock time for the game: local time with its UTC offset, UTC time and Unix seconds,
// read from the clock of the engine's services (the system clock in play, a set one in tests).
#pragma once

#include <chrono>
#include <cstdint>

using TimePoint = std::chrono::system_clock::time_point;

// A moment as the player's clock shows it.
struct LocalTime {
    TimePoint utc;
    int utcOffsetSeconds = 0;
};

// Where the time comes from: a platform service.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual TimePoint UtcNow() const = 0;
    virtual int UtcOffsetSeconds(TimePoint at) const = 0;
};

class Clock {
public:
    static LocalTime LocalNow();
    static TimePoint UtcNow();
    static int64_t UnixSeconds();
    // How far the player's local time is ahead of UTC at that moment, in seconds.
    static int UtcOffsetSeconds(TimePoint at);
};
