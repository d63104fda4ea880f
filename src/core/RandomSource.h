// Where random draws come from: the engine's generator in play, a scripted list
// of draws in tests.
#pragma once

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // An integer in [min, max); min when the range is empty.
    virtual int Range(int min, int max) = 0;
    // A float in [0, 1], both ends included.
    virtual float Value() = 0;
};
