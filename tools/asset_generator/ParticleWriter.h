#pragma once
// Particle emitters as XML property lists (the keys are listed in docs/assets.md).

#include "ParticleSettings.h"

#include <string>
#include <vector>

namespace assets {

// embeddedPng is written as textureImageData when the settings ask for it.
bool writeParticlePlist(const std::string& path, const ParticleSettings& settings,
                        const std::vector<unsigned char>& embeddedPng);

std::vector<unsigned char> gzipBytes(const std::vector<unsigned char>& data);
std::string base64(const std::vector<unsigned char>& data);

} // namespace assets
