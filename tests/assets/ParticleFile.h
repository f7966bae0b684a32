#pragma once
// A particle file of the pack read as the tests need it: its values by key and the image it
// carries inside (base64 of a gzip-compressed PNG). Decoded here, not with the engine's decoder,
// so that a fault the generator and the engine's reader share cannot pass unseen.

#include <map>
#include <string>
#include <vector>

namespace assets_test {

std::vector<unsigned char> decodeBase64(const std::string& text);
// Empty when the bytes are not a whole gzip stream.
std::vector<unsigned char> gunzip(const std::vector<unsigned char>& packed);

// The text of each key's value in a property list's top dictionary; empty when it does not parse.
std::map<std::string, std::string> plistValues(const std::string& file);
// The file bytes of the image a particle file carries inside; empty when it carries none.
std::vector<unsigned char> embeddedImage(const std::map<std::string, std::string>& values);

} // namespace assets_test
