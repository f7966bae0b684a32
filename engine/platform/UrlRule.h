#pragma once

#include <string>

namespace engine {

// Where the HTTP client may send a request. Every hop is checked, redirects included, with
// libcurl's own URL parser, so the check reads a URL exactly as the transfer will.
namespace UrlRule {

// "localhost", an IPv4 address in 127.0.0.0/8 or the IPv6 address ::1 (in brackets), as libcurl
// gives a URL's host. Names that only resolve to such an address do not count.
bool isLoopbackHost(const std::string& host);

// Empty when a hop to `url` is allowed, else why not: only http and https; plain http only to a
// loopback host; and, when `offMachineAllowed` is false, only loopback hosts at all ("no
// network").
std::string refusal(const std::string& url, bool offMachineAllowed);

// Whether a hop to `url` may go through a proxy named by the environment (http_proxy,
// https_proxy, all_proxy): only https to a host off this machine, and only while the network off
// it is allowed. A proxy is itself a host off the machine, and it reads plain http whole, the
// token and the game key included; a loopback host is never reached through one.
bool mayUseProxy(const std::string& url, bool offMachineAllowed);

// True when both URLs have the same scheme, host and port: header lines (credentials, keys) go
// only to the origin the request was made for.
bool sameOrigin(const std::string& a, const std::string& b);

} // namespace UrlRule
} // namespace engine
