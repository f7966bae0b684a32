#pragma once
// Short synthesised sounds, written as 16-bit mono PCM WAV at 22050 Hz.

#include "AssetTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

constexpr int kSampleRate = 22050;

std::vector<int16_t> synthesize(const SoundRecipe& recipe);
bool writeWav(const std::string& path, const std::vector<int16_t>& samples);

} // namespace assets
