#pragma once

#include <string>

// Checks and pieces of the backend's URLs. Everything here is about outside or configured text
// that must not change where a request goes or what it carries.
namespace BackendUrl {

// The base URL without trailing slashes when it may be used: https to any host (the HTTP client
// verifies certificate and host name), plain http only to a loopback host (tests, the desktop
// host's stand-in backend). Empty when refused: another scheme, no host, user info, a path,
// query or fragment, blanks or control characters.
std::string usableBase(const std::string& url);

// True when the text holds a byte below 0x20 or DEL: such a text must not become a header line.
bool hasControlCharacter(const std::string& text);

// The text as one URL path segment: letters, digits, '-', '_' and '~' stay, every other byte
// (dots too, so no ".." segment) becomes %XX,
// so a key can never add a path, a query or a line break.
std::string pathSegment(const std::string& text);

} // namespace BackendUrl
