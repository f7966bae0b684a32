/*
 * Turns a promotion list into icons to tap, and a tap back into a store page. The list index links
 * the two: gamesToShow yields the indices, makeIcon stores one as its item's tag, and openGame
 * reads it from the tapped item. A tag therefore only makes sense against the list its icon was
 * made from, in the same order.
 */
#include "backend/PromoIcons.h"

#include <algorithm>

#include "ads/BrivoAdServiceX.h"
#include "backend/CrossPromo.h"
#include "backend/StoreLink.h"
#include "bridges/GoogleAnalyticsX.h"
#include "bridges/HostMethodCall.h"
#include "config/GameConfig.h"
#include "core/Director.h"
#include "core/Log.h"
#include "nodes/MenuItemSprite.h"
#include "privacy/ParentalGuard.h"

namespace PromoIcons {
namespace {

// Scales the image to fit the slot and centres it there; false for a missing or empty image.
bool fitInSlot(engine::Node* image, const engine::Size& slot) {
    if (!image) return false;
    const engine::Size size = image->getContentSize();
    // A zero side would make the division below meaningless.
    if (size.width <= 0 || size.height <= 0) return false;
    // The smaller ratio keeps both sides inside: a 200 x 50 image in a 100 x 100 slot gets
    // min(0.5, 2) = 0.5, is drawn 100 x 25 and sits at (0, 37.5).
    const float scale = std::min(slot.width / size.width, slot.height / size.height);
    image->setScale(scale);
    image->setPosition(0.5f * (slot.width - scale * size.width),
                       0.5f * (slot.height - scale * size.height));
    return true;
}

} // namespace

engine::Size slotSize() {
    // As a texture of the built-in icons' pixels measures in points.
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const float side = static_cast<float>(GameConfig::kPromoIconPixels) / (scale > 0 ? scale : 1);
    return engine::Size(side, side);
}

std::vector<size_t> gamesToShow(const CrossPromoList& games) {
    // One host call for the whole list: a call each cost a capped list 64 trips into Java.
    std::vector<size_t> present;
    // Filled in step with `present`, so packages[k] belongs to game present[k] even where null
    // entries were skipped.
    std::vector<std::string> packages;
    for (size_t i = 0; i < games.size(); ++i) {
        if (!games[i]) continue;
        present.push_back(i);
        packages.push_back(games[i]->getPackageName());
    }
    const std::vector<bool> installed =
        BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_areApplicationsInstalled(packages);
    std::vector<size_t> shown;
    // With games {A, null, C}, `present` is {0, 2}; an answer of {true, false} leaves {2}. A game
    // the answer is too short to cover counts as not installed.
    for (size_t k = 0; k < present.size(); ++k)
        if (k >= installed.size() || !installed[k]) shown.push_back(present[k]);
    return shown;
}

engine::MenuItem* makeIcon(const CrossPromoList& games, size_t index, size_t place,
                           const std::function<void(engine::Ref*)>& onTap) {
    if (index >= games.size() || !games[index]) return nullptr;
    const std::string& file = games[index]->getLocalImagePath();
    const engine::Size slot = slotSize();
    engine::MenuItemImage* item = engine::MenuItemImage::create(file, file, onTap);
    if (!item || !fitInSlot(item->getNormalImage(), slot) ||
        !fitInSlot(item->getSelectedImage(), slot))
        return nullptr;
    item->setContentSize(slot);
    item->setName("iconItems[" + std::to_string(place) + "]");
    item->setAnchorPoint(engine::Vec2(0, 0));
    // The list index, not `place`: the two differ once an earlier game is installed or its icon
    // failed to load.
    item->setTag(static_cast<int>(index));
    return item;
}

std::vector<engine::MenuItem*> makeIcons(const CrossPromoList& games, size_t limit,
                                         const std::function<void(engine::Ref*)>& onTap) {
    std::vector<engine::MenuItem*> icons;
    for (size_t i : gamesToShow(games)) {
        if (icons.size() >= limit) break;
        // A failed icon neither counts towards the limit nor leaves a gap in the numbered names.
        if (engine::MenuItem* item = makeIcon(games, i, icons.size(), onTap)) icons.push_back(item);
    }
    return icons;
}

void openGame(const CrossPromoList& games, engine::Ref* sender, const char* action) {
    const auto* item = dynamic_cast<const engine::Node*>(sender);
    // The sign is tested before the cast, which would turn -1 into a huge index.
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
        // Sent from inside the callback, so a tap counts only once ParentalGuard runs it.
        GoogleAnalyticsX::GA_sendEvent("CrossPromoX", action.c_str(), package.c_str());
        hostcall::openURL(link.c_str());
    });
}

} // namespace PromoIcons
