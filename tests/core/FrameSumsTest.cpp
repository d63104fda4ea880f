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

// A component keeps its timer's place between looks: whatever happens to the timer meanwhile (its
// frame steps, jumps, a reset, a write from outside, another frame length, a new mark), the place
// answers as a timer looked up afresh.
TEST(FrameSums, ATimersKeptPlaceAnswersAsAFreshLookUpWhateverHappenedToTheTimer) {
    FrameSums::Place place;
    float timer = 0;
    float mark = 1.0f;
    float dt = 1.0f / 60;
    for (int step = 0; step < 4000; ++step) {
        switch (step * 7919 % 11) {
            case 0:
                timer = 0;
                break;
            case 1:
                timer = 0.37f + static_cast<float>(step % 13) / 7;  // a test or a script sets it
                break;
            case 2:
                mark = step % 2 == 0 ? 1.0f : 0.5f;  // the attack speed changed
                break;
            case 3:
                dt = step % 3 == 0 ? 1.0f / 60 : 1.0f / 30;
                break;
            case 4:
            case 5: {
                uint64_t frames = static_cast<uint64_t>(step % 97);
                float expected = OneByOne(timer, dt, frames);
                timer = FrameSums::After(timer, dt, frames, place);
                ASSERT_TRUE(SameBits(timer, expected)) << "step " << step;
                break;
            }
            default:
                timer += dt;  // the component's own frame step
                break;
        }
        uint64_t most = 1 + static_cast<uint64_t>(step % 200);
        ASSERT_EQ(FrameSums::FramesShortOf(timer, dt, mark, most, place),
                  FrameSums::FramesShortOf(timer, dt, mark, most))
            << "step " << step;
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
          ClockCase{123.456, 0.3f, 777}, ClockCase{0, 1e-30f, 1000}, ClockCase{-1, 1.0f / 60, 100},
          // Long stretches past 2^24 s (194 days at 60 frames a second), where a frame no longer adds
          // exactly: across powers of two, where a frame's sum ties between two doubles (from 2^24
          // to 2^25 at 1/60 s) and where it does not.
          ClockCase{0x1p24 - 1000, 1.0f / 60, 10'000'000}, ClockCase{0x1p25 - 0.5, 1.0f / 60, 3'000'000},
          ClockCase{0x1p30 + 0.25, 1.0f / 60, 5'000'000}, ClockCase{0x1p40 - 7, 0.3f, 1'000'000},
          ClockCase{0x1p50, 1.0f / 60, 1000}, ClockCase{0x1p52 - 1, 3.0f, 100'000},
          // Off the frame length's grains just below a power of two, so that the first frame past it
          // lands on an odd last place.
          ClockCase{0x1.fffffd5ddddbfp+23, 1.0f / 60, 155'994}}) {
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
