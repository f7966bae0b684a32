#pragma once

#include "platform/HttpResponse.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One request for HttpClient::send. Header lines are "Name:value" (or "Name: value").
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    // What observers (the host trace) see instead of `url` when the URL holds a secret; empty:
    // the URL itself.
    std::string traceUrl;
    std::vector<std::string> headers;
    std::string body; // sent with POST
    std::string tag;  // handed back in the response
    // This request's own limits in place of the client's (HttpClient's setters, which stay as
    // they are for other senders); unset: the client's. Seconds, and bytes of the body.
    std::optional<int> connectTimeout, totalTimeout;
    std::optional<size_t> maxBodySize;
    // Runs on the main thread, exactly once per send (also for failures and shutdown).
    std::function<void(const HttpResponse&)> callback;
};

} // namespace engine
