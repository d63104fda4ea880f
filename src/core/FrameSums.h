// What frames of one length add up to on a timer (a component's float timer, the scene's clock),
// worked out for many frames at once to the very value that adding them one by one leaves.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

class FrameSums {
public:
    struct Table;
    // Where a float timer stands among the sums of its frame length, kept beside the timer by its
    // component: the next look at the timer, after a jump or a frame step since, then needs no
    // search, and is answered here without a call. A timer written otherwise is found again; its
    // bits tell.
    struct Place {
        static constexpr uint32_t UNKNOWN = UINT32_MAX;

        // The frames from 0 whose sum the timer is: those of the place, or one more.
        uint32_t FramesTo(float timer) const {
            auto bits = std::bit_cast<uint32_t>(timer);
            if (bits == timerBits) {
                return frames;
            }
            return hasNext && bits == nextBits ? frames + 1 : bits == 0 && table ? 0 : UNKNOWN;
        }

        Table* table = nullptr;  // the sums of the frame length with these bits
        uint32_t dtBits = 0;
        uint32_t frames = 0;     // the timer is the sum of this many frames,
        uint32_t timerBits = 0;  // which has these bits,
        uint32_t nextBits = 0;   // and the sum of one frame more these, when there is one
        bool hasNext = false;
        uint32_t markBits = 0;  // the mark last asked about,
        uint32_t reached = 0;   // the first sum at or past it: after this many frames less one; 0 none
    };

    // How many of the next `most` frames of dt a timer can count, one by one, and still be short of
    // `mark` (not at or past it) after each. It may answer fewer than it could, never more.
    static uint64_t FramesShortOf(float timer, float dt, float mark, uint64_t most);
    static uint64_t FramesShortOf(float timer, float dt, float mark, uint64_t most, Place& place) {
        if (place.reached > 0 && place.dtBits == std::bit_cast<uint32_t>(dt) &&
            place.markBits == std::bit_cast<uint32_t>(mark)) {
            if (uint32_t frames = place.FramesTo(timer); frames != Place::UNKNOWN) {
                uint32_t reached = place.reached - 1;
                return reached > frames ? std::min<uint64_t>(most, reached - frames - 1) : 0;
            }
        }
        return FramesShortOfSearched(timer, dt, mark, most, place);
    }
    static uint64_t FramesShortOf(double timer, float dt, double mark, uint64_t most);

    // The timer after `frames` frames of dt, exactly as adding them one by one leaves it.
    static float After(float timer, float dt, uint64_t frames);
    static float After(float timer, float dt, uint64_t frames, Place& place);
    static double After(double timer, float dt, uint64_t frames);

private:
    static uint64_t FramesShortOfSearched(float timer, float dt, float mark, uint64_t most, Place& place);
};
