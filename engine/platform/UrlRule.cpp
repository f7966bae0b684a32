/*
 * Decides which URLs a request may go to, through which route, and whether two URLs share an
 * origin. Each public check on a URL splits it with libcurl through parse() and then compares the
 * parts; a URL that does not parse is refused, gets no proxy and matches no origin.
 */
#include "platform/UrlRule.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <cstring>
#include <strings.h>

namespace engine {
namespace UrlRule {
namespace {

struct Parts {
    std::string scheme, host, port;
};

std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, CURLU_DEFAULT_PORT) != CURLUE_OK || !text) return "";
    std::string out = text;
    curl_free(text);
    return out;
}

bool parse(const std::string& text, Parts& out) {
    CURLU* url = curl_url();
    if (!url) return false;
    const bool parsed = curl_url_set(url, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK;
    if (parsed) {
        out.scheme = part(url, CURLUPART_SCHEME);
        out.host = part(url, CURLUPART_HOST);
        out.port = part(url, CURLUPART_PORT);
    }
    curl_url_cleanup(url);
    return parsed && !out.host.empty();
}

} // namespace

bool isLoopbackHost(const std::string& host) {
    if (strcasecmp(host.c_str(), "localhost") == 0) return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        const std::string inner = host.substr(1, host.size() - 2);
        // Comparing the 16 binary bytes accepts each spelling of the address, such as
        // [0:0:0:0:0:0:0:1] as well as [::1].
        return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 &&
               std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    }
    return false;
}

std::string refusal(const std::string& url, bool offMachineAllowed) {
    Parts parts;
    if (!parse(url, parts)) return "not a URL with a host";
    const bool https = parts.scheme == "https";
    if (!https && parts.scheme != "http") return "scheme " + parts.scheme + " is not http or https";
    const bool loopback = isLoopbackHost(parts.host);
    if (!loopback && !offMachineAllowed)
        return "no network: " + parts.host + " is not a loopback address";
    // A host off the machine gets this far only when the network is allowed, and then needs https.
    if (!https && !loopback) return "plain http to " + parts.host + ", off this machine";
    return "";
}

bool mayUseProxy(const std::string& url, bool offMachineAllowed) {
    Parts parts;
    return offMachineAllowed && parse(url, parts) && parts.scheme == "https" &&
           !isLoopbackHost(parts.host);
}

bool sameOrigin(const std::string& a, const std::string& b) {
    Parts first, second;
    return parse(a, first) && parse(b, second) && first.scheme == second.scheme &&
           strcasecmp(first.host.c_str(), second.host.c_str()) == 0 && first.port == second.port;
}

} // namespace UrlRule
} // namespace engine
