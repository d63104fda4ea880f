#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "idle/GoldExpInfo.h"
#include "support/CaseName.h"

namespace {

using namespace std::chrono;

struct TimeCase {
    const char* what;
    const char* text;
    bool read;
};

class ExitTimeRange : public ::testing::TestWithParam<TimeCase> {};

// The moment is kept on the system clock, in nanoseconds: a time it cannot hold (before 1677 or
// after 2262) is no exit time the game wrote, and refusing it keeps the record as it was.
TEST_P(ExitTimeRange, OnlyTimesTheClockHoldsAreRead) {
    const TimeCase& c = GetParam();
    LocalTime moment{system_clock::time_point(seconds(1767091911)), 3600};
    ASSERT_EQ(Clock::ParseIso(c.text, moment), c.read) << c.text;
    if (c.read) {
        EXPECT_EQ(Clock::IsoText(moment), c.text);
    } else {
        EXPECT_EQ(moment.utc, system_clock::time_point(seconds(1767091911)));
        EXPECT_EQ(moment.utcOffsetSeconds, 3600);
    }
    GoldExpInfo info;
    info.avgGold = 7;
    std::string error;
    EXPECT_EQ(GoldExpInfo::FromJson(std::string(R"({"ExitGameTime":")") + c.text + R"(","avgGold":9})", info,
                                    error),
              c.read)
        << error;
    EXPECT_EQ(info.avgGold, c.read ? 9 : 7);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitTimeRange,
    ::testing::Values(TimeCase{"the latest", "2262-04-11T23:47:16.8547758+00:00", true},
                      TimeCase{"a tick after the latest", "2262-04-11T23:47:16.8547759+00:00", false},
                      TimeCase{"the earliest", "1677-09-21T00:12:43.1452242+00:00", true},
                      TimeCase{"a tick before the earliest", "1677-09-21T00:12:43.1452241+00:00", false},
                      TimeCase{"the latest local time east", "2262-04-12T09:47:16.8547758+10:00", true},
                      TimeCase{"past the latest by its offset", "2262-04-11T23:47:16.8547758-00:01", false},
                      TimeCase{"found by the fuzzer", "2426-06-01T16:30:00.0000001-12:00", false},
                      TimeCase{"the last year of four digits", "9999-12-31T23:59:59+00:00", false},
                      TimeCase{"the first year of four digits", "0000-01-01T00:00:00+00:00", false}),
    NameFromWhat());

// Each field of the time is its digits alone: a minus sign in one is no ISO 8601 time, and taking
// it for a negative number would move the time (an offset of "--2:00" read as two hours east).
TEST(ExitTimeFields, ASignInsideAFieldIsRefused) {
    for (const char* text : {"2026-06-01T08:30:01--2:00", "2026-06-01T08:30:01+02:-1", "2026-06-01T-1:30:00Z",
                             "2026-06-01T08:-5:00Z", "2026-06-01T08:30:-1Z", "2026-06-01T+8:30:00Z"}) {
        LocalTime moment;
        EXPECT_FALSE(Clock::ParseIso(text, moment)) << text;
    }
    LocalTime moment;
    ASSERT_TRUE(Clock::ParseIso("2026-06-01T08:30:01-02:00", moment));
    EXPECT_EQ(moment.utcOffsetSeconds, -2 * 3600);
}

}  // namespace
