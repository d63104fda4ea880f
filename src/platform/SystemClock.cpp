/*
 * Converts the moment to local time and reads back its offset from UTC.
 */
#include "platform/SystemClock.h"

#include <ctime>

int SystemClock::UtcOffsetSeconds(TimePoint at) const {
    std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int>(local.tm_gmtoff);
}
