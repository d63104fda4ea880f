/*
 * Checks that an exit time and the record around it survive a round trip through text, and that
 * bad input is refused. Moments are built from Unix seconds plus a fraction, written out, compared
 * with literal text and parsed again. The record tests do the same with the JSON document, where a
 * failed read must report an error and leave the gold rate as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "idle/GoldExpInfo.h"

namespace {

using namespace std::chrono;

// A tick is 100 ns, so 1234567 ticks are 0.1234567 s. The offset is stored beside the UTC moment
// and never added to it. The cast is needed where the system clock counts in units coarser than a
// tick, since that conversion is not implicit.
LocalTime At(int64_t unixSeconds, int64_t ticks, int offsetSeconds) {
    auto utc = system_clock::time_point(seconds(unixSeconds)) +
               duration_cast<system_clock::duration>(duration<int64_t, std::ratio<1, 10'000'000>>(ticks));
    return {utc, offsetSeconds};
}

TEST(ExitTime, LocalTimeWithItsOffsetAndUpToSevenDigitsOfTheSecond) {
    struct Case {
        LocalTime moment;
        const char* text;
    };
    // 1767091911 is 2025-12-30T10:51:51Z.
    for (const auto& [moment, text] : {
             // The offset shifts only the written time: 10:51:51Z at +08:00 reads 18:51:51.
             // Trailing zeros of the fraction go, so 1200 ticks become .00012, and the last case
             // crosses midnight into the next day.
             Case{At(1767091911, 0, 8 * 3600), "2025-12-30T18:51:51+08:00"},
             Case{At(1767091911, 1234567, 8 * 3600), "2025-12-30T18:51:51.1234567+08:00"},
             Case{At(1767091911, 5000000, 0), "2025-12-30T10:51:51.5+00:00"},
             Case{At(1767091911, 1200, -(3 * 3600 + 1800)), "2025-12-30T07:21:51.00012-03:30"},
             Case{At(1767139199, 0, 3600), "2025-12-31T00:59:59+01:00"},
         }) {
        EXPECT_EQ(Clock::IsoText(moment), text);
        LocalTime back;
        ASSERT_TRUE(Clock::ParseIso(text, back)) << text;
        EXPECT_EQ(back.utc, moment.utc) << text;
        EXPECT_EQ(back.utcOffsetSeconds, moment.utcOffsetSeconds) << text;
    }
}

TEST(ExitTime, OtherWritingsOfAMomentAreReadAndNonsenseIsNot) {
    LocalTime moment;
    ASSERT_TRUE(Clock::ParseIso("2025-12-30T10:51:51.123456789Z", moment));
    // Rounding would give 1234568 ticks here.
    EXPECT_EQ(moment.utc, At(1767091911, 1234567, 0).utc) << "digits past the seventh are dropped";
    for (const char* bad :
         {"", "2025-12-30", "2025-12-30T10:51:51", "2025-13-01T00:00:00Z", "2025-02-30T00:00:00Z",
          "2025-12-30T24:00:00Z", "2025-12-30T10:51:51.+08:00", "2025-12-30T10:51:51+0800",
          "2025-12-30T10:51:51Zx", "２０２５-12-30T10:51:51Z"}) {
        EXPECT_FALSE(Clock::ParseIso(bad, moment)) << bad;
    }
}

TEST(ExitRecord, ItsDocumentKeepsTheMembersInOrderAndReadsBack) {
    GoldExpInfo info;
    info.ExitGameTime = At(1767091911, 1234567, 8 * 3600);
    // Thirty digits overflow 64 bits and exceed a double's precision, so the rate must stay a
    // BigInt throughout.
    ASSERT_TRUE(BigInt::TryParse("123456789012345678901234567890", info.avgGold));
    info.avgExp = 20;
    std::string text = info.ToJson();
    EXPECT_EQ(text, R"({"ExitGameTime":"2025-12-30T18:51:51.1234567+08:00",)"
                    R"("avgGold":123456789012345678901234567890,"avgExp":20})");
    GoldExpInfo back;
    std::string error;
    ASSERT_TRUE(GoldExpInfo::FromJson(text, back, error)) << error;
    EXPECT_EQ(back.ToJson(), text);
}

TEST(ExitRecord, AnUnreadableRecordChangesNothing) {
    for (const char* bad : {"", "[]", R"({"ExitGameTime":5})", R"({"ExitGameTime":"yesterday"})",
                            R"({"avgGold":"50"})", R"({"avgExp":1.5})", R"({"avgGold":50,"avgExp":20})",
                            R"({"ExitGameTime":null,"avgGold":1})", "{}"}) {
        GoldExpInfo info;
        // A nonzero start value exposes a partial read: some of these documents carry a valid
        // avgGold beside a missing or null exit time.
        info.avgGold = 7;
        std::string error;
        EXPECT_FALSE(GoldExpInfo::FromJson(bad, info, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(info.avgGold, 7) << bad;
    }
}

// Without an offset the time is the player's local time: here, with no clock, UTC.
TEST(ExitRecord, AnExitTimeWithoutAnOffsetIsReadAsLocalTime) {
    GoldExpInfo info;
    std::string error;
    ASSERT_TRUE(GoldExpInfo::FromJson(R"({"ExitGameTime":"2025-12-30T10:51:51.5","avgGold":1})", info, error))
        << error;
    EXPECT_EQ(info.ExitGameTime.utc, At(1767091911, 5000000, 0).utc);
    EXPECT_EQ(info.avgGold, 1);
}

}  // namespace
