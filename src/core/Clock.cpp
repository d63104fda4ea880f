#include "core/Clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "core/Services.h"

namespace {
// A game is always given a clock; without one the time stands at 1970, which shows at once.
TimePoint Now() {
    const ClockSource* clock = Services::Current().clock;
    return clock ? clock->UtcNow() : TimePoint();
}

using namespace std::chrono;

// Ticks of a tenth of a microsecond: the seven fractional digits the record keeps.
using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;

// Exactly `digits` decimal digits; from_chars alone would also take a minus sign.
bool ReadNumber(std::string_view text, size_t& at, size_t digits, int& value) {
    if (at + digits > text.size()) {
        return false;
    }
    std::string_view field = text.substr(at, digits);
    if (!std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + digits, value);
    if (ec != std::errc() || end != text.data() + at + digits) {
        return false;
    }
    at += digits;
    return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) {
        return false;
    }
    ++at;
    return true;
}

// A time as it is written: the date and time on the wall clock, and the offset when one is written.
struct WrittenTime {
    sys_time<Ticks> wall;
    std::optional<int> offset;
};

bool ReadOffset(std::string_view text, size_t& at, std::optional<int>& offset) {
    if (at < text.size() && text[at] == 'Z') {
        ++at;
        offset = 0;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int sign = text[at++] == '-' ? -1 : 1;
        int hours = 0, minutes = 0;
        if (!ReadNumber(text, at, 2, hours) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, minutes) ||
            hours > 23 || minutes > 59) {
            return false;
        }
        offset = sign * (hours * 3600 + minutes * 60);
    }
    return true;
}

bool ReadWritten(std::string_view text, WrittenTime& written) {
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, at, 4, year) || !Expect(text, at, '-') || !ReadNumber(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadNumber(text, at, 2, day) || !Expect(text, at, 'T') ||
        !ReadNumber(text, at, 2, hour) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, minute) ||
        !Expect(text, at, ':') || !ReadNumber(text, at, 2, second)) {
        return false;
    }
    year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                        std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    Ticks fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        int64_t scale = 1'000'000;
        size_t first = at;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            fraction += Ticks((text[at] - '0') * scale);
            scale /= 10;
        }
        if (at == first) {
            return false;
        }
    }
    if (!ReadOffset(text, at, written.offset) || at != text.size()) {
        return false;
    }
    written.wall = sys_days(date) + hours(hour) + minutes(minute) + seconds(second) + fraction;
    return true;
}

// The clock counts nanoseconds in 64 bits, from 1677 to 2262: no exit time the game wrote lies
// outside, and converting one would overflow.
bool InClockRange(sys_time<Ticks> utc) {
    return utc >= time_point_cast<Ticks>(TimePoint::min()) && utc <= time_point_cast<Ticks>(TimePoint::max());
}

bool ToMoment(sys_time<Ticks> wall, int offset, LocalTime& moment) {
    auto utc = wall - seconds(offset);
    if (!InClockRange(utc)) {
        return false;
    }
    moment.utc = time_point_cast<system_clock::duration>(utc);
    moment.utcOffsetSeconds = offset;
    return true;
}

// The player's offset at a wall-clock time: the zone's offset where that time would be in UTC, then
// once more where that offset puts it, which is right but for the hour the clocks are put back.
int LocalOffsetAt(sys_time<Ticks> wall) {
    int offset = 0;
    for (int pass = 0; pass < 2; ++pass) {
        auto utc = wall - seconds(offset);
        if (!InClockRange(utc)) {
            break;
        }
        offset = Clock::UtcOffsetSeconds(time_point_cast<system_clock::duration>(utc));
    }
    return offset;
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

std::string Clock::IsoText(const LocalTime& moment) {
    auto local = floor<Ticks>(moment.utc) + seconds(moment.utcOffsetSeconds);
    auto day = floor<days>(local);
    year_month_day date{day};
    hh_mm_ss<Ticks> time{local - day};
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                                   static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                   time.hours().count(), time.minutes().count(), time.seconds().count());
    if (int64_t fraction = time.subseconds().count(); fraction != 0) {
        std::string digits = fmt::format("{:07}", fraction);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    int offset = moment.utcOffsetSeconds;
    char sign = offset < 0 ? '-' : '+';
    offset = std::abs(offset);
    text += fmt::format("{}{:02}:{:02}", sign, offset / 3600, offset / 60 % 60);
    return text;
}

bool Clock::ParseIso(std::string_view text, LocalTime& moment) {
    WrittenTime written;
    return ReadWritten(text, written) && written.offset && ToMoment(written.wall, *written.offset, moment);
}

bool Clock::ParseLocalIso(std::string_view text, LocalTime& moment) {
    WrittenTime written;
    return ReadWritten(text, written) &&
           ToMoment(written.wall, written.offset ? *written.offset : LocalOffsetAt(written.wall), moment);
}
