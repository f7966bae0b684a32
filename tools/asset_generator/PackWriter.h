#pragma once
// Writes every row of the asset table under <root>/Images/.

#include <string>

namespace assets {

// The pack's list of its files, beside them (the engine's assets/PackManifest.h reads it).
inline constexpr const char* kManifestName = "pack-manifest.txt";
inline constexpr const char* kManifestHeader = "glamzy-pack 1";

// Writes every row and the manifest; returns the number of files that could not be written (0 on
// success).
int writePack(const std::string& root);

} // namespace assets
