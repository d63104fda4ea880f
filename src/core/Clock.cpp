#include "core/Clock.h"

#include "core/Services.h"

namespace {
// A game is always given a clock; without one the time stands at 1970, which shows at once.
TimePoint Now() {
    const ClockSource* clock = Services::Current().clock;
    return clock ? clock->UtcNow() : TimePoint();
}
}  // namespace

LocalTime Clock::LocalNow() {
    TimePoint now = Now();
    return {now, UtcOffsetSeconds(now)};
}

TimePoint Clock::UtcNow() {
    return Now();
}

int64_t Clock::UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

int Clock::UtcOffsetSeconds(TimePoint at) {
    const ClockSource* clock = Services::Current().clock;
    return clock ? clock->UtcOffsetSeconds(at) : 0;
}
