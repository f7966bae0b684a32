/*
 * Accepts a few known link shapes and refuses everything else. isOpenable first applies the checks
 * common to all links, then strips one known prefix and lets the remainder decide. Prefixes are
 * matched case-sensitively, the web host after them is not.
 */
#include "backend/StoreLink.h"

#include <cctype>
#include <cstdlib>
#include <strings.h>

#include "backend/BackendUrl.h"
#include "config/GameConfig.h"

namespace StoreLink {
namespace {

// `rest` is written only on a match.
bool startsWith(const std::string& text, const char* prefix, std::string& rest) {
    const std::string head = prefix;
    if (text.compare(0, head.size(), head) != 0) return false;
    rest = text.substr(head.size());
    return true;
}

bool isPackageName(const std::string& name) {
    // True while the next character must open a part: "a..b" fails at the second dot, while "a."
    // and an empty name end with it still true and are refused.
    bool partStart = true;
    for (unsigned char c : name) {
        if (c == '.') {
            if (partStart) return false; // empty part
            partStart = true;
        } else if (partStart ? std::isalpha(c) : (std::isalnum(c) || c == '_')) {
            partStart = false;
        } else {
            return false;
        }
    }
    return !partStart;
}

bool isListedWebLink(const std::string& rest) {
    // A port or user name stays in `host`, so "name:80/x" is compared as "name:80" and matches no
    // plain host name.
    const std::string host = rest.substr(0, rest.find_first_of("/?#"));
    for (const char* listed : GameConfig::kOpenableWebHosts)
        if (strcasecmp(host.c_str(), listed) == 0) return true;
    return false;
}

// "%0d%0a" and the like: the opener, or the page it hands the link to, decodes them.
bool hasEncodedControlCharacter(const std::string& link) {
    for (size_t at = link.find('%'); at != std::string::npos; at = link.find('%', at + 1)) {
        // A '%' without two hex digits is passed over, and the search resumes one character on: in
        // "%%0a" the second '%' is still found.
        if (at + 2 >= link.size() || !std::isxdigit(static_cast<unsigned char>(link[at + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(link[at + 2])))
            continue;
        const long byte = std::strtol(link.substr(at + 1, 2).c_str(), nullptr, 16);
        if (byte < 0x20 || byte == 0x7f) return true;
    }
    return false;
}

} // namespace

bool isOpenable(const std::string& link) {
    // A fragment is where Android reads "#Intent;...": what to start instead of the store.
    if (link.size() > GameConfig::kMostStoreLinkBytes || BackendUrl::hasControlCharacter(link) ||
        hasEncodedControlCharacter(link) || link.find('#') != std::string::npos)
        return false;
    std::string rest;
    if (startsWith(link, "market://details?id=", rest)) return isPackageName(rest);
    if (startsWith(link, "market://search?q=", rest)) return !rest.empty();
    if (startsWith(link, "https://", rest)) return isListedWebLink(rest);
    return false;
}

} // namespace StoreLink
