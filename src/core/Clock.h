// Wall-clock time for the game: local time with its UTC offset, UTC time and Unix
// seconds. Tests set the time; the game reads it through Clock only.
#pragma once

#include <chrono>
#include <cstdint>

using TimePoint = std::chrono::system_clock::time_point;

// A moment as the player's clock shows it.
struct LocalTime {
    TimePoint utc;
    int utcOffsetSeconds = 0;
};

class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual TimePoint UtcNow() const = 0;
    virtual int UtcOffsetSeconds(TimePoint at) const = 0;
};

// The machine's own clock and time zone.
class SystemClock : public ClockSource {
public:
    TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }
    int UtcOffsetSeconds(TimePoint at) const override;
};

// A clock that stands still until told otherwise.
class FixedClock : public ClockSource {
public:
    explicit FixedClock(TimePoint start, int offsetSeconds = 0) : now(start), offset(offsetSeconds) {}
    TimePoint UtcNow() const override { return now; }
    int UtcOffsetSeconds(TimePoint) const override { return offset; }
    void Set(TimePoint value) { now = value; }
    void Advance(std::chrono::system_clock::duration by) { now += by; }

private:
    TimePoint now;
    int offset;
};

class Clock {
public:
    static LocalTime LocalNow();
    static TimePoint UtcNow();
    static int64_t UnixSeconds();
    // The clock the game reads; nullptr goes back to the system clock.
    static void SetSource(const ClockSource* source);
};
