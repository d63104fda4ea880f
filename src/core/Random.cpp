#include "core/Random.h"

#include "core/SeededRandom.h"

namespace {
SeededRandom& EngineGenerator() {
    static SeededRandom generator(std::random_device{}());
    return generator;
}
RandomSource* current = nullptr;
RandomSource& Source() {
    return current ? *current : EngineGenerator();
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

void Random::SetSource(RandomSource* source) {
    current = source;
}
