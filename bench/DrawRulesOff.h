#pragma once

// What each GPU rule of the software path costs: a busiest-frame benchmark runs with every rule
// and with each one off in turn (its argument "off"), all in the same build.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "render/internal/DrawRules.h"

enum RuleOff { kNoRuleOff, kFilteringOff, kPlacementOff, kRoundingOff, kRuleOffCount };

// The rules as `off` says while it lives, labelling the benchmark's line; all on again after.
class DrawRulesOff {
public:
    DrawRulesOff(benchmark::State& state, int64_t off) {
        static const char* const kLabels[kRuleOffCount] = {"", "nearest texel", "whole pixels",
                                                           "truncated blend"};
        engine::DrawRules& rules = engine::drawRules();
        rules = engine::DrawRules{};
        rules.filtered = off != kFilteringOff;
        rules.subPixel = off != kPlacementOff;
        rules.gpuRounding = off != kRoundingOff;
        if (off > kNoRuleOff && off < kRuleOffCount) state.SetLabel(kLabels[off]);
    }
    ~DrawRulesOff() { engine::drawRules() = engine::DrawRules{}; }
    DrawRulesOff(const DrawRulesOff&) = delete;
    DrawRulesOff& operator=(const DrawRulesOff&) = delete;
};

// Registers a benchmark without other arguments once per value of "off".
inline void eachRuleOff(benchmark::internal::Benchmark* b) {
    b->ArgName("off");
    for (int off = kNoRuleOff; off < kRuleOffCount; ++off)
        b->Arg(off);
}
