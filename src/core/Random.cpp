/*
 * Draws go to the current services' random source if one is given, otherwise to a generator seeded
 * on first use; InitState reseeds only that generator.
 */
#include "core/Random.h"

#include "core/SeededRandom.h"
#include "core/Services.h"

namespace {
SeededRandom& EngineGenerator() {
    static SeededRandom generator(std::random_device{}());
    return generator;
}
RandomSource& Source() {
    RandomSource* given = Services::Current().random;
    return given ? *given : EngineGenerator();
}
}  // namespace

int Random::Range(int min, int max) {
    return Source().Range(min, max);
}

float Random::Value() {
    return Source().Value();
}

void Random::InitState(uint32_t seed) {
    EngineGenerator().Reseed(seed);
}
