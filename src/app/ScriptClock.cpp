#include "app/ScriptClock.h"

#include "platform/SystemClock.h"

int ScriptClock::UtcOffsetSeconds(TimePoint at) const {
    return SystemClock().UtcOffsetSeconds(at);
}

void ScriptClock::Advance(double seconds) {
    now += std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
}
