#include "app/ScriptClock.h"

#include "platform/SystemClock.h"

int ScriptClock::UtcOffsetSeconds(TimePoint at) const {
    return SystemClock().UtcOffsetSeconds(at);
}

void ScriptClock::Advance(double seconds, uint64_t times) {
    auto step = std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
    now += step * static_cast<TimePoint::rep>(times);
}
