#include "backend/StoreLink.h"

#include <cctype>
#include <strings.h>

#include "backend/BackendUrl.h"
#include "config/GameConfig.h"

namespace StoreLink {
namespace {

bool startsWith(const std::string& text, const char* prefix, std::string& rest) {
    const std::string head = prefix;
    if (text.compare(0, head.size(), head) != 0) return false;
    rest = text.substr(head.size());
    return true;
}

bool isPackageName(const std::string& name) {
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
    const std::string host = rest.substr(0, rest.find_first_of("/?#"));
    for (const char* listed : GameConfig::kOpenableWebHosts)
        if (strcasecmp(host.c_str(), listed) == 0) return true;
    return false;
}

} // namespace

bool isOpenable(const std::string& link) {
    if (BackendUrl::hasControlCharacter(link)) return false;
    std::string rest;
    if (startsWith(link, "market://details?id=", rest)) return isPackageName(rest);
    if (startsWith(link, "market://search?q=", rest)) return !rest.empty();
    if (startsWith(link, "https://", rest)) return isListedWebLink(rest);
    return false;
}

} // namespace StoreLink
