// The engine's randomness, one generator for the whole game, seedable for tests
// and replaceable by a scripted source.
#pragma once

#include <cstdint>

#include "core/RandomSource.h"

class Random {
public:
    static int Range(int min, int max);  // [min, max)
    static float Value();                // [0, 1]
    static void InitState(uint32_t seed);
    // Draws come from source until it is set back to nullptr (the engine generator).
    static void SetSource(RandomSource* source);
};
