#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/BrivoServiceDelegate.h"

#include "core/Geometry.h"

namespace engine {
class MenuItem;
class Ref;
} // namespace engine

// What the icon banner and the play-game strip share: the icons of the promoted games that are not
// installed, and a tap on one opening the game's store page.
namespace PromoIcons {

// The indices of the games to offer, in list order: present and not reported installed by the
// host (asked once for the whole list).
std::vector<size_t> gamesToShow(const CrossPromoList& games);

// The size of an icon's slot in points: the built-in icons' (GameConfig::kPromoIconPixels).
engine::Size slotSize();

// Menu items showing the icons of the games that are not installed, in list order, at most
// `limit`: each anchored at its lower-left corner, tagged with the game's index in the list and
// named `iconItems[k]` by its place among the icons. Each item is its slot: the image is scaled to
// fit inside and centred, whatever its pixels, and only the slot answers taps. A game whose icon
// file cannot be loaded gets no item.
std::vector<engine::MenuItem*> makeIcons(const CrossPromoList& games, size_t limit,
                                         const std::function<void(engine::Ref*)>& onTap);
// One of those items: game `index` of the list as the icon at `place`; null when its icon file
// cannot be loaded (or there is no game there).
engine::MenuItem* makeIcon(const CrossPromoList& games, size_t index, size_t place,
                           const std::function<void(engine::Ref*)>& onTap);

// The tap on an icon: the game at the sender's tag, the analytics event (category "CrossPromoX",
// the given action, the package name) and its store page; nothing (but a log line) for an entry
// whose link StoreLink does not accept, nothing for a tag outside the list.
void openGame(const CrossPromoList& games, engine::Ref* sender, const char* action);

} // namespace PromoIcons
