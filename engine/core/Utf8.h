#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Cutting outside text short without splitting a UTF-8 character (a byte sequence that is not
// UTF-8 is cut as it falls).
namespace utf8 {

// At most `maxBytes` bytes of `text`, ending before a character's first byte.
std::string headBytes(const std::string& text, size_t maxBytes);

// The first `maxCharacters` characters of `text`.
std::string headCharacters(const std::string& text, size_t maxCharacters);

} // namespace utf8
} // namespace engine
