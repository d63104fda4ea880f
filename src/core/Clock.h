// Wall-clock time for the game: local time with its UTC offset, UTC time and Unix seconds,
// read from the clock of the engine's services (the system clock in play, a set one in tests).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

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

    // A moment as ISO 8601 local time: date, "T", time with up to seven digits of the second
    // (trailing zeros and a bare point left out) and the UTC offset as ±hh:mm.
    static std::string IsoText(const LocalTime& moment);
    // Reads that form back (also "Z" for UTC and any number of fractional digits); false, and the
    // moment as it was, for anything else or a time the clock cannot hold (before 1677, after 2262).
    static bool ParseIso(std::string_view text, LocalTime& moment);
    // The same, or without an offset the player's local time then.
    static bool ParseLocalIso(std::string_view text, LocalTime& moment);
};
