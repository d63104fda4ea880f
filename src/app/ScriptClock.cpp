#include "app/ScriptClock.h"

#include "platform/SystemClock.h"

int ScriptClock::UtcOffsetSeconds(TimePoint at) const {
    return SystemClock().UtcOffsetSeconds(at);
}

void ScriptClock::Advance(double seconds, uint64_t times) {
    // The clock counts nanoseconds in 64 bits, up to 2262: a move past that stops there rather
    // than overflow back to 1677.
    double left = std::chrono::duration<double>(TimePoint::max() - now).count();
    if (seconds * static_cast<double>(times) >= left) {
        now = TimePoint::max();
        return;
    }
    auto step = std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
    now += step * static_cast<TimePoint::rep>(times);
}
