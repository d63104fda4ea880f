// What frames of one length add up to on a timer (a component's float timer, the scene's clock),
// worked out for many frames at once to the very value that adding them one by one leaves.
#pragma once

#include <cstdint>

class FrameSums {
public:
    // How many of the next `most` frames of dt a timer can count, one by one, and still be short of
    // `mark` (not at or past it) after each. It may answer fewer than it could, never more.
    static uint64_t FramesShortOf(float timer, float dt, float mark, uint64_t most);
    static uint64_t FramesShortOf(double timer, float dt, double mark, uint64_t most);

    // The timer after `frames` frames of dt, exactly as adding them one by one leaves it.
    static float After(float timer, float dt, uint64_t frames);
    static double After(double timer, float dt, uint64_t frames);
};
