#pragma once
// Access to the generated resource pack from the tests.

#include <string>
#include <vector>

namespace assets_test {

// The pack's root (the resource directory "Images" lies inside it).
std::string packRoot();
// Full path of a resource name the way the game looks it up: under Images/ first, then under the
// pack root; empty when neither exists.
std::string resolve(const std::string& name);
// Every file of the pack, relative to Images/ and, for the same files, as "Images/..." relative to
// the pack root.
const std::vector<std::string>& packNames();
std::string readFile(const std::string& path);

} // namespace assets_test
