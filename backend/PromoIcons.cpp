/*
 * Turns promoted games into tappable icons, and a tap back into a store visit. The two halves meet
 * in the item's tag: makeIcons stores the game's position in the list there and openGame looks it
 * up again, so both need the same list in the same order. The link is checked before the parental
 * gate is asked, and the visit runs from the callback handed to that gate.
 */
#include "backend/PromoIcons.h"

#include "ads/BrivoAdServiceX.h"
#include "backend/CrossPromo.h"
#include "backend/StoreLink.h"
#include "bridges/GoogleAnalyticsX.h"
#include "bridges/HostMethodCall.h"
#include "core/Geometry.h"
#include "core/Log.h"
#include "nodes/MenuItemSprite.h"
#include "privacy/ParentalGuard.h"

namespace PromoIcons {

bool isInstalled(const CrossPromo& game) {
    return BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_isApplicationInstalled(
        game.getPackageName().c_str());
}

std::vector<engine::MenuItem*> makeIcons(const CrossPromoList& games, size_t limit,
                                         const std::function<void(engine::Ref*)>& onTap) {
    std::vector<engine::MenuItem*> icons;
    // The limit counts icons made, not games looked at: with a limit of 2 and only the first of
    // four games installed, games 1 and 2 get icons and game 3 is not looked at.
    for (size_t i = 0; i < games.size() && icons.size() < limit; ++i) {
        if (!games[i] || isInstalled(*games[i])) continue;
        const std::string& image = games[i]->getLocalImagePath();
        engine::MenuItem* item = engine::MenuItemImage::create(image, image, onTap);
        if (!item) continue;
        item->setName("iconItems[" + std::to_string(icons.size()) + "]");
        item->setAnchorPoint(engine::Vec2(0, 0));
        // Skipped games make tag and name differ: if game 0 is installed, game 1 becomes
        // iconItems[0] with tag 1.
        item->setTag(static_cast<int>(i));
        icons.push_back(item);
    }
    return icons;
}

void openGame(const CrossPromoList& games, engine::Ref* sender, const char* action) {
    const auto* item = dynamic_cast<const engine::Node*>(sender);
    if (!item || item->getTag() < 0 || static_cast<size_t>(item->getTag()) >= games.size()) return;
    const CrossPromo* game = games[static_cast<size_t>(item->getTag())];
    if (!game) return;
    if (!StoreLink::isOpenable(game->getMarketUrl())) {
        // Like an entry without a link; an empty link is no news.
        if (!game->getMarketUrl().empty())
            engine::log("CrossPromoX: store link of %s refused", game->getName().c_str());
        return;
    }
    // Copies: the list may be replaced while the parental gate asks.
    ParentalGuard::runWayOut([action = std::string(action), package = game->getPackageName(),
                              link = game->getMarketUrl()] {
        GoogleAnalyticsX::GA_sendEvent("CrossPromoX", action.c_str(), package.c_str());
        hostcall::openURL(link.c_str());
    });
}

} // namespace PromoIcons
