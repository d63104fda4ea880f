#include "core/FrameSums.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// What a component's frame step does to its timer, frame after frame.
template <class T>
T OneByOne(T timer, float dt, uint64_t frames) {
    for (; frames > 0; --frames) {
        timer += dt;
    }
    return timer;
}

template <class T>
bool SameBits(T a, T b) {
    if constexpr (sizeof(T) == 4) {
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    } else {
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    }
}

struct TimerCase {
    float timer, dt, mark;
};

// The frames answered are all short of the mark, the one after them (when it is answered fewer
// than asked) reaches it unless the answer was cut short, and the jump lands on the very value.
TEST(FrameSums, AFloatTimerJumpsToWhereAddingFrameByFrameLeavesItAndNeverPastItsMark) {
    const TimerCase cases[] = {
        {0.0f, 1.0f / 60, 1.0f},
        {0.0f, 1.0f / 60, 0.5f},
        {0.0f, 1.0f / 60, 60.0f},
        {0.0f, 1.0f / 60, 600.0f},
        {-0.0f, 1.0f / 60, 10.0f},
        {0.25f, 1.0f / 60, 1.0f},
        {0.123f, 1.0f / 60, 60.0f},
        {-5.0f, 1.0f / 60, 10.0f},
        {59.99f, 1.0f / 60, 60.0f},
        {0.0f, 0.3f, 1.0f},
        {0.0f, 1.0f / 120, 1.0f},
        {0.0f, 0.0f, 1.0f},
        {2.0f, 1.0f / 60, 1.0f},
        {1e7f, 1.0f / 60, 2e7f},
        {NOT_A_NUMBER, 1.0f / 60, 1.0f},
        {0.0f, 1.0f / 60, NOT_A_NUMBER},
        {0.0f, 1.0f / 60, INF},
        {INF, 1.0f / 60, 1.0f},
        {0.0f, 3.0f, 1.0f},
        {0.0f, 1e-9f, 1.0f},
        {-0.0f, 0.0f, 1.0f},
    };
    for (const TimerCase& c : cases) {
        for (uint64_t most : {uint64_t{1}, uint64_t{59}, uint64_t{5000}, uint64_t{1} << 40}) {
            uint64_t quiet = FrameSums::FramesShortOf(c.timer, c.dt, c.mark, most);
            ASSERT_LE(quiet, most);
            float timer = c.timer;
            for (uint64_t frame = 0; frame < std::min<uint64_t>(quiet, 100000); ++frame) {
                timer += c.dt;
                ASSERT_FALSE(timer >= c.mark) << c.timer << " + " << c.dt << " reaches " << c.mark;
            }
            if (quiet < std::min<uint64_t>(most, 1000)) {
                EXPECT_TRUE(timer + c.dt >= c.mark)
                    << "more frames were quiet for " << c.timer << ", " << c.dt;
            }
            uint64_t jump = std::min<uint64_t>(quiet, 100000);
            EXPECT_TRUE(SameBits(FrameSums::After(c.timer, c.dt, jump), OneByOne(c.timer, c.dt, jump)))
                << c.timer << " + " << jump << " x " << c.dt;
        }
    }
}

TEST(FrameSums, TheSceneClockJumpsExactlyAsFramesAddUpOnItEvenPastWhereADoubleStopsBeingExact) {
    struct ClockCase {
        double time;
        float dt;
        uint64_t frames;
    };
    for (auto [time, dt, frames] :
         {ClockCase{0, 1.0f / 60, 5'184'000}, ClockCase{0.1, 1.0f / 60, 1000},
          ClockCase{0x1p24 - 10, 1.0f / 60, 2000}, ClockCase{0x1p25, 1.0f / 60, 1000},
          ClockCase{123.456, 0.3f, 777}, ClockCase{0, 1e-30f, 1000}, ClockCase{-1, 1.0f / 60, 100}}) {
        EXPECT_TRUE(SameBits(FrameSums::After(time, dt, frames), OneByOne(time, dt, frames)))
            << time << " + " << frames << " x " << dt;
    }
    // A routine's wake-up: the frames before the clock reaches it.
    double wakeAt = 10.0 + 0.1f;
    uint64_t quiet = FrameSums::FramesShortOf(10.0, 1.0f / 60, wakeAt, 1000);
    EXPECT_LT(OneByOne(10.0, 1.0f / 60, quiet), wakeAt);
    EXPECT_GE(OneByOne(10.0, 1.0f / 60, quiet + 1), wakeAt);
}

}  // namespace
