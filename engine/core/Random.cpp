/*
 * Serves random numbers from the system or from one process-wide generator, as the seeded flag
 * says; seeding again with the same value restarts the same sequence.
 */
#include "core/Random.h"

#include <cstdlib>

namespace engine {
namespace {

// PCG32 (XSH RR): small, fast and well distributed for a seeded game source.
struct Pcg32 {
    uint64_t state = 0;
    uint64_t increment = 1442695040888963407ULL;

    void seed(uint32_t value) {
        state = 0;
        next();
        state += value;
        next();
    }
    uint32_t next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        // Rotates right by rot; the mask turns a left shift of 32, undefined when rot is 0, into
        // 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32 generator;
bool seeded = false;

} // namespace

uint32_t random32() {
    return seeded ? generator.next() : arc4random();
}

void randomSeed(uint32_t seed) {
    generator.seed(seed);
    seeded = true;
}

void randomUseSystem() {
    seeded = false;
}

float randomFloat01() {
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216 and does not round
    // up to 1.
    return static_cast<float>(random32() >> 8) / 16777216.0f;
}

} // namespace engine
