#pragma once

#include <string>

// Which links from the backend's answer a tap may open. An answer is outside text: a link with a
// line break could smuggle a second command to the host's opener, and any https page would take
// a child out of the game to wherever the answer says.
namespace StoreLink {

// True, for a link of at most GameConfig::kMostStoreLinkBytes with no control character anywhere
// (raw or percent-encoded) and no fragment ('#'), for exactly:
// - "market://details?id=" followed by a package name (dot-separated parts of letters, digits
//   and '_', each starting with a letter) and nothing else;
// - "market://search?q=" followed by a non-empty query (the publisher search keeps its space);
// - "https://" followed by a host of GameConfig::kOpenableWebHosts (no port, no user), then
//   the end or a path or query.
bool isOpenable(const std::string& link);

} // namespace StoreLink
