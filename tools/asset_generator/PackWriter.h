#pragma once
// Writes every row of the asset table under <root>/Images/.

#include <string>

namespace assets {

// Returns the number of files that could not be written (0 on success).
int writePack(const std::string& root);

} // namespace assets
