/*
 * Checks and encodes text that goes into backend requests. usableBase works from the outside in:
 * trailing slashes, scheme, authority, then the host for plain http. A refusal is an empty string,
 * which callers have to test for.
 */
#include "backend/BackendUrl.h"

#include <cctype>

#include "platform/UrlRule.h"

namespace BackendUrl {
namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                    static_cast<unsigned char>(prefix[i]))
            return false;
    }
    return true;
}

// Host and optional port: letters, digits, '-', '.', ':' and the brackets of an IPv6 literal.
bool isAuthority(const std::string& authority) {
    if (authority.empty()) return false;
    for (char c : authority) {
        const bool allowed = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ||
                             c == ':' || c == '[' || c == ']';
        if (!allowed) return false;
    }
    // A leading colon would mean a port without a host.
    return authority[0] != ':';
}

// Drops the port: "[::1]:8080" gives "[::1]" and "localhost:8080" gives "localhost". The authority
// must not be empty, which isAuthority has ruled out.
std::string hostOf(const std::string& authority) {
    if (authority[0] == '[') return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

} // namespace

std::string usableBase(const std::string& url) {
    std::string base = url;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    const bool https = startsWithNoCase(base, "https://");
    if (!https && !startsWithNoCase(base, "http://")) return "";
    const std::string authority = base.substr(https ? 8 : 7);
    if (!isAuthority(authority)) return "";
    if (!https && !engine::UrlRule::isLoopbackHost(hostOf(authority))) return "";
    return base;
}

bool hasControlCharacter(const std::string& text) {
    // Read as unsigned, since UTF-8 bytes could otherwise be negative and count as control
    // characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

std::string pathSegment(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: '.' is 0x2E and becomes %2E.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace BackendUrl
