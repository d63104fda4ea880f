// The machine's own clock and time zone: the wall clock of the game in play.
#pragma once

#include "core/Clock.h"

class SystemClock : public ClockSource {
public:
    TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }
    int UtcOffsetSeconds(TimePoint at) const override;
};
