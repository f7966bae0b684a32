#pragma once
// Short synthesised sounds, written as 16-bit mono PCM WAV at 44100 Hz.

#include "AssetTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

constexpr int kSampleRate = 44100; // the audio device's rate: no resampling as a sound loads

std::vector<int16_t> synthesize(const SoundRecipe& recipe);
bool writeWav(const std::string& path, const std::vector<int16_t>& samples);

} // namespace assets
