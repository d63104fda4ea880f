#include "core/SeededRandom.h"

int SeededRandom::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<int64_t> pick(min, int64_t{max} - 1);
    return static_cast<int>(pick(engine));
}

float SeededRandom::Value() {
    // 24 random bits over 2^24 - 1 steps: every float of the grid in [0, 1], ends included.
    constexpr uint32_t STEPS = (1u << 24) - 1;
    return static_cast<float>(engine() >> 8) / static_cast<float>(STEPS);
}
