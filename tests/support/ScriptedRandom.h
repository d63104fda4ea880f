// Random draws a test lists, in order; once they run out, the lowest value of each kind.
#pragma once

#include <deque>

#include "core/RandomSource.h"

class ScriptedRandom : public RandomSource {
public:
    std::deque<int> ranges;
    std::deque<float> values;

    int Range(int min, int max) override {
        if (ranges.empty()) {
            return min;
        }
        int v = ranges.front();
        ranges.pop_front();
        return v < min || v >= max ? min : v;
    }
    float Value() override {
        if (values.empty()) {
            return 1.0f;
        }
        float v = values.front();
        values.pop_front();
        return v;
    }
};
