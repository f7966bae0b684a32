#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Standard base64 (whitespace ignored); empty on any other character.
std::vector<uint8_t> base64Decode(const std::string& text);

// Inflates gzip or zlib data; false (and `out` empty) when the data is neither or is cut short.
bool inflateData(const uint8_t* data, size_t size, std::vector<uint8_t>& out);

} // namespace engine
