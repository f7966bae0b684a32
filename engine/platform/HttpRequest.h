#pragma once

#include "platform/HttpResponse.h"

#include <functional>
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
    // Runs on the main thread, exactly once per send (also for failures and shutdown).
    std::function<void(const HttpResponse&)> callback;
};

} // namespace engine
