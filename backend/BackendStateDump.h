#pragma once

struct json_t;
class BrivoHTTPServiceX;

// The backend client's state for the host's dump: counts, sources and what was delivered, never
// the e-mail address, the token or the game key.
namespace BackendStateDump {

// A new JSON object (the caller owns it).
json_t* toJson(const BrivoHTTPServiceX& service);

} // namespace BackendStateDump
