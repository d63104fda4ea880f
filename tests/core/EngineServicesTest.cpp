/*
 * Checks the engine's log, random numbers and clock, and the fake gui that tests draw with. Random
 * and Clock are reached through static calls that consult the Services record of an open
 * ServicesScope; with none open, Random draws from its own seeded generator and Clock reads zero.
 * That state outlives a single test, so records are installed in scopes and the log listener is
 * removed again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/SeededRandom.h"
#include "core/Services.h"
#include "support/FakeGui.h"
#include "support/FixedClock.h"

TEST(EngineLog, SubscribersSeeEveryLineUntilTheyUnsubscribe) {
    std::vector<std::string> lines;
    int id = Log::Subscribe([&](LogLevel level, std::string_view line) {
        lines.push_back(std::to_string(static_cast<int>(level)) + ":" + std::string(line));
    });
    Log::Info("开始");
    Log::Warning("w");
    Log::Error("e");
    // The listener writes to the local vector by reference, so it must be gone before the test
    // returns.
    Log::Unsubscribe(id);
    Log::Info("unseen");
    EXPECT_EQ(lines, (std::vector<std::string>{"0:开始", "1:w", "2:e"}));
}

TEST(EngineRandom, ASeedRepeatsTheDrawsAndRangesStayInBounds) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(Random::Range(0, 6));
    }
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 20; ++i) {
        int v = Random::Range(0, 6);
        EXPECT_EQ(v, first[i]);
    }
    // Range leaves out its upper bound, so (1, 3) gives 1 or 2, while Value may reach 1.0. Over
    // 2000 draws both integers are practically certain to turn up, which lets the set be compared
    // exactly.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(1, 3);
        seen.insert(v);
        float f = Random::Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range answers its minimum";
}

TEST(EngineRandom, TheServicesSourceReplacesTheGeneratorWhileInScope) {
    struct Scripted : RandomSource {
        int Range(int min, int) override { return min; }
        float Value() override { return 0.25f; }
    } scripted;
    Services services;
    services.random = &scripted;
    {
        ServicesScope scope(services);
        EXPECT_EQ(Random::Range(3, 9), 3);
        EXPECT_EQ(Random::Value(), 0.25f);
    }
    Random::InitState(5);
    int first = Random::Range(0, 1000000);
    Random::InitState(5);
    EXPECT_EQ(Random::Range(0, 1000000), first) << "out of scope, the engine's generator draws again";
    SeededRandom a(7), b(7);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(EngineClock, TheServicesClockSetsLocalTimeUtcAndUnixSeconds) {
    FixedClock clock(std::chrono::system_clock::from_time_t(1'700'000'000), 8 * 3600);
    Services services;
    services.clock = &clock;
    {
        ServicesScope scope(services);
        EXPECT_EQ(Clock::UnixSeconds(), 1'700'000'000);
        // The offset shifts local time only: the Unix seconds above stay at 1700000000 despite the
        // 28800 seconds.
        EXPECT_EQ(Clock::LocalNow().utcOffsetSeconds, 8 * 3600);
        clock.Advance(std::chrono::seconds(61));
        EXPECT_EQ(Clock::UnixSeconds(), 1'700'000'061);
    }
    EXPECT_EQ(Clock::UnixSeconds(), 0) << "without a clock the time stands at 1970";
}

TEST(EngineServices, ScopesEndingOutOfOrderLeaveTheNewestRemainingRecord) {
    FixedClock early(std::chrono::system_clock::from_time_t(100));
    FixedClock late(std::chrono::system_clock::from_time_t(200));
    Services first, second;
    first.clock = &early;
    second.clock = &late;
    // Held by pointer so that it can end before the inner scope, which nested blocks cannot
    // express. Ending it leaves the second record in force, at 200; once the inner scope ends too,
    // the clock reads 0, not 100, so the first record is not brought back.
    auto outer = std::make_unique<ServicesScope>(first);
    {
        ServicesScope inner(second);
        EXPECT_EQ(Clock::UnixSeconds(), 200);
        outer.reset();
        EXPECT_EQ(Clock::UnixSeconds(), 200);
    }
    EXPECT_EQ(Clock::UnixSeconds(), 0);
}

TEST(ImmediateGui, AFakePassReportsAPressOnceForItsLabel) {
    FakeGui gui;
    gui.press.push_back("兑换");
    EXPECT_FALSE(gui.Button({0, 0, 100, 40}, "其他"));
    EXPECT_TRUE(gui.Button({0, 50, 100, 40}, "兑换"));
    EXPECT_FALSE(gui.Button({0, 50, 100, 40}, "兑换"));
    // A press is used up by the first button with its label, but drawn counts all three calls,
    // pressed or not.
    EXPECT_EQ(gui.drawn.size(), 3u);
}
