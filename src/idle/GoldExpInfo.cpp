#include "idle/GoldExpInfo.h"

#include <algorithm>
#include <charconv>

#include "core/FieldJson.h"
#include <fmt/format.h>

namespace {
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
}  // namespace

std::string GoldExpInfo::IsoText(const LocalTime& moment) {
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

bool GoldExpInfo::ParseIso(std::string_view text, LocalTime& moment) {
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
    int offset = 0;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int sign = text[at++] == '-' ? -1 : 1;
        int hours = 0, minutes = 0;
        if (!ReadNumber(text, at, 2, hours) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, minutes) ||
            hours > 23 || minutes > 59) {
            return false;
        }
        offset = sign * (hours * 3600 + minutes * 60);
    } else {
        return false;
    }
    if (at != text.size()) {
        return false;
    }
    auto local = sys_days(date) + hours(hour) + minutes(minute) + seconds(second) + fraction;
    auto utc = local - seconds(offset);
    // The clock counts nanoseconds in 64 bits, from 1677 to 2262: no exit time the game wrote lies
    // outside, and converting one would overflow.
    if (utc < time_point_cast<Ticks>(TimePoint::min()) || utc > time_point_cast<Ticks>(TimePoint::max())) {
        return false;
    }
    moment.utc = time_point_cast<system_clock::duration>(utc);
    moment.utcOffsetSeconds = offset;
    return true;
}

std::string GoldExpInfo::ToJson() const {
    JsonWriter writer;
    writer.StartObject();
    writer.Key("ExitGameTime");
    writer.String(IsoText(ExitGameTime));
    writer.Key("avgGold");
    writer.Number(avgGold);
    writer.Key("avgExp");
    writer.Number(avgExp);
    writer.EndObject();
    return writer.Document();
}

bool GoldExpInfo::FromJson(std::string_view document, GoldExpInfo& info, std::string& error) {
    JsonValue root;
    if (!JsonValue::Parse(document, root, error)) {
        return false;
    }
    if (root.kind != JsonValue::Kind::Object) {
        error = "an exit record is one object";
        return false;
    }
    GoldExpInfo read = info;
    for (const auto& [name, value] : root.members) {
        std::string expected;
        if (name == "ExitGameTime") {
            if (value.kind != JsonValue::Kind::String || !ParseIso(value.text, read.ExitGameTime)) {
                error = "ExitGameTime: expected an ISO 8601 time with its offset";
                return false;
            }
        } else if ((name == "avgGold" && !ReadField(&read.avgGold, value, expected)) ||
                   (name == "avgExp" && !ReadField(&read.avgExp, value, expected))) {
            error = name + ": expected " + expected;
            return false;
        }
    }
    info = std::move(read);
    return true;
}
