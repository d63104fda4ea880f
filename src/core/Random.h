// The engine's randomness: the draws of the services' random source, or of the engine's one
// generator, seedable for tests and the --seed option.
#pragma once

#include <cstdint>

#include "core/RandomSource.h"

class Random {
public:
    static int Range(int min, int max);  // [min, max)
    static float Value();                // [0, 1]
    // Reseeds the engine's own generator.
    static void InitState(uint32_t seed);
};
