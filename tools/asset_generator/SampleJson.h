#pragma once
// The backend response shipped with the app, used before any answer has been cached.

#include <string>

namespace assets {

std::string sampleBackendResponse();

} // namespace assets
