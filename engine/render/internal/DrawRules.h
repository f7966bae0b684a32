#pragma once

namespace engine {

// The rules of a GPU that the software path follows where SDL's software renderer does not. All
// on, it draws what GL ES 2 draws; the benchmarks turn one off at a time to show what it costs.
struct DrawRules {
    bool filtered = true;    // images sampled linearly; off: the nearest texel
    bool subPixel = true;    // images and fills placed between pixels; off: snapped to whole ones
    bool gpuRounding = true; // blends rounded once to nearest; off: truncated at each step
};

// The rules in force for every software draw from now on.
DrawRules& drawRules();

} // namespace engine
