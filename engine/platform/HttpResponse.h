#pragma once

#include <string>

namespace engine {

// The outcome of one request. `succeed` says the transfer worked, whatever the HTTP status: a 404
// page is a successful transfer with responseCode 404. On failure responseCode is 0 unless the
// server answered before the failure, and errorBuffer says what went wrong.
struct HttpResponse {
    bool succeed = false;
    long responseCode = 0;
    std::string body;
    std::string errorBuffer;
    std::string tag;
};

} // namespace engine
