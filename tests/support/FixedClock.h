// A wall clock that stands still until the test sets or moves it.
#pragma once

#include "core/Clock.h"

class FixedClock : public ClockSource {
public:
    explicit FixedClock(TimePoint start = {}, int offsetSeconds = 0) : now(start), offset(offsetSeconds) {}
    TimePoint UtcNow() const override { return now; }
    int UtcOffsetSeconds(TimePoint) const override { return offset; }
    void Set(TimePoint value) { now = value; }
    // The zone the player's clock is in, as hours and minutes east of UTC in seconds.
    void SetOffset(int offsetSeconds) { offset = offsetSeconds; }
    void Advance(std::chrono::system_clock::duration by) { now += by; }

private:
    TimePoint now;
    int offset;
};
