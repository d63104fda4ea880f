// The wall clock a script sets: it stands where the script put it and moves on with the game
// time of the frames the script runs; local time is the zone of the process (TZ).
#pragma once

#include <cstdint>

#include "core/Clock.h"

class ScriptClock : public ClockSource {
public:
    TimePoint UtcNow() const override { return now; }
    int UtcOffsetSeconds(TimePoint at) const override;

    void Set(TimePoint moment) { now = moment; }
    // Moves on by `seconds`, `times` over, to where as many single moves would take it; it stops
    // at the last moment it can hold.
    void Advance(double seconds, uint64_t times = 1);

private:
    TimePoint now;
};
