#include "backend/PromoIcons.h"

#include "ads/BrivoAdServiceX.h"
#include "backend/CrossPromo.h"
#include "bridges/GoogleAnalyticsX.h"
#include "bridges/HostMethodCall.h"
#include "core/Geometry.h"
#include "nodes/MenuItemSprite.h"

namespace PromoIcons {

bool isInstalled(const CrossPromo& game) {
    return BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_isApplicationInstalled(
        game.getPackageName().c_str());
}

engine::MenuItem* makeIcon(const CrossPromo& game, int index, size_t order,
                           std::function<void(engine::Ref*)> onTap) {
    const std::string& image = game.getLocalImagePath();
    engine::MenuItem* item = engine::MenuItemImage::create(image, image, std::move(onTap));
    if (!item) return nullptr;
    item->setName("iconItems[" + std::to_string(order) + "]");
    item->setAnchorPoint(engine::Vec2(0, 0));
    item->setTag(index);
    return item;
}

bool isStoreLink(const std::string& link) {
    return link.rfind("market:", 0) == 0 || link.rfind("https:", 0) == 0;
}

void openGame(const CrossPromoList& games, engine::Ref* sender, const char* action) {
    const auto* item = dynamic_cast<const engine::Node*>(sender);
    if (!item || item->getTag() < 0 || static_cast<size_t>(item->getTag()) >= games.size()) return;
    const CrossPromo* game = games[static_cast<size_t>(item->getTag())];
    if (!game || !isStoreLink(game->getMarketUrl())) return;
    GoogleAnalyticsX::GA_sendEvent("CrossPromoX", action, game->getPackageName().c_str());
    hostcall::openURL(game->getMarketUrl().c_str());
}

} // namespace PromoIcons
