#pragma once

#include <cstdint>

namespace engine {

// One source of 32-bit random numbers: the system's (arc4random) by default, a deterministic
// generator after randomSeed.
uint32_t random32();
void randomSeed(uint32_t seed);
void randomUseSystem();
// Uniform in [0, 1).
float randomFloat01();

} // namespace engine
