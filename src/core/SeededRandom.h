// A general-purpose generator started from a seed: the same seed gives the same draws.
#pragma once

#include <cstdint>
#include <random>

#include "core/RandomSource.h"

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed) : engine(seed) {}

    int Range(int min, int max) override;
    float Value() override;
    void Reseed(uint32_t seed) { engine.seed(seed); }

private:
    std::mt19937 engine;
};
