#include "core/Clock.h"

#include <ctime>

namespace {
const ClockSource* current = nullptr;
const ClockSource& Source() {
    static const SystemClock system;
    return current ? *current : system;
}
}  // namespace

int SystemClock::UtcOffsetSeconds(TimePoint at) const {
    std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int>(local.tm_gmtoff);
}

LocalTime Clock::LocalNow() {
    TimePoint now = Source().UtcNow();
    return {now, Source().UtcOffsetSeconds(now)};
}

TimePoint Clock::UtcNow() {
    return Source().UtcNow();
}

int64_t Clock::UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Source().UtcNow().time_since_epoch()).count();
}

void Clock::SetSource(const ClockSource* source) {
    current = source;
}
