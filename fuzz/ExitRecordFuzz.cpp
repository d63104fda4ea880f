// The exit record's reader and its ISO 8601 times on any text, and its writer on any moment: each
// reads without fault and only its own form, and what is written reads back as the same record.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "idle/GoldExpInfo.h"

namespace {
using namespace std::chrono;

bool SameMoment(const LocalTime& a, const LocalTime& b) {
    return a.utc == b.utc && a.utcOffsetSeconds == b.utcOffsetSeconds;
}

void RecordReadsBack(std::string_view document) {
    GoldExpInfo info;
    std::string error;
    if (!GoldExpInfo::FromJson(document, info, error)) {
        return;
    }
    std::string written = info.ToJson();
    GoldExpInfo again;
    Require(GoldExpInfo::FromJson(written, again, error), "a written exit record reads back", written);
    Require(SameMoment(again.ExitGameTime, info.ExitGameTime) && again.avgGold == info.avgGold &&
                again.avgExp == info.avgExp,
            "an exit record reads back as written", written);
}

void TimeReadsBack(std::string_view text) {
    LocalTime moment;
    if (!Clock::ParseIso(text, moment)) {
        return;
    }
    static const std::regex ISO_FORM(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?(Z|[+-]\d{2}:\d{2}))");
    Require(std::regex_match(text.begin(), text.end(), ISO_FORM), "only the ISO 8601 form is read",
            std::string(text));
    std::string written = Clock::IsoText(moment);
    LocalTime again;
    Require(Clock::ParseIso(written, again) && SameMoment(again, moment),
            "a time read and written reads back as the same moment", written);
}

// The first twelve bytes as a moment the game may write: any instant of the system clock, kept
// to the record's tenth of a microsecond, and a whole-minute offset of at most a day.
void MomentWritesBack(const uint8_t* data, size_t size) {
    int64_t ticks = 0;
    int32_t minutes = 0;
    if (size < sizeof ticks + sizeof minutes) {
        return;
    }
    std::memcpy(&ticks, data, sizeof ticks);
    std::memcpy(&minutes, data + sizeof ticks, sizeof minutes);
    LocalTime moment;
    moment.utc = TimePoint(system_clock::duration(ticks / 100 * 100));
    moment.utcOffsetSeconds = minutes % (24 * 60) * 60;
    std::string written = Clock::IsoText(moment);
    LocalTime again;
    Require(Clock::ParseIso(written, again) && SameMoment(again, moment),
            "a written time reads back as the same moment", written);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RecordReadsBack(text);
    TimeReadsBack(text);
    MomentWritesBack(data, size);
    return 0;
}
